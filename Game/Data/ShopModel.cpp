#include "Game/Data/ShopModel.h"

#include "Game/Data/GameUtil.h"
#include "Game/Net/GameRequest.h"
#include "Game/Net/ModelTrace.h"
#include "Game/Panels/MessageBox.h"
#include "Game/Panels/PanelInstance.h"
#include "Game/Panels/ShopPanel.h"
#include "Game/Panels/WaitingPanel.h"
#include "Game/Shell/AppRoot.h"
#include "Game/Shell/ProductList.h"
#include "Platform/Bcl/Formatting.h"

using managed::Ref;
using System::String;

namespace
{
constexpr int32_t kShopOrderFailedText = 3007;
constexpr int32_t kShopReloadText = 3008;
constexpr int32_t kShopBundleText = 3003;
constexpr int32_t kShopKind2Text = 3002;
constexpr int32_t kShopKind1Text = 3001;
constexpr int32_t kShopKind2Unit = 1553;
constexpr int32_t kShopKind1Unit = 1554;
constexpr int32_t kShopStoreFailedText = 5901;

void ShopWaitingShow()
{
    WaitingPanel::get_Instance()->Show(ShopModel::kWaitingReason, AppRoot::ResetTimer());
}

void ShopWaitingHide()
{
    WaitingPanel::get_Instance()->Hide(ShopModel::kWaitingReason);
}

// The panel redraws only while shown: one the level never loaded has nothing to redraw.
void ShopTellPanel(int32_t kind)
{
    if (Ref<ShopPanel> panel = KeptPanel(ShopPanel::instance))
        panel->OnModelEvent(kind);
}

void ShopShowText(String* text)
{
    MessageBox::get_Instance()->ShowText(text, false);
}

void ShopShowTextId(int32_t textId)
{
    Ref<String> text = GameUtil::GetText(textId);
    ShopShowText(text);
}

// The text with its description token replaced.
Ref<String> ShopDelivery(int32_t textId, String* description)
{
    Ref<String> text = GameUtil::GetText(textId);
    Ref<String> token = String::New(ShopModel::kDescriptionToken);
    return text->Replace(token, description);
}

Ref<RewardRecord> ShopFirstReward(ProductRecord* record)
{
    Ref<managed::Array<RewardRecord>> rewards = managed::NullCheck(record->rewards.Get());
    return managed::NullCheck((*rewards)[0].Get());
}
} // namespace

ORVEL_DEFINE_CLASS(ShopItem, System::Object, "Assembly-CSharp.dll", "", "ShopItem")
{
}

void ShopItem::Ctor()
{
    Name = String::Empty();
    Icon2 = String::Empty();
    Icon1 = String::Empty();
    StoreProductId = String::Empty();
    Kind = 4;
}

ORVEL_DEFINE_CLASS(ShopBundle, System::Object, "Assembly-CSharp.dll", "", "ShopBundle")
{
}

void ShopBundle::Ctor()
{
    Name = String::Empty();
    Icon1 = String::Empty();
    StoreProductId = String::Empty();
    RewardNames = managed::Array<String>::New(kRewardSlots);
    RewardCounts = managed::Array<int32_t>::New(kRewardSlots);
    Kind = 4;
}

ORVEL_DEFINE_CLASS(ShopModel, Singleton<ShopModel>, "Assembly-CSharp.dll", "", "ShopModel")
{
}

void ShopModel::Ctor()
{
    Singleton<ShopModel>::Ctor();
    CatalogueId = -1;
    CatalogueVersion = -1;
    ListKind1 = managed::New<ItemList>();
    ListKind2 = managed::New<ItemList>();
    ListKind3 = managed::New<BundleList>();
    Products = managed::New<ProductTable>();
    TabProducts = managed::New<TabProductTable>();
    TabKinds = managed::New<IntTable>();
    KindTabs = managed::New<IntTable>();
    Pending = -1;
    TabIds = managed::Array<int32_t>::New(3);
    for (int32_t i = 0; i < 3; ++i)
        (*TabIds)[i] = i + 1;
}

