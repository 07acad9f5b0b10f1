#include "Toolkits/UI/Examples/PexaExampleItemSlot.h"

#include "Platform/Bcl/Formatting.h"
#include "Platform/Bcl/Text/StringBuilder.h"
#include "Toolkits/UI/Examples/PexaExampleItemStorage.h"
#include "Toolkits/UI/PexaTools.h"
#include "Toolkits/UI/PexaTooltip.h"
#include "Toolkits/UI/Text/PexaText.h"
#include "Toolkits/UI/UICamera.h"

using managed::Ref;
using OrvelEngine::Object;
using System::String;

namespace pexaexampleslot
{
// The tooltip's pieces: an inline colour tag around the name, the level line, one line a stat, the description.
constexpr const char* kColorOpen = "[";
constexpr const char* kColorClose = "]";
constexpr const char* kLineEnd = "[-]\n";
constexpr const char* kLevelLeadIn = "Level ";
constexpr const char* kLevelSeparator = " ";
constexpr const char* kPositiveStart = "\n[00FF00]+";
constexpr const char* kNegativeStart = "\n[FF0000]";
constexpr const char* kPercent = "%";
constexpr const char* kStatSeparator = " ";
constexpr const char* kStatClosing = "[-]";
constexpr const char* kDescriptionLeadIn = "\n\n[FFFFFF]";

void Append(System::Text::StringBuilder* text, const char* piece)
{
    text->Append(String::New(piece).Borrow());
}
} // namespace pexaexampleslot

using namespace pexaexampleslot;

ORVEL_DEFINE_CLASS(PexaExampleItemSlot, OrvelEngine::MonoBehaviour, "Assembly-CSharp.dll", "", "PexaExampleItemSlot")
{
    c.Abstract();
}

void PexaExampleItemSlot::Ctor()
{
    savedLabelText = String::Empty();
}

Ref<PexaExampleItemInstance> PexaExampleItemSlot::get_observedItem_Impl()
{
    return nullptr;
}

Ref<PexaExampleItemInstance> PexaExampleItemSlot::Replace_Impl(PexaExampleItemInstance* item)
{
    return Ref<PexaExampleItemInstance>(item);
}

void PexaExampleItemSlot::Update()
{
    Ref<PexaExampleItemInstance> item = get_observedItem();
    if (item == shownItem)
        return;
    shownItem = item;
    Ref<PexaExampleItemDefinition> definition = item != nullptr ? item->get_definition() : nullptr;
    if (Object::op_Implicit(label.Get()))
    {
        if (String::IsNullOrEmpty(savedLabelText.Get()))
            savedLabelText = label->get_text();
        Ref<String> name = item != nullptr ? item->get_name() : nullptr;
        label->set_text(name != nullptr ? name.Get() : savedLabelText.Get());
    }
    if (Object::op_Implicit(icon.Get()))
    {
        if (definition == nullptr || !Object::op_Implicit(definition->iconAtlas.Get()))
        {
            icon->set_enabled(false);
        }
        else
        {
            icon->set_atlas(definition->iconAtlas.Get());
            icon->set_spriteName(definition->iconName.Get());
            icon->set_enabled(true);
            icon->SnapToPixels();
        }
    }
    if (Object::op_Implicit(background.Get()))
        background->set_color(item != nullptr ? item->get_color() : OrvelEngine::Color::get_white());
}

void PexaExampleItemSlot::OnTooltip(bool show)
{
    Ref<PexaExampleItemInstance> item = shownItem;
    Ref<String> text = show && item != nullptr ? TooltipText(item.Get()) : nullptr;
    PexaTooltip::ShowText(text.Get());
}

void PexaExampleItemSlot::OnClick()
{
    if (carriedItem != nullptr)
    {
        Drop();
        return;
    }
    if (shownItem == nullptr)
        return;
    carriedItem = Replace(nullptr);
    if (carriedItem != nullptr)
        PexaTools::PlaySound(grabSound.Get());
    UpdateCursor();
}

void PexaExampleItemSlot::OnDrag(OrvelEngine::Vector2)
{
    if (carriedItem != nullptr || shownItem == nullptr)
        return;
    if (UICamera::pointer != nullptr)
        UICamera::pointer->clickPolicy = UICamera::ClickPolicy::UnlessMoved;
    carriedItem = Replace(nullptr);
    PexaTools::PlaySound(grabSound.Get());
    UpdateCursor();
}

