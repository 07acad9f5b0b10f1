#pragma once
// Rescales its object while its item is pressed, with a short linear tween on the UI's unscaled clock (so it
// runs while the game is paused), and restores it on release; a button that cannot be held pops straight back.
#include "Platform/Managed/Coroutine.h"
#include "ScriptAPI/Math/Vector3.h"
#include "Toolkits/Skrimkit/UI/skrimUIBaseItemControl.h"

namespace Skrimkit
{
class skrimUITweenItem : public skrimUIBaseItemControl
{
    ORVEL_CLASS(skrimUITweenItem)
public:
    ORVEL_DECLARE_FIELD_WITH(internalTweenInitialScale, (.NotSerialized()), OrvelEngine::Vector3);
    ORVEL_DECLARE_FIELD(onDownScale, OrvelEngine::Vector3);
    ORVEL_DECLARE_FIELD(tweenDuration, float);
    ORVEL_DECLARE_FIELD(canButtonBeHeldDown, bool);
    ORVEL_DECLARE_FIELD(useOnReleaseInsteadOfOnUp, bool);
    ORVEL_DECLARE_FIELD_WITH(internalTweenInProgress, (.NotSerialized()), bool);
    ORVEL_DECLARE_FIELD_WITH(tweenTargetScale, (.NotSerialized()), OrvelEngine::Vector3);
    ORVEL_DECLARE_FIELD_WITH(tweenStartingScale, (.NotSerialized()), OrvelEngine::Vector3);
    ORVEL_DECLARE_FIELD_WITH(tweenTimeElapsed, (.NotSerialized()), float);

    void Ctor();

    ORVEL_DECLARE_METHOD(get_UseOnReleaseInsteadOfOnUp, bool());
    ORVEL_DECLARE_METHOD(set_UseOnReleaseInsteadOfOnUp, void(bool value));
    ORVEL_DECLARE_METHOD(Awake, void());
    ORVEL_DECLARE_METHOD(OnEnable, void());
    ORVEL_DECLARE_METHOD(OnDisable, void());
    ORVEL_DECLARE_METHOD(ButtonDown, void());
    ORVEL_DECLARE_METHOD(ButtonUp, void());
    ORVEL_DECLARE_METHOD(ScaleTween, managed::Enumerator());

private:
    void StartTween();
};
} // namespace Skrimkit
