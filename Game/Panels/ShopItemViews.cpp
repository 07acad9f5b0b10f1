#include "Game/Panels/ShopItemViews.h"

#include <string>

#include "Game/Data/ColorPalette.h"
#include "Game/Data/ShopModel.h"
#include "Game/Panels/PanelChildren.h"
#include "Game/Panels/ShopPanel.h"
#include "Game/Panels/ShopPanelLayout.h"
#include "Game/Shell/AtlasManager.h"
#include "Toolkits/UI/PexaSprite.h"
#include "Toolkits/UI/UILabel.h"

using managed::Ref;
using OrvelEngine::GameObject;
using System::String;
namespace shoplayout = ShopPanelLayout;

ORVEL_DEFINE_CLASS(ShopItemViewA, PanelBase, "Assembly-CSharp.dll", "", "ShopItemViewA")
{
}

ORVEL_DEFINE_CLASS(ShopItemViewB, PanelBase, "Assembly-CSharp.dll", "", "ShopItemViewB")
{
}

ORVEL_DEFINE_CLASS(ShopBundleView, PanelBase, "Assembly-CSharp.dll", "", "ShopBundleView")
{
}

namespace
{
// Palette entries of the label styles: outline colour, then text colour.
constexpr int32_t kViewNameStyle[2] = {17, 18};
constexpr int32_t kViewShadowStyle[2] = {22, 18};
constexpr int32_t kViewContentNameStyle[2] = {19, 20};
constexpr int32_t kViewContentAmountStyle[2] = {21, 18};

Ref<UILabel> ViewStyledLabel(GameObject* slot, const char* path, const int32_t (&style)[2])
{
    Ref<UILabel> label = panelchildren::ChildPart<UILabel>(slot, path);
    if (label == nullptr)
        return nullptr;
    label->set_OutlineStyle(PexaTextEffect::Outline);
    label->set_OutlineColor(ColorPalette::Get(style[0]));
    label->set_color(ColorPalette::Get(style[1]));
    return label;
}

void ViewShowText(UILabel* label, String* text)
{
    if (panelchildren::Exists(label))
        label->set_text(text != nullptr ? text : String::Empty());
}

void ViewShowNumber(UILabel* label, const char* prefix, int32_t number)
{
    ViewShowText(label, String::New(std::string(prefix) + std::to_string(number)).Borrow());
}

// Names as the server gives them; one the atlases lack shows the atlas manager's fallback picture.
void ViewShowSprite(PexaSprite* sprite, String* name)
{
    if (panelchildren::Exists(sprite))
        AtlasManager::get_Instance()->SetSprite(sprite, name != nullptr ? name : String::Empty(), false);
}

void ViewBuyEntry(System::Object* owner, int32_t itemId, int32_t price)
{
    if (owner == nullptr)
        return;
    ShopPanel::Buy(itemId, price);
    panelchildren::PlayClick();
}

// The parts of a kind-1 or kind-2 view, bound from the slot and shown from an entry: both views lay out alike.
struct ViewItemParts
{
    Ref<PexaSprite>& icon;
    Ref<PexaSprite>& badge;
    Ref<UILabel>& nameLabel;
    Ref<UILabel>& amountLabel;
    Ref<UILabel>& priceLabel;

    void Bind(GameObject* slot)
    {
        icon = panelchildren::ChildPart<PexaSprite>(slot, shoplayout::kIcon);
        badge = panelchildren::ChildPart<PexaSprite>(slot, shoplayout::kBadge);
        nameLabel = ViewStyledLabel(slot, shoplayout::kName, kViewNameStyle);
        amountLabel = panelchildren::ChildPart<UILabel>(slot, shoplayout::kAmount);
        priceLabel = panelchildren::ChildPart<UILabel>(slot, shoplayout::kPrice);
    }
    void Show(ShopItem* entry)
    {
        ViewShowSprite(icon, entry->Icon1);
        ViewShowSprite(badge, entry->Icon2);
        ViewShowText(nameLabel, entry->Name);
        ViewShowNumber(amountLabel, shoplayout::kAmountPrefix, entry->Amount);
        ViewShowNumber(priceLabel, shoplayout::kPricePrefix, entry->Price);
    }
};
} // namespace

void ShopItemViewA::SetupItem_Impl(int32_t newExtra, int32_t newIndex, int32_t newItemId, GameObject* slot, PanelBase* newOwner)
{
    ViewItemParts{icon, badge, nameLabel, amountLabel, priceLabel}.Bind(slot);
    panelchildren::OnClick<&ShopItemViewA::OnBuyClick>(slot, this);
    ShowItem(newExtra, newIndex, newItemId, slot, newOwner);
}

void ShopItemViewA::ShowItem_Impl(int32_t newExtra, int32_t newIndex, int32_t newItemId, GameObject* /*slot*/, PanelBase* newOwner)
{
    value = newExtra;
    itemId = newItemId;
    index = newIndex;
    owner = newOwner;
    if (Ref<ShopItem> entry = ShopModel::get_Instance()->GetItemKind1(index))
        ViewItemParts{icon, badge, nameLabel, amountLabel, priceLabel}.Show(entry);
}

