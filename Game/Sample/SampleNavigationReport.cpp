#include "Game/Sample/SampleNavigationReport.h"

#include <cmath>
#include <cstdio>

#include "ScriptAPI/Debug.h"
#include "ScriptAPI/Navigation/NavMesh.h"

using namespace OrvelEngine;
using managed::Ref;

ORVEL_DEFINE_CLASS(SampleNavigationReport, MonoBehaviour, "Assembly-CSharp.dll", "", "SampleNavigationReport") {}

namespace
{
// The floor's west and east ends (the level's writer places the floor from x 0 to 24).
constexpr float kNavReportWest[3] = {1.0f, 0.0f, 1.8f};
constexpr float kNavReportEast[3] = {23.0f, 0.0f, 1.8f};

void LogNavigation(const char* text)
{
    Ref<System::String> line = System::String::New(text);
    Debug::Log(line.Get());
}

const char* StatusWord(NavMeshPathStatus status)
{
    switch (status)
    {
    case NavMeshPathStatus::PathComplete: return "complete";
    case NavMeshPathStatus::PathPartial: return "partial";
    default: return "invalid";
    }
}
} // namespace

void SampleNavigationReport::Start()
{
    Ref<NavMeshPath> path = managed::New<NavMeshPath>();
    const Vector3 west(kNavReportWest[0], kNavReportWest[1], kNavReportWest[2]);
    const Vector3 east(kNavReportEast[0], kNavReportEast[1], kNavReportEast[2]);
    NavMesh::CalculatePath(west, east, -1, path.Get());
    Ref<managed::Array<Vector3>> corners = path->get_corners();
    float length = 0;
    for (int32_t i = 1; i < corners->get_Length(); ++i)
    {
        const Vector3 a = (*corners)[i - 1], b = (*corners)[i];
        length += std::sqrt((b.x - a.x) * (b.x - a.x) + (b.y - a.y) * (b.y - a.y) + (b.z - a.z) * (b.z - a.z));
    }
    char text[128];
    std::snprintf(text, sizeof text, "Path: %s, %d corners, length %.4f", StatusWord(path->get_status()),
                  corners->get_Length(), double(length));
    LogNavigation(text);
    for (int32_t i = 0; i < corners->get_Length(); ++i)
    {
        const Vector3 c = (*corners)[i];
        std::snprintf(text, sizeof text, "Path corner %d: (%.4f, %.4f, %.4f)", i, double(c.x), double(c.y), double(c.z));
        LogNavigation(text);
    }
}
