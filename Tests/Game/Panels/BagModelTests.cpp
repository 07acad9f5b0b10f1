// The bag model: counts applied and items dropped, the bag view's order, item 14's exchange balance, the
// results in the lobby, and a short count list refused whole.
#include <gtest/gtest.h>

#include <vector>

#include "Game/Data/BagModel.h"
#include "Game/Panels/BagPanel.h"
#include "Game/Panels/ItemGiveConfirmPanel.h"
#include "Game/Shell/ItemPanel.h"
#include "Tests/Game/Panels/FeatureModelTestSupport.h"
#include "Toolkits/UI/UIInput.h"

namespace bagmodeltest
{
using managed::Ref;
using System::String;
using featuremodeltest::FeatureModelTest;
using featuremodeltest::Ints;

std::vector<int32_t> ViewIds(BagModel* bag)
{
    std::vector<int32_t> ids;
    Ref<BagModel::ItemList> view = bag->GetView(String::New(BagModel::kBagTag).Borrow());
    if (view != nullptr)
        for (Ref<BagItem> item : *view)
            ids.push_back(item->get_ItemId());
    return ids;
}

using BagModelTest = FeatureModelTest;

TEST_F(BagModelTest, CountsApplyInPlaceDropItemsBelowOneAndTheViewIsTaggedItemsHighestFirst)
{
    Ref<BagModel> bag = BagModel::get_Instance();
    // 41, 43 and 45 carry the bag tag; 99 has no row.
    bag->OnItemList(Ints({43, 41, 45, 99}).Borrow(), Ints({2, 5, 1, 3}).Borrow());
    EXPECT_EQ(ViewIds(bag), (std::vector<int32_t>{45, 43, 41}));
    EXPECT_EQ(bag->GetItemCount(99), 3) << "owned, but without a row it stays out of the view";
    EXPECT_EQ(bag->Items->get_Count(), 4);

    // 0 and -1 remove their items after the count was set; a new item at 0 is kept but not shown.
    std::vector<int32_t> heard;
    Ref<BagItem> item41 = bag->FindItem(41);
    item41->OnCountChanged = CountChanged::Create([&heard](int32_t count) { heard.push_back(count); });
    bag->OnItemList(Ints({41, 45, 44, 43}).Borrow(), Ints({0, -1, 0, 7}).Borrow());
    EXPECT_EQ(heard, (std::vector<int32_t>{0}));
    EXPECT_EQ(bag->FindItem(41), nullptr);
    EXPECT_EQ(bag->FindItem(45), nullptr);
    ASSERT_NE(bag->FindItem(44), nullptr);
    EXPECT_EQ(bag->GetItemCount(43), 7);
    EXPECT_EQ(ViewIds(bag), (std::vector<int32_t>{43}));
    EXPECT_EQ(bag->GetItemCount(1234), 0);
    EXPECT_EQ(bag->GetItemAt(9), nullptr);

    // An empty list leaves everything as it was.
    bag->OnItemList(Ints({}).Borrow(), Ints({}).Borrow());
    EXPECT_EQ(ViewIds(bag), (std::vector<int32_t>{43}));
}

// Within one list an id met again finds what the earlier entries left: the item they added, or none once they
// removed it.
TEST_F(BagModelTest, AnIdRepeatedInOneListSeesTheEarlierEntries)
{
    Ref<BagModel> bag = BagModel::get_Instance();
    bag->OnItemList(Ints({43, 41, 43}).Borrow(), Ints({2, 5, 4}).Borrow());
    EXPECT_EQ(bag->Items->get_Count(), 2);
    EXPECT_EQ(bag->GetItemCount(43), 4);
    bag->OnItemList(Ints({41, 45, 41, 43}).Borrow(), Ints({0, 1, 3, 8}).Borrow());
    EXPECT_EQ(bag->Items->get_Count(), 3) << "41 went and came back after 45";
    EXPECT_EQ(bag->GetItemAt(2)->get_ItemId(), 41);
    EXPECT_EQ(bag->GetItemCount(41), 3);
    EXPECT_EQ(bag->GetItemCount(43), 8);
}

TEST_F(BagModelTest, AShortCountListIsRefusedWholeWithOneLine)
{
    Ref<BagModel> bag = BagModel::get_Instance();
    bag->OnItemList(Ints({41}).Borrow(), Ints({2}).Borrow());
    bag->OnItemList(Ints({41, 43, 45}).Borrow(), Ints({9, 9}).Borrow());
    EXPECT_EQ(bag->GetItemCount(41), 2) << "nothing applied";
    EXPECT_EQ(bag->FindItem(43), nullptr);
    EXPECT_EQ(ViewIds(bag), (std::vector<int32_t>{41}));
    EXPECT_EQ(log.Count("BagModel: item list with 3 ids and 2 counts, nothing applied"), 1u);
    bag->OnItemList(Ints({41}).Borrow(), nullptr);
    EXPECT_EQ(log.Count("BagModel: item list with 1 ids and -1 counts, nothing applied"), 1u);
}

TEST_F(BagModelTest, ItemFourteenIsTheExchangeBalance)
{
    Ref<BagModel> bag = BagModel::get_Instance();
    bag->OnItemList(Ints({14}).Borrow(), Ints({7}).Borrow());
    EXPECT_EQ(state->get_MyPlayer()->get_ExchangeBalance(), 7);
    bag->OnItemList(Ints({14}).Borrow(), Ints({3}).Borrow());
    EXPECT_EQ(state->get_MyPlayer()->get_ExchangeBalance(), 3);
    bag->OnItemList(Ints({14}).Borrow(), Ints({0}).Borrow());
    EXPECT_EQ(state->get_MyPlayer()->get_ExchangeBalance(), 0);
    EXPECT_EQ(bag->FindItem(14), nullptr);
}

TEST_F(BagModelTest, SendResultsShowTheirTextsInTheLobbyOnly)
{
    struct Case
    {
        int32_t result;
        std::string text;
    };
    const Case cases[] = {
        {0, "5661"}, {2, "5657"}, {3, "5656"}, {4, ""}, {5, "6010"}, {6, "6011"}, {9, ""},
    };
    for (const Case& c : cases)
    {
        SCOPED_TRACE(c.result);
        MessageBox::get_Instance()->Hide();
        WaitingPanel::get_Instance()->Show(2, 0.0f);
        BagModel::OnSendResult(c.result, 37);
        EXPECT_FALSE(WaitingPanel::get_Instance()->IsShown());
        const std::string shown = BoxText();
        if (c.text.empty())
            EXPECT_EQ(shown, "");
        else if (c.text == "6010" || c.text == "6011")
            EXPECT_NE(shown.find("37"), std::string::npos) << shown;
        else
            EXPECT_NE(shown.find(Text(std::stoi(c.text))), std::string::npos) << shown;
    }
    // Outside the lobby the waiting panel stays and nothing shows.
    MessageBox::get_Instance()->Hide();
    state->set_SceneState(1);
    WaitingPanel::get_Instance()->Show(2, 0.0f);
    BagModel::OnSendResult(0, 0);
    BagModel::OnTargetResult(1, 2, String::New("player 5 Ann").Borrow());
    EXPECT_TRUE(WaitingPanel::get_Instance()->IsShown());
    EXPECT_EQ(BoxText(), "");
    // The target result goes to the bag panel when it shows, else the item panel.
    state->set_SceneState(2);
    ItemPanel::instance->countInput->set_value(String::New("1").Borrow());
    BagModel::OnTargetResult(1, 2, String::New("player 5 Ann").Borrow());
    EXPECT_TRUE(ItemGiveConfirmPanel::instance->get_gameObject()->get_activeSelf()) << "the give view's confirmation";
    ItemGiveConfirmPanel::instance->Hide();
    BagPanel::instance->get_gameObject()->SetActive(true);
    BagModel::OnTargetResult(1, 2, String::New("player 5 Ann").Borrow());
    EXPECT_EQ(BagPanel::instance->page, BagPanel::kConfirmation);
}

TEST_F(BagModelTest, TheRequestsShowTheWaitingPanelAndReachTheServer)
{
    Connect("bag-requests");
    BagModel::RequestCheckTarget(5);
    EXPECT_EQ(WaitingPanel::get_Instance()->get_ShownReason(), 3);
    EXPECT_TRUE(SentCommand("checkTarget")) << Sent();
    BagModel::RequestSendItems(5, Ints({41}).Borrow(), Ints({1}).Borrow());
    EXPECT_EQ(WaitingPanel::get_Instance()->get_ShownReason(), 2);
    EXPECT_TRUE(SentCommand("itemsToPlayer")) << Sent();
}
} // namespace bagmodeltest