Ref<String> ShopModel::KindTextPart(String* kindText, int32_t index)
{
    managed::NullCheck(kindText);
    const std::u16string_view all = kindText->View();
    size_t start = 0;
    for (int32_t part = 0; part < index; ++part)
    {
        const size_t comma = all.find(u',', start);
        if (comma == std::u16string_view::npos)
            managed::RaiseIndexOutOfRange();
        start = comma + 1;
    }
    const size_t end = all.find(u',', start);
    const std::u16string_view piece = all.substr(start, end == std::u16string_view::npos ? std::u16string_view::npos : end - start);
    return String::NewUtf16(piece.data(), static_cast<int32_t>(piece.size()));
}

int32_t ShopModel::ParseKind(String* kindText)
{
    Ref<String> first = KindTextPart(kindText, 0);
    return bcl::ParseInt32(first);
}

void ShopModel::Reset()
{
    ListKind1->Clear();
    ListKind2->Clear();
    ListKind3->Clear();
    Products->Clear();
    TabProducts->Clear();
    TabKinds->Clear();
    KindTabs->Clear();
    for (int32_t i = 0; i < 3; ++i)
        (*TabIds)[i] = -1;
    CatalogueId = -1;
    CatalogueVersion = -1;
    ModelTrace::Line("shop reset");
}

void ShopModel::RequestLoad(int32_t kind)
{
    if (CatalogueVersion != -1)
        return;
    ShopWaitingShow();
    Pending = kind;
    GameRequest::get_Instance()->SendShopLoad();
}

void ShopModel::OpenTab(int32_t tabId)
{
    int32_t kind = 0;
    if (!TabKinds->TryGetValue(tabId, kind))
        return;
    Pending = tabId;
    ShopWaitingShow();
    const int32_t held = kind == 1 ? ListKind1->get_Count() : kind == 2 ? ListKind2->get_Count()
                                                           : kind == 3 ? ListKind3->get_Count() : -1;
    if (held == 0)
    {
        GameRequest::get_Instance()->SendShopTabQuery(CatalogueId, CatalogueVersion, tabId, 1);
        return;
    }
    ShopWaitingHide();
    ShopTellPanel(kind);
}

void ShopModel::OnTabList(int32_t catalogueId, int32_t catalogueVersion, managed::Array<ShopTabRecord>* tabs)
{
    Reset();
    managed::NullCheck(tabs);
    // A list of fewer than three tabs raises the runtime's index error.
    for (int32_t i = 0; i < 3; ++i)
        (*TabIds)[i] = managed::NullCheck((*tabs)[i].Get())->id;
    CatalogueId = catalogueId;
    CatalogueVersion = catalogueVersion;
    int32_t toOpen = -1;
    for (int32_t i = 0; i < tabs->get_Length(); ++i)
    {
        Ref<ShopTabRecord> tab = managed::NullCheck((*tabs)[i].Get());
        const int32_t kind = ParseKind(tab->kindText);
        if (kind < 1 || kind > 3)
            continue;
        // A second tab of a kind, or a repeated id, raises the duplicate-key error.
        TabKinds->Add(tab->id, kind);
        KindTabs->Add(kind, tab->id);
        if (Pending != -1 && Pending == kind)
            toOpen = tab->id;
    }
    ModelTrace::Line("shop tabs %d %d %d, catalogue %d version %d", (*TabIds)[0], (*TabIds)[1], (*TabIds)[2],
                     catalogueId, catalogueVersion);
    if (toOpen != -1)
    {
        Pending = toOpen;
        OpenTab(toOpen);
    }
    else
    {
        OpenTab(Pending != -1 ? Pending : (*TabIds)[0]);
    }
}

