#pragma once
// Shared by the tween layer's and the waypoint kit's script tests: the script fixture with the layer and
// the path table emptied around each case, objects and paths built from scripts, recorded gizmo calls,
// and a receiver that records the waypoint messages of its object.
#include <initializer_list>
#include <string>
#include <vector>

#include "Platform/Managed/Array.h"
#include "Platform/Managed/String.h"
#include "ScriptAPI/GameObject.h"
#include "ScriptAPI/Math/Color.h"
#include "ScriptAPI/Math/Vector3.h"
#include "ScriptAPI/MonoBehaviour.h"
#include "Tests/Runtime/Mono/Behaviour/ScriptComponentTestSupport.h"
#include "Toolkits/Waypoints/WaypointMessageOptions.h"
#include "Toolkits/Waypoints/WaypointPath.h"

namespace waypointtest
{
struct GizmoCall
{
    std::string kind;  // "line", "sphere", "cube", "color"
    OrvelEngine::Vector3 a;
    OrvelEngine::Vector3 b;
    float radius = 0.0f;
    OrvelEngine::Color color;
};
// Gizmo calls made while a test of this kit runs.
std::vector<GizmoCall>& GizmoCalls();
size_t CountGizmos(const std::string& kind);

// Gives every waypoint of `mover` one message `name` carrying the waypoint's index as a number.
template <typename Mover>
void NameEveryWaypoint(Mover* mover, int count, const char* name)
{
    for (int i = 0; i < count; ++i)
    {
        managed::Ref<WaypointKit::WaypointMessageOptions> record = mover->GetWaypointEvent(i, 0);
        record->messageNames->set_Item(0, managed::InternLiteral(name));
        record->valueKinds->set_Item(0, static_cast<int32_t>(WaypointKit::MessageValueKind::NumberValue));
        record->numberValues->set_Item(0, static_cast<float>(i));
    }
}
// The calls "reached <i>" of the indices, in order.
std::vector<std::string> ReachedCalls(std::initializer_list<int> indices);
float PointGap(OrvelEngine::Vector3 a, OrvelEngine::Vector3 b);

// Records each waypoint message as "<name> <value>" in scripttest::ScriptCalls() (time in RecordedTimes()).
class WaypointReceiver : public OrvelEngine::MonoBehaviour
{
    ORVEL_CLASS(WaypointReceiver)
public:
    ORVEL_DECLARE_METHOD(Reached, void(float index));
    ORVEL_DECLARE_METHOD(Arrived, void());
    ORVEL_DECLARE_METHOD(Named, void(System::String* text));
    ORVEL_DECLARE_METHOD(StopMover, void());
    ORVEL_DECLARE_METHOD(RecycleMover, void());
};
std::vector<float>& RecordedTimes();

class WaypointTest : public scripttest::ScriptComponentTest
{
public:
    void SetUp() override;
    void TearDown() override;

    static managed::Ref<OrvelEngine::GameObject> NewObject(const char* name);
    // A path object with one child per point (named "Waypoint" unless names are given) and its WaypointPath.
    static managed::Ref<WaypointKit::WaypointPath> NewPath(const char* name,
                                                            const std::vector<OrvelEngine::Vector3>& points,
                                                            const std::vector<const char*>& childNames = {});
    // Runs frames of `seconds` until `done` or the limit; the frames run.
    template <typename F>
    int RunUntil(F done, int limit = 2000, double seconds = 0.02)
    {
        int frames = 0;
        while (!done() && frames < limit)
        {
            RunFrame(seconds);
            ++frames;
        }
        return frames;
    }
    void RunSeconds(double seconds, double frame = 0.02);
};
} // namespace waypointtest