// A view whose entry is gone buys nothing and raises nothing.
void ShopItemViewA::OnBuyClick(GameObject* /*sender*/)
{
    if (Ref<ShopItem> entry = ShopModel::get_Instance()->GetItemKind1(index))
        ViewBuyEntry(owner, itemId, entry->Price);
}

void ShopItemViewB::SetupItem_Impl(int32_t newExtra, int32_t newIndex, int32_t newItemId, GameObject* slot, PanelBase* newOwner)
{
    ViewItemParts{icon, badge, nameLabel, amountLabel, priceLabel}.Bind(slot);
    panelchildren::OnClick<&ShopItemViewB::OnBuyClick>(slot, this);
    ShowItem(newExtra, newIndex, newItemId, slot, newOwner);
}

void ShopItemViewB::ShowItem_Impl(int32_t newExtra, int32_t newIndex, int32_t newItemId, GameObject* /*slot*/, PanelBase* newOwner)
{
    extra = newExtra;
    itemId = newItemId;
    index = newIndex;
    owner = newOwner;
    if (Ref<ShopItem> entry = ShopModel::get_Instance()->GetItemKind2(index))
        ViewItemParts{icon, badge, nameLabel, amountLabel, priceLabel}.Show(entry);
}

void ShopItemViewB::OnBuyClick(GameObject* /*sender*/)
{
    if (Ref<ShopItem> entry = ShopModel::get_Instance()->GetItemKind2(index))
        ViewBuyEntry(owner, itemId, entry->Price);
}

void ShopBundleView::Ctor()
{
    PanelBase::Ctor();
    contentRows = managed::Array<GameObject>::New(shoplayout::kRowCount);
    contentNameLabels = managed::Array<UILabel>::New(shoplayout::kRowCount);
    contentAmountLabels = managed::Array<UILabel>::New(shoplayout::kRowCount);
}

void ShopBundleView::SetupItem_Impl(int32_t newExtra, int32_t newIndex, int32_t newItemId, GameObject* slot, PanelBase* newOwner)
{
    nameLabel = ViewStyledLabel(slot, shoplayout::kName, kViewNameStyle);
    nameShadowLabel = ViewStyledLabel(slot, shoplayout::kNameShadow, kViewShadowStyle);
    icon = panelchildren::ChildPart<PexaSprite>(slot, shoplayout::kIcon);
    Ref<GameObject> buyButton = panelchildren::Child(slot, shoplayout::kBuyButton);
    priceLabel = panelchildren::ChildPart<UILabel>(slot, shoplayout::kPrice);
    for (int32_t r = 1; r <= shoplayout::kRowCount; ++r)
    {
        const std::string row = shoplayout::kRowPrefix + std::to_string(r);
        Ref<GameObject> rowObject = panelchildren::Child(slot, row.c_str());
        (*contentRows)[r - 1] = rowObject;
        (*contentNameLabels)[r - 1] = ViewStyledLabel(rowObject, (row + shoplayout::kRowNameSuffix).c_str(), kViewContentNameStyle);
        (*contentAmountLabels)[r - 1] = ViewStyledLabel(rowObject, (row + shoplayout::kRowAmountSuffix).c_str(), kViewContentAmountStyle);
    }
    panelchildren::OnClick<&ShopBundleView::OnBuyClick>(buyButton, this);
    ShowItem(newExtra, newIndex, newItemId, slot, newOwner);
}

void ShopBundleView::ShowItem_Impl(int32_t newExtra, int32_t newIndex, int32_t newItemId, GameObject* /*slot*/, PanelBase* newOwner)
{
    extra = newExtra;
    itemId = newItemId;
    index = newIndex;
    owner = newOwner;
    Ref<ShopBundle> entry = ShopModel::get_Instance()->GetBundle(index);
    if (entry == nullptr)
        return;
    ViewShowText(nameLabel, entry->Name);
    ViewShowText(nameShadowLabel, entry->Name);
    ViewShowSprite(icon, entry->Icon1);
    ViewShowNumber(priceLabel, shoplayout::kPricePrefix, entry->Price);
    Ref<managed::Array<String>> names = entry->RewardNames;
    Ref<managed::Array<int32_t>> amounts = entry->RewardCounts;
    for (int32_t r = 0; r < shoplayout::kRowCount; ++r)
    {
        Ref<String> name = names != nullptr && r < names->get_Length() ? (*names)[r] : nullptr;
        const int32_t amount = amounts != nullptr && r < amounts->get_Length() ? (*amounts)[r] : 0;
        const bool shown = name != nullptr && name->get_Length() > 0 && amount > 0;
        panelchildren::SetShown((*contentRows)[r].Get(), shown);
        if (!shown)
            continue;
        ViewShowText((*contentNameLabels)[r], name);
        ViewShowNumber((*contentAmountLabels)[r], shoplayout::kAmountPrefix, amount);
    }
}

void ShopBundleView::OnBuyClick(GameObject* /*sender*/)
{
    if (Ref<ShopBundle> entry = ShopModel::get_Instance()->GetBundle(index))
        ViewBuyEntry(owner, itemId, entry->Price);
}
