// The bag window: its frame's views, the item list's slots, the give view's checks and lookup, and the give
// confirmation that sends the items.
#include <gtest/gtest.h>

#include <string>

#include "Game/Data/BagModel.h"
#include "Game/Data/ColorPalette.h"
#include "Game/Data/GameUtil.h"
#include "Game/Data/SessionModel.h"
#include "Game/Panels/ItemSellPanel.h"
#include "Game/Shell/LobbyController.h"
#include "Platform/Bcl/Formatting.h"
#include "Tests/Game/Panels/FeatureModelTestSupport.h"
#include "Tests/Game/Shell/ItemPanelsTestSupport.h"
#include "Toolkits/UI/PexaEventSink.h"

namespace itempanelstest
{
namespace
{
using featuremodeltest::Ints;
using managed::Ref;
using OrvelEngine::GameObject;
using System::String;

constexpr int32_t kItemRow = 3;  // the item table's row of item 1003
constexpr int32_t kItem = 1003;

class ItemPanelsTest : public featuremodeltest::FeatureModelTest
{
public:
    void SetUp() override
    {
        FeatureModelTest::SetUp();
        give = ItemPanel::instance;
        confirm = ItemGiveConfirmPanel::instance;
        popup = ItemPopupPanel::instance;
    }
    void TearDown() override
    {
        give = nullptr;
        confirm = nullptr;
        popup = nullptr;
        FeatureModelTest::TearDown();
    }
    static void Own(int32_t item, int32_t count)
    {
        BagModel::get_Instance()->OnItemList(Ints({item}).Borrow(), Ints({count}).Borrow());
    }
    static void Type(UIInput* input, const char* text)
    {
        input->set_value(String::New(text).Borrow());
    }
    static std::string Value(UIInput* input)
    {
        Ref<String> value = input->get_value();
        return value == nullptr ? "" : value->ToUtf8();
    }
    static Ref<GameObject> Child(OrvelEngine::Component* panel, const char* name)
    {
        return panel->get_transform()->Find(String::New(name).Borrow())->get_gameObject();
    }
    static void Click(OrvelEngine::Component* panel, const char* name)
    {
        PexaEventSink::For(Child(panel, name).Borrow())->OnClick();
    }
    // The text the result code's handler shows for a code.
    std::string ResultText(int32_t code)
    {
        SessionModel::OnResultCode(code);
        const std::string text = BoxText();
        MessageBox::get_Instance()->Hide();
        return text;
    }

