#include "Toolkits/Skrimkit/UI/skrimUIToggleButtonGroup.h"

#include "ScriptAPI/ComponentAttributes.h"
#include "Toolkits/Skrimkit/UI/skrimUIToggleButton.h"

namespace Skrimkit
{
using managed::Ref;
using namespace managed::literals;
using OrvelEngine::Object;
using ToggleHandler = managed::Delegate<void(skrimUIToggleButton*)>;
using Buttons = managed::Array<skrimUIToggleButton>;

ORVEL_DEFINE_CLASS(skrimUIToggleButtonGroup, OrvelEngine::MonoBehaviour, "Assembly-CSharp-firstpass.dll", "",
                   "skrimUIToggleButtonGroup")
{
    c.Attribute<OrvelEngine::ComponentMenuAttribute>([](System::Object* attribute) {
        static_cast<OrvelEngine::ComponentMenuAttribute*>(attribute)->Ctor("Skrimkit/UI/skrimUIToggleButtonGroup"_s);
    });
}

void skrimUIToggleButtonGroup::Ctor()
{
    toggleBtns = Buttons::New(0);
    changeMethodName = System::String::Empty();
}

Ref<Buttons> skrimUIToggleButtonGroup::get_ToggleBtns() { return toggleBtns; }
int32_t skrimUIToggleButtonGroup::get_SelectedIndex() { return selectedIndex; }

void skrimUIToggleButtonGroup::set_SelectedIndex(int32_t value)
{
    if (value == selectedIndex)
        return;
    selectedIndex = value;
    ApplySelectedIndex();
}

Ref<skrimUIToggleButton> skrimUIToggleButtonGroup::get_SelectedToggleButton() { return selectedToggleButton; }
void skrimUIToggleButtonGroup::set_SelectedToggleButton(skrimUIToggleButton* value) { ButtonToggle(value); }

void skrimUIToggleButtonGroup::Setup()
{
    Ref<Buttons> members = toggleBtns;
    if (members != nullptr)
    {
        for (Ref<skrimUIToggleButton> button : *members)
        {
            if (!Object::op_Implicit(button.Get()))
                continue;
            button->set_IsInToggleGroup(true);
            button->set_IsOn(false);
            button->OnToggle += ToggleHandler::Create<&skrimUIToggleButtonGroup::ButtonToggle>(this);
        }
    }
    ApplySelectedIndex();
}

void skrimUIToggleButtonGroup::ApplySelectedIndex()
{
    Ref<skrimUIToggleButtonGroup> keep(this);
    Ref<Buttons> members = toggleBtns;
    const int32_t count = members != nullptr ? members->get_Length() : 0;
    if (selectedIndex >= 0 && selectedIndex < count && Object::op_Implicit((*members)[selectedIndex].Get()))
    {
        Ref<skrimUIToggleButton> chosen = (*members)[selectedIndex];
        chosen->set_IsOn(true);
        return;
    }
    selectedIndex = -1;
    ButtonToggle(nullptr);
}

void skrimUIToggleButtonGroup::ButtonToggle(skrimUIToggleButton* button)
{
    if (button != nullptr && !button->get_IsOn())
        return;
    Ref<skrimUIToggleButtonGroup> keep(this);
    Ref<skrimUIToggleButton> given(button);
    Ref<Buttons> members = toggleBtns;
    if (members != nullptr)
    {
        for (Ref<skrimUIToggleButton> other : *members)
        {
            if (Object::op_Implicit(other.Get()) && other != given)
                other->set_IsOn(false);
        }
    }
    if (given == selectedToggleButton)
        return;
    selectedToggleButton = given;
    selectedIndex = -1;
    const int32_t count = members != nullptr ? members->get_Length() : 0;
    for (int32_t i = 0; i < count && given != nullptr; ++i)
    {
        if ((*members)[i] == given)
        {
            selectedIndex = i;
            break;
        }
    }
    OnChange.Raise(this);
    Ref<OrvelEngine::GameObject> target = sendMessageTarget;
    Ref<System::String> name = changeMethodName;
    if (Object::op_Implicit(target.Get()) && !System::String::IsNullOrEmpty(name.Get()))
        target->SendMessage(name.Get(), this, OrvelEngine::SendMessageOptions::RequireReceiver);
}

void skrimUIToggleButtonGroup::AddNewToggleButtons(Buttons* buttons)
{
    Ref<Buttons> old = toggleBtns;
    if (old != nullptr)
    {
        // Empty slots are skipped.
        for (Ref<skrimUIToggleButton> button : *old)
        {
            if (!Object::op_Implicit(button.Get()))
                continue;
            button->set_IsInToggleGroup(false);
            button->OnToggle -= ToggleHandler::Create<&skrimUIToggleButtonGroup::ButtonToggle>(this);
            button->set_IsOn(false);
        }
    }
    toggleBtns = Ref<Buttons>(buttons);
    Setup();
}

void skrimUIToggleButtonGroup::Awake() { Setup(); }
} // namespace Skrimkit
