// The mail and ranking models: entries kept as first received, the unread indicator, result texts by screen;
// ranking lists cached by kind in the lobby only, and the rows' icons.
#include <gtest/gtest.h>

#include "Game/Data/MailModel.h"
#include "Game/Data/RankModel.h"
#include "Game/Panels/LeaderboardPanel.h"
#include "Game/Panels/MailPanel.h"
#include "Game/Shell/IndicatorRegistry.h"
#include "Game/Shell/LobbyController.h"
#include "Platform/Managed/Boxing.h"
#include "Tests/Game/Panels/FeatureModelTestSupport.h"

namespace mailrankmodeltest
{
using managed::Ref;
using System::String;
using featuremodeltest::FeatureModelTest;

Ref<MailRecord> Mail(int32_t id, uint8_t state, const char* title)
{
    Ref<MailRecord> record = managed::New<MailRecord>();
    record->id = id;
    record->state = state;
    record->title = String::New(title);
    return record;
}

Ref<managed::Array<MailRecord>> Mails(std::initializer_list<Ref<MailRecord>> records)
{
    Ref<managed::Array<MailRecord>> array = managed::Array<MailRecord>::New(static_cast<int32_t>(records.size()));
    int32_t i = 0;
    for (const Ref<MailRecord>& record : records)
        (*array)[i++] = record;
    return array;
}

class MailRankModelTest : public FeatureModelTest
{
public:
    void SetUp() override
    {
        FeatureModelTest::SetUp();
        featuremodeltest::PlaceModelPanel<MailPanel>();
        featuremodeltest::PlaceModelPanel<LeaderboardPanel>();
        MailModel::get_Instance()->Reset();
        RankModel::get_Instance()->Reset();
        // The lobby's unread indicator.
        owner = NewChild(nullptr, "MailButton");
        indicator = NewChild(owner, IndicatorRegistry::kIndicatorChild);
        IndicatorRegistry::get_Instance()->Clear();
        IndicatorRegistry::get_Instance()->Register(1, owner);
        IndicatorRegistry::get_Instance()->LastShown = false;
    }
    void TearDown() override
    {
        IndicatorRegistry::get_Instance()->Clear();
        MailModel::get_Instance()->Reset();
        RankModel::get_Instance()->Reset();
        MailPanel::instance = nullptr;
        LeaderboardPanel::instance = nullptr;
        owner = nullptr;
        indicator = nullptr;
        FeatureModelTest::TearDown();
    }
    void EnterLobby()
    {
        Ref<OrvelEngine::GameObject> lobbyObject = NewChild(nullptr, "Lobby", false);
        Ref<LobbyController> lobby = lobbyObject->AddComponent<LobbyController>();
        state->set_LobbyController(lobby);
    }
    Ref<OrvelEngine::GameObject> owner;
    Ref<OrvelEngine::GameObject> indicator;
};

TEST_F(MailRankModelTest, AKnownMailTakesOnlyItsStateAndTheIndicatorFollowsTheLastList)
{
    Ref<MailModel> mail = MailModel::get_Instance();
    mail->OnMailList(Mails({Mail(1, 0, "Welcome"), Mail(2, 1, "Prize")}).Borrow());
    EXPECT_TRUE(indicator->get_activeSelf());
    mail->OnMailList(Mails({Mail(2, 2, "Changed")}).Borrow());
    ASSERT_EQ(mail->Count(), 2);
    EXPECT_EQ(mail->FindEntry(2)->Title->ToUtf8(), "Prize");
    EXPECT_EQ(mail->FindEntry(2)->State, 2);
    EXPECT_FALSE(indicator->get_activeSelf()) << "all read in the list, though mail 1 is still unread";
    EXPECT_TRUE(mail->HasUnread());
    // Outside the lobby the indicator is left alone.
    state->set_SceneState(1);
    mail->OnMailList(Mails({Mail(3, 0, "New")}).Borrow());
    EXPECT_FALSE(indicator->get_activeSelf());
    EXPECT_THROW(mail->OnMailList(nullptr), managed::ManagedException);
}

TEST_F(MailRankModelTest, MailResultsShowTheirTextsByScreen)
{
    Ref<MailModel> mail = MailModel::get_Instance();
    EXPECT_EQ(mail->GetEntryAt(0), nullptr);
    EXPECT_FALSE(mail->HasUnread());
    mail->OnMailList(Mails({Mail(1, 0, "Welcome")}).Borrow());
    mail->OnMailResult(1, 1, 2);
    EXPECT_EQ(mail->FindEntry(1)->State, 2);
    EXPECT_NE(BoxText().find(Text(5607)), std::string::npos);
    MessageBox::get_Instance()->Hide();
    mail->OnMailResult(1, 99, 2);
    EXPECT_NE(BoxText().find(Text(5607)), std::string::npos) << "an unknown mail still shows the text";
    MessageBox::get_Instance()->Hide();
    state->set_SceneState(1);
    mail->OnMailResult(0, 1, 0);
    EXPECT_EQ(BoxText(), "");
    state->set_SceneState(2);
    mail->OnMailResult(4, 1, 0);
    EXPECT_NE(BoxText().find(Text(5610)), std::string::npos);
}

TEST_F(MailRankModelTest, RankingListsAreKeptByKindInTheLobbyOnly)
{
    Ref<RankModel> rank = RankModel::get_Instance();
    Ref<managed::Array<RankRow>> first = managed::Array<RankRow>::New(1);
    rank->OnRankList(3, first);
    EXPECT_EQ(rank->GetList(3), nullptr) << "at the table the list is dropped";
    EnterLobby();
    WaitingPanel::get_Instance()->Show(8, 0.0f);
    rank->OnRankList(3, first);
    rank->OnRankList(4, first);
    Ref<managed::Array<RankRow>> second = managed::Array<RankRow>::New(2);
    rank->OnRankList(3, second);
    EXPECT_EQ(rank->GetList(3).Get(), second.Get());
    EXPECT_EQ(rank->GetList(4).Get(), first.Get());
    EXPECT_FALSE(WaitingPanel::get_Instance()->IsShown());

    const std::string other = RankModel::GetKindIcon(7)->ToUtf8();
    EXPECT_EQ(RankModel::GetKindIcon(0)->ToUtf8(), other);
    for (int32_t kind : {4, 5, 14})
        EXPECT_NE(RankModel::GetKindIcon(kind)->ToUtf8(), other) << kind;
    EXPECT_NE(RankModel::GetKindIcon(4)->ToUtf8(), RankModel::GetKindIcon(5)->ToUtf8());
    EXPECT_NE(RankModel::GetKindIcon(5)->ToUtf8(), RankModel::GetKindIcon(14)->ToUtf8());
}
} // namespace mailrankmodeltest
