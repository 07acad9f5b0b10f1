#include "Toolkits/Skrimkit/UI/skrimUIHoverItem.h"

#include "ScriptAPI/ComponentAttributes.h"
#include "Toolkits/Skrimkit/UI/skrimUIItem.h"

namespace Skrimkit
{
using managed::Ref;
using namespace managed::literals;
using Action = managed::Delegate<void()>;

ORVEL_DEFINE_CLASS(skrimUIHoverItem, skrimUIBaseItemControl, "Assembly-CSharp-firstpass.dll", "", "skrimUIHoverItem")
{
    c.Attribute<OrvelEngine::ComponentMenuAttribute>([](System::Object* attribute) {
        static_cast<OrvelEngine::ComponentMenuAttribute*>(attribute)->Ctor("Skrimkit/UI/skrimUIHoverItem"_s);
    });
}

void skrimUIHoverItem::Ctor()
{
    toggleHoverMessageName = System::String::Empty();
}

bool skrimUIHoverItem::get_IsOver() { return isOver; }

void skrimUIHoverItem::set_IsOver(bool value)
{
    if (value == isOver)
        return;
    Ref<skrimUIHoverItem> keep(this);
    isOver = value;
    SetState();
    OnToggleHover.Raise(this);
    SendControlMessage(toggleHoverMessageName.Get(), this);
}

void skrimUIHoverItem::SetState()
{
    SetObjectActiveIfPresent(overStateObject.Get(), isOver);
    SetObjectActiveIfPresent(outStateObject.Get(), !isOver);
}

void skrimUIHoverItem::Start() { SetState(); }

void skrimUIHoverItem::OnEnable()
{
    Ref<skrimUIItem> item = LiveItem();
    if (item == nullptr)
        return;
    item->OnHoverOver += Action::Create<&skrimUIHoverItem::HandleHoverOver>(this);
    item->OnHoverOut += Action::Create<&skrimUIHoverItem::HandleHoverOut>(this);
}

void skrimUIHoverItem::OnDisable()
{
    Ref<skrimUIItem> item = LiveItem();
    if (item == nullptr)
        return;
    item->OnHoverOver -= Action::Create<&skrimUIHoverItem::HandleHoverOver>(this);
    item->OnHoverOut -= Action::Create<&skrimUIHoverItem::HandleHoverOut>(this);
}

void skrimUIHoverItem::HandleHoverOver() { set_IsOver(true); }
void skrimUIHoverItem::HandleHoverOut() { set_IsOver(false); }
} // namespace Skrimkit
