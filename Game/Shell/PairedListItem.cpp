#include "Game/Shell/PairedListItem.h"

#include <cmath>

#include "Game/Data/GameUtil.h"
#include "Game/Panels/PanelChildren.h"
#include "Game/Shell/AtlasManager.h"
#include "Game/Shell/MoneyPanelLayout.h"
#include "Game/Shell/PairedListPanel.h"
#include "Platform/Bcl/Formatting.h"
#include "Toolkits/UI/PexaButton.h"
#include "Toolkits/UI/PexaSprite.h"
#include "Toolkits/UI/UILabel.h"

using managed::Ref;
using OrvelEngine::GameObject;
using System::String;
namespace names = moneypanels::lists;

ORVEL_DEFINE_CLASS(PairedListItem, PanelBase, "Assembly-CSharp.dll", "", "PairedListItem")
{
}

ORVEL_DEFINE_CLASS(PairedListItemA, PairedListItem, "Assembly-CSharp.dll", "", "PairedListItemA")
{
}

ORVEL_DEFINE_CLASS(PairedListItemB, PairedListItem, "Assembly-CSharp.dll", "", "PairedListItemB")
{
}

namespace
{
void ListItemText(UILabel* label, String* text)
{
    if (panelchildren::Exists(label))
        label->set_text(text == nullptr ? String::Empty() : text);
}
} // namespace

void PairedListItem::Ctor()
{
    PanelBase::Ctor();
    index = -1;
}

void PairedListItem::OnSelected_Impl() {}
void PairedListItem::OnActivate_Impl() {}

Ref<ExchangeItem> PairedListItem::GetEntry_Impl()
{
    return nullptr;
}

void PairedListItem::Init(int32_t entryIndex, int32_t entryId, GameObject* slot, PairedListPanel* panel)
{
    Ref<PairedListItem> keep(this);
    Ref<GameObject> slotObject(slot);
    owner = panel;
    index = entryIndex;
    id = entryId;
    icon = panelchildren::ChildPart<PexaSprite>(slotObject.Get(), names::kItemIcon);
    stockLabel = panelchildren::ChildPart<UILabel>(slotObject.Get(), names::kItemStock);
    costLabel = panelchildren::ChildPart<UILabel>(slotObject.Get(), names::kItemCost);
    nameLabel = panelchildren::ChildPart<UILabel>(slotObject.Get(), names::kItemName);
    infoLabel = panelchildren::ChildPart<UILabel>(slotObject.Get(), names::kItemInfo);
    takeButton = panelchildren::ChildPart<PexaButton>(slotObject.Get(), names::kItemTakeButton);
    panelchildren::OnClick<&PairedListItem::OnClick>(panelchildren::Child(slotObject.Get(), names::kItemTakeButton).Borrow(), this);
    Refresh(entryId);
}

int64_t PairedListItem::ShownCost(ExchangeItem* entry)
{
    const float shown = std::ceil(static_cast<float>(managed::NullCheck(entry)->Cost) * entry->Factor);
    // A float beyond 64 bits (or not a number) shows as the runtime's conversion would leave it: the smallest value.
    if (!(shown > -9.2233720e18f && shown < 9.2233720e18f))
        return INT64_MIN;
    return static_cast<int64_t>(shown);
}

void PairedListItem::Refresh_Impl(int32_t entryId)
{
    Ref<PairedListItem> keep(this);
    if (entryId > 0)
        id = entryId;
    Ref<ExchangeItem> entry = GetEntry();
    if (entry == nullptr)
        return;
    if (panelchildren::Exists(icon.Get()) && entry->IconName != nullptr)
        AtlasManager::get_Instance()->SetSprite(icon, entry->IconName, true);
    ListItemText(infoLabel, entry->Description);
    ListItemText(nameLabel, entry->Name);
    ListItemText(costLabel, bcl::Int64ToString(ShownCost(entry)).Borrow());
    ListItemText(stockLabel, bcl::Format(GameUtil::GetText(kStockText).Borrow(), entry->Stock).Borrow());
    if (panelchildren::Exists(takeButton.Get()))
        takeButton->set_IsInteractive(CanTake());
}

bool PairedListItem::CanTake()
{
    Ref<ExchangeItem> entry = GetEntry();
    if (entry == nullptr || entry->Stock < 1)
        return false;
    return ExchangeModel::GetBalance() >= static_cast<int64_t>(entry->Cost);
}

void PairedListItem::OnClick(GameObject* /*button*/)
{
    Ref<PairedListItem> keep(this);
    panelchildren::PlayClick();
    Ref<ExchangeItem> entry = GetEntry();
    if (!panelchildren::Exists(owner.Get()) || entry == nullptr)
        return;
    OnSelected();
    switch (entry->Flag)
    {
    case kTakeAtOnce: OnActivate(); break;
    case kTakeWithForm: owner->OpenForm(); break;
    default: break;
    }
}

Ref<ExchangeItem> PairedListItemA::GetEntry_Impl()
{
    return ExchangeModel::get_Instance()->GetEntryA(index);
}

void PairedListItemA::OnSelected_Impl()
{
    if (panelchildren::Exists(owner.Get()))
        owner->SelectA(id);
}

void PairedListItemA::OnActivate_Impl()
{
    PairedListPanel::RequestEntryA(id, String::Empty(), String::Empty());
}

Ref<ExchangeItem> PairedListItemB::GetEntry_Impl()
{
    return ExchangeModel::get_Instance()->GetEntryB(index);
}

void PairedListItemB::OnSelected_Impl()
{
    if (panelchildren::Exists(owner.Get()))
        owner->SelectB(id);
}

void PairedListItemB::OnActivate_Impl()
{
    if (panelchildren::Exists(owner.Get()))
        PairedListPanel::RequestEntryB(id);
}
