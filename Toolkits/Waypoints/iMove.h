#pragma once
// The segment mover: walks a WaypointPath one MoveTo tween of the hash-table kit per segment. Each
// tween's completion message starts NextWaypoint, which sends the waypoint's messages, waits, picks
// the next waypoint by the loop mode (0 none, 1 loop, 2 ping-pong, 3 random) and starts the next tween.
#include <cstdint>

#include "Platform/Managed/Array.h"
#include "Platform/Managed/Coroutine.h"
#include "ScriptAPI/Animation.h"
#include "ScriptAPI/Math/Vector3.h"
#include "ScriptAPI/MonoBehaviour.h"
#include "ScriptAPI/Transform.h"
#include "Toolkits/Waypoints/WaypointMessageOptions.h"
#include "Toolkits/Waypoints/WaypointPath.h"

namespace WaypointKit
{
class iMove : public OrvelEngine::MonoBehaviour
{
    ORVEL_CLASS(iMove)
public:
    ORVEL_DECLARE_FIELD(path, managed::Ref<WaypointPath>);
    ORVEL_DECLARE_FIELD(currentPoint, int32_t);
    ORVEL_DECLARE_FIELD(beginOnStart, bool);
    ORVEL_DECLARE_FIELD(approachFirst, bool);
    ORVEL_DECLARE_FIELD(faceAlongPath, bool);
    ORVEL_DECLARE_FIELD(turnTime, float);
    ORVEL_DECLARE_FIELD(heightOffset, float);
    ORVEL_DECLARE_FIELD(waitTimes, managed::Ref<managed::Array<float>>);
    ORVEL_DECLARE_FIELD(waypointMessages, managed::Ref<WaypointMessageList>);
    ORVEL_DECLARE_FIELD(timingMode, int32_t);
    ORVEL_DECLARE_FIELD(speed, float);
    ORVEL_DECLARE_FIELD(segmentEase, int32_t);
    ORVEL_DECLARE_FIELD(loopMode, int32_t);
    ORVEL_DECLARE_FIELD(waypoints, managed::Ref<managed::Array<OrvelEngine::Transform>>);
    ORVEL_DECLARE_FIELD(reversing, bool);
    ORVEL_DECLARE_FIELD(lockedAxis, int32_t);
    ORVEL_DECLARE_FIELD(startEulerAngles, OrvelEngine::Vector3);
    ORVEL_DECLARE_FIELD(animationComponent, managed::Ref<OrvelEngine::Animation>);
    ORVEL_DECLARE_FIELD(walkClip, managed::Ref<OrvelEngine::AnimationClip>);
    ORVEL_DECLARE_FIELD(idleClip, managed::Ref<OrvelEngine::AnimationClip>);
    ORVEL_DECLARE_FIELD(crossFade, bool);
    // Bumped by Stop: a routine whose mover was stopped from a message it sent ends there.
    ORVEL_UNTRACED(stopSerial, int32_t);

    void Ctor();
    ORVEL_DECLARE_METHOD(Start, void());
    ORVEL_DECLARE_METHOD(BeginPath, void());
    ORVEL_DECLARE_METHOD(NextWaypoint, managed::Enumerator());
    ORVEL_DECLARE_METHOD(MoveToWaypoint, void(int32_t index));
    ORVEL_DECLARE_METHOD(LockAxis, void());
    ORVEL_DECLARE_METHOD(Stop, void());
    ORVEL_DECLARE_METHOD(Reset, void());
    ORVEL_DECLARE_METHOD(SetPath, void(WaypointPath* newPath));
    ORVEL_DECLARE_METHOD(SetPathSpeed, void(float value));
    ORVEL_DECLARE_METHOD(PlayWalk, void());
    ORVEL_DECLARE_METHOD(PlayIdle, void());
    ORVEL_DECLARE_METHOD(PrepareMessages, void());
    ORVEL_DECLARE_METHOD(GetWaypointEvent, managed::Ref<WaypointMessageOptions>(int32_t waypoint, int32_t slot));
    ORVEL_DECLARE_METHOD(SendWaypointMessages, managed::Enumerator());

private:
    int32_t WaypointCount() const;
    // Waypoint k's world position plus the height offset (null waypoint: the null-reference error).
    OrvelEngine::Vector3 WaypointPosition(int32_t k);
    void SizeWaitTimes();
    void StandOnShortPath();
    int32_t ChooseNext();  // the next waypoint by the loop mode; -1 when the walk ends here
};
} // namespace WaypointKit
