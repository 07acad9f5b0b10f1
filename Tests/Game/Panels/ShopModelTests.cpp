// The shop model: tabs and their products, what is fetched and what is not, bundles, and the order and
// delivery answers.
#include <gtest/gtest.h>

#include "Game/Data/BagModel.h"
#include "Game/Data/ExchangeModel.h"
#include "Game/Data/ShopModel.h"
#include "Game/Panels/ItemGiveConfirmPanel.h"
#include "Game/Shell/ItemPanel.h"
#include "Game/Shell/LobbyController.h"
#include "Game/Shell/ProductList.h"
#include "Platform/Store/Store.h"
#include "Tests/Game/Panels/FeatureModelTestSupport.h"
#include "Toolkits/UI/UIInput.h"

namespace shopmodeltest
{
using managed::Ref;
using System::String;
using featuremodeltest::FeatureModelTest;
using featuremodeltest::Ints;

Ref<managed::Array<ShopTabRecord>> Tabs(std::initializer_list<std::pair<int32_t, const char*>> tabs)
{
    Ref<managed::Array<ShopTabRecord>> array = managed::Array<ShopTabRecord>::New(static_cast<int32_t>(tabs.size()));
    int32_t i = 0;
    for (const auto& [id, kind] : tabs)
    {
        Ref<ShopTabRecord> tab = managed::New<ShopTabRecord>();
        tab->id = id;
        tab->kindText = String::New(kind);
        (*array)[i++] = tab;
    }
    return array;
}

Ref<ProductRecord> Product(int32_t id, const char* kindText, int32_t rewards, const char* storeId = "store.item")
{
    Ref<ProductRecord> record = managed::New<ProductRecord>();
    record->id = id;
    record->name = String::New("Product " + std::to_string(id));
    record->kindText = String::New(kindText);
    record->number = 900 + id;
    record->price = 6;
    record->storeProductId = String::New(storeId);
    record->rewards = managed::Array<RewardRecord>::New(rewards);
    for (int32_t i = 0; i < rewards; ++i)
    {
        Ref<RewardRecord> reward = managed::New<RewardRecord>();
        reward->name = String::New("Reward" + std::to_string(i));
        reward->count = 10 * (i + 1);
        (*record->rewards)[i] = reward;
    }
    return record;
}

Ref<managed::Array<ProductRecord>> Products(std::initializer_list<Ref<ProductRecord>> records)
{
    Ref<managed::Array<ProductRecord>> array = managed::Array<ProductRecord>::New(static_cast<int32_t>(records.size()));
    int32_t i = 0;
    for (const Ref<ProductRecord>& record : records)
        (*array)[i++] = record;
    return array;
}

using ShopModelTest = FeatureModelTest;

TEST_F(ShopModelTest, ATabIsFetchedOnceAndAHeldListIsShownAtOnce)
{
    Connect("shop-tabs");
    Ref<ShopModel> shop = ShopModel::get_Instance();
    shop->RequestLoad(2);
    EXPECT_TRUE(SentCommand("shopLoad")) << Sent();
    EXPECT_EQ(shop->Pending, 2);
    // The tab list opens the wanted kind's tab, which asks for its products.
    shop->OnTabList(7, 3, Tabs({{11, "1"}, {12, "2,x"}, {13, "3"}, {14, "9"}}).Borrow());
    EXPECT_EQ(shop->CatalogueVersion, 3);
    EXPECT_EQ((*shop->TabIds)[2], 13);
    EXPECT_EQ(shop->Pending, 12);
    EXPECT_TRUE(SentCommand("shopTab")) << Sent();
    shop->OnTabProducts(12, 0, 0, Products({Product(5, "2,icon_a,icon_b", 1), Product(6, "2,c,d", 2)}).Borrow());
    ASSERT_EQ(shop->get_ListKind2()->get_Count(), 2);
    EXPECT_EQ(shop->GetItemKind2(0)->Amount, 10);
    EXPECT_EQ(shop->GetItemKind2(0)->Icon1->ToUtf8(), "icon_a");
    EXPECT_EQ(shop->GetItemKind2(0)->Icon2->ToUtf8(), "icon_b");
    EXPECT_EQ(shop->GetItemKind2(5), nullptr);
    EXPECT_EQ(NotedCount("ShopPanel.OnModelEvent"), 1u);

    // A second product message keeps the list but replaces the stored array.
    Ref<managed::Array<ProductRecord>> again = Products({Product(8, "2,e,f", 1)});
    shop->OnTabProducts(12, 0, 0, again);
    EXPECT_EQ(shop->get_ListKind2()->get_Count(), 2);
    EXPECT_EQ(shop->TabProducts->get_Item(12).Get(), again.Get());

    // Held list and held catalogue: nothing more is sent.
    const size_t sentBefore = Sent().size();
    shop->OpenTab(12);
    EXPECT_EQ(NotedCount("ShopPanel.OnModelEvent"), 3u);
    EXPECT_FALSE(WaitingPanel::get_Instance()->IsShown());
    shop->RequestLoad(1);
    for (int i = 0; i < 5; ++i)
        RunFrame();
    EXPECT_EQ(Sent().size(), sentBefore);
}

TEST_F(ShopModelTest, BundlesKeepFiveRewardsAndEmptySlotsCountZero)
{
    Ref<ShopModel> shop = ShopModel::get_Instance();
    shop->BuildProducts(Products({Product(1, "3,box", 7), Product(2, "3,box", 2), Product(3, "8,x", 1)}).Borrow());
    ASSERT_EQ(shop->get_ListKind3()->get_Count(), 2);
    Ref<ShopBundle> seven = shop->GetBundle(0);
    EXPECT_EQ((*seven->RewardNames)[4]->ToUtf8(), "Reward4");
    EXPECT_EQ((*seven->RewardCounts)[4], 50);
    Ref<ShopBundle> two = shop->GetBundle(1);
    EXPECT_EQ((*two->RewardCounts)[1], 20);
    for (int32_t slot = 2; slot < 5; ++slot)
    {
        EXPECT_EQ((*two->RewardNames)[slot]->ToUtf8(), "");
        EXPECT_EQ((*two->RewardCounts)[slot], 0);
    }
    EXPECT_FALSE(shop->Products->ContainsKey(3)) << "other kinds are skipped";
    // A kind-1 product without rewards, or a kind text with too few parts, raises.
    EXPECT_THROW(shop->BuildProducts(Products({Product(4, "1,a,b", 0)}).Borrow()), managed::ManagedException);
    EXPECT_THROW(shop->BuildProducts(Products({Product(4, "1,a", 1)}).Borrow()), managed::ManagedException);
}

// Payments possible for the test's while, with no purchase made before it.
struct StorePaymentsScope
{
    StorePaymentsScope()
    {
        store::Reset();
        ProductList::get_Instance()->canPay = true;
    }
    ~StorePaymentsScope()
    {
        ProductList::get_Instance()->canPay = false;
        store::Reset();
    }
};

TEST_F(ShopModelTest, OrderResultsStartTheStoreSendTheConfirmationOrReportAFailure)
{
    Connect("shop-orders");
    Ref<ShopModel> shop = ShopModel::get_Instance();
    shop->BuildProducts(Products({Product(5, "1,a,b", 1)}).Borrow());

    StorePaymentsScope payments;
    WaitingPanel::get_Instance()->Show(4, 0.0f);
    shop->OnOrderResult(1, 5, 2, String::Empty());
    EXPECT_EQ(store::Requests().size(), 1u) << "the store's purchase started";
    EXPECT_EQ(WaitingPanel::get_Instance()->get_ShownReason(), WaitingPanel::kPurchaseReason)
        << "the shop's wait went; the purchase's wait shows";
    WaitingPanel::get_Instance()->Hide(WaitingPanel::kPurchaseReason);

    // Not a number: the order failed, nothing is sent.
    WaitingPanel::get_Instance()->Show(4, 0.0f);
    shop->OnOrderResult(1, 5, 5, String::New("two").Borrow());
    EXPECT_FALSE(WaitingPanel::get_Instance()->IsShown());
    EXPECT_EQ(BoxText(), Text(3007));
    // An unknown product in a reload: the same.
    MessageBox::get_Instance()->Hide();
    shop->OnOrderResult(3, 77, 5, String::Empty());
    EXPECT_EQ(BoxText(), Text(3007));
    EXPECT_EQ(Sent().find("\"command\":\"purchase\""), std::string::npos);

    WaitingPanel::get_Instance()->Show(4, 0.0f);
    shop->OnOrderResult(1, 5, 5, String::New("2").Borrow());
    EXPECT_TRUE(WaitingPanel::get_Instance()->IsShown()) << "the confirmation's wait stays";
    EXPECT_TRUE(SentCommand("purchase")) << Sent();
}

TEST_F(ShopModelTest, TheDeliveryNoticeDescribesWhatWasBought)
{
    Ref<ShopModel> shop = ShopModel::get_Instance();
    shop->BuildProducts(Products({Product(5, "1,a,b", 1), Product(6, "3,box", 2)}).Borrow());
    shop->OnPurchaseNotice(1, 5);
    EXPECT_EQ(BoxText(), "Purchase complete: 10" + Text(1554) + " added");
    shop->OnPurchaseNotice(1, 6);
    EXPECT_EQ(BoxText(), "Purchase complete: Reward0 x10 Reward1 x20 ");
    shop->OnPurchaseNotice(3, 6);
    EXPECT_EQ(BoxText(), Text(5901));
    MessageBox::get_Instance()->Hide();
    shop->OnPurchaseNotice(1, 99);
    EXPECT_EQ(BoxText(), "") << "an unknown product shows nothing";
}
} // namespace shopmodeltest

