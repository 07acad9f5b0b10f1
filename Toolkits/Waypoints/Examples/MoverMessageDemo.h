#pragma once
// A receiver for waypoint messages, one method per kind of value a message carries: an object to jump to,
// angles to swing to, seconds to hold a mover for, any value to log, or none.
#include "Platform/Managed/Coroutine.h"
#include "ScriptAPI/GameObject.h"
#include "ScriptAPI/MonoBehaviour.h"
#include "ScriptAPI/Transform.h"

namespace WaypointKit
{
class hoMove;
class iMove;

class MoverMessageDemo : public OrvelEngine::MonoBehaviour
{
    ORVEL_CLASS(MoverMessageDemo)
public:
    ORVEL_DECLARE_FIELD_WITH(segmentMover, (.NotSerialized()), managed::Ref<iMove>);
    ORVEL_DECLARE_FIELD_WITH(tweenMover, (.NotSerialized()), managed::Ref<hoMove>);
    ORVEL_DECLARE_FIELD_WITH(ownTransform, (.NotSerialized()), managed::Ref<OrvelEngine::Transform>);

    ORVEL_DECLARE_METHOD(Start, void());
    ORVEL_DECLARE_METHOD(JumpToObject, void(OrvelEngine::GameObject* target));
    ORVEL_DECLARE_METHOD(SwingTo, void(OrvelEngine::Vector3 angles));
    ORVEL_DECLARE_METHOD(RestartWithApproach, void());
    ORVEL_DECLARE_METHOD(HoldSegmentMover, managed::Enumerator(float seconds));
    ORVEL_DECLARE_METHOD(HoldTweenMover, managed::Enumerator(float seconds));
    ORVEL_DECLARE_METHOD(LogReachedWaypoint, void());
    ORVEL_DECLARE_METHOD(LogValue, void(System::Object* value));
    ORVEL_DECLARE_METHOD(DoNothing, void());
};
} // namespace WaypointKit
