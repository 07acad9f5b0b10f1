#pragma once
// A radio group over toggle buttons: exactly one member is on (or none, index -1), chosen by index or by the
// user's click, and each change of the choice is announced.
#include <cstdint>

#include "Platform/Managed/Array.h"
#include "Platform/Managed/Delegate.h"
#include "ScriptAPI/GameObject.h"
#include "ScriptAPI/MonoBehaviour.h"

namespace Skrimkit
{
class skrimUIToggleButton;

class skrimUIToggleButtonGroup : public OrvelEngine::MonoBehaviour
{
    ORVEL_CLASS(skrimUIToggleButtonGroup)
public:
    ORVEL_DECLARE_FIELD(toggleBtns, managed::Ref<managed::Array<skrimUIToggleButton>>);
    ORVEL_DECLARE_FIELD(sendMessageTarget, managed::Ref<OrvelEngine::GameObject>);
    ORVEL_DECLARE_FIELD(selectedIndex, int32_t);
    ORVEL_DECLARE_FIELD_WITH(selectedToggleButton, (.NotSerialized()), managed::Ref<skrimUIToggleButton>);
    ORVEL_DECLARE_FIELD(changeMethodName, managed::Ref<System::String>);
    ORVEL_DECLARE_FIELD(OnChange, managed::Event<void(skrimUIToggleButtonGroup*)>);

    void Ctor();

    ORVEL_DECLARE_METHOD(get_ToggleBtns, managed::Ref<managed::Array<skrimUIToggleButton>>());
    ORVEL_DECLARE_METHOD(get_SelectedIndex, int32_t());
    ORVEL_DECLARE_METHOD(set_SelectedIndex, void(int32_t value));
    ORVEL_DECLARE_METHOD(get_SelectedToggleButton, managed::Ref<skrimUIToggleButton>());
    ORVEL_DECLARE_METHOD(set_SelectedToggleButton, void(skrimUIToggleButton* value));
    ORVEL_DECLARE_METHOD(AddNewToggleButtons, void(managed::Array<skrimUIToggleButton>* buttons));
    ORVEL_DECLARE_METHOD(ButtonToggle, void(skrimUIToggleButton* button));
    ORVEL_DECLARE_METHOD(Awake, void());

private:
    void Setup();
    void ApplySelectedIndex();
};
} // namespace Skrimkit
