#include "Game/Panels/ItemSellPanel.h"

#include "Game/Data/BagModel.h"
#include "Game/Data/ColorPalette.h"
#include "Game/Data/GameState.h"
#include "Game/Data/GameUtil.h"
#include "Game/Data/HandlerCalls.h"
#include "Game/Data/Singleton.h"
#include "Game/Panels/ItemActionPanel.h"
#include "Game/Panels/ItemPopupPanel.h"
#include "Game/Panels/LobbyPanelTrace.h"
#include "Game/Panels/MessageBox.h"
#include "Game/Panels/PanelChildren.h"
#include "Game/Panels/PanelInstance.h"
#include "Game/Shell/AtlasManager.h"
#include "Platform/Bcl/Formatting.h"
#include "Toolkits/UI/EventDelegate.h"
#include "Toolkits/UI/PexaSprite.h"
#include "Toolkits/UI/UIInput.h"
#include "Toolkits/UI/UILabel.h"

using managed::Ref;
using OrvelEngine::GameObject;
using System::String;

ORVEL_DEFINE_CLASS(ItemSellPanel, PanelBase, "Assembly-CSharp.dll", "", "ItemSellPanel")
{
}

namespace
{
void SellSetText(UILabel* label, String* text)
{
    if (panelchildren::Exists(label))
        label->set_text(text);
}

void SellShowText(int32_t row)
{
    managed::NullCheck(MessageBox::get_Instance())->ShowText(GameUtil::GetText(row).Borrow(), false);
}

int32_t SellOwned(int32_t itemRef)
{
    return Singleton<BagModel>::get_Instance()->GetItemCount(GameUtil::GetItemValue(itemRef));
}

// A quantity as typed: a whole decimal number, else false (no sign, no spaces, nothing after it).
bool SellWholeNumber(String* text, int32_t& value)
{
    if (String::IsNullOrEmpty(text))
        return false;
    const std::string digits = text->ToUtf8();
    if (digits.find_first_not_of("0123456789") != std::string::npos || digits.size() > 9)
        return false;
    value = std::stoi(digits);
    return true;
}
} // namespace

void ItemSellPanel::Ctor()
{
    PanelBase::Ctor();
}

managed::NullChecked<ItemSellPanel> ItemSellPanel::get_Instance()
{
    return LoadedPanel<ItemSellPanel>(instance, kPrefabName);
}

void ItemSellPanel::OnInit_Impl()
{
    Ref<ItemSellPanel> keep(this);
    using panelchildren::Child;
    using panelchildren::ChildPart;
    icon = ChildPart<PexaSprite>(this, kIconName);
    ownedLabel = ChildPart<UILabel>(this, kOwnedName);
    quantityInput = ChildPart<UIInput>(this, kQuantityName);
    rateLabel = ChildPart<UILabel>(this, kRateName);
    totalLabel = ChildPart<UILabel>(this, kTotalName);
    sellButton = Child(this, kSellButtonName);
    backButton = Child(this, kBackButtonName);
    maxButton = Child(this, kMaxButtonName);
    panelchildren::OnClick<&ItemSellPanel::OnSellClick>(sellButton.Get(), this);
    panelchildren::OnClick<&ItemSellPanel::OnBackClick>(backButton.Get(), this);
    panelchildren::OnClick<&ItemSellPanel::OnMaxClick>(maxButton.Get(), this);
    if (panelchildren::Exists(quantityInput.Get()))
    {
        if (quantityInput->onChange == nullptr)
            quantityInput->onChange = managed::New<EventDelegate::List>();
        EventDelegate::Add(quantityInput->onChange.Get(),
                           EventDelegate::Callback::Create<&ItemSellPanel::OnQuantityChanged>(this).Borrow());
    }
}

void ItemSellPanel::Show(int32_t row)
{
    Ref<ItemSellPanel> keep(this);
    EnsureInit();
    if (Ref<ItemPopupPanel> frame = ItemPopupPanel::get_Instance().Get())
        frame->ShowKind(1);
    itemRef = row;
    if (panelchildren::Exists(icon.Get()))
        AtlasManager::get_Instance()->SetSprite(icon.Get(), GameUtil::GetItemIconName(row).Borrow(), false);
    if (panelchildren::Exists(quantityInput.Get()))
        quantityInput->set_value(ORVEL_STR(kZeroText));
    SellSetText(totalLabel.Get(), ORVEL_STR(kZeroText));
    const int32_t owned = SellOwned(row);
    if (panelchildren::Exists(ownedLabel.Get()))
    {
        ownedLabel->set_text(bcl::Int32ToString(owned).Borrow());
        ownedLabel->set_color(ColorPalette::Get(kOwnedColorEntry));
    }
    SellSetText(rateLabel.Get(), bcl::Format(GameUtil::GetText(kRateText).Borrow(), GameUtil::GetItemTitle(row).Borrow(),
                                             GameUtil::GetItemRowValue(row))
                                     .Borrow());
    LobbyPanelTrace::Line("sell view: item %d, %d owned", row, owned);
}

