// The bag window's sell view: the quantity cut to the owned count while typing, the total, what a sale sends (only
// whole quantities from one to the owned count) and the sold text of the server's answer.
#include <gtest/gtest.h>

#include <string>

#include "Game/Data/BagModel.h"
#include "Game/Data/GameState.h"
#include "Game/Data/GameUtil.h"
#include "Game/Panels/ItemSellPanel.h"
#include "Game/Panels/MessageBox.h"
#include "Game/Shell/LobbyController.h"
#include "Tests/Game/Panels/FeatureModelTestSupport.h"
#include "Tests/Game/Shell/ItemPanelsTestSupport.h"
#include "Toolkits/UI/PexaEventSink.h"
#include "Toolkits/UI/UIInput.h"
#include "Toolkits/UI/UILabel.h"

namespace itemselltest
{
namespace
{
using featuremodeltest::Ints;
using itempanelstest::Part;
using itempanelstest::PartWith;
using managed::Ref;
using OrvelEngine::GameObject;
using System::String;

constexpr int32_t kItemRow = 1;  // the item table's row of item 1001, rate 1.5
constexpr int32_t kItem = 1001;

void FillSell(GameObject* panel)
{
    PartWith<PexaSprite>(panel, ItemSellPanel::kIconName);
    PartWith<UILabel>(panel, ItemSellPanel::kOwnedName);
    PartWith<UIInput>(panel, ItemSellPanel::kQuantityName);
    PartWith<UILabel>(panel, ItemSellPanel::kRateName);
    PartWith<UILabel>(panel, ItemSellPanel::kTotalName);
    for (const char* button : {ItemSellPanel::kSellButtonName, ItemSellPanel::kBackButtonName, ItemSellPanel::kMaxButtonName})
        Part(panel, button);
}

class ItemSellPanelTest : public featuremodeltest::FeatureModelTest
{
public:
    void SetUp() override
    {
        FeatureModelTest::SetUp();
        sell = itempanelstest::PlaceFilled<ItemSellPanel>(nullptr, FillSell);
        lobby = NewChild(nullptr, "Lobby", false)->AddComponent<LobbyController>();
        state->set_LobbyController(lobby);
        BagModel::get_Instance()->OnItemList(Ints({kItem}).Borrow(), Ints({5}).Borrow());
    }
    void TearDown() override
    {
        state->set_LobbyController(nullptr);
        sell = nullptr;
        lobby = nullptr;
        FeatureModelTest::TearDown();
    }
    void Type(const char* text) { sell->quantityInput->set_value(String::New(text).Borrow()); }
    std::string Typed() { return sell->quantityInput->get_value()->ToUtf8(); }
    std::string Total() { return sell->totalLabel->get_text()->ToUtf8(); }
    void ClickSell() { PexaEventSink::For(sell->sellButton.Get())->OnClick(); }

    Ref<ItemSellPanel> sell;
    Ref<LobbyController> lobby;
};
} // namespace

TEST_F(ItemSellPanelTest, TypingMoreThanOwnedIsCutToTheOwnedCountAndTheTotalFollowsTheRate)
{
    sell->SetVisible(true);
    sell->Show(kItemRow);
    EXPECT_EQ(sell->ownedLabel->get_text()->ToUtf8(), "5");
    EXPECT_EQ(Total(), "0");
    EXPECT_NE(sell->rateLabel->get_text()->ToUtf8().find("1.5"), std::string::npos) << sell->rateLabel->get_text()->ToUtf8();
    Type("7");
    EXPECT_EQ(Typed(), "5");
    EXPECT_EQ(Total(), "75000") << "5 x 1.5 x 10000";
    Type("2");
    EXPECT_EQ(Total(), "30000");
    // What no whole number is goes back to zero instead of failing.
    for (const char* typed : {"-3", "abc", "2.5", ""})
    {
        Type("2");
        Type(typed);
        EXPECT_EQ(Typed(), "0") << typed;
        EXPECT_EQ(Total(), "0") << typed;
    }
    PexaEventSink::For(sell->maxButton.Get())->OnClick();
    EXPECT_EQ(Typed(), "5");
}

TEST_F(ItemSellPanelTest, OnlyAWholeQuantityFromOneToTheOwnedCountIsSent)
{
    Connect("item-sell");
    state->set_LobbyController(lobby);
    BagModel::get_Instance()->OnItemList(Ints({kItem}).Borrow(), Ints({5}).Borrow());
    sell->SetVisible(true);
    sell->Show(kItemRow);
    // Set past the input's own check, as a text pasted or left from before would stand.
    for (const char* typed : {"0", "-3", "abc", ""})
    {
        sell->quantityInput->currentValue = String::New(typed);
        ClickSell();
        EXPECT_EQ(BoxText(), Text(ItemSellPanel::kNoQuantityText)) << typed;
        MessageBox::get_Instance()->Hide();
    }
    sell->quantityInput->currentValue = String::New("7");
    ClickSell();
    ASSERT_TRUE(SentCommand("bagAction")) << Sent();
    EXPECT_NE(Sent().find(R"("command":"bagAction","data":[{"int":1001},{"int":5}])"), std::string::npos) << Sent();
    // The server's answer (message 60, result 1): the sold text.
    BagModel::get_Instance()->OnAction2Result(1);
    EXPECT_EQ(BoxText(), Text(ItemSellPanel::kSoldText));
}

TEST_F(ItemSellPanelTest, TheSoldTextShowsOnlyWhileTheLobbyShowsTheView)
{
    sell->Show(kItemRow);
    sell->OnMessage60();
    EXPECT_EQ(BoxText(), "") << "the view is hidden";
    sell->SetVisible(true);
    BagModel::get_Instance()->OnItemList(Ints({kItem}).Borrow(), Ints({2}).Borrow());
    sell->OnMessage60();
    EXPECT_EQ(BoxText(), Text(ItemSellPanel::kSoldText));
    EXPECT_EQ(sell->ownedLabel->get_text()->ToUtf8(), "2");
}
} // namespace itemselltest
