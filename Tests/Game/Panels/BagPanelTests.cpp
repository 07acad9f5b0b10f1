// The bag panel: its grid of rows of three, the multi mode's slots, the give checks and the summary's separators.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "Game/Data/BagModel.h"
#include "Game/Data/ConfigData.h"
#include "Game/Data/ConfigRows.h"
#include "Tests/Game/Panels/FeatureModelTestSupport.h"
#include "Tests/Game/Shell/MoneyPanelsTestSupport.h"
#include "Toolkits/UI/PexaEventSink.h"

namespace moneypanelstest
{
namespace
{
using featuremodeltest::Ints;
using managed::Ref;
using OrvelEngine::GameObject;
using System::String;

// The bag's items in the item table, in the view's order (the higher id first).
constexpr int32_t kBagItems[] = {1010, 1009, 1008, 1007, 1006, 1005, 1004, 1003, 1002, 1001, 45, 44};

class BagPanelTest : public featuremodeltest::FeatureModelTest
{
public:
    void SetUp() override
    {
        FeatureModelTest::SetUp();
        bag = Place<BagPanel>(FillBag);
    }
    void TearDown() override
    {
        BagPanel::instance = nullptr;
        bag = nullptr;
        FeatureModelTest::TearDown();
    }
    // The first n bag items, item k owning k + 1.
    void Own(int32_t n)
    {
        BagModel::get_Instance()->Reset();
        std::vector<int32_t> ids(kBagItems, kBagItems + n), counts;
        for (int32_t k = 0; k < n; ++k)
            counts.push_back(k + 1);
        Ref<managed::Array<int32_t>> idArray = managed::Array<int32_t>::New(n), countArray = managed::Array<int32_t>::New(n);
        for (int32_t k = 0; k < n; ++k)
        {
            (*idArray)[k] = ids[size_t(k)];
            (*countArray)[k] = counts[size_t(k)];
        }
        if (n > 0)
            BagModel::get_Instance()->OnItemList(idArray, countArray);
    }
    Ref<GameObject> Cell(int32_t i)
    {
        return bag->gridRoot->get_transform()->Find(String::New(("Cell" + std::to_string(i)).c_str()).Borrow())->get_gameObject();
    }
    int32_t ShownCells()
    {
        int32_t shown = 0;
        for (int32_t i = 0; i < bag->gridRoot->get_transform()->get_childCount(); ++i)
            shown += bag->gridRoot->get_transform()->GetChild(i)->get_gameObject()->get_activeSelf() ? 1 : 0;
        return shown;
    }
    int32_t Tappable()
    {
        int32_t tappable = 0;
        for (int32_t i = 0; i < ShownCells(); ++i)
            tappable += Cell(i)->GetComponent<OrvelEngine::Collider>()->get_enabled() ? 1 : 0;
        return tappable;
    }
    Ref<GameObject> SlotButton(int32_t slot, const char* button)
    {
        return bag->slotArea->get_transform()
            ->Find(String::New(("Cell" + std::to_string(slot) + "/" + button).c_str()).Borrow())
            ->get_gameObject();
    }
    int32_t SlotCount(int32_t slot) { return (*bag->slots)[slot] == nullptr ? 0 : (*bag->slots)[slot]->count; }
    static void Type(UIInput* input, const char* text) { input->set_value(String::New(text).Borrow()); }
    bool TakeBox(int32_t textId)
    {
        const std::string text = BoxText();
        MessageBox::get_Instance()->Hide();
        return textId == 0 ? text.empty() : text.find(Text(textId)) != std::string::npos;
    }

