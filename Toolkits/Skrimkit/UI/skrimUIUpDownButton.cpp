#include "Toolkits/Skrimkit/UI/skrimUIUpDownButton.h"

#include "ScriptAPI/ComponentAttributes.h"
#include "Toolkits/Skrimkit/UI/skrimUIItem.h"

namespace Skrimkit
{
using managed::Ref;
using namespace managed::literals;
using Action = managed::Delegate<void()>;

ORVEL_DEFINE_CLASS(skrimUIUpDownButton, skrimUIBaseItemControl, "Assembly-CSharp-firstpass.dll", "", "skrimUIUpDownButton")
{
    c.Attribute<OrvelEngine::ComponentMenuAttribute>([](System::Object* attribute) {
        static_cast<OrvelEngine::ComponentMenuAttribute*>(attribute)->Ctor("Skrimkit/UI/skrimUIUpDownButton"_s);
    });
}

bool skrimUIUpDownButton::get_UseOnReleaseInsteadOfOnUp() { return useOnReleaseInsteadOfOnUp; }
void skrimUIUpDownButton::set_UseOnReleaseInsteadOfOnUp(bool value) { useOnReleaseInsteadOfOnUp = value; }

void skrimUIUpDownButton::SetLook()
{
    SetObjectActiveIfPresent(upStateGO.Get(), !isDown);
    SetObjectActiveIfPresent(downStateGO.Get(), isDown);
}

void skrimUIUpDownButton::Awake() { SetLook(); }

void skrimUIUpDownButton::OnEnable()
{
    Ref<skrimUIItem> item = LiveItem();
    if (item == nullptr)
        return;
    item->OnDown += Action::Create<&skrimUIUpDownButton::ButtonDown>(this);
    if (useOnReleaseInsteadOfOnUp)
        item->OnRelease += Action::Create<&skrimUIUpDownButton::ButtonUp>(this);
    else
        item->OnUp += Action::Create<&skrimUIUpDownButton::ButtonUp>(this);
}

void skrimUIUpDownButton::OnDisable()
{
    Ref<skrimUIItem> item = LiveItem();
    if (item == nullptr)
        return;
    item->OnDown -= Action::Create<&skrimUIUpDownButton::ButtonDown>(this);
    item->OnRelease -= Action::Create<&skrimUIUpDownButton::ButtonUp>(this);
    item->OnUp -= Action::Create<&skrimUIUpDownButton::ButtonUp>(this);
}

void skrimUIUpDownButton::ButtonDown()
{
    isDown = true;
    SetLook();
}

void skrimUIUpDownButton::ButtonUp()
{
    isDown = false;
    SetLook();
}
} // namespace Skrimkit
