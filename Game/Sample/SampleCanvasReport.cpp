#include "Game/Sample/SampleCanvasReport.h"

#include <cstdio>
#include <string>

#include "ScriptAPI/Debug.h"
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

void SampleCanvasReport::OnRectTransformDimensionsChange() { LogMessage("OnRectTransformDimensionsChange"); }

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

void SampleCanvasReport::Update()
{
    if (m_Reported || m_ReportFrame <= 0 || Time::get_frameCount() < m_ReportFrame)
        return;
    m_Reported = true;
    LogPlace("Overlay Root");
    LogPlace("Camera Canvas");
}
