#pragma once
// The UI demonstration scenes' shared behaviour: each window's resting pose, recorded on its first show or hide,
// and the small routines that show and hide windows, move, turn, shake and reshape things. The timed routines
// end exactly on their targets, whatever the last frame's time overshoots.
#include "Platform/Bcl/Collections/Dictionary.h"
#include "Platform/Managed/Coroutine.h"
#include "ScriptAPI/Math/Vector3.h"
#include "ScriptAPI/MonoBehaviour.h"
#include "ScriptAPI/Transform.h"

namespace Skrimkit
{
class skrimUILayout;

class skrimUIDemoWindowState : public System::Object
{
    ORVEL_CLASS(skrimUIDemoWindowState)
public:
    ORVEL_DECLARE_FIELD(position, OrvelEngine::Vector3);
    ORVEL_DECLARE_FIELD(scale, OrvelEngine::Vector3);
    ORVEL_DECLARE_FIELD(angle, float);
};

class skrimUIDemoBase : public OrvelEngine::MonoBehaviour
{
    ORVEL_CLASS(skrimUIDemoBase)
public:
    using WindowStates = System::Collections::Generic::Dictionary<OrvelEngine::Transform, skrimUIDemoWindowState>;
    ORVEL_DECLARE_FIELD_WITH(savedWindowStates, (.NotSerialized()), managed::Ref<WindowStates>);

    void Ctor();

    ORVEL_DECLARE_STATIC_METHOD(ShowObject, void(OrvelEngine::Transform* t));
    ORVEL_DECLARE_STATIC_METHOD(HideObject, void(OrvelEngine::Transform* t));
    ORVEL_DECLARE_STATIC_METHOD(SetObjectShown, void(OrvelEngine::Transform* t, bool shown));
    ORVEL_DECLARE_STATIC_METHOD(WrapIntoView, void(OrvelEngine::Transform* t));

    ORVEL_DECLARE_METHOD(RecordWindowState, void(OrvelEngine::Transform* t));
    ORVEL_DECLARE_METHOD(ShowWindow, managed::Ref<OrvelEngine::Coroutine>(OrvelEngine::Transform* t));
    ORVEL_DECLARE_METHOD(HideWindow, managed::Ref<OrvelEngine::Coroutine>(OrvelEngine::Transform* t));

    ORVEL_DECLARE_STATIC_METHOD(AnimateTransformRoutine,
                                managed::Enumerator(managed::Ref<OrvelEngine::Transform> t, float duration,
                                                    OrvelEngine::Vector3 targetPosition, OrvelEngine::Vector3 targetScale,
                                                    float targetAngle));
    ORVEL_DECLARE_METHOD(HideWindowRoutine, managed::Enumerator(managed::Ref<OrvelEngine::Transform> t));
    ORVEL_DECLARE_STATIC_METHOD(TweenLayoutRoutine,
                                managed::Enumerator(managed::Ref<skrimUILayout> layout, OrvelEngine::Vector3 targetMin,
                                                    OrvelEngine::Vector3 targetMax, float duration));
    ORVEL_DECLARE_STATIC_METHOD(RotateXRoutine,
                                managed::Enumerator(managed::Ref<OrvelEngine::Transform> t, float targetAngle, float duration));
    ORVEL_DECLARE_STATIC_METHOD(MoveToRoutine, managed::Enumerator(managed::Ref<OrvelEngine::Transform> t,
                                                                   OrvelEngine::Vector3 target, float duration));
    ORVEL_DECLARE_STATIC_METHOD(ShakeRoutine,
                                managed::Enumerator(managed::Ref<OrvelEngine::Transform> t, OrvelEngine::Vector3 translationWeights,
                                                    OrvelEngine::Vector3 rotationWeights, float duration));
};
} // namespace Skrimkit
