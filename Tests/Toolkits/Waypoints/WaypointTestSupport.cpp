#include "Tests/Toolkits/Waypoints/WaypointTestSupport.h"

#include <cmath>
#include <cstdio>

#include "Platform/Managed/InternalCalls.h"
#include "Platform/Managed/String.h"
#include "Runtime/Objects/ModuleRegistry.h"
#include "Runtime/ScriptBindings/BindingConversions.h"
#include "ScriptAPI/Time.h"
#include "ScriptAPI/Transform.h"
#include "Toolkits/HOTween/HOTween.h"
#include "Toolkits/Waypoints/WaypointRegistry.h"
#include "Toolkits/Waypoints/hoMove.h"
#include "Toolkits/Waypoints/iMove.h"

namespace waypointtest
{
using managed::Ref;
using OrvelEngine::Color;
using OrvelEngine::Vector3;

ORVEL_DEFINE_CLASS(WaypointReceiver, OrvelEngine::MonoBehaviour, "Assembly-CSharp.dll", "", "WaypointReceiver") {}

namespace
{
bool s_GizmoRecording = false;
Color s_GizmoColor;

void GizmoRecordLine(Vector3* from, Vector3* to)
{
    if (s_GizmoRecording)
        GizmoCalls().push_back({"line", *from, *to, 0.0f, s_GizmoColor});
}
void GizmoRecordSphere(Vector3* center, float radius)
{
    if (s_GizmoRecording)
        GizmoCalls().push_back({"sphere", *center, {}, radius, s_GizmoColor});
}
void GizmoRecordCube(Vector3* center, Vector3* size)
{
    if (s_GizmoRecording)
        GizmoCalls().push_back({"cube", *center, *size, 0.0f, s_GizmoColor});
}
void GizmoRecordColor(Color* color)
{
    s_GizmoColor = *color;
    if (s_GizmoRecording)
        GizmoCalls().push_back({"color", {}, {}, 0.0f, *color});
}

// Registered as a module's bindings: those run after the engine's own, before any script binds a call.
void GizmoRecorderBindings()
{
    managed::RegisterInternalCall("OrvelEngine.Gizmos::INTERNAL_CALL_DrawLine", reinterpret_cast<const void*>(&GizmoRecordLine));
    managed::RegisterInternalCall("OrvelEngine.Gizmos::INTERNAL_CALL_DrawWireSphere",
                                  reinterpret_cast<const void*>(&GizmoRecordSphere));
    managed::RegisterInternalCall("OrvelEngine.Gizmos::INTERNAL_CALL_DrawWireCube",
                                  reinterpret_cast<const void*>(&GizmoRecordCube));
    managed::RegisterInternalCall("OrvelEngine.Gizmos::INTERNAL_set_color", reinterpret_cast<const void*>(&GizmoRecordColor));
}

void GizmoRecorderClasses() {}

const bool s_GizmoRecorderAdded = RegisterModuleCallbacks(&GizmoRecorderClasses, &GizmoRecorderBindings);

void SupportRecord(const std::string& call)
{
    scripttest::ScriptCalls().push_back(call);
    RecordedTimes().push_back(OrvelEngine::Time::get_time());
}
} // namespace

std::vector<GizmoCall>& GizmoCalls()
{
    static std::vector<GizmoCall> calls;
    return calls;
}

size_t CountGizmos(const std::string& kind)
{
    size_t count = 0;
    for (const GizmoCall& call : GizmoCalls())
        count += call.kind == kind ? 1 : 0;
    return count;
}

std::vector<std::string> ReachedCalls(std::initializer_list<int> indices)
{
    std::vector<std::string> calls;
    for (int i : indices)
        calls.push_back("reached " + std::to_string(i));
    return calls;
}

float PointGap(Vector3 a, Vector3 b)
{
    return std::sqrt((a.x - b.x) * (a.x - b.x) + (a.y - b.y) * (a.y - b.y) + (a.z - b.z) * (a.z - b.z));
}

std::vector<float>& RecordedTimes()
{
    static std::vector<float> times;
    return times;
}

void WaypointReceiver::Reached(float index)
{
    char text[32];
    std::snprintf(text, sizeof(text), "reached %g", static_cast<double>(index));
    SupportRecord(text);
}

void WaypointReceiver::Arrived()
{
    SupportRecord("arrived");
}

void WaypointReceiver::Named(System::String* text)
{
    SupportRecord("named " + (text == nullptr ? std::string("null") : text->ToUtf8()));
}

void WaypointReceiver::StopMover()
{
    Ref<WaypointReceiver> keep(this);
    SupportRecord("stop");
    if (Ref<WaypointKit::hoMove> mover = GetComponent<WaypointKit::hoMove>())
        mover->Stop();
    if (Ref<WaypointKit::iMove> segments = GetComponent<WaypointKit::iMove>())
        segments->Stop();
}

void WaypointReceiver::RecycleMover()
{
    Ref<WaypointReceiver> keep(this);
    SupportRecord("recycle");
    Ref<WaypointKit::hoMove> mover = GetComponent<WaypointKit::hoMove>();
    mover->Stop();
    mover->Reset();
    mover->waypointMessages->Clear();
}

void WaypointTest::SetUp()
{
    ScriptComponentTest::SetUp();
    (void)s_GizmoRecorderAdded;
    HOTweenKit::HOTween::ResetForTests();
    WaypointKit::WaypointRegistry::pathTable = nullptr;
    GizmoCalls().clear();
    RecordedTimes().clear();
    s_GizmoRecording = true;
}

void WaypointTest::TearDown()
{
    s_GizmoRecording = false;
    HOTweenKit::HOTween::ResetForTests();
    WaypointKit::WaypointRegistry::pathTable = nullptr;
    ScriptComponentTest::TearDown();
}

Ref<OrvelEngine::GameObject> WaypointTest::NewObject(const char* name)
{
    Orvel::GameObject* native = NewGameObject(name, true);
    return Ref<OrvelEngine::GameObject>(reinterpret_cast<OrvelEngine::GameObject*>(ScriptingWrapperFor(native)));
}

Ref<WaypointKit::WaypointPath> WaypointTest::NewPath(const char* name, const std::vector<Vector3>& points,
                                                     const std::vector<const char*>& childNames)
{
    Ref<OrvelEngine::GameObject> object = NewObject(name);
    Ref<managed::Array<OrvelEngine::Transform>> waypoints =
        managed::Array<OrvelEngine::Transform>::New(static_cast<int32_t>(points.size()));
    for (size_t i = 0; i < points.size(); ++i)
    {
        Ref<OrvelEngine::GameObject> child = NewObject(i < childNames.size() ? childNames[i] : "Waypoint");
        Ref<OrvelEngine::Transform> transform = child->get_transform();
        transform->SetParent(object->get_transform().Get());
        transform->set_position(points[i]);
        (*waypoints)[static_cast<int32_t>(i)] = transform;
    }
    Ref<WaypointKit::WaypointPath> path = object->AddComponent<WaypointKit::WaypointPath>();
    path->waypoints = waypoints;
    return path;
}

void WaypointTest::RunSeconds(double seconds, double frame)
{
    const int frames = static_cast<int>(std::lround(seconds / frame));
    for (int i = 0; i < frames; ++i)
        RunFrame(frame);
}
} // namespace waypointtest