    Ref<ItemPanel> give;
    Ref<ItemGiveConfirmPanel> confirm;
    Ref<ItemPopupPanel> popup;
};

TEST_F(ItemPanelsTest, TheGiveViewShowsTheItemsOwnedCountWithEmptyInputsAndItsTitle)
{
    Own(kItem, 5);
    Type(give->targetInput, "u9");
    Type(give->countInput, "2");
    give->ShowItem(kItemRow);
    EXPECT_EQ(give->itemId, kItemRow);
    EXPECT_EQ(give->targetInput->inputRule, PexaInputRule::LowercaseId);
    EXPECT_EQ(Value(give->targetInput), "");
    EXPECT_EQ(Value(give->countInput), "");
    EXPECT_EQ(give->ownedLabel->get_text()->ToUtf8(), "5");
    const OrvelEngine::Color owned = give->ownedLabel->get_color(), orange = ColorPalette::Get(0);
    EXPECT_FLOAT_EQ(owned.r, orange.r);
    EXPECT_FLOAT_EQ(owned.g, orange.g);
    EXPECT_FLOAT_EQ(owned.b, orange.b);
    EXPECT_EQ(give->hintLabel->get_text()->ToUtf8(), Text(ItemPanel::kHintText));
    const auto title = [this] {
        Ref<String> name = popup->titleSprite->get_spriteName();
        return name == nullptr ? std::string() : name->ToUtf8();
    };
    const std::string shown = title();
    popup->ShowKind(3);
    EXPECT_EQ(title(), shown) << "view 3 changes nothing";
}

TEST_F(ItemPanelsTest, ATypedCountAboveTheOwnedBecomesTheOwnedCount)
{
    Own(kItem, 5);
    give->ShowItem(kItemRow);
    const std::pair<const char*, const char*> cases[] = {
        {"7", "5"}, {"5", "5"}, {"3", "3"}, {"99999999999", "5"}, {"", ""},
    };
    for (const auto& [typed, kept] : cases)
    {
        SCOPED_TRACE(typed);
        Type(give->countInput, typed);
        give->OnCountChanged();
        EXPECT_EQ(Value(give->countInput), kept);
    }
    Type(give->countInput, "1");
    Click(give, ItemPanel::kMaxButtonName);
    EXPECT_EQ(Value(give->countInput), "5") << "the fill-max button";
}

TEST_F(ItemPanelsTest, ASubmitChecksTheCodeAndCountAndSendsOnlyTheNumberAfterThePrefix)
{
    Connect("item-give-view");
    const std::string badCode = ResultText(ItemPanel::kBadTargetCode);
    ASSERT_NE(badCode, "");
    struct Case
    {
        int32_t owned;
        const char* target;
        const char* count;
        std::string shown;  // "" with owned 0: nothing at all
    };
    const Case cases[] = {
        {0, "u5", "1", ""},
        {5, "  ", "1", Text(ItemPanel::kNoTargetText)},
        {5, "u5", "", Text(ItemPanel::kNoCountText)},
        {5, "u5", "0", Text(ItemPanel::kNoCountText)},
        {5, "u5", "1x", Text(ItemPanel::kNoCountText)},
        {5, "x5", "1", badCode},
        {5, "u", "1", badCode},
        {5, "u5a", "1", badCode},
        {5, "u99999999999", "1", badCode},
    };
    for (const Case& c : cases)
    {
        SCOPED_TRACE(std::string(c.target) + " / " + c.count);
        Own(kItem, c.owned);
        give->ShowItem(kItemRow);
        Type(give->targetInput, c.target);
        Type(give->countInput, c.count);
        Click(give, ItemPanel::kSubmitButtonName);
        EXPECT_EQ(BoxText(), c.shown);
        EXPECT_FALSE(WaitingPanel::get_Instance()->IsShown()) << "nothing was asked";
        MessageBox::get_Instance()->Hide();
    }
    EXPECT_EQ(Sent().find("checkTarget"), std::string::npos) << Sent();

    Own(kItem, 5);
    give->ShowItem(kItemRow);
    Type(give->targetInput, " u1234 ");
    Type(give->countInput, "3");
    Click(give, ItemPanel::kSubmitButtonName);
    EXPECT_EQ(WaitingPanel::get_Instance()->get_ShownReason(), BagModel::kTargetWaitingReason);
    ASSERT_TRUE(SentCommand("checkTarget")) << Sent();
    EXPECT_NE(Sent().find(R"("command":"checkTarget","data":[{"int":1234}])"), std::string::npos) << Sent();
}

TEST_F(ItemPanelsTest, TheLookupsAnswerOpensTheConfirmationWhoseConfirmSendsTheItemAndCount)
{
    Connect("item-give-confirm");
    Own(kItem, 5);
    give->ShowItem(kItemRow);
    Type(give->countInput, "3");
    WaitingPanel::get_Instance()->Show(BagModel::kTargetWaitingReason, 0.0f);
    give->OnResult(1234, 8, String::New("Ann").Borrow());
    EXPECT_FALSE(WaitingPanel::get_Instance()->IsShown());
    ASSERT_TRUE(confirm->get_gameObject()->get_activeSelf());
    EXPECT_EQ(confirm->targetId, 1234);
    EXPECT_EQ(confirm->targetName->ToUtf8(), "Ann");
    ASSERT_EQ(confirm->giveItemIds->get_Count(), 1);
    EXPECT_EQ(confirm->giveItemIds->get_Item(0), GameUtil::GetItemValue(kItemRow));
    EXPECT_EQ(confirm->giveCounts->get_Item(0), 3);
    const std::string expected =
        bcl::Format(GameUtil::GetText(ItemGiveConfirmPanel::kMessageText).Borrow(), String::New("3"),
                    GameUtil::GetItemTitle(kItemRow), String::New("Ann"), 1234, 8)
            ->ToUtf8();
    EXPECT_EQ(confirm->messageLabel->get_text()->ToUtf8(), expected);

    Click(confirm, ItemGiveConfirmPanel::kConfirmButtonName);
    ASSERT_TRUE(SentCommand("itemsToPlayer")) << Sent();
    EXPECT_NE(Sent().find(R"("command":"itemsToPlayer","data":[{"int":1234},{"int[]":[1003]},{"int[]":[3]}])"), std::string::npos) << Sent();

    // The server took them: the list empties, the give view shows the count now owned, the panel goes.
    Own(kItem, 2);
    confirm->OnGiveDone();
    EXPECT_EQ(confirm->giveItemIds->get_Count(), 0);
    EXPECT_EQ(give->ownedLabel->get_text()->ToUtf8(), "2");
    EXPECT_NE(BoxText().find(Text(ItemGiveConfirmPanel::kGivenText)), std::string::npos) << BoxText();
    EXPECT_FALSE(confirm->get_gameObject()->get_activeSelf());
}

TEST_F(ItemPanelsTest, AConfirmationWithoutATargetNameOrACountChangedAwaySendsNothing)
{
    Connect("item-give-refused");
    Own(kItem, 5);
    give->ShowItem(kItemRow);
    Type(give->countInput, "2");
    give->OnResult(1234, 8, String::New("").Borrow());
    Click(confirm, ItemGiveConfirmPanel::kConfirmButtonName);
    EXPECT_EQ(BoxText(), Text(ItemGiveConfirmPanel::kNoTargetText));
    MessageBox::get_Instance()->Hide();
    confirm->Hide();
    Type(give->countInput, "");
    give->OnResult(1234, 8, String::New("Ann").Borrow());
    EXPECT_EQ(BoxText(), Text(ItemPanel::kNoCountText));
    EXPECT_FALSE(confirm->get_gameObject()->get_activeSelf());
    // A request sent after them arrives, and nothing came before it.
    BagModel::RequestCheckTarget(1);
    ASSERT_TRUE(SentCommand("checkTarget")) << Sent();
    EXPECT_EQ(Sent().find("itemsToPlayer"), std::string::npos) << Sent();
}

TEST_F(ItemPanelsTest, AConfirmationOfACountThatIsNotAWholeNumberOfAtLeastOneSendsNothing)
{
    Connect("item-give-count");
    Own(kItem, 5);
    give->ShowItem(kItemRow);
    for (const char* count : {"-3", "0", "two", "1.5", ""})
    {
        SCOPED_TRACE(count);
        confirm->Show(String::New(count).Borrow(), String::New("Pearl").Borrow(), String::New("Ann").Borrow(), 1234, 8);
        Click(confirm, ItemGiveConfirmPanel::kConfirmButtonName);
        EXPECT_EQ(BoxText(), Text(ItemPanel::kNoCountText));
        MessageBox::get_Instance()->Hide();
    }
    BagModel::RequestCheckTarget(1);
    ASSERT_TRUE(SentCommand("checkTarget")) << Sent();
    EXPECT_EQ(Sent().find("itemsToPlayer"), std::string::npos) << Sent();
}

TEST_F(ItemPanelsTest, TheListHoldsASlotPerItemRowAndItsGiveButtonOpensTheGiveView)
{
    Ref<GameObject> lobbyObject = NewChild(nullptr, "Lobby", false);
    state->set_LobbyController(lobbyObject->AddComponent<LobbyController>().Borrow());
    Own(kItem, 4);
    Ref<ItemActionPanel> list = PlaceFilled<ItemActionPanel>(nullptr, FillActionList);
    Ref<OrvelEngine::Transform> grid = list->slotGrid->get_transform();
    const int32_t rows = grid->get_childCount();
    ASSERT_GT(rows, 2);
    EXPECT_TRUE(list->slotGrid->GetComponent<PexaScrollArea>()->get_enabled());
    EXPECT_FALSE(list->slotTemplate->get_activeSelf());
    for (int32_t i = 0; i < 3; ++i)
    {
        Ref<OrvelEngine::Transform> slot = grid->GetChild(i);
        EXPECT_EQ(slot->get_name()->ToUtf8(), "ItemSlot" + std::to_string(i + 1));
        EXPECT_FLOAT_EQ(slot->get_localPosition().x, 50.0f + 425.0f * float(i));
    }
    Ref<ItemSlotView> slot = grid->GetChild(kItemRow - 1)->get_gameObject()->GetComponent<ItemSlotView>();
    ASSERT_EQ(slot->itemRef, kItemRow);
    EXPECT_FALSE(slot->useButton->get_activeSelf()) << "the lobby sells and gives";
    EXPECT_TRUE(slot->giveButton->get_activeSelf());

    popup->Open();
    EXPECT_TRUE(popup->get_gameObject()->get_activeSelf());
    EXPECT_TRUE(list->get_gameObject()->get_activeSelf());
    EXPECT_EQ(slot->countLabel->get_text()->ToUtf8(), "4");
    PexaEventSink::For(slot->giveButton)->OnClick();
    EXPECT_FALSE(list->get_gameObject()->get_activeSelf());
    EXPECT_TRUE(give->get_gameObject()->get_activeSelf());
    EXPECT_EQ(give->itemId, kItemRow);
    EXPECT_EQ(give->ownedLabel->get_text()->ToUtf8(), "4");

    give->OnBackClicked(nullptr);
    EXPECT_TRUE(list->get_gameObject()->get_activeSelf());
    EXPECT_FALSE(give->get_gameObject()->get_activeSelf());
    // A slot whose item is not owned shows the no-item text and stays on the list.
    Ref<ItemSlotView> empty = grid->GetChild(0)->get_gameObject()->GetComponent<ItemSlotView>();
    PexaEventSink::For(empty->giveButton)->OnClick();
    EXPECT_EQ(BoxText(), Text(ItemSlotView::kNoItemText));
    EXPECT_TRUE(list->get_gameObject()->get_activeSelf());

    Click(popup, ItemPopupPanel::kSecondCloseButtonName);
    EXPECT_FALSE(popup->get_gameObject()->get_activeSelf());
    EXPECT_FALSE(list->get_gameObject()->get_activeSelf());
    ItemActionPanel::instance = nullptr;
    state->set_LobbyController(nullptr);
    OrvelEngine::Object::DestroyImmediate(lobbyObject.Get());
}
} // namespace
} // namespace itempanelstest
