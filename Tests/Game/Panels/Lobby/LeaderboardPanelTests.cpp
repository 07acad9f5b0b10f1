// The leaderboard panel: rows built once with medals, filled from the ranking model's lists, the player's tier in
// the title, and a kind loaded once shown again without a request.
#include <gtest/gtest.h>

#include <chrono>
#include <string>
#include <thread>

#include "Game/Data/RankModel.h"
#include "Game/Fishing/SoundManager.h"
#include "Game/Net/NetClient.h"
#include "Game/Panels/LeaderboardLayout.h"
#include "Game/Panels/LeaderboardPanel.h"
#include "ScriptAPI/Transform.h"
#include "Game/Panels/PanelChildren.h"
#include "Tests/Game/Panels/FeatureModelTestSupport.h"
#include "Toolkits/UI/PexaRoot.h"
#include "Tests/Game/Shell/MoneyPanelsTestSupport.h"
#include "Toolkits/UI/PexaPanel.h"
#include "Toolkits/UI/PexaScrollArea.h"
#include "Toolkits/UI/PexaSprite.h"
#include "Toolkits/UI/PexaToggle.h"
#include "Toolkits/UI/UILabel.h"

namespace leaderboardpaneltest
{
namespace
{
using managed::Ref;
using moneypanelstest::PathPart;
using moneypanelstest::PathWith;
using OrvelEngine::GameObject;
using System::String;
namespace n = LeaderboardLayout;

void FillLeaderboard(GameObject* panel)
{
    PathWith<UILabel>(panel, n::kTitle);
    for (const char* tab : {n::kTab1, n::kTab2, n::kTab3})
        PathWith<PexaToggle>(panel, tab)->groupId = 12;
    PathPart(panel, n::kCloseButton1);
    PathPart(panel, n::kCloseButton2);
    PathPart(panel, n::kEmptyNote, false);
    PathWith<UILabel>(panel, n::kEmptyNoteLabel);
    PathWith<PexaPanel>(panel, n::kList)->get_gameObject()->AddComponent<PexaScrollArea>();
    Ref<GameObject> row = PathPart(panel, n::kRowTemplate);
    for (const char* sprite : {n::kRankMark, n::kBadge, n::kAvatar})
        PathWith<PexaSprite>(row, sprite);
    for (const char* label : {n::kRankLabel, n::kNameLabel, n::kGoldLabel})
        PathWith<UILabel>(row, label);
    PathPart(row, n::kHighlight);
}

class LeaderboardPanelTest : public featuremodeltest::FeatureModelTest
{
public:
    void SetUp() override
    {
        FeatureModelTest::SetUp();
        SoundManager::Instance = managed::New<SoundManager>();
        RankModel::get_Instance()->Reset();
        panel = moneypanelstest::Place<LeaderboardPanel>(FillLeaderboard);
    }
    void TearDown() override
    {
        RankModel::get_Instance()->Reset();
        LeaderboardPanel::instance = nullptr;
        SoundManager::Instance = nullptr;
        panel = nullptr;
        FeatureModelTest::TearDown();
    }
    // A list of n players (user ids 101..), the tier of the one with the user id given.
    static void Store(int32_t kind, int32_t count, int32_t userId = 0, int32_t tier = 0)
    {
        Ref<managed::Array<RankRow>> rows = managed::Array<RankRow>::New(count);
        for (int32_t i = 0; i < count; ++i)
        {
            Ref<RankRow> row = managed::New<RankRow>();
            row->userId = 101 + i;
            row->name = String::New(("Player " + std::to_string(i + 1)).c_str());
            row->icon = String::New("3");
            row->kind = 4;
            row->amount = 1000 * (count - i);
            row->value = row->userId == userId ? tier : 0;
            (*rows)[i] = row;
        }
        RankModel::get_Instance()->Lists->set_Item(managed::Box(kind).Borrow(), rows);
    }
    Ref<GameObject> Row(int32_t number)
    {
        return panelchildren::Child(panel->listObject.Get(), (std::string(n::kRowPrefix) + std::to_string(number)).c_str());
    }
    int32_t ShownRows()
    {
        int32_t shown = 0;
        for (int32_t r = 1; r <= 20; ++r)
            shown += Row(r)->get_activeSelf() ? 1 : 0;
        return shown;
    }

