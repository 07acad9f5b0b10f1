#pragma once
// Shows an up object while its item is released and a down object while it is pressed.
#include "Toolkits/Skrimkit/UI/skrimUIBaseItemControl.h"

namespace Skrimkit
{
class skrimUIUpDownButton : public skrimUIBaseItemControl
{
    ORVEL_CLASS(skrimUIUpDownButton)
public:
    ORVEL_DECLARE_FIELD(upStateGO, managed::Ref<OrvelEngine::GameObject>);
    ORVEL_DECLARE_FIELD(downStateGO, managed::Ref<OrvelEngine::GameObject>);
    ORVEL_DECLARE_FIELD(useOnReleaseInsteadOfOnUp, bool);
    ORVEL_DECLARE_FIELD_WITH(isDown, (.NotSerialized()), bool);

    ORVEL_DECLARE_METHOD(get_UseOnReleaseInsteadOfOnUp, bool());
    ORVEL_DECLARE_METHOD(set_UseOnReleaseInsteadOfOnUp, void(bool value));
    ORVEL_DECLARE_METHOD(Awake, void());
    ORVEL_DECLARE_METHOD(OnEnable, void());
    ORVEL_DECLARE_METHOD(OnDisable, void());
    ORVEL_DECLARE_METHOD(ButtonDown, void());
    ORVEL_DECLARE_METHOD(ButtonUp, void());

private:
    void SetLook();
};
} // namespace Skrimkit
