#pragma once
// Steps through a list of state objects, one shown at a time, on each click of its item (or each press).
#include "Platform/Managed/Array.h"
#include "Platform/Managed/Delegate.h"
#include "Toolkits/Skrimkit/UI/skrimUIBaseItemControl.h"

namespace Skrimkit
{
class skrimUIMultiStateToggleButton : public skrimUIBaseItemControl
{
    ORVEL_CLASS(skrimUIMultiStateToggleButton)
public:
    ORVEL_DECLARE_FIELD(states, managed::Ref<managed::Array<OrvelEngine::GameObject>>);
    ORVEL_DECLARE_FIELD(activateOnPress, bool);
    ORVEL_DECLARE_FIELD(index, int32_t);
    ORVEL_DECLARE_FIELD(stateToggleMessageName, managed::Ref<System::String>);
    ORVEL_DECLARE_FIELD(OnStateToggle, managed::Event<void(skrimUIMultiStateToggleButton*)>);

    void Ctor();

    ORVEL_DECLARE_METHOD(get_Index, int32_t());
    // Clamped to 0 … the number of states; the count itself shows no state.
    ORVEL_DECLARE_METHOD(set_Index, void(int32_t value));
    ORVEL_DECLARE_METHOD(SetState, void());
    ORVEL_DECLARE_METHOD(ToggleState, void());
    ORVEL_DECLARE_METHOD(Start, void());
    ORVEL_DECLARE_METHOD(OnEnable, void());
    ORVEL_DECLARE_METHOD(OnDisable, void());
    ORVEL_DECLARE_METHOD(HandleClick, void());
    ORVEL_DECLARE_METHOD(HandleDown, void());

private:
    // A states array that is not set is a null-reference error.
    int32_t StateCount();
};
} // namespace Skrimkit