    Ref<LeaderboardPanel> panel;
};

TEST_F(LeaderboardPanelTest, RowsAreBuiltOnceWithMedalsAndFilledFromTheStoredList)
{
    ASSERT_NE(Row(20), nullptr);
    EXPECT_EQ(Row(21), nullptr);
    EXPECT_FLOAT_EQ(Row(1)->get_transform()->get_localPosition().y, 20.0f);
    EXPECT_FLOAT_EQ(Row(3)->get_transform()->get_localPosition().y, 20.0f - 98.0f * 2.0f);
    EXPECT_FLOAT_EQ(Row(3)->get_transform()->get_localPosition().x, -22.0f);
    EXPECT_FALSE(panel->tab2Toggle->get_gameObject()->get_activeSelf());
    EXPECT_FALSE(panelchildren::Child(Row(2).Get(), n::kRankLabel)->get_activeSelf());
    EXPECT_FALSE(panelchildren::Child(Row(4).Get(), n::kRankMark)->get_activeSelf());
    EXPECT_EQ(moneypanelstest::Shown(panelchildren::ChildPart<UILabel>(Row(4).Get(), n::kRankLabel).Get()), "4");

    Store(1, 3);
    panel->Open();
    RunFrame();
    EXPECT_EQ(ShownRows(), 3);
    EXPECT_FALSE(panel->listScroll->get_enabled());
    EXPECT_EQ(moneypanelstest::Shown(panelchildren::ChildPart<UILabel>(Row(1).Get(), n::kNameLabel).Get()), "Player 1");
    EXPECT_EQ(moneypanelstest::Shown(panel->titleLabel), Text(2078)) << "the player is not on the list";
    EXPECT_FALSE(panelchildren::Child(Row(1).Get(), n::kBadge)->get_activeSelf());

    Store(2, 25, 105, 2);
    state->AccountId = 105;
    panel->Show(2);
    EXPECT_EQ(ShownRows(), 20) << "a longer list shows twenty";
    EXPECT_TRUE(panel->listScroll->get_enabled());
    EXPECT_EQ(moneypanelstest::Shown(panel->titleLabel), "Leaderboard - your tier: Silver");
    Store(2, 5, 105, 4);
    panel->Show(2);
    EXPECT_EQ(moneypanelstest::Shown(panel->titleLabel), Text(2078)) << "a tier beyond the names";
    Store(3, 0);
    panel->Show(3);
    EXPECT_TRUE(panel->emptyNote->get_activeSelf());
    EXPECT_FALSE(panel->listObject->get_activeSelf());
}

TEST_F(LeaderboardPanelTest, AKindNotLoadedIsAskedForOnceLoadedKindsShowAgainWithoutARequest)
{
    Connect("leaderboard");
    panel->Open();
    RunFrame();
    ASSERT_TRUE(SentCommand("rankQuery"));
    EXPECT_NE(Sent().find(R"("command":"rankQuery","data":[{"int":1}])"), std::string::npos) << Sent();
    EXPECT_TRUE(WaitingPanel::get_Instance()->IsShown());
    Store(1, 3);
    WaitingPanel::get_Instance()->Hide(RankModel::kWaitingReason);
    panel->Select(1);
    // The client drops a repeat of the last command within half a second: the player's next tap comes later.
    std::this_thread::sleep_for(std::chrono::milliseconds(NetClient::SendRepeatWindowMs + 100));
    panel->tab3Toggle->set_value(true);
    ASSERT_TRUE(RunUntil([this] { return Sent().find(R"("command":"rankQuery","data":[{"int":2}])") != std::string::npos; }));
    for (int32_t i = 0; i < 10; ++i)
        RunFrame();
    size_t queries = 0;
    for (size_t at = Sent().find("\"rankQuery\""); at != std::string::npos; at = Sent().find("\"rankQuery\"", at + 1))
        ++queries;
    EXPECT_EQ(queries, 2u) << Sent();
}
} // namespace
} // namespace leaderboardpaneltest