void PexaExampleItemSlot::OnDrop(OrvelEngine::GameObject*)
{
    Drop();
}

void PexaExampleItemSlot::Drop()
{
    Ref<PexaExampleItemInstance> carried = carriedItem;
    Ref<PexaExampleItemInstance> returned = Replace(carried.Get());
    if (returned != nullptr && returned == carried)
        PexaTools::PlaySound(errorSound.Get());
    else if (returned != nullptr)
        PexaTools::PlaySound(grabSound.Get());
    else
        PexaTools::PlaySound(placeSound.Get());
    carriedItem = returned;
    UpdateCursor();
}

void PexaExampleItemSlot::UpdateCursor()
{
    Ref<PexaExampleItemInstance> carried = carriedItem;
    Ref<PexaExampleItemDefinition> definition = carried != nullptr ? carried->get_definition() : nullptr;
    if (definition != nullptr)
        PexaExampleCursor::Set(definition->iconAtlas.Get(), definition->iconName.Get());
    else
        PexaExampleCursor::Clear();
}

Ref<String> PexaExampleItemSlot::TooltipText(PexaExampleItemInstance* item)
{
    Ref<PexaExampleItemDefinition> definition = item != nullptr ? item->get_definition() : nullptr;
    if (definition == nullptr)
        return nullptr;
    Ref<System::Text::StringBuilder> text = managed::New<System::Text::StringBuilder>();
    Ref<String> color = PexaText::EncodeColor(item->get_color());
    Ref<String> name = item->get_name();
    Append(text.Get(), kColorOpen);
    text->Append(color.Get());
    Append(text.Get(), kColorClose);
    text->Append(name.Get());
    Append(text.Get(), kLineEnd);
    Append(text.Get(), kLevelLeadIn);
    text->Append(bcl::Int32ToString(item->itemLevel).Borrow());
    Append(text.Get(), kLevelSeparator);
    text->Append(PexaExampleSlotName(definition->slot).Borrow());
    Ref<PexaExampleItemInstance::Stats> stats = item->CalculateStats();
    for (Ref<PexaExampleItemStat> stat : *stats)
    {
        if (stat->amount == 0)
            continue;
        Append(text.Get(), stat->amount < 0 ? kNegativeStart : kPositiveStart);
        text->Append(bcl::Int32ToString(stat->amount).Borrow());
        if (stat->modifier == PexaExampleStatModifier::Percent)
            Append(text.Get(), kPercent);
        Append(text.Get(), kStatSeparator);
        text->Append(PexaExampleItemStat::GetName(stat->id).Borrow());
        Append(text.Get(), kStatClosing);
    }
    if (!String::IsNullOrEmpty(definition->description.Get()))
    {
        Append(text.Get(), kDescriptionLeadIn);
        text->Append(definition->description.Get());
    }
    return text->ToString();
}

// Equipment slots ----------------------------------------------------------------------------------------------

ORVEL_DEFINE_CLASS(PexaExampleEquipmentSlot, PexaExampleItemSlot, "Assembly-CSharp.dll", "", "PexaExampleEquipmentSlot") {}

Ref<PexaExampleItemInstance> PexaExampleEquipmentSlot::get_observedItem_Impl()
{
    return Object::op_Implicit(equipment.Get()) ? equipment->GetItem(slot) : nullptr;
}

Ref<PexaExampleItemInstance> PexaExampleEquipmentSlot::Replace_Impl(PexaExampleItemInstance* item)
{
    return Object::op_Implicit(equipment.Get()) ? equipment->Replace(slot, item) : Ref<PexaExampleItemInstance>(item);
}

// Storage slots ------------------------------------------------------------------------------------------------

ORVEL_DEFINE_CLASS(PexaExampleStorageSlot, PexaExampleItemSlot, "Assembly-CSharp.dll", "", "PexaExampleStorageSlot") {}

Ref<PexaExampleItemInstance> PexaExampleStorageSlot::get_observedItem_Impl()
{
    return Object::op_Implicit(storage.Get()) ? storage->GetItem(slot) : nullptr;
}

Ref<PexaExampleItemInstance> PexaExampleStorageSlot::Replace_Impl(PexaExampleItemInstance* item)
{
    return Object::op_Implicit(storage.Get()) ? storage->Replace(slot, item) : Ref<PexaExampleItemInstance>(item);
}
