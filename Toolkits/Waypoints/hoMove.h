#pragma once
// The path mover: walks a WaypointPath one segment at a time with one path tween of the tween layer
// restricted to the segment, sends each waypoint's messages to its own object, waits where told, and
// continues at the end of a pass by its loop mode (0 none, 1 loop, 2 ping-pong, 3 random).
#include <cstdint>

#include "Platform/Bcl/Collections/List.h"
#include "Platform/Bcl/Random.h"
#include "Platform/Managed/Array.h"
#include "Platform/Managed/Coroutine.h"
#include "ScriptAPI/Animation.h"
#include "ScriptAPI/Math/Vector3.h"
#include "ScriptAPI/MonoBehaviour.h"
#include "ScriptAPI/Transform.h"
#include "Toolkits/HOTween/TweenParms.h"
#include "Toolkits/HOTween/Tweener.h"
#include "Toolkits/Waypoints/WaypointMessageOptions.h"
#include "Toolkits/Waypoints/WaypointPath.h"

namespace WaypointKit
{
class hoMove : public OrvelEngine::MonoBehaviour
{
    ORVEL_CLASS(hoMove)
public:
    // Settings.
    ORVEL_DECLARE_FIELD(path, managed::Ref<WaypointPath>);
    ORVEL_DECLARE_FIELD(pathShape, int32_t);
    ORVEL_DECLARE_FIELD(beginOnStart, bool);
    ORVEL_DECLARE_FIELD(approachFirst, bool);
    ORVEL_DECLARE_FIELD(closeLoop, bool);
    ORVEL_DECLARE_FIELD(faceAlongPath, bool);
    ORVEL_DECLARE_FIELD(useLocalPosition, bool);
    ORVEL_DECLARE_FIELD(lookAhead, float);
    ORVEL_DECLARE_FIELD(heightOffset, float);
    ORVEL_DECLARE_FIELD(waitTimes, managed::Ref<managed::Array<float>>);
    ORVEL_DECLARE_FIELD(waypointMessages, managed::Ref<WaypointMessageList>);
    ORVEL_DECLARE_FIELD(timingMode, int32_t);
    ORVEL_DECLARE_FIELD(speed, float);
    ORVEL_DECLARE_FIELD(ease, int32_t);
    ORVEL_DECLARE_FIELD(loopMode, int32_t);
    // Run-time state.
    ORVEL_DECLARE_FIELD(waypoints, managed::Ref<managed::Array<OrvelEngine::Transform>>);
    ORVEL_DECLARE_FIELD(currentPoint, int32_t);
    ORVEL_DECLARE_FIELD(reversing, bool);
    ORVEL_DECLARE_FIELD(lockRotationAxes, int32_t);
    ORVEL_DECLARE_FIELD(lockPositionAxes, int32_t);
    ORVEL_DECLARE_FIELD(animationComponent, managed::Ref<OrvelEngine::Animation>);
    ORVEL_DECLARE_FIELD(walkClip, managed::Ref<OrvelEngine::AnimationClip>);
    ORVEL_DECLARE_FIELD(idleClip, managed::Ref<OrvelEngine::AnimationClip>);
    ORVEL_DECLARE_FIELD(crossFade, bool);
    ORVEL_DECLARE_FIELD_WITH(tween, (.NotSerialized()), managed::Ref<HOTweenKit::Tweener>);
    ORVEL_DECLARE_FIELD_WITH(positions, (.NotSerialized()), managed::Ref<managed::Array<OrvelEngine::Vector3>>);
    ORVEL_DECLARE_FIELD_WITH(tweenParameters, (.NotSerialized()), managed::Ref<HOTweenKit::TweenParms>);
    ORVEL_DECLARE_FIELD_WITH(pathPlugin, (.NotSerialized()), managed::Ref<HOTweenKit::PlugVector3Path>);
    ORVEL_DECLARE_FIELD_WITH(random, (.NotSerialized()), managed::Ref<System::Random>);
    ORVEL_DECLARE_FIELD_WITH(randomOrder, (.NotSerialized()), managed::Ref<managed::Array<int32_t>>);
    ORVEL_DECLARE_FIELD(randomIndex, int32_t);
    ORVEL_DECLARE_FIELD(waiting, bool);
    ORVEL_DECLARE_FIELD(baseSpeed, float);
    // Bumped by Stop: a routine that outlived its pass (stopped from a message it sent) ends at once.
    ORVEL_UNTRACED(passSerial, int32_t);
    // The duration argument the tween was made with (1 when baseSpeed cannot serve).
    ORVEL_UNTRACED(tweenBase, float);

    void Ctor();
    ORVEL_DECLARE_METHOD(Start, void());
    ORVEL_DECLARE_METHOD(BeginPath, void());
    ORVEL_DECLARE_METHOD(SetPath, void(WaypointPath* newPath));
    ORVEL_DECLARE_METHOD(Stop, void());
    ORVEL_DECLARE_METHOD(Pause, void());
    ORVEL_DECLARE_METHOD(Resume, void());
    ORVEL_DECLARE_METHOD(Reset, void());
    ORVEL_DECLARE_METHOD(SetPathSpeed, void(float value));
    ORVEL_DECLARE_METHOD(PrepareMessages, void());
    ORVEL_DECLARE_METHOD(GetWaypointEvent, managed::Ref<WaypointMessageOptions>(int32_t waypoint, int32_t slot));
    ORVEL_DECLARE_METHOD(SendWaypointMessages, managed::Enumerator());

    // The routines of a pass.
    ORVEL_DECLARE_METHOD(StartPass, managed::Enumerator());
    ORVEL_DECLARE_METHOD(Approach, managed::Enumerator());
    ORVEL_DECLARE_METHOD(WaypointLoop, managed::Enumerator());
    ORVEL_DECLARE_METHOD(WaitAtWaypoint, managed::Enumerator());
    ORVEL_DECLARE_METHOD(EndOfPass, managed::Enumerator());
    void BuildPositions();
    void CreateTween();
    void PlayWalk();
    void PlayIdle();

private:
    int32_t WaypointCount() const;
    // Waypoint k's world position plus the height offset (null waypoint: the null-reference error).
    OrvelEngine::Vector3 WaypointPosition(int32_t k);
    float WaitTimeAt(int32_t k);
    void SizeWaitTimes();
    void StandOnShortPath();
    void StartMessages();
};
} // namespace WaypointKit
