#include "Game/Sample/SampleCanvasReport.h"

#include <cstdio>
#include <string>

#include "Platform/Managed/Array.h"
#include "ScriptAPI/Canvas.h"
#include "ScriptAPI/CanvasRenderer.h"
#include "ScriptAPI/Debug.h"
#include "ScriptAPI/Material.h"
#include "ScriptAPI/RectTransform.h"
#include "ScriptAPI/GameObject.h"
#include "ScriptAPI/Time.h"
#include "ScriptAPI/Transform.h"

using namespace OrvelEngine;
using managed::Ref;

ORVEL_DEFINE_CLASS(SampleCanvasReport, MonoBehaviour, "Assembly-CSharp.dll", "", "SampleCanvasReport") {}

void SampleCanvasReport::LogMessage(const char* message)
{
    Ref<System::String> name = get_gameObject()->get_name();
    const std::string text = std::string("SampleCanvasReport: ") + message + " on " + (name != nullptr ? name->ToUtf8() : "");
    Ref<System::String> line = System::String::New(text.c_str());
    Debug::Log(line.Get());
}

void SampleCanvasReport::OnRectTransformDimensionsChange()
{
    LogMessage("OnRectTransformDimensionsChange");
    GiveQuad();
}

void SampleCanvasReport::OnCanvasHierarchyChanged() { LogMessage("OnCanvasHierarchyChanged"); }

void SampleCanvasReport::LogPlace(const char* objectName)
{
    Ref<System::String> name = System::String::New(objectName);
    Ref<GameObject> found = GameObject::Find(name.Get());
    char text[200];
    if (found == nullptr)
        std::snprintf(text, sizeof text, "SampleCanvasReport: %s is missing", objectName);
    else
    {
        Ref<Transform> transform = found->get_transform();
        const Vector3 p = transform->get_position();
        const Vector3 s = transform->get_localScale();
        std::snprintf(text, sizeof text, "SampleCanvasReport: %s at (%.3f, %.3f, %.3f) scale (%.5f, %.5f, %.5f)",
                      objectName, double(p.x), double(p.y), double(p.z), double(s.x), double(s.y), double(s.z));
    }
    Ref<System::String> line = System::String::New(text);
    Debug::Log(line.Get());
}

namespace
{
void LogLine(const char* text)
{
    Ref<System::String> line = System::String::New(text);
    Debug::Log(line.Get());
}

Ref<GameObject> FindObject(const char* objectName)
{
    Ref<System::String> name = System::String::New(objectName);
    return GameObject::Find(name.Get());
}
} // namespace

void SampleCanvasReport::GiveQuad()
{
    Ref<SampleCanvasReport> keep(this);
    Ref<CanvasRenderer> renderer = GetComponent<CanvasRenderer>();
    Ref<RectTransform> rect = managed::As<RectTransform>(get_transform());
    if (renderer == nullptr || rect == nullptr)
        return;
    const Rect r = rect->get_rect();
    if (r.width <= 0.0f || r.height <= 0.0f)
        return;
    const Vector2 corners[4] = {{r.x, r.y}, {r.x, r.y + r.height}, {r.x + r.width, r.y + r.height}, {r.x + r.width, r.y}};
    Ref<managed::Array<UIVertex>> quad = managed::Array<UIVertex>::New(4);
    for (int32_t i = 0; i < 4; ++i)
    {
        UIVertex vertex = UIVertex::SimpleVertex;
        vertex.position = Vector3(corners[i].x, corners[i].y, 0.0f);
        vertex.uv0 = Vector2(i >= 2 ? 1.0f : 0.0f, (i == 1 || i == 2) ? 1.0f : 0.0f);
        (*quad)[i] = vertex;
    }
    Ref<Material> material = Canvas::GetDefaultCanvasMaterial();
    renderer->SetMaterial(material.Get(), nullptr);
    renderer->SetColor(Color(0.85f, 0.1f, 0.1f, 0.6f));
    renderer->SetVertices(quad.Get(), 4);
    char text[200];
    std::snprintf(text, sizeof text, "SampleCanvasReport: quad (%.1f, %.1f, %.1f, %.1f) given to %s", double(r.x),
                  double(r.y), double(r.width), double(r.height), get_gameObject()->get_name()->ToUtf8().c_str());
    LogLine(text);
    m_QuadGiven = true;
}

void SampleCanvasReport::LogCanvas(const char* objectName)
{
    Ref<GameObject> found = FindObject(objectName);
    Ref<Canvas> canvas = found != nullptr ? found->GetComponent<Canvas>() : nullptr;
    char text[200];
    if (canvas == nullptr)
        std::snprintf(text, sizeof text, "SampleCanvasReport: %s has no canvas", objectName);
    else
        std::snprintf(text, sizeof text, "SampleCanvasReport: %s renderOrder %d root %s scaleFactor %.3f", objectName,
                      canvas->get_renderOrder(), canvas->get_isRootCanvas() ? "yes" : "no",
                      double(canvas->get_scaleFactor()));
    LogLine(text);
}

void SampleCanvasReport::LogPanelRect()
{
    Ref<GameObject> found = FindObject("Panel");
    Ref<RectTransform> rect = found != nullptr ? managed::As<RectTransform>(found->get_transform()) : nullptr;
    if (rect == nullptr)
    {
        LogLine("SampleCanvasReport: Panel has no rect transform");
        return;
    }
    const Rect r = rect->get_rect();
    Ref<managed::Array<Vector3>> corners = managed::Array<Vector3>::New(4);
    rect->GetWorldCorners(corners.Get());
    const Vector3 low = (*corners)[0];
    const Vector3 high = (*corners)[2];
    char text[240];
    std::snprintf(text, sizeof text,
                  "SampleCanvasReport: Panel rect (%.1f, %.1f, %.1f, %.1f) world corners (%.1f, %.1f) to (%.1f, %.1f)",
                  double(r.x), double(r.y), double(r.width), double(r.height), double(low.x), double(low.y),
                  double(high.x), double(high.y));
    LogLine(text);
}

void SampleCanvasReport::Update()
{
    if (!m_QuadGiven)
        GiveQuad();
    if (m_Reported || m_ReportFrame <= 0 || Time::get_frameCount() < m_ReportFrame)
        return;
    m_Reported = true;
    LogPlace("Overlay Root");
    LogPlace("Camera Canvas");
    LogCanvas("Overlay Root");
    LogCanvas("Nested Canvas");
    LogCanvas("Camera Canvas");
    LogPanelRect();
}
