#pragma once
// A two-state switch on its item: each click (or press, when so set) flips it, shows its on or off look and
// announces the new state. A member of a toggle group that is on cannot be flipped off by the user.
#include "Platform/Managed/Delegate.h"
#include "Toolkits/Skrimkit/UI/skrimUIBaseItemControl.h"

namespace Skrimkit
{
class skrimUIToggleButton : public skrimUIBaseItemControl
{
    ORVEL_CLASS(skrimUIToggleButton)
public:
    ORVEL_DECLARE_FIELD(offStateGO, managed::Ref<OrvelEngine::GameObject>);
    ORVEL_DECLARE_FIELD(onStateGO, managed::Ref<OrvelEngine::GameObject>);
    ORVEL_DECLARE_FIELD(activeOnPress, bool);
    ORVEL_DECLARE_FIELD(isOn, bool);
    ORVEL_DECLARE_FIELD(isInToggleGroup, bool);
    ORVEL_DECLARE_FIELD(toggleMethodName, managed::Ref<System::String>);
    ORVEL_DECLARE_FIELD(OnToggle, managed::Event<void(skrimUIToggleButton*)>);

    void Ctor();

    ORVEL_DECLARE_METHOD(get_IsOn, bool());
    ORVEL_DECLARE_METHOD(set_IsOn, void(bool value));
    ORVEL_DECLARE_METHOD(get_IsInToggleGroup, bool());
    ORVEL_DECLARE_METHOD(set_IsInToggleGroup, void(bool value));
    ORVEL_DECLARE_METHOD(Awake, void());
    ORVEL_DECLARE_METHOD(OnEnable, void());
    ORVEL_DECLARE_METHOD(OnDisable, void());
    ORVEL_DECLARE_METHOD(ButtonClick, void());
    ORVEL_DECLARE_METHOD(ButtonDown, void());

private:
    void SetLook();
    void UserFlip();
};
} // namespace Skrimkit
