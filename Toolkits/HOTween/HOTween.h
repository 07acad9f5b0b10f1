#pragma once
// The tween layer's script face: initialisation (a driver object stepping every tween in its Update on
// game time, kept across level loads), the overwrite manager, path tweens on a Vector3 property found by
// name, and kill, pause and play by target.
#include <cstdint>

#include "Platform/Tween/TweenManager.h"
#include "ScriptAPI/GameObject.h"
#include "ScriptAPI/MonoBehaviour.h"
#include "Toolkits/HOTween/TweenParms.h"
#include "Toolkits/HOTween/Tweener.h"

namespace HOTweenKit
{
class HOTweenDriver : public OrvelEngine::MonoBehaviour
{
    ORVEL_CLASS(HOTweenDriver)
public:
    ORVEL_DECLARE_METHOD(Update, void());
};

class HOTween : public System::Object
{
    ORVEL_CLASS(HOTween)
public:
    ORVEL_DECLARE_STATIC_FIELD(driver, managed::Ref<OrvelEngine::GameObject>);
    ORVEL_DECLARE_STATIC_FIELD(isPermanent, bool);
    ORVEL_DECLARE_STATIC_FIELD(renameToCountTweens, bool);
    // Running path tweens are drawn as gizmos where gizmos are drawn (never in the player).
    ORVEL_DECLARE_STATIC_FIELD(showPathGizmos, bool);

    ORVEL_DECLARE_STATIC_METHOD(Init, void(bool permanentInstance, bool renameInstanceToCountTweens,
                                           bool allowOverwriteManager));
    ORVEL_DECLARE_STATIC_METHOD(EnableOverwriteManager, void());
    // Null (with an error logged) when the target has no such Vector3 property.
    ORVEL_DECLARE_STATIC_METHOD(To, managed::Ref<Tweener>(OrvelEngine::Object* target, float duration,
                                                          TweenParms* parms));
    ORVEL_DECLARE_STATIC_METHOD(Kill, void(OrvelEngine::Object* target));
    ORVEL_DECLARE_STATIC_METHOD(Pause, void(OrvelEngine::Object* target));
    ORVEL_DECLARE_STATIC_METHOD(Play, void(OrvelEngine::Object* target));

    static tween::TweenManager& Manager();
    // Drops every tween and forgets the driver (tests start each case from nothing).
    static void ResetForTests();
};
} // namespace HOTweenKit
