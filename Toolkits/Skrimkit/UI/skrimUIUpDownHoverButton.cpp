#include "Toolkits/Skrimkit/UI/skrimUIUpDownHoverButton.h"

#include "ScriptAPI/ComponentAttributes.h"
#include "Toolkits/Skrimkit/UI/skrimUIItem.h"

namespace Skrimkit
{
using managed::Ref;
using namespace managed::literals;
using OrvelEngine::Object;
using Action = managed::Delegate<void()>;

ORVEL_DEFINE_CLASS(skrimUIUpDownHoverButton, skrimUIBaseItemControl, "Assembly-CSharp-firstpass.dll", "",
                   "skrimUIUpDownHoverButton")
{
    c.Attribute<OrvelEngine::ComponentMenuAttribute>([](System::Object* attribute) {
        static_cast<OrvelEngine::ComponentMenuAttribute*>(attribute)->Ctor("Skrimkit/UI/skrimUIUpDownHoverButton"_s);
    });
}

void skrimUIUpDownHoverButton::Ctor()
{
    toggleOverMethodName = System::String::Empty();
}

bool skrimUIUpDownHoverButton::get_IsPressedOrOver() { return isDown || isHover; }
bool skrimUIUpDownHoverButton::get_UseOnReleaseInsteadOfOnUp() { return useOnReleaseInsteadOfOnUp; }
void skrimUIUpDownHoverButton::set_UseOnReleaseInsteadOfOnUp(bool value) { useOnReleaseInsteadOfOnUp = value; }

void skrimUIUpDownHoverButton::SetLook()
{
    SetObjectActiveIfPresent(upStateGO.Get(), !isDown && !isHover);
    if (Object::op_Implicit(downStateGO.Get()) && downStateGO == hoverOverStateGO)
    {
        SetObjectActive(downStateGO.Get(), isDown || isHover);
        return;
    }
    SetObjectActiveIfPresent(downStateGO.Get(), isDown);
    SetObjectActiveIfPresent(hoverOverStateGO.Get(), isHover);
}

void skrimUIUpDownHoverButton::SetHover(bool value)
{
    if (value == isDown && !isHover)
        return;
    Ref<skrimUIUpDownHoverButton> keep(this);
    if (value)
        isHover = true;
    else
        isDown = isHover = false;
    SetLook();
    OnToggleHover.Raise(this);
    SendControlMessage(toggleOverMethodName.Get(), this);
}

void skrimUIUpDownHoverButton::Awake() { SetLook(); }

void skrimUIUpDownHoverButton::OnEnable()
{
    Ref<skrimUIItem> item = LiveItem();
    if (item == nullptr)
        return;
    item->OnDown += Action::Create<&skrimUIUpDownHoverButton::ButtonDown>(this);
    if (useOnReleaseInsteadOfOnUp)
        item->OnRelease += Action::Create<&skrimUIUpDownHoverButton::ButtonUp>(this);
    else
        item->OnUp += Action::Create<&skrimUIUpDownHoverButton::ButtonUp>(this);
    item->OnHoverOver += Action::Create<&skrimUIUpDownHoverButton::ButtonHoverOver>(this);
    item->OnHoverOut += Action::Create<&skrimUIUpDownHoverButton::ButtonHoverOut>(this);
}

void skrimUIUpDownHoverButton::OnDisable()
{
    Ref<skrimUIItem> item = LiveItem();
    if (item == nullptr)
        return;
    item->OnDown -= Action::Create<&skrimUIUpDownHoverButton::ButtonDown>(this);
    item->OnRelease -= Action::Create<&skrimUIUpDownHoverButton::ButtonUp>(this);
    item->OnUp -= Action::Create<&skrimUIUpDownHoverButton::ButtonUp>(this);
    item->OnHoverOver -= Action::Create<&skrimUIUpDownHoverButton::ButtonHoverOver>(this);
    item->OnHoverOut -= Action::Create<&skrimUIUpDownHoverButton::ButtonHoverOut>(this);
}

void skrimUIUpDownHoverButton::ChangeFlag(bool& flag, bool value, bool other)
{
    if (flag == value)
        return;
    Ref<skrimUIUpDownHoverButton> keep(this);
    flag = value;
    SetLook();
    if (!other)
        OnToggleHover.Raise(this);
}

void skrimUIUpDownHoverButton::ButtonDown() { ChangeFlag(isDown, true, isHover); }
void skrimUIUpDownHoverButton::ButtonUp() { ChangeFlag(isDown, false, isHover); }
void skrimUIUpDownHoverButton::ButtonHoverOver() { ChangeFlag(isHover, true, isDown); }
void skrimUIUpDownHoverButton::ButtonHoverOut() { ChangeFlag(isHover, false, isDown); }
} // namespace Skrimkit
