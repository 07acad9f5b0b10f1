// The daily bonus panel: amounts by step and level (rounded half to even), the level line, the claim button
// following the pending record, the claim sent to the server, and the coin flights that close the panel.
#include <gtest/gtest.h>

#include <string>

#include "Game/Data/ConstantTables.h"
#include "Game/Data/GameState.h"
#include "Game/Data/LoginEntries.h"
#include "Game/Data/PlayerRecords.h"
#include "Game/Fishing/SoundManager.h"
#include "Game/Net/WireRecords.h"
#include "Game/Panels/DailyBonusLayout.h"
#include "Game/Panels/DailyBonusPanel.h"
#include "Game/Panels/PanelChildren.h"
#include "Game/Shell/AppRoot.h"
#include "Tests/Game/Panels/FeatureModelTestSupport.h"
#include "Tests/Game/Shell/MoneyPanelsTestSupport.h"
#include "Tests/Support/SampleTables.h"
#include "ScriptAPI/Physics/Collider.h"
#include "Toolkits/UI/PexaButton.h"
#include "Toolkits/UI/PexaEventSink.h"
#include "Toolkits/UI/PexaSprite.h"
#include "Toolkits/UI/UILabel.h"

namespace dailybonustest
{
namespace
{
using managed::Ref;
using moneypanelstest::PathPart;
using moneypanelstest::PathWith;
using moneypanelstest::Shown;
using OrvelEngine::GameObject;
namespace n = DailyBonusLayout;

void FillBonus(GameObject* panel)
{
    PathPart(panel, n::kCloseButton);
    // The claim button's collider: the button takes taps only while it is enabled.
    PathWith<OrvelEngine::BoxCollider>(panel, n::kClaimButton)->get_gameObject()->AddComponent<PexaButton>();
    PathPart(panel, n::kDecoration);
    PathPart(panel, n::kClaimedMark, false);
    for (const char* sprite : {n::kTodayIcon, n::kLevelIcon, n::kNextIcon})
        PathWith<PexaSprite>(panel, sprite);
    for (const char* label : {n::kTodayAmount, n::kLevelText, n::kTip, n::kNextText})
        PathWith<UILabel>(panel, label);
    PathWith<PexaSprite>(panel, n::kCoinTemplate);
}

class DailyBonusPanelTest : public featuremodeltest::FeatureModelTest
{
public:
    void SetUp() override
    {
        FeatureModelTest::SetUp();
        SoundManager::Instance = managed::New<SoundManager>();
        sampletables::Tables()["Tables/bonus_coins"] = "Bonus coins,\nid,coins\n1,3\n2,4\n4,5\n";
        panel = moneypanelstest::Place<DailyBonusPanel>(FillBonus);
        panel->random = managed::New<System::Random>(7);
    }
    void TearDown() override
    {
        sampletables::Tables().erase("Tables/bonus_coins");
        state->LoginValueRow = nullptr;
        AppRoot::get_Instance()->set_RewardCycleIndex(0);
        DailyBonusPanel::instance = nullptr;
        SoundManager::Instance = nullptr;
        panel = nullptr;
        FeatureModelTest::TearDown();
    }
    void SetLevel(int32_t level)
    {
        Ref<PlayerData> player = managed::New<PlayerData>();
        player->level = level;
        state->MyPlayer = managed::New<PlayerInfo>(player, managed::Array<int32_t>::New(4).Borrow());
    }
    std::string Label(const char* path) { return Shown(panelchildren::ChildPart<UILabel>(panel.Get(), path).Borrow()); }
    int32_t Coins()
    {
        int32_t flying = 0;
        Ref<OrvelEngine::Transform> parent = panel->coinTemplate->get_transform()->get_parent();
        for (int32_t i = 0; i < parent->get_childCount(); ++i)
        {
            Ref<GameObject> child = parent->GetChild(i)->get_gameObject();
            flying += child.Get() != panel->coinTemplate.Get() && child->get_activeSelf() &&
                      child->GetComponent<PexaSprite>() != nullptr;
        }
        return flying;
    }

