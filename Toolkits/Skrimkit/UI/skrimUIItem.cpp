#include "Toolkits/Skrimkit/UI/skrimUIItem.h"

#include "ScriptAPI/ComponentAttributes.h"
#include "ScriptAPI/Debug.h"
#include "ScriptAPI/Transform.h"
#include "Toolkits/Skrimkit/UI/skrimUIManager.h"

namespace Skrimkit
{
using managed::Ref;
using namespace managed::literals;
using OrvelEngine::Object;

ORVEL_DEFINE_CLASS(skrimUIItem, OrvelEngine::MonoBehaviour, "Assembly-CSharp-firstpass.dll", "", "skrimUIItem")
{
    c.Attribute<OrvelEngine::ComponentMenuAttribute>([](System::Object* attribute) {
        static_cast<OrvelEngine::ComponentMenuAttribute*>(attribute)->Ctor("Skrimkit/UI/Core/skrimUIItem"_s);
    });
}

void skrimUIItem::Ctor()
{
    downMethodName = System::String::Empty();
    upMethodName = System::String::Empty();
    clickMethodName = System::String::Empty();
    releaseMethodName = System::String::Empty();
}

bool skrimUIItem::get_IsPressed() { return isPressed; }
skrimUIInputTouch skrimUIItem::get_Touch() { return touch; }
Ref<skrimUIItem> skrimUIItem::get_ParentItem() { return LiveParent(); }
bool skrimUIItem::get_IsChildOfAnotherItem() { return isChildOfAnotherItem; }
void skrimUIItem::set_IsChildOfAnotherItem(bool value) { isChildOfAnotherItem = value; }

Ref<skrimUIItem> skrimUIItem::LiveParent()
{
    return Object::op_Implicit(parentItem.Get()) ? parentItem : Ref<skrimUIItem>();
}

void skrimUIItem::SendItemMessage(System::String* name)
{
    Ref<OrvelEngine::GameObject> target = messageTarget;
    if (!Object::op_Implicit(target.Get()) || System::String::IsNullOrEmpty(name))
        return;
    target->SendMessage(name, this, OrvelEngine::SendMessageOptions::RequireReceiver);
}

void skrimUIItem::FireDown()
{
    Ref<System::String> name = downMethodName;
    OnDown.Raise();
    OnDownItem.Raise(this);
    SendItemMessage(name.Get());
}

void skrimUIItem::FireUp()
{
    Ref<System::String> name = upMethodName;
    OnUp.Raise();
    OnUpItem.Raise(this);
    SendItemMessage(name.Get());
}

void skrimUIItem::FireClick()
{
    Ref<System::String> name = clickMethodName;
    OnClick.Raise();
    OnClickItem.Raise(this);
    SendItemMessage(name.Get());
}

void skrimUIItem::FireRelease()
{
    Ref<System::String> name = releaseMethodName;
    OnRelease.Raise();
    OnReleaseItem.Raise(this);
    SendItemMessage(name.Get());
}

bool skrimUIItem::Press(skrimUIInputTouch pressTouch, skrimUIItem* fromChild)
{
    if (isPressed)
        return false;
    Ref<skrimUIItem> keep(this);
    touch = pressTouch;
    if ((registerPressFromChildren || fromChild == nullptr) && get_enabled())
    {
        isPressed = true;
        FireDown();
    }
    Ref<skrimUIItem> parent = LiveParent();
    if (parent != nullptr)
        parent->Press(pressTouch, this);
    return true;
}

void skrimUIItem::UpdateTouch(skrimUIInputTouch newTouch)
{
    touch = newTouch;
    for (Ref<skrimUIItem> up = LiveParent(); up != nullptr; up = up->LiveParent())
        up->touch = newTouch;
}

void skrimUIItem::Release()
{
    Ref<skrimUIItem> keep(this);
    for (Ref<skrimUIItem> item(this); item != nullptr; item = item->LiveParent())
    {
        if (item->isPressed)
        {
            item->isPressed = false;
            item->FireUp();
            item->FireClick();
        }
        item->FireRelease();
    }
}

void skrimUIItem::Exit()
{
    if (!isPressed)
        return;
    Ref<skrimUIItem> keep(this);
    isPressed = false;
    FireUp();
}

void skrimUIItem::CurrentOverItem(skrimUIItem* over)
{
    if (over == this)
        return;
    Ref<skrimUIItem> keep(this);
    Ref<skrimUIItem> overRef(over);
    for (Ref<skrimUIItem> item(this); item != nullptr;)
    {
        if (item->isPressed)
        {
            if (item->IsParentOf(over))
                return;
            item->Exit();
        }
        Ref<skrimUIItem> next = item->LiveParent();
        if (next == nullptr || next.Get() == over)
            return;
        item = next;
    }
}

bool skrimUIItem::HoverOver(skrimUIItem* previous)
{
    Ref<skrimUIItem> keep(this);
    if (!isHoverOver)
    {
        OnHoverOver.Raise();
        OnHoverOverItem.Raise(this);
        isHoverOver = true;
    }
    const bool result = previous == this;
    Ref<skrimUIItem> parent = LiveParent();
    if (parent != nullptr && parent->isHoverEnabled)
        return parent->HoverOver(previous) || result;
    return result;
}

void skrimUIItem::HoverOut(skrimUIItem* newHover)
{
    Ref<skrimUIItem> keep(this);
    Ref<skrimUIItem> hoverRef(newHover);
    for (Ref<skrimUIItem> item(this); item != nullptr;)
    {
        if (item->isHoverOver)
        {
            item->OnHoverOut.Raise();
            item->OnHoverOutItem.Raise(item.Get());
            item->isHoverOver = false;
        }
        Ref<skrimUIItem> next = item->LiveParent();
        if (next == nullptr || !next->isHoverEnabled)
            return;
        if (newHover != nullptr && (next.Get() == newHover || next->IsParentOf(newHover)))
            return;
        item = next;
    }
}

bool skrimUIItem::IsParentOf(skrimUIItem* other)
{
    if (!Object::op_Implicit(other))
        return false;
    for (Ref<skrimUIItem> up = other->LiveParent(); up != nullptr; up = up->LiveParent())
    {
        if (up.Get() == this)
            return true;
    }
    return false;
}

void skrimUIItem::SimulateClick()
{
    Ref<skrimUIItem> keep(this);
    FireDown();
    FireUp();
    FireClick();
    FireRelease();
}

Ref<skrimUIItem> skrimUIItem::FindParentItem()
{
    for (Ref<OrvelEngine::Transform> node = get_transform()->get_parent(); node != nullptr; node = node->get_parent())
    {
        Ref<skrimUIItem> item = node->GetComponent<skrimUIItem>();
        if (Object::op_Implicit(item.Get()))
            return item;
    }
    return nullptr;
}

void skrimUIItem::UpdateParent() { parentItem = FindParentItem(); }
void skrimUIItem::ManuallySetParent(skrimUIItem* item) { parentItem = Ref<skrimUIItem>(item); }
void skrimUIItem::RemoveParent() { parentItem = nullptr; }

void skrimUIItem::Awake()
{
    if (isChildOfAnotherItem)
        UpdateParent();
}

void skrimUIItem::Start()
{
    if (!Object::op_Implicit(skrimUIManager::get_Instance().Get()))
        OrvelEngine::Debug::LogError("skrimUIItem: no skrimUIManager could be found or made"_s);
    if (isChildOfAnotherItem && LiveParent() == nullptr)
        UpdateParent();
}
} // namespace Skrimkit