    Ref<BagPanel> bag;
};

TEST_F(BagPanelTest, TheGridHoldsWholeRowsOfThreeAtLeastThreeAndScrollsAboveNine)
{
    struct Case
    {
        int32_t items, cells;
        bool scrolls;
    };
    const Case cases[] = {{0, 9, false}, {9, 9, false}, {10, 12, true}, {4, 9, false}, {12, 12, true}};
    for (const Case& c : cases)
    {
        SCOPED_TRACE(c.items);
        Own(c.items);
        bag->Open();
        EXPECT_EQ(bag->page, BagPanel::kSetUp) << "page 1 leaves the page as it was";
        EXPECT_EQ(bag->emptyNotice->get_activeSelf(), c.items == 0);
        EXPECT_EQ(bag->giveButton->get_activeSelf(), c.items > 0);
        EXPECT_EQ(ShownCells(), c.cells);
        EXPECT_EQ(Tappable(), c.items) << "empty cells take no taps";
        EXPECT_EQ(bag->gridScroll->get_enabled(), c.scrolls);
        bag->OnClose(nullptr);
    }
    EXPECT_EQ(bag->gridRoot->get_transform()->get_childCount(), 12) << "cells are made once and reused";
}

TEST_F(BagPanelTest, TheMultiModesSlotsTakeFourItemsCountWithinTheOwnedAndEmptyOnASecondTap)
{
    Own(6);
    bag->Open();
    bag->OnMultiModeButton(nullptr);
    ASSERT_TRUE(bag->InMultiMode());
    for (int32_t i = 0; i < 5; ++i)
        bag->OnItemClick(Cell(i).Borrow());
    for (int32_t s = 0; s < BagPanel::kSlotCount; ++s)
        EXPECT_EQ((*bag->slots)[s]->itemIndex, s) << "a fifth item changes nothing";
    bag->OnItemClick(Cell(1).Borrow());
    EXPECT_EQ((*bag->slots)[1], nullptr) << "a second tap empties its slot";
    // Slot 0 holds item 0 (owned 1): minus empties it. Slot 2 holds item 2 (owned 3): plus stops at 3.
    bag->OnSlotMinus(SlotButton(0, "Minus").Borrow());
    EXPECT_EQ((*bag->slots)[0], nullptr);
    for (int32_t i = 0; i < 4; ++i)
        bag->OnSlotPlus(SlotButton(2, "Plus").Borrow());
    EXPECT_EQ(SlotCount(2), 3);
    bag->OnSlotMinus(SlotButton(1, "Minus").Borrow());  // an empty slot: nothing
    EXPECT_EQ((*bag->slots)[1], nullptr);
    // Closing in the multi mode opens again in the normal mode, its slots emptied.
    Type(bag->slotRecipientInput, "u7");
    bag->OnClose(nullptr);
    bag->Open();
    EXPECT_FALSE(bag->InMultiMode());
    EXPECT_TRUE(bag->detailArea->get_activeSelf());
    EXPECT_EQ((*bag->slots)[2], nullptr);
    EXPECT_EQ(bag->slotRecipientInput->get_value()->ToUtf8(), "");
}

TEST_F(BagPanelTest, AGiveIsCheckedBeforeTheServerIsAskedAboutThePlayer)
{
    Connect("bag-give-checks");
    Own(3);  // item 0 owns 1, the selected one
    bag->Open();
    bag->OnGiveButton(nullptr);
    EXPECT_EQ(bag->page, BagPanel::kGiveForm);
    struct Case
    {
        const char* recipient;
        const char* count;
        int32_t text;  // 1020: the bad code's result text
    };
    const Case cases[] = {{"", "1", 5651}, {"  ", "1", 5651}, {"u5", "", 5652}, {"u5", "0", 5652}, {"u5", "-1", 5652},
                          {"u5", "x", 5652}, {"u5", "2", 5656}, {"5", "1", 1020}, {"uab", "1", 1020}};
    for (const Case& c : cases)
    {
        SCOPED_TRACE(std::string(c.recipient) + " / " + c.count);
        Type(bag->recipientInput, c.recipient);
        Type(bag->countInput, c.count);
        bag->OnGiveConfirm(nullptr);
        EXPECT_TRUE(TakeBox(c.text)) << BoxText();
    }
    EXPECT_EQ(Sent().find("checkTarget"), std::string::npos) << "nothing was asked";
    Type(bag->recipientInput, "u5");
    Type(bag->countInput, "1");
    bag->OnGiveConfirm(nullptr);
    EXPECT_EQ(bag->page, BagPanel::kNormal);
    ASSERT_TRUE(SentCommand("checkTarget")) << Sent();
    EXPECT_NE(Sent().find(R"("command":"checkTarget","data":[{"int":5}])"), std::string::npos) << Sent();
}

TEST_F(BagPanelTest, TheConfirmationNamesThePlayerAndSummarisesFourSlotsWithTheirSeparators)
{
    Own(4);
    bag->Open();
    bag->OnMultiModeButton(nullptr);
    for (int32_t i = 0; i < 4; ++i)
        bag->OnItemClick(Cell(i).Borrow());
    bag->OnSlotPlus(SlotButton(3, "Plus").Borrow());
    bag->OnResult(77, 1, String::New("Bo").Borrow());
    EXPECT_EQ(bag->page, BagPanel::kConfirmation);
    EXPECT_TRUE(bag->confirmDialog->get_activeSelf());
    EXPECT_TRUE(bag->InMultiMode()) << "the confirmation lies over the mode";
    std::string summary;
    for (int32_t i = 0; i < 4; ++i)
    {
        const char* separators[] = {"", BagPanel::kFirstSummarySeparator, BagPanel::kSecondSummarySeparator,
                                    BagPanel::kFirstSummarySeparator};
        summary += separators[i] +
                   ConfigData::get_Instance()->GetItemRow(kBagItems[i])->titleText->ToUtf8() + BagPanel::kCountSeparator +
                   (i == 3 ? "2" : "1");
    }
    const std::string shown = Shown(bag->confirmText);
    EXPECT_NE(shown.find(summary), std::string::npos) << shown << " / " << summary;
    EXPECT_NE(shown.find("77"), std::string::npos);
    EXPECT_NE(shown.find("Bo"), std::string::npos);
    // The confirmation's cancel only closes it: the mode stays.
    bag->OnCloseOverlay(nullptr);
    EXPECT_FALSE(bag->confirmDialog->get_activeSelf());
    EXPECT_TRUE(bag->InMultiMode());
}
} // namespace
} // namespace moneypanelstest

namespace moneypanelstest
{
namespace
{
// The multi mode's gift goes to the code typed in its own input, read before the normal mode comes back and empties
// that input.
TEST_F(BagPanelTest, AMultiModeGiftSendsEveryFilledSlotToTheTypedPlayer)
{
    Connect("bag-multi-send");
    Own(3);
    bag->Open();
    bag->OnMultiModeButton(nullptr);
    bag->OnItemClick(Cell(0).Borrow());
    bag->OnItemClick(Cell(2).Borrow());
    bag->OnSlotPlus(SlotButton(1, "Plus").Borrow());
    Type(bag->slotRecipientInput, "u9");
    bag->OnResult(9, 1, String::New("Cy").Borrow());
    bag->OnConfirmSend(nullptr);
    EXPECT_EQ(bag->page, BagPanel::kNormal);
    EXPECT_EQ((*bag->slots)[0], nullptr) << "the normal mode empties the slots";
    ASSERT_TRUE(SentCommand("itemsToPlayer")) << Sent();
    EXPECT_NE(Sent().find(R"("command":"itemsToPlayer","data":[{"int":9},{"int[]":[1010,1008]},{"int[]":[1,2]}])"),
              std::string::npos)
        << Sent();
}
} // namespace
} // namespace moneypanelstest