namespace shopmodeltest
{
// The loopback server's shop, bag and exchange rules answer the models' requests through the pump.
TEST_F(ShopModelTest, TheServersShopBagAndExchangeAnswerTheModels)
{
    Connect("models-at-the-server", "shop 7 3\n"
                                    "shop-product 11 5 1,gold_a,gold_b 6 100 store.gold\n"
                                    "shop-product 12 6 2,c,d 12 50\n"
                                    "shop-product 13 8 3,box 30 1\n"
                                    "bag 41 2 14 7\n"
                                    "exchange-item 2 9 10 1.5 3\n"
                                    "wait 20000\n");
    Ref<BagModel> bag = BagModel::get_Instance();
    // The bag's count and the exchange balance come in two messages, which may reach the pump in different frames.
    const auto balance = [&] { return state->get_MyPlayer()->get_ExchangeBalance(); };
    ASSERT_TRUE(RunUntil([&] { return bag->GetItemCount(41) == 2 && balance() == 7; }))
        << "bag count " << bag->GetItemCount(41) << ", exchange balance " << balance();

    Ref<ShopModel> shop = ShopModel::get_Instance();
    shop->RequestLoad(1);
    ASSERT_TRUE(RunUntil([&] { return shop->get_ListKind1()->get_Count() == 1; })) << Sent();
    EXPECT_EQ(shop->CatalogueVersion, 3);
    EXPECT_EQ(shop->GetItemKind1(0)->Amount, 100);
    StorePaymentsScope payments;
    shop->RequestOrder(5, 2, String::Empty());
    ASSERT_TRUE(RunUntil([&] { return store::Requests().size() == 1; })) << Sent();
    EXPECT_EQ(store::Requests()[0], "purchase store.gold 1");

    // The give view with a count typed: the server's answer opens the confirmation naming its player; the sent
    // items close it with the given text.
    ItemPanel::instance->countInput->set_value(String::New("1").Borrow());
    BagModel::RequestCheckTarget(77);
    Ref<ItemGiveConfirmPanel> confirm = ItemGiveConfirmPanel::instance;
    ASSERT_TRUE(RunUntil([&] { return confirm->get_gameObject()->get_activeSelf(); })) << Sent();
    EXPECT_EQ(confirm->targetName->ToUtf8(), "Player77");
    EXPECT_EQ(confirm->targetId, 77);
    BagModel::RequestSendItems(77, Ints({41}).Borrow(), Ints({1}).Borrow());
    ASSERT_TRUE(RunUntil([&] { return !confirm->get_gameObject()->get_activeSelf(); })) << Sent();
    EXPECT_EQ(bag->GetItemCount(41), 1) << "the bag came before the result";
    EXPECT_NE(BoxText().find(Text(ItemGiveConfirmPanel::kGivenText)), std::string::npos) << BoxText();

    Ref<OrvelEngine::GameObject> lobbyObject = NewChild(nullptr, "Lobby", false);
    Ref<LobbyController> lobby = lobbyObject->AddComponent<LobbyController>();
    state->set_LobbyController(lobby);
    Ref<ExchangeModel> exchange = ExchangeModel::get_Instance();
    exchange->Reset();
    ExchangeModel::RequestAction2();
    ASSERT_TRUE(RunUntil([&] { return exchange->CountA() == 1; })) << Sent();
    ExchangeModel::SendEntry(9, 2, String::Empty(), String::Empty());
    ASSERT_TRUE(RunUntil([&] { return exchange->GetEntryA(0)->Stock == 2; })) << Sent();
    exchange->Reset();
}
} // namespace shopmodeltest