void ShopModel::OnTabProducts(int32_t tabId, int32_t /*value2*/, int32_t /*value3*/, managed::Array<ProductRecord>* products)
{
    ShopWaitingHide();
    Pending = -1;
    Ref<ProductRecord> first;
    if (products != nullptr && products->get_Length() > 0)
    {
        first = (*products)[0];
    }
    else if (products == nullptr)
    {
        Ref<managed::Array<ProductRecord>> stored;
        if (TabProducts->TryGetValue(tabId, stored) && stored != nullptr && stored->get_Length() > 0)
            first = (*stored)[0];
    }
    int32_t event = kNoProductsEvent;
    if (first != nullptr)
    {
        const int32_t kind = ParseKind(first->kindText);
        if (kind >= 1 && kind <= 3)
        {
            event = kind;
            const int32_t held = kind == 1 ? ListKind1->get_Count() : kind == 2 ? ListKind2->get_Count() : ListKind3->get_Count();
            if (held == 0 && products != nullptr)
                BuildProducts(products);
        }
    }
    ShopTellPanel(event);
    if (products != nullptr)
        TabProducts->set_Item(tabId, products);
    ModelTrace::Line("shop tab %d: %d kind-1, %d kind-2, %d bundles", tabId, ListKind1->get_Count(),
                     ListKind2->get_Count(), ListKind3->get_Count());
}

void ShopModel::BuildProducts(managed::Array<ProductRecord>* products)
{
    managed::NullCheck(products);
    for (int32_t i = 0; i < products->get_Length(); ++i)
    {
        Ref<ProductRecord> record = managed::NullCheck((*products)[i].Get());
        const int32_t kind = ParseKind(record->kindText);
        if (kind == 1 || kind == 2)
        {
            Ref<ShopItem> item = managed::New<ShopItem>();
            item->Flag = record->flag;
            item->Number = record->number;
            item->ProductId = record->id;
            item->Amount = ShopFirstReward(record)->count;
            item->ValueA = record->valueA;
            item->Price = record->price;
            item->ValueC = record->valueC;
            item->Name = record->name;
            item->Icon2 = KindTextPart(record->kindText, 2);
            item->Icon1 = KindTextPart(record->kindText, 1);
            item->StoreProductId = record->storeProductId;
            item->Kind = kind;
            (kind == 1 ? ListKind1 : ListKind2)->Add(item);
        }
        else if (kind == 3)
        {
            Ref<ShopBundle> bundle = managed::New<ShopBundle>();
            bundle->Flag = record->flag;
            bundle->Number = record->number;
            bundle->ProductId = record->id;
            bundle->ValueA = record->valueA;
            bundle->Price = record->price;
            bundle->ValueC = record->valueC;
            bundle->Name = record->name;
            bundle->Icon1 = KindTextPart(record->kindText, 1);
            bundle->StoreProductId = record->storeProductId;
            Ref<managed::Array<RewardRecord>> rewards = record->rewards;
            for (int32_t slot = 0; slot < ShopBundle::kRewardSlots; ++slot)
            {
                Ref<RewardRecord> reward = rewards != nullptr && slot < rewards->get_Length() ? (*rewards)[slot] : nullptr;
                if (reward != nullptr)
                {
                    Ref<String> name = reward->name;
                    (*bundle->RewardNames)[slot] = name != nullptr ? name : Ref<String>(String::Empty());
                    (*bundle->RewardCounts)[slot] = reward->count;
                }
                else
                {
                    (*bundle->RewardNames)[slot] = String::Empty();
                }
            }
            bundle->Kind = 3;
            ListKind3->Add(bundle);
        }
        else
        {
            continue;
        }
        if (!Products->ContainsKey(record->id))
            Products->Add(record->id, record);
    }
}

void ShopModel::RequestOrder(int32_t productId, int32_t payKind, String* text)
{
    if (GameRequest::get_Instance()->SendShopOrder(CatalogueId, CatalogueVersion, productId, payKind, text))
        ShopWaitingShow();
}

