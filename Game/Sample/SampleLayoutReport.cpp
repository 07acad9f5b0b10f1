#include "Game/Sample/SampleLayoutReport.h"

#include <cstdio>

#include "Platform/Managed/Array.h"
#include "ScriptAPI/Canvas.h"
#include "ScriptAPI/CanvasRenderer.h"
#include "ScriptAPI/Debug.h"
#include "ScriptAPI/GameObject.h"
#include "ScriptAPI/RectTransform.h"
#include "ScriptAPI/Time.h"

using namespace OrvelEngine;
using managed::Ref;

ORVEL_DEFINE_CLASS(SampleLayoutReport, MonoBehaviour, "Assembly-CSharp.dll", "", "SampleLayoutReport") {}

namespace
{
void LayoutLog(const char* text)
{
    Ref<System::String> line = System::String::New((std::string("SampleLayoutReport: ") + text).c_str());
    Debug::Log(line.Get());
}

// The world corners' lower left and upper right (an overlay's world space is the screen's pixels).
bool WorldBounds(RectTransform* rect, Vector3& low, Vector3& high)
{
    Ref<managed::Array<Vector3>> corners = managed::Array<Vector3>::New(4);
    rect->GetWorldCorners(corners.Get());
    low = (*corners)[0];
    high = (*corners)[2];
    return true;
}
} // namespace

void SampleLayoutReport::Update()
{
    if (m_Reported || Time::get_frameCount() < m_ReportFrame)
        return;
    m_Reported = true;
    Report();
}

void SampleLayoutReport::Report()
{
    Ref<Canvas> canvas = GetComponent<Canvas>();
    Ref<RectTransform> root = managed::As<RectTransform>(get_transform());
    if (canvas == nullptr || root == nullptr)
    {
        LayoutLog("the layout canvas is missing");
        return;
    }
    const float scale = canvas->get_scaleFactor();
    char text[160];
    std::snprintf(text, sizeof text, "Layout Canvas scale factor %.5f", double(scale));
    LayoutLog(text);
    Vector3 low, high;
    WorldBounds(root.Get(), low, high);
    ReportBelow(root.Get(), low.x, high.y, scale);
}

void SampleLayoutReport::ReportBelow(Transform* at, float rootLeft, float rootTop, float scale)
{
    const int32_t count = at->get_childCount();
    for (int32_t i = 0; i < count; ++i)
    {
        Ref<Transform> child = at->GetChild(i);
        Ref<RectTransform> rect = managed::As<RectTransform>(child.Get());
        if (rect == nullptr)
            continue;
        Ref<CanvasRenderer> renderer = rect->GetComponent<CanvasRenderer>();
        if (renderer != nullptr)
        {
            Vector3 low, high;
            WorldBounds(rect.Get(), low, high);
            Ref<GameObject> owner = rect->get_gameObject();
            char text[300];
            std::snprintf(text, sizeof text, "%s at (%.1f, %.1f) size (%.1f, %.1f), screen (%.1f, %.1f) to (%.1f, %.1f)",
                          owner->get_name()->ToUtf8().c_str(), double((low.x - rootLeft) / scale),
                          double((rootTop - high.y) / scale), double((high.x - low.x) / scale),
                          double((high.y - low.y) / scale), double(low.x), double(low.y), double(high.x), double(high.y));
            LayoutLog(text);
        }
        ReportBelow(child.Get(), rootLeft, rootTop, scale);
    }
}
