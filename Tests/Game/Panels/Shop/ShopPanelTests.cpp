// The shop panel: pages filled, parked and taken back by name; the item views and their buy taps; buying by
// client mode through the pay choice; the model's news and the tabs.
#include <gtest/gtest.h>

#include <chrono>
#include <thread>

#include "Game/Data/GameState.h"
#include "Game/Panels/ShopItemViews.h"
#include "Game/Panels/ShopPanelLayout.h"
#include "ScriptAPI/Transform.h"
#include "Tests/Game/Panels/Shop/ShopPanelFixture.h"
#include "Toolkits/UI/PexaScrollArea.h"
#include "Toolkits/UI/PexaToggle.h"
#include "Toolkits/UI/UILabel.h"

namespace shoppaneltest
{
using managed::Ref;
using OrvelEngine::GameObject;
namespace shop = ShopPanelLayout;

namespace
{
std::string LabelText(const Ref<GameObject>& slot, const char* path)
{
    Ref<GameObject> child = ShopPanelTest::Child(slot, path);
    Ref<UILabel> label = child != nullptr ? child->GetComponent<UILabel>() : nullptr;
    Ref<System::String> text = label != nullptr ? label->get_text() : nullptr;
    return text != nullptr ? text->ToUtf8() : "";
}

void Fill(ShopPanel* panel, int32_t count)
{
    panel->FillPages(1, panel->page1Scroll, panel->page1Spares, panel->page1Prefab, count, 6, 0.0f, 780.0f);
}
} // namespace

struct FillCase
{
    const char* name;
    int32_t before;  // entries of a first fill (0: none)
    bool containerActive;
    int32_t count;
    const char* container;  // the container's pages afterwards
    const char* spares;
    bool scrolling;
};

TEST_F(ShopPanelTest, FillingPagesLaysOutParksAndHidesByTheEntryCount)
{
    const FillCase cases[] = {
        {"no entries, shown container", 13, true, 0, "Page1 Page2 Page3", "", true},
        {"no entries, hidden container", 13, false, 0, "", "Page1(off) Page2(off) Page3(off)", false},
        {"seven entries", 0, true, 7, "Page1 Page2", "", true},
        {"six entries", 0, true, 6, "Page1", "", false},
    };
    for (const FillCase& c : cases)
    {
        SCOPED_TRACE(c.name);
        Ref<ShopPanel> panel = MakeShop();
        Ref<GameObject> container = panel->page1Scroll;
        if (c.before > 0)
        {
            FillKind(1, c.before);
            Fill(panel, c.before);
        }
        container->SetActive(c.containerActive);
        FillKind(1, c.count);
        Fill(panel, c.count);
        EXPECT_EQ(ChildNames(container), c.container);
        EXPECT_EQ(ChildNames(panel->page1Spares), c.spares);
        EXPECT_EQ(container->get_activeSelf(), c.count > 0);
        if (c.count > 0)
            EXPECT_EQ(container->GetComponent<PexaScrollArea>()->get_enabled(), c.scrolling);
        panel->get_gameObject()->set_name(System::String::New("Old").Borrow());
        ShopPanel::instance = nullptr;
    }
}

TEST_F(ShopPanelTest, SevenEntriesLeaveFiveSlotsOfTheSecondPageOffAndPlacePagesAPageWidthApart)
{
    Ref<ShopPanel> panel = MakeShop();
    FillKind(1, 7);
    Fill(panel, 7);
    Ref<GameObject> second = Child(panel->page1Scroll, "Page2");
    ASSERT_NE(second, nullptr);
    EXPECT_EQ(ChildNames(second), "Slot1 Slot2(off) Slot3(off) Slot4(off) Slot5(off) Slot6(off)");
    EXPECT_TRUE(paneltest::Near(second->get_transform()->get_localPosition(), OrvelEngine::Vector3(780.0f, 0.0f, 0.0f)));
    // Slot 1 of page 2 is entry 7: its view shows that entry.
    Ref<GameObject> slot = Child(second, "Slot1");
    EXPECT_EQ(LabelText(slot, shop::kName), "Gold 6");
    EXPECT_EQ(LabelText(slot, shop::kAmount), "x70");
    EXPECT_EQ(LabelText(slot, shop::kPrice), "$12");
    Ref<ShopItemViewA> view = slot->GetComponent<ShopItemViewA>();
    ASSERT_NE(view, nullptr);
    EXPECT_EQ(view->index, 6);
    EXPECT_EQ(view->itemId, 106);
    EXPECT_EQ(view->value, 906);
}

TEST_F(ShopPanelTest, AShorterCatalogueParksTheSurplusPageAndALongerOneTakesItBackByNameWithoutCloning)
{
    Ref<ShopPanel> panel = MakeShop();
    FillKind(1, 13);
    Fill(panel, 13);
    Ref<GameObject> third = Child(panel->page1Scroll, "Page3");
    ASSERT_NE(third, nullptr);
    FillKind(1, 7);
    Fill(panel, 7);
    EXPECT_EQ(ChildNames(panel->page1Scroll), "Page1 Page2");
    EXPECT_EQ(ChildNames(panel->page1Spares), "Page3(off)");
    FillKind(1, 13);
    Fill(panel, 13);
    EXPECT_EQ(ChildNames(panel->page1Scroll), "Page1 Page2 Page3");
    EXPECT_EQ(ChildNames(panel->page1Spares), "");
    EXPECT_EQ(Child(panel->page1Scroll, "Page3").Get(), third.Get()) << "the parked page came back, no new clone";
}

TEST_F(ShopPanelTest, ABundleShowsOnlyContentRowsWithANameAndAnAmount)
{
    Ref<ShopPanel> panel = MakeShop();
    AddBundle("", 5);
    AddBundle("Gold", 0);
    AddBundle("Gold", 50);
    panel->FillPages(3, panel->page3Scroll, panel->page3Spares, panel->page3Prefab, 3, 2, 0.0f, 780.0f);
    Ref<GameObject> first = Child(panel->page3Scroll, "Page1");
    ASSERT_NE(first, nullptr);
    const std::string rows[3] = {ChildNames(Child(first, "Slot1")), ChildNames(Child(first, "Slot2")),
                                 ChildNames(Child(Child(panel->page3Scroll, "Page2"), "Slot1"))};
    EXPECT_NE(rows[0].find("Row1(off) Row2 Row3(off)"), std::string::npos) << rows[0];
    EXPECT_NE(rows[1].find("Row1(off) Row2 Row3(off)"), std::string::npos) << rows[1];
    EXPECT_NE(rows[2].find("Row1 Row2 Row3(off)"), std::string::npos) << rows[2];
    EXPECT_EQ(LabelText(Child(Child(panel->page3Scroll, "Page2"), "Slot1/Row1"), "Row1Amount"), "x50");
}

TEST_F(ShopPanelTest, ClientModeOneOrdersAtOnceAndATapOnAViewWithoutEntryBuysNothing)
{
    Connect("shop-buy-direct");
    state->ClientMode = 1;
    Ref<ShopPanel> panel = MakeShop();
    FillKind(1, 2);
    panel->SetVisible(true);
    panel->OnModelEvent(1);
    Ref<GameObject> slot = Child(Child(panel->page1Scroll, "Page1"), "Slot2");
    Ref<ShopItemViewA> view = slot->GetComponent<ShopItemViewA>();
    view->OnBuyClick(slot);
    ASSERT_TRUE(SentCommand("shopOrder")) << Sent();
    EXPECT_NE(Sent().find(R"({"int":101},{"int":2}])"), std::string::npos) << Sent();
    // The entry is gone: the tap neither buys nor raises.
    FillKind(1, 0);
    const size_t sent = Sent().size();
    view->OnBuyClick(slot);
    for (int i = 0; i < 5; ++i)
        RunFrame();
    EXPECT_EQ(Sent().size(), sent);
}

TEST_F(ShopPanelTest, OtherClientModesAskHowToPayAndTheChoiceBuysTheLastItemShown)
{
    struct LayoutCase
    {
        int32_t mode;
        float y1, y2, y3;
        bool thirdShown;
    };
    const LayoutCase layouts[] = {{2, -20.0f, -130.0f, -140.0f, false}, {3, 10.0f, -80.0f, -170.0f, true},
                                  {0, 60.0f, -40.0f, -140.0f, true}};
    for (const LayoutCase& c : layouts)
    {
        SCOPED_TRACE(c.mode);
        state->ClientMode = c.mode;
        Ref<PayChoicePanel> choice = MakePayChoice();
        Ref<GameObject> panel = choice->get_gameObject();
        EXPECT_TRUE(paneltest::Near(Child(panel, "Choice1")->get_transform()->get_localPosition(), {7.0f, c.y1, 3.0f}));
        EXPECT_TRUE(paneltest::Near(Child(panel, "Choice2")->get_transform()->get_localPosition(), {7.0f, c.y2, 3.0f}));
        EXPECT_TRUE(paneltest::Near(Child(panel, "Choice3")->get_transform()->get_localPosition(), {7.0f, c.y3, 3.0f}));
        EXPECT_EQ(Child(panel, "Choice3")->get_activeSelf(), c.thirdShown);
        panel->set_name(System::String::New("Old").Borrow());
    }

    Connect("shop-pay-choice");
    state->ClientMode = 2;
    Ref<PayChoicePanel> choice = MakePayChoice();
    ShopPanel::Buy(41, 6);
    ShopPanel::Buy(42, 12);
    EXPECT_TRUE(choice->get_gameObject()->get_activeSelf());
    EXPECT_EQ(LabelText(choice->get_gameObject(), "Price"), "12" + Text(PayChoicePanel::kPriceText));
    // The client drops a repeated command within half a second of wall time: the orders come apart.
    const auto apart = [] { std::this_thread::sleep_for(std::chrono::milliseconds(600)); };
    choice->OnChoice1Click(nullptr);
    EXPECT_FALSE(choice->get_gameObject()->get_activeSelf());
    apart();
    choice->Show(18, 43);
    choice->OnChoice2Click(nullptr);
    apart();
    choice->Show(24, 44);
    choice->OnChoice3Click(nullptr);
    ASSERT_TRUE(RunUntil([&] { return Sent().find(R"({"int":44},{"int":2}])") != std::string::npos; })) << Sent();
    EXPECT_NE(Sent().find(R"({"int":42},{"int":5},{"string":"2"}])"), std::string::npos) << Sent();
    EXPECT_NE(Sent().find(R"({"int":43},{"int":2},{"string":"1"}])"), std::string::npos) << Sent();
    EXPECT_EQ(Sent().find(R"({"int":41})"), std::string::npos) << "the first item shown is not bought";
}

TEST_F(ShopPanelTest, TheModelsNewsIsIgnoredWhileHiddenOrForKindFourAndTheSelectedTabStaysOnSilently)
{
    Ref<ShopPanel> panel = MakeShop();
    FillKind(1, 3);
    panel->SetVisible(false);
    panel->OnModelEvent(1);
    EXPECT_EQ(ChildNames(panel->page1Scroll), "");
    panel->SetVisible(true);
    panel->OnModelEvent(4);
    EXPECT_EQ(ChildNames(panel->page1Scroll), "");
    panel->OnModelEvent(1);
    EXPECT_EQ(ChildNames(panel->page1Scroll), "Page1");

    RunFrame();  // the toggles start
    const size_t sounds = SoundsPlayed();
    panel->tab1Toggle->OnClick();
    EXPECT_TRUE(panel->tab1Toggle->get_value());
    EXPECT_EQ(SoundsPlayed(), sounds) << "no change, no click";
    panel->tab2Toggle->OnClick();
    EXPECT_TRUE(panel->tab2Toggle->get_value());
    EXPECT_FALSE(panel->tab1Toggle->get_value());
    EXPECT_GE(SoundsPlayed(), sounds + 1);
    // Closing leaves tab 1 on for the next showing; opening again shows the panel.
    panel->Close();
    EXPECT_FALSE(panel->get_gameObject()->get_activeSelf());
    EXPECT_TRUE(panel->tab1Toggle->get_value());
    panel->HideWaiting();
    EXPECT_TRUE(panel->get_gameObject()->get_activeSelf());
}
} // namespace shoppaneltest