void ShopModel::OnOrderResult(int32_t result, int32_t productId, int32_t payKind, String* text)
{
    if (result != 1 && result != 3)
        ShopWaitingHide();
    switch (result)
    {
    case 1:
    {
        Ref<ProductRecord> record;
        if (!Products->TryGetValue(productId, record))
        {
            ShopWaitingHide();
            return;
        }
        if (payKind == kStorePayKind && String::IsNullOrEmpty(text))
        {
            ShopWaitingHide();
            ProductList::get_Instance()->RequestProduct(record->storeProductId);
            return;
        }
        // The confirmation carries the text as a number: anything else is a failed order, sent nowhere.
        int32_t number = 0;
        if (text == nullptr || !bcl::TryParseInt32(text, number))
        {
            ShopWaitingHide();
            ShopShowTextId(kShopOrderFailedText);
            return;
        }
        GameRequest::get_Instance()->SendPurchase(record->number, productId, payKind, number, text);
        ModelTrace::Line("shop purchase of product %d sent", productId);
        return;
    }
    case 2: ShopShowTextId(kShopOrderFailedText); return;
    case 3:
    {
        Ref<ProductRecord> record;
        if (!Products->TryGetValue(productId, record))
        {
            // An unknown product cannot name the tab to reload: the order failed.
            ShopWaitingHide();
            ShopShowTextId(kShopOrderFailedText);
            return;
        }
        const int32_t kind = ParseKind(record->kindText);
        Reset();
        RequestLoad(kind);
        ShopShowTextId(kShopReloadText);
        return;
    }
    default: return;
    }
}

void ShopModel::OnPurchaseNotice(int32_t result, int32_t productId)
{
    Ref<ProductRecord> record;
    if (!Products->TryGetValue(productId, record))
        return;
    ShopPanel::get_Instance();
    if (result == 3)
    {
        ShopShowTextId(kShopStoreFailedText);
        return;
    }
    if (result != 1)
        return;
    const int32_t kind = ParseKind(record->kindText);
    Ref<String> shown;
    if (kind == 3)
    {
        std::u16string description;
        Ref<managed::Array<RewardRecord>> rewards = record->rewards;
        for (int32_t slot = 0; rewards != nullptr && slot < rewards->get_Length() && slot < ShopBundle::kRewardSlots; ++slot)
        {
            Ref<RewardRecord> reward = (*rewards)[slot];
            if (reward == nullptr)
                continue;
            Ref<String> part = bcl::Format(String::New("{0}{1}{2}{3}").Borrow(), reward->name,
                                           String::New(kRewardSeparator), reward->count, String::New(kRewardEnd));
            description += part->View();
        }
        Ref<String> joined = String::NewUtf16(description.data(), static_cast<int32_t>(description.size()));
        shown = ShopDelivery(kShopBundleText, joined);
    }
    else if (kind == 1 || kind == 2)
    {
        Ref<String> unit = GameUtil::GetText(kind == 2 ? kShopKind2Unit : kShopKind1Unit);
        Ref<String> amount = bcl::Format(String::New("{0}{1}").Borrow(), ShopFirstReward(record)->count, unit);
        shown = ShopDelivery(kind == 2 ? kShopKind2Text : kShopKind1Text, amount);
    }
    if (shown != nullptr)
        ShopShowText(shown);
}

Ref<ShopItem> ShopModel::GetItemKind1(int32_t index)
{
    return index < 0 || index >= ListKind1->get_Count() ? nullptr : ListKind1->get_Item(index);
}

Ref<ShopItem> ShopModel::GetItemKind2(int32_t index)
{
    return index < 0 || index >= ListKind2->get_Count() ? nullptr : ListKind2->get_Item(index);
}

Ref<ShopBundle> ShopModel::GetBundle(int32_t index)
{
    return index < 0 || index >= ListKind3->get_Count() ? nullptr : ListKind3->get_Item(index);
}
