#include "Toolkits/Skrimkit/UI/skrimUIDropDownMenu.h"

#include "ScriptAPI/ComponentAttributes.h"
#include "ScriptAPI/Transform.h"
#include "Toolkits/Skrimkit/Text/skrimTextMesh.h"
#include "Toolkits/Skrimkit/UI/skrimUIDropDownItem.h"
#include "Toolkits/Skrimkit/UI/skrimUIItem.h"
#include "Toolkits/Skrimkit/UI/skrimUILayout.h"
#include "Toolkits/Skrimkit/UI/skrimUIUpDownHoverButton.h"

namespace Skrimkit
{
using managed::Ref;
using namespace managed::literals;
using OrvelEngine::GameObject;
using OrvelEngine::Object;
using OrvelEngine::Vector3;
using Action = managed::Delegate<void()>;
using EntryHandler = managed::Delegate<void(skrimUIDropDownItem*)>;
using HoverHandler = managed::Delegate<void(skrimUIUpDownHoverButton*)>;

namespace
{
bool MenuLive(Object* object) { return Object::op_Implicit(object); }
} // namespace

ORVEL_DEFINE_CLASS(skrimUIDropDownMenu, OrvelEngine::MonoBehaviour, "Assembly-CSharp-firstpass.dll", "", "skrimUIDropDownMenu")
{
    c.Attribute<OrvelEngine::ComponentMenuAttribute>([](System::Object* attribute) {
        static_cast<OrvelEngine::ComponentMenuAttribute*>(attribute)->Ctor("Skrimkit/UI/skrimUIDropDownMenu"_s);
    });
}

void skrimUIDropDownMenu::Ctor()
{
    itemList = managed::New<Strings>();
    dropDownItems = managed::New<Entries>();
    selectionMessageName = System::String::Empty();
}

Ref<skrimUIDropDownMenu::Strings> skrimUIDropDownMenu::get_ItemList() { return itemList; }
void skrimUIDropDownMenu::set_ItemList(Strings* value) { itemList = Ref<Strings>(value); }
int32_t skrimUIDropDownMenu::get_Index() { return index; }

void skrimUIDropDownMenu::set_Index(int32_t value)
{
    // The lower bound is tested first: an empty list gives 0 for a negative value and -1 otherwise, which the
    // selection turns into 0.
    const int32_t count = itemList->get_Count();
    index = value < 0 ? 0 : value > count - 1 ? count - 1 : value;
    SetSelectedItem();
}

Ref<System::String> skrimUIDropDownMenu::get_SelectedItem()
{
    return index >= 0 && index < itemList->get_Count() ? itemList->get_Item(index) : Ref<System::String>(System::String::Empty());
}

Ref<GameObject> skrimUIDropDownMenu::get_MessageTarget()
{
    return MenuLive(dropDownButton.Get()) ? dropDownButton->messageTarget : Ref<GameObject>();
}

void skrimUIDropDownMenu::set_MessageTarget(GameObject* value)
{
    if (MenuLive(dropDownButton.Get()) && dropDownButton->messageTarget.Get() != value)
        dropDownButton->messageTarget = Ref<GameObject>(value);
}

Ref<skrimUILayout> skrimUIDropDownMenu::get_MenuLayout() { return menuLayout; }
void skrimUIDropDownMenu::set_MenuLayout(skrimUILayout* value) { menuLayout = Ref<skrimUILayout>(value); }
Ref<skrimUILayout> skrimUIDropDownMenu::get_TemplateLayout() { return templateLayout; }
void skrimUIDropDownMenu::set_TemplateLayout(skrimUILayout* value) { templateLayout = Ref<skrimUILayout>(value); }

void skrimUIDropDownMenu::Start()
{
    Ref<skrimUIDropDownMenu> keep(this);
    if (Ref<managed::Array<System::String>> starting = startingItemList; starting != nullptr)
        for (int32_t i = 0; i < starting->get_Length(); ++i)
            itemList->Add((*starting)[i]);
    index = startingIndex;
    Ref<skrimUIDropDownItem> entry = dropDownItemTemplate;
    if (entry == nullptr)
        managed::RaiseNullReference();
    entry->get_gameObject()->SetActive(false);
    UpdateList();
}

void skrimUIDropDownMenu::OnEnable()
{
    Ref<skrimUIItem> button = dropDownButton;
    if (button == nullptr)
        managed::RaiseNullReference();
    button->OnDown += Action::Create<&skrimUIDropDownMenu::ExpandButtonPressed>(this);
}

void skrimUIDropDownMenu::OnDisable()
{
    if (Ref<skrimUIItem> button = dropDownButton; MenuLive(button.Get()))
        button->OnDown -= Action::Create<&skrimUIDropDownMenu::ExpandButtonPressed>(this);
}

void skrimUIDropDownMenu::OnDestroy() { ReleaseItemHandlers(); }

void skrimUIDropDownMenu::ReleaseItemHandlers()
{
    Ref<Entries> entries = dropDownItems;
    if (entries == nullptr)
        return;
    for (Ref<skrimUIDropDownItem> entry : *entries)
    {
        if (entry == nullptr)
            continue;
        entry->OnItemSelected -= EntryHandler::Create<&skrimUIDropDownMenu::ItemSelected>(this);
        if (Ref<skrimUIUpDownHoverButton> button = entry->hoverButton; button != nullptr)
            button->OnToggleHover -= HoverHandler::Create<&skrimUIDropDownMenu::ItemHoverToggled>(this);
    }
}

void skrimUIDropDownMenu::UpdateList()
{
    Ref<skrimUIDropDownMenu> keep(this);
    Ref<Strings> strings = itemList;
    const int32_t count = strings->get_Count();
    for (int32_t i = count; i < dropDownItems->get_Count(); ++i)
        dropDownItems->get_Item(i)->get_gameObject()->SetActive(false);
    while (dropDownItems->get_Count() < count)
        dropDownItems->Add(CreateDropDownItem());
    Ref<skrimUILayout> menuBox = menuLayout, rowBox = templateLayout;
    const bool laidOut = MenuLive(menuBox.Get()) && MenuLive(rowBox.Get());
    for (int32_t i = 0; i < count; ++i)
    {
        Ref<skrimUIDropDownItem> entry = dropDownItems->get_Item(i);
        Ref<OrvelEngine::Transform> place = entry->get_transform();
        const Vector3 p = place->get_localPosition();
        const float y = laidOut ? menuBox->bMin.y - float(i) * (rowBox->bMax.y - rowBox->bMin.y)
                                : -height - float(i) * entry->height;
        place->set_localPosition(Vector3(p.x, y, p.z));
        if (MenuLive(entry->label.Get()))
            entry->set_LabelText(strings->get_Item(i).Get());
        entry->index = i;
    }
    SetSelectedItem();
}

void skrimUIDropDownMenu::SetSelectedItem()
{
    Ref<skrimUIDropDownMenu> keep(this);
    const int32_t count = itemList->get_Count();
    if (index < 0 || index >= count)
        index = 0;
    Ref<skrimTextMesh> shown = selectedTextMesh;
    if (shown == nullptr)
        managed::RaiseNullReference();
    Ref<System::String> selected = index < count ? itemList->get_Item(index) : Ref<System::String>(System::String::Empty());
    shown->set_text(selected.Get());
    skrimTextMesh::FlushPendingCommits();
    OnSelectedItemChange.Raise();
    Ref<GameObject> target = get_MessageTarget();
    if (MenuLive(target.Get()) && !System::String::IsNullOrEmpty(selectionMessageName.Get()))
        target->SendMessage(selectionMessageName.Get(), this, OrvelEngine::SendMessageOptions::RequireReceiver);
}

Ref<skrimUIDropDownItem> skrimUIDropDownMenu::CreateDropDownItem()
{
    Ref<skrimUIDropDownItem> source = dropDownItemTemplate;
    if (source == nullptr)
        managed::RaiseNullReference();
    Ref<GameObject> original = source->get_gameObject();
    Ref<GameObject> clone = managed::Cast<GameObject>(Object::Instantiate(original.Get()).Get());
    if (clone == nullptr)
        managed::RaiseNullReference();
    Ref<System::String> name = System::String::New(kEntryName);
    clone->set_name(name.Get());
    Ref<OrvelEngine::Transform> from = original->get_transform(), place = clone->get_transform();
    place->set_parent(get_transform().Get());
    place->set_localPosition(from->get_localPosition());
    place->set_localRotation(from->get_localRotation());
    place->set_localScale(from->get_localScale());
    Ref<skrimUIDropDownItem> entry = clone->GetComponent<skrimUIDropDownItem>();
    if (entry == nullptr)
        managed::RaiseNullReference();
    entry->OnItemSelected += EntryHandler::Create<&skrimUIDropDownMenu::ItemSelected>(this);
    Ref<skrimUIUpDownHoverButton> button = clone->GetComponent<skrimUIUpDownHoverButton>();
    if (button == nullptr)
        managed::RaiseNullReference();
    entry->hoverButton = button;
    button->OnToggleHover += HoverHandler::Create<&skrimUIDropDownMenu::ItemHoverToggled>(this);
    return entry;
}

void skrimUIDropDownMenu::ExpandButtonPressed()
{
    if (isExpanded)
        CollapseList();
    else
        ExpandList();
}

void skrimUIDropDownMenu::ExpandList()
{
    isExpanded = true;
    const int32_t count = itemList->get_Count();
    const int32_t shown = count < dropDownItems->get_Count() ? count : dropDownItems->get_Count();
    for (int32_t i = 0; i < shown; ++i)
        dropDownItems->get_Item(i)->get_gameObject()->SetActive(true);
    if (index >= 0 && index < dropDownItems->get_Count())
        if (Ref<skrimUIUpDownHoverButton> button = dropDownItems->get_Item(index)->hoverButton; MenuLive(button.Get()))
            button->SetHover(true);
}

void skrimUIDropDownMenu::CollapseList()
{
    isExpanded = false;
    for (Ref<skrimUIDropDownItem> entry : *Ref<Entries>(dropDownItems))
        entry->get_gameObject()->SetActive(false);
}

void skrimUIDropDownMenu::ItemSelected(skrimUIDropDownItem* entry)
{
    Ref<skrimUIDropDownMenu> keep(this);
    const int32_t chosen = entry->index;
    if (isExpanded)
        CollapseList();
    set_Index(chosen);
}

void skrimUIDropDownMenu::ItemHoverToggled(skrimUIUpDownHoverButton* button)
{
    if (!button->get_IsPressedOrOver())
        return;
    for (Ref<skrimUIDropDownItem> entry : *Ref<Entries>(dropDownItems))
        if (Ref<skrimUIUpDownHoverButton> other = entry->hoverButton; MenuLive(other.Get()) && other.Get() != button)
            other->SetHover(false);
}
} // namespace Skrimkit
