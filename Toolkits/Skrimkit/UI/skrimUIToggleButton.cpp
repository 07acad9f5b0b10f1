#include "Toolkits/Skrimkit/UI/skrimUIToggleButton.h"

#include "ScriptAPI/ComponentAttributes.h"
#include "Toolkits/Skrimkit/UI/skrimUIItem.h"

namespace Skrimkit
{
using managed::Ref;
using namespace managed::literals;
using Action = managed::Delegate<void()>;

ORVEL_DEFINE_CLASS(skrimUIToggleButton, skrimUIBaseItemControl, "Assembly-CSharp-firstpass.dll", "", "skrimUIToggleButton")
{
    c.Attribute<OrvelEngine::ComponentMenuAttribute>([](System::Object* attribute) {
        static_cast<OrvelEngine::ComponentMenuAttribute*>(attribute)->Ctor("Skrimkit/UI/skrimUIToggleButton"_s);
    });
}

void skrimUIToggleButton::Ctor()
{
    isOn = true;
    toggleMethodName = System::String::Empty();
}

bool skrimUIToggleButton::get_IsOn() { return isOn; }

void skrimUIToggleButton::set_IsOn(bool value)
{
    if (value == isOn)
        return;
    Ref<skrimUIToggleButton> keep(this);
    isOn = value;
    SetLook();
    OnToggle.Raise(this);
}

bool skrimUIToggleButton::get_IsInToggleGroup() { return isInToggleGroup; }
void skrimUIToggleButton::set_IsInToggleGroup(bool value) { isInToggleGroup = value; }

void skrimUIToggleButton::SetLook()
{
    SetObjectActiveIfPresent(offStateGO.Get(), !isOn);
    SetObjectActiveIfPresent(onStateGO.Get(), isOn);
}

void skrimUIToggleButton::Awake() { SetLook(); }

void skrimUIToggleButton::OnEnable()
{
    Ref<skrimUIItem> item = LiveItem();
    if (item == nullptr)
        return;
    item->OnClick += Action::Create<&skrimUIToggleButton::ButtonClick>(this);
    item->OnDown += Action::Create<&skrimUIToggleButton::ButtonDown>(this);
}

void skrimUIToggleButton::OnDisable()
{
    Ref<skrimUIItem> item = LiveItem();
    if (item == nullptr)
        return;
    item->OnClick -= Action::Create<&skrimUIToggleButton::ButtonClick>(this);
    item->OnDown -= Action::Create<&skrimUIToggleButton::ButtonDown>(this);
}

void skrimUIToggleButton::ButtonClick()
{
    if (!activeOnPress)
        UserFlip();
}

void skrimUIToggleButton::ButtonDown()
{
    if (activeOnPress)
        UserFlip();
}

void skrimUIToggleButton::UserFlip()
{
    if (isOn && isInToggleGroup)
        return;
    Ref<skrimUIToggleButton> keep(this);
    isOn = !isOn;
    SetLook();
    OnToggle.Raise(this);
    SendControlMessage(toggleMethodName.Get(), this);
}
} // namespace Skrimkit
