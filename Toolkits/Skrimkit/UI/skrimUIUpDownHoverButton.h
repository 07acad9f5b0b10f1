#pragma once
// An up/down button with a hover look: up while neither pressed nor hovered, down while pressed, hover while
// hovered; a change of "pressed or hovered" is announced. Code can drive the hover state (a menu's entries do).
#include "Platform/Managed/Delegate.h"
#include "Toolkits/Skrimkit/UI/skrimUIBaseItemControl.h"

namespace Skrimkit
{
class skrimUIUpDownHoverButton : public skrimUIBaseItemControl
{
    ORVEL_CLASS(skrimUIUpDownHoverButton)
public:
    ORVEL_DECLARE_FIELD(upStateGO, managed::Ref<OrvelEngine::GameObject>);
    ORVEL_DECLARE_FIELD(downStateGO, managed::Ref<OrvelEngine::GameObject>);
    ORVEL_DECLARE_FIELD(hoverOverStateGO, managed::Ref<OrvelEngine::GameObject>);
    ORVEL_DECLARE_FIELD(useOnReleaseInsteadOfOnUp, bool);
    ORVEL_DECLARE_FIELD_WITH(isDown, (.NotSerialized()), bool);
    ORVEL_DECLARE_FIELD_WITH(isHover, (.NotSerialized()), bool);
    ORVEL_DECLARE_FIELD(toggleOverMethodName, managed::Ref<System::String>);
    ORVEL_DECLARE_FIELD(OnToggleHover, managed::Event<void(skrimUIUpDownHoverButton*)>);

    void Ctor();

    ORVEL_DECLARE_METHOD(get_IsPressedOrOver, bool());
    ORVEL_DECLARE_METHOD(SetHover, void(bool value));
    ORVEL_DECLARE_METHOD(get_UseOnReleaseInsteadOfOnUp, bool());
    ORVEL_DECLARE_METHOD(set_UseOnReleaseInsteadOfOnUp, void(bool value));
    ORVEL_DECLARE_METHOD(Awake, void());
    ORVEL_DECLARE_METHOD(OnEnable, void());
    ORVEL_DECLARE_METHOD(OnDisable, void());
    ORVEL_DECLARE_METHOD(ButtonDown, void());
    ORVEL_DECLARE_METHOD(ButtonUp, void());
    ORVEL_DECLARE_METHOD(ButtonHoverOver, void());
    ORVEL_DECLARE_METHOD(ButtonHoverOut, void());

private:
    void SetLook();
    // Stores one flag; the event goes out only when the other flag is off (the combined state changed).
    void ChangeFlag(bool& flag, bool value, bool other);
};
} // namespace Skrimkit