    Ref<DailyBonusPanel> panel;
};

// Base amounts swapped in for one case, the build's put back after.
class BaseAmounts
{
public:
    BaseAmounts(int32_t step, int32_t amount) : m_Step(step), m_Kept((*GameTables::get_bonusBase())[step])
    {
        (*GameTables::get_bonusBase())[step] = amount;
    }
    ~BaseAmounts() { (*GameTables::get_bonusBase())[m_Step] = m_Kept; }

private:
    int32_t m_Step, m_Kept;
};
} // namespace

TEST(DailyBonusAmounts, ScaleByTheLevelRoundHalvesToEvenAndPickThePictureByAmount)
{
    struct Case
    {
        int32_t base, level, amount;
    };
    // Levels 0, 3 and 6 scale by 1, 1.25 and 2 in the build's table.
    for (const Case c : {Case{500, 0, 500}, Case{2, 3, 2}, Case{6, 3, 8}, Case{10, 3, 12}, Case{14, 3, 18}, Case{1201, 6, 2402}})
    {
        BaseAmounts swapped(2, c.base);
        EXPECT_EQ(DailyBonusPanel::ScaledAmount(2, c.level), c.amount) << c.base << " at level " << c.level;
    }
    // 2.5 goes down to 2 and 3.5 up to 4: 2 and 14 at 1.75 (level 5).
    {
        BaseAmounts swapped(2, 2);
        EXPECT_EQ(DailyBonusPanel::ScaledAmount(2, 5), 4) << "3.5";
    }
    EXPECT_EQ(DailyBonusPanel::ScaledAmount(7, 0), 0) << "no such step";
    EXPECT_EQ(DailyBonusPanel::ScaledAmount(0, 8), 0) << "no such level";
    EXPECT_EQ(DailyBonusPanel::ScaledAmount(-1, 0), 0);
    EXPECT_STREQ(n::AmountSprite(500), n::kSmallCoins);
    EXPECT_STREQ(n::AmountSprite(501), n::kMiddleCoins);
    EXPECT_STREQ(n::AmountSprite(1200), n::kMiddleCoins);
    EXPECT_STREQ(n::AmountSprite(1201), n::kLargeCoins);
}

TEST_F(DailyBonusPanelTest, TheLastStepShowsTheFirstStepNextAndTheLevelLineFollowsTheMultiplier)
{
    const auto base = GameTables::get_bonusBase();
    state->LoginValueRow = managed::New<ValueRow>(1, uint8_t(6), 600);  // the flag is the step
    SetLevel(0);
    panel->Show();
    EXPECT_TRUE(panel->get_gameObject()->get_activeSelf());
    EXPECT_EQ(Label(n::kTodayAmount), std::to_string((*base)[6]) + Text(n::kAmountUnitText));
    EXPECT_EQ(Label(n::kNextText), "Tomorrow: " + std::to_string((*base)[0])) << "after step 6 comes step 0";
    EXPECT_EQ(Label(n::kLevelText), Text(n::kNoLevelBonusText)) << "multiplier 1";
    SetLevel(3);
    panel->Refresh();
    EXPECT_EQ(Label(n::kLevelText), "Level 3: +25% bonus") << "multiplier 1.25";
    EXPECT_EQ(Label(n::kNextText), "Tomorrow: " + std::to_string(DailyBonusPanel::ScaledAmount(0, 3)));
    // A step or level from the server outside the tables shows the first entry instead of failing.
    AppRoot::get_Instance()->set_RewardCycleIndex(9);
    SetLevel(200);
    panel->Refresh();
    EXPECT_EQ(Label(n::kTodayAmount), std::to_string((*base)[0]) + Text(n::kAmountUnitText));
    // The tip is one of the four of the account kind.
    const std::string tip = Label(n::kTip);
    bool known = false;
    for (int32_t i = 0; i < n::kTipCount; ++i)
        known = known || tip == Text(n::kFirstTipBText + i);
    EXPECT_TRUE(known) << tip;
}

TEST_F(DailyBonusPanelTest, TheClaimButtonFollowsThePendingRecordAndAClaimWithoutOneOnlySounds)
{
    Connect("bonus");
    state->set_SceneState(3);  // no lobby: the confirmation only clears the record
    state->LoginValueRow = managed::New<ValueRow>(1, uint8_t(1), 600);
    panel->Show();
    EXPECT_TRUE(panel->claimButtonControl->get_IsInteractive());
    EXPECT_FALSE(panelchildren::Child(panel.Get(), n::kClaimedMark)->get_activeSelf());
    // Step 1: the table's row 2 flies four coins.
    PexaEventSink::For(panelchildren::Child(panel.Get(), n::kClaimButton).Borrow())->OnClick();
    ASSERT_TRUE(SentCommand("record")) << Sent();
    EXPECT_NE(Sent().find(R"("command":"record","data":[{"SettingEntry":{"id":600,"kind":0,"value1":1,"value2":0}}])"),
              std::string::npos)
        << Sent();
    EXPECT_EQ(Coins(), 4);
    // The server's confirmation (message 18, kind 0) clears the record.
    Ref<SettingEntry> confirmed = managed::New<SettingEntry>();
    state->OnMessage18(confirmed.Get());
    EXPECT_EQ(state->LoginValueRow, nullptr);
    panel->Refresh();
    EXPECT_FALSE(panel->claimButtonControl->get_IsInteractive());
    EXPECT_TRUE(panelchildren::Child(panel.Get(), n::kClaimedMark)->get_activeSelf());
    // Without a record a click sends nothing more.
    PexaEventSink::For(panelchildren::Child(panel.Get(), n::kClaimButton).Borrow())->OnClick();
    for (int32_t i = 0; i < 5; ++i)
        RunFrame();
    EXPECT_EQ(Sent().find("\"command\":\"record\""), Sent().rfind("\"command\":\"record\"")) << Sent();
}

TEST_F(DailyBonusPanelTest, TheFirstCoinToArriveClosesThePanelAndIsDestroyed)
{
    AppRoot::get_Instance()->set_RewardCycleIndex(0);
    state->LoginValueRow = managed::New<ValueRow>(1, uint8_t(0), 100);
    panel->Show();
    panel->PlayClaimEffect();
    EXPECT_EQ(Coins(), 3);
    EXPECT_TRUE(RunUntil([this] { return !panel->get_gameObject()->get_activeSelf(); })) << "the first arrival closes it";
    const int32_t left = Coins();
    EXPECT_LT(left, 3) << "the arrived coin is gone";
    // Hidden, the effect does nothing.
    panel->PlayClaimEffect();
    EXPECT_EQ(Coins(), left);
}

TEST_F(DailyBonusPanelTest, WithoutACoinRowNoCoinsFlyAndThePanelStaysOpen)
{
    AppRoot::get_Instance()->set_RewardCycleIndex(2);  // key 3: not in the table
    state->LoginValueRow = managed::New<ValueRow>(1, uint8_t(2), 100);
    panel->Show();
    panel->PlayClaimEffect();
    for (int32_t i = 0; i < 10; ++i)
        RunFrame();
    EXPECT_EQ(Coins(), 0);
    EXPECT_TRUE(panel->get_gameObject()->get_activeSelf());
    // Nor does a table that is not there.
    sampletables::Tables().erase("Tables/bonus_coins");
    panel->PlayClaimEffect();
    EXPECT_TRUE(panel->get_gameObject()->get_activeSelf());
}
} // namespace dailybonustest