void ItemSellPanel::Hide()
{
    SetVisible(false);
}

void ItemSellPanel::OnQuantityChanged()
{
    Ref<ItemSellPanel> keep(this);
    if (!panelchildren::Exists(quantityInput.Get()))
        return;
    int32_t owned = 0, typed = 0;
    const bool haveOwned = panelchildren::Exists(ownedLabel.Get()) && SellWholeNumber(ownedLabel->get_text().Borrow(), owned);
    Ref<String> text = quantityInput->get_value();
    if (!String::IsNullOrEmpty(text.Get()) && haveOwned && owned > 0 && SellWholeNumber(text.Get(), typed))
    {
        if (typed > owned)
        {
            typed = owned;
            quantityInput->set_value(ownedLabel->get_text().Borrow());
        }
        SellSetText(totalLabel.Get(),
                    bcl::SingleToString(static_cast<float>(typed) * GameUtil::GetItemRowValue(itemRef) * kRateFactor).Borrow());
        return;
    }
    // Nothing typed, nothing owned, or no whole number: back to zero.
    quantityInput->set_value(ORVEL_STR(kZeroText));
    SellSetText(totalLabel.Get(), ORVEL_STR(kZeroText));
}

void ItemSellPanel::OnMaxClick(GameObject* /*button*/)
{
    if (panelchildren::Exists(quantityInput.Get()) && panelchildren::Exists(ownedLabel.Get()))
        quantityInput->set_value(ownedLabel->get_text().Borrow());
    panelchildren::PlayClick();
}

void ItemSellPanel::OnBackClick(GameObject* /*button*/)
{
    Ref<ItemSellPanel> keep(this);
    if (Ref<ItemActionPanel> list = ItemActionPanel::get_Instance().Get())
    {
        list->SetVisible(true);
        list->Layout();
    }
    if (Ref<ItemPopupPanel> frame = ItemPopupPanel::get_Instance().Get())
        frame->ShowKind(0);
    SetVisible(false);
    panelchildren::PlayClick();
}

void ItemSellPanel::OnSellClick(GameObject* /*button*/)
{
    Ref<ItemSellPanel> keep(this);
    panelchildren::PlayClick();
    int32_t owned = 0, typed = 0;
    const bool haveOwned = panelchildren::Exists(ownedLabel.Get()) && SellWholeNumber(ownedLabel->get_text().Borrow(), owned);
    const bool haveTyped = panelchildren::Exists(quantityInput.Get()) && SellWholeNumber(quantityInput->get_value().Borrow(), typed);
    // Only a whole quantity of at least one is sent, cut to the owned count.
    if (!haveOwned || !haveTyped || typed < 1 || owned < 1)
    {
        SellShowText(kNoQuantityText);
        return;
    }
    const int32_t count = typed < owned ? typed : owned;
    BagModel::RequestAction2(GameUtil::GetItemValue(itemRef), count);
    LobbyPanelTrace::Line("sell view: selling %d of item %d", count, itemRef);
}

void ItemSellPanel::OnMessage60()
{
    Ref<ItemSellPanel> keep(this);
    HandlerCalls::Record("ItemSellPanel.OnMessage60");
    if (!OrvelEngine::Object::op_Implicit(GameState::get_Instance()->get_LobbyController().Get()) ||
        !get_gameObject()->get_activeSelf())
        return;
    SellSetText(ownedLabel.Get(), bcl::Int32ToString(SellOwned(itemRef)).Borrow());
    SellShowText(kSoldText);
    LobbyPanelTrace::Line("sell view: sold, text %d", kSoldText);
}

void ItemSellPanel::OnCloseClick(GameObject* /*button*/)
{
    Ref<ItemSellPanel> keep(this);
    panelchildren::PlayClick();
    SetVisible(false);
    if (Ref<ItemPopupPanel> frame = ItemPopupPanel::get_Instance().Get())
        frame->Hide();
}
