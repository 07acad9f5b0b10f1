// The game-centre glue against the framework stand-in, answering into the script API's GameCenterPlatform.
#include <gtest/gtest.h>

#include <algorithm>
#include <cstring>
#include <string>
#include <thread>
#include <vector>

#include "Classes/Orvel/GameCenterScreens.h"
#include "Classes/Orvel/LeaderboardLoader.h"
#include "Platform/Host/HostApplicationMain.h"
#include "Platform/Managed/InternalCalls.h"
#include "Runtime/Player/PlayerLoopHooks.h"
#include "Runtime/Textures/Texture2D.h"
#include "Runtime/Threads/Thread.h"
#include "Tests/Classes/HostTestState.h"
#include "Tests/Classes/Orvel/GameCenterTestSupport.h"

namespace
{
using gctest::GameCenterPlatform;
using gctest::GameCenterTest;
using gctest::Record;
using gctest::Text;
namespace Social = gctest::Social;
using managed::Array;
using managed::Ref;
} // namespace

TEST_F(GameCenterTest, AuthenticationWithoutFrameworkOrWhenDoneAnswersAtOnce)
{
    host::UninstallGameKit();
    ResetGameCenter();
    GameCenterPlatform::Authenticate(m_User, GameCenterPlatform::authenticateCallback);
    EXPECT_FALSE(GetGameCenter().IsAvailable());
    EXPECT_EQ(GetGameCenter().GetLocalPlayerAlias(), "");
    EXPECT_EQ(Record().Texts(), std::vector<std::string>{"authenticate 0"});
    EXPECT_EQ(PendingGameCenterCallbacks(), 0u);
    EXPECT_FALSE(m_User->get_authenticated());
    EXPECT_EQ(Text(m_User->get_id()), "") << "the answer fills the local user in";

    host::InstallGameKit();
    ResetGameCenter();
    Record().Clear();
    Service().authenticated = true;
    GameCenterPlatform::Authenticate(m_User, GameCenterPlatform::authenticateCallback);
    EXPECT_EQ(Record().Texts(), std::vector<std::string>{"authenticate 1"});
    EXPECT_TRUE(Service().calls.empty()) << "no framework call";
    EXPECT_TRUE(m_User->get_authenticated());
    EXPECT_EQ(Text(m_User->get_id()), "G:0");
    EXPECT_EQ(Text(m_User->get_userName()), "Local");
}

// The framework answers on its own threads; what the glue would have called there waits, in order and with its
// arguments held, for the main thread's delivery, which runs it all before the load's deferred end.
TEST_F(GameCenterTest, AnswersFromTheFrameworksThreadsReachTheScriptsOnTheMainThreadInTheirOrder)
{
    Service().authenticated = true;
    Service().friendIDs = {"G:1", "G:2"};
    Service().players["G:1"] = host::GKPlayer{"Ann", "G:1", true, gctest::Photo(2, 2)};
    Service().players["G:2"] = host::GKPlayer{"Bob", "G:2", true, gctest::Photo(2, 2)};
    static bool s_OnMainThread = false;
    s_OnMainThread = false;
    Ref<GameCenterPlatform::BoolCallback> heard =
        GameCenterPlatform::BoolCallback::Create([](bool) { s_OnMainThread = Thread::CurrentThreadIsMainThread(); });
    GameCenterPlatform::LoadFriends(m_User, heard);
    host::WaitForGameKitHandlers();
    // Clearing the list, two profiles and the two pictures (made into textures on the main thread, the last one
    // queueing the deferred callback): nothing has reached the script.
    EXPECT_EQ(PostedGameCenterCalls(), 5u);
    EXPECT_EQ(PendingGameCenterCallbacks(), 0u);
    Ref<Array<Social::UserProfile>> before = m_User->get_friends();
    EXPECT_TRUE(before == nullptr || before->get_Length() == 0);

    DeliverGameCenterCallback();
    EXPECT_EQ(PostedGameCenterCalls(), 0u);
    EXPECT_EQ(PendingGameCenterCallbacks(), 0u);
    EXPECT_TRUE(s_OnMainThread);
    Ref<Array<Social::UserProfile>> friends = m_User->get_friends();
    ASSERT_EQ(friends->get_Length(), 2);
    EXPECT_EQ(Text((*friends)[0]->get_userName()), "Ann");
    EXPECT_EQ(Text((*friends)[1]->get_userName()), "Bob");
}

TEST_F(GameCenterTest, AuthenticationDefersItsResultUntilThePhotoArrives)
{
    Service().localPlayer.photoPNG = gctest::Photo(8, 4);
    GameCenterPlatform::Authenticate(m_User, GameCenterPlatform::authenticateCallback);
    Wait();
    EXPECT_TRUE(Record().Texts().empty());
    EXPECT_EQ(DeliverAll(), 1);
    EXPECT_EQ(Record().Texts(), std::vector<std::string>{"authenticate 1"});
    Texture2D* image = GetGameCenter().GetUserImage();
    ASSERT_NE(image, nullptr);
    EXPECT_EQ(image->GetDataWidth(), 8);
    EXPECT_EQ(GetGameCenter().GetLocalPlayerID(), "G:0");
    EXPECT_TRUE(m_User->get_authenticated());
    EXPECT_EQ(Text(m_User->get_id()), "G:0");

    // A refused sign-in defers 0.
    ResetGameCenter();
    Record().Clear();
    Service().authenticated = false;
    Service().authenticationSucceeds = false;
    GameCenterPlatform::Authenticate(m_User, GameCenterPlatform::authenticateCallback);
    Wait();
    DeliverAll();
    EXPECT_EQ(Record().Texts(), std::vector<std::string>{"authenticate 0"});
    EXPECT_FALSE(m_User->get_authenticated());
}

TEST_F(GameCenterTest, UserImageBeforeAuthenticationIsAFreshPlaceholder)
{
    Texture2D* first = GetGameCenter().GetUserImage();
    Texture2D* second = GetGameCenter().GetUserImage();
    ASSERT_NE(first, nullptr);
    ASSERT_NE(second, nullptr);
    EXPECT_NE(first, second);
    EXPECT_EQ(first->GetDataWidth(), 76);
    EXPECT_EQ(first->GetDataHeight(), 76);
    EXPECT_EQ(first->GetTextureFormat(), kTexFormatARGB32);
}

TEST_F(GameCenterTest, FriendsAndUsersReachScriptsThenTriggerAFrameLater)
{
    // Not signed in: the friends' callback answers 0 at once, and the local user's friends are the (empty) list.
    GameCenterPlatform::LoadFriends(m_User, GameCenterPlatform::friendsCallback);
    EXPECT_EQ(Record().Texts(), std::vector<std::string>{"friends 0"});
    EXPECT_EQ(PendingGameCenterCallbacks(), 0u);
    ASSERT_NE(m_User->get_friends(), nullptr);
    EXPECT_EQ(m_User->get_friends()->get_Length(), 0);

    Record().Clear();
    GetGameCenter().LoadUsers({});
    EXPECT_FALSE(Service().Called("loadPlayers"));
    EXPECT_TRUE(Record().Texts().empty());
    EXPECT_EQ(DeliverAll(), 1);
    EXPECT_EQ(Record().Texts(), std::vector<std::string>{"users 0"});

    Record().Clear();
    Service().authenticated = true;
    Service().friendIDs = {"G:1", "G:2"};
    Service().players["G:1"] = host::GKPlayer{"Ann", "G:1", true, gctest::Photo(2, 2)};
    Service().players["G:2"] = host::GKPlayer{"Bob", "G:2", true, {}};
    const size_t attachedBefore = managed::AttachedThreadCount();
    GameCenterPlatform::LoadFriends(m_User, GameCenterPlatform::friendsCallback);
    Wait();
    // The list and the pictures came from the handlers' threads (attached for each call, none stays attached);
    // the callback waits for a frame.
    EXPECT_EQ(managed::AttachedThreadCount(), attachedBefore);
    EXPECT_TRUE(Record().Texts().empty());
    EXPECT_EQ(DeliverAll(), 1);
    EXPECT_EQ(Record().Texts(), std::vector<std::string>{"friends 1"});
    Ref<Array<Social::UserProfile>> friends = m_User->get_friends();
    ASSERT_EQ(friends->get_Length(), 2);
    // (Pictures reach the profiles as script wrappers, which this program, without a scripting manager, does
    // not make; the player's run shows the local user's picture.)
    const char* const expected[][2] = {{"Ann", "G:1"}, {"Bob", "G:2"}};
    for (int32_t i = 0; i < 2; ++i)
    {
        Ref<Social::UserProfile> profile = (*friends)[i];
        ASSERT_NE(profile, nullptr);
        EXPECT_EQ(Text(profile->get_userName()), expected[i][0]);
        EXPECT_EQ(Text(profile->get_id()), expected[i][1]);
        EXPECT_TRUE(profile->get_isFriend());
        EXPECT_EQ(profile->get_state(), 3);
    }
}

TEST_F(GameCenterTest, OverlappingUserLoadsEachTriggerOnce)
{
    for (int i = 1; i <= 5; ++i)
    {
        const std::string id = "G:" + std::to_string(i);
        Service().players[id] = host::GKPlayer{"P" + std::to_string(i), id, false, gctest::Photo(2, 2)};
    }
    const size_t attachedBefore = managed::AttachedThreadCount();
    std::thread first([] { GetGameCenter().LoadUsers({"G:1", "G:2", "G:3"}); });
    std::thread second([] { GetGameCenter().LoadUsers({"G:4", "G:5"}); });
    first.join();
    second.join();
    Wait();
    EXPECT_EQ(PendingGameCenterCallbacks(), 2u);
    EXPECT_EQ(DeliverAll(), 2);
    // Both end with the list the later one left: one of the two sizes, every profile stored.
    const std::vector<std::string> texts = Record().Texts();
    ASSERT_EQ(texts.size(), 2u);
    EXPECT_EQ(texts[0], texts[1]);
    EXPECT_TRUE(texts[0] == "users 3" || texts[0] == "users 2") << texts[0];
    EXPECT_EQ(managed::AttachedThreadCount(), attachedBefore);
}

TEST_F(GameCenterTest, DeferredCallbacksComeOnePerFrameInOrder)
{
    InstallGameCenterCallbackDelivery();
    ASSERT_NE(GetPlayerLoopSlots().deliverGameCenterCallback, nullptr);
    QueueGameCenterCallback("ScoreCallbackWrapper", 1);
    QueueGameCenterCallback("TriggerUsersCallbackWrapper");
    QueueGameCenterCallback("ProgressCallbackWrapper", 0);
    for (int frame = 1; frame <= 3; ++frame)
    {
        GetPlayerLoopSlots().deliverGameCenterCallback();
        EXPECT_EQ(Record().Texts().size(), static_cast<size_t>(frame));
    }
    EXPECT_EQ(Record().Texts(), (std::vector<std::string>{"score 1", "users 0", "progress 0"}));
    GetPlayerLoopSlots().deliverGameCenterCallback(); // empty: nothing
    EXPECT_EQ(Record().Texts().size(), 3u);
}

TEST_F(GameCenterTest, ProgressReportsFollowTheCache)
{
    Service().achievements = {host::GKAchievement{"half", 50, false, 1.0e9, false}, host::GKAchievement{"done", 100, false, 1.0e9, false}};
    GetGameCenter().LoadAchievements();
    Wait();
    EXPECT_EQ(Record().Texts(), std::vector<std::string>{"achievements 2"});
    ASSERT_NE(Record().achievements, nullptr);
    Ref<Social::Achievement> half = (*Record().achievements)[0];
    EXPECT_EQ(Text(half->get_id()), "half");
    EXPECT_EQ(half->get_percentCompleted(), 50.0);
    EXPECT_FALSE(half->get_completed());
    EXPECT_EQ(half->get_lastReportedDate().get_Year(), 2001) << "10^9 seconds after 1970";
    EXPECT_TRUE((*Record().achievements)[1]->get_completed());

    struct Case
    {
        const char* identifier;
        double progress;
        std::vector<std::string> callbacks; // sorted
        size_t reports;
    };
    const Case cases[] = {
        {"half", 50, {"progress 0", "progress 0"}, 0},
        {"half", 20, {"progress 0", "progress 0"}, 0},
        {"done", 100, {"progress 0", "progress 0"}, 0},
        // With a cache one report makes two callbacks: the report's own and the repeated pass's 0.
        {"half", 75, {"progress 0", "progress 1"}, 1},
        {"new", 10, {"progress 0", "progress 1"}, 1},
    };
    for (const Case& c : cases)
    {
        SCOPED_TRACE(std::string(c.identifier) + " " + std::to_string(c.progress));
        Record().Clear();
        Service().reportedAchievements.clear();
        GetGameCenter().ReportProgress(c.identifier, c.progress);
        Wait();
        EXPECT_EQ(DeliverAll(), 2);
        std::vector<std::string> texts = Record().Texts();
        std::sort(texts.begin(), texts.end());
        EXPECT_EQ(texts, c.callbacks);
        EXPECT_EQ(Service().reportedAchievements.size(), c.reports);
    }
}

TEST_F(GameCenterTest, ScoresTravelSplitIntoHalves)
{
    GetGameCenter().ReportScore(int64_t{0x100000002}, "board");
    Wait();
    ASSERT_EQ(Service().reportedScores.size(), 1u);
    EXPECT_EQ(Service().reportedScores[0].value, int64_t{0x100000002});
    DeliverAll();
    EXPECT_EQ(Record().Texts(), std::vector<std::string>{"score 1"});

    Record().Clear();
    host::GKScore score;
    score.category = "board";
    score.value = int64_t{0x3FFFFFFFF}; // the low half is above 2^31: it must come back unsigned
    score.date = 1.5e9;
    score.formattedValue = "17,179,869,183";
    score.playerID = "G:7";
    score.rank = 3;
    Service().leaderboards["board"].scores = {score};
    GetGameCenter().LoadScores("board");
    Wait();
    EXPECT_EQ(Record().Texts(), std::vector<std::string>{"scores 1"});
    ASSERT_NE(Record().scores, nullptr);
    Ref<Social::Score> loaded = (*Record().scores)[0];
    EXPECT_EQ(loaded->get_value(), int64_t{0x3FFFFFFFF});
    EXPECT_EQ(loaded->get_date().get_Ticks(), System::DateTime::UnixEpochTicks + int64_t{1500000000} * 10000000);
    EXPECT_EQ(loaded->get_rank(), 3);
    EXPECT_EQ(Text(loaded->get_userID()), "G:7");
    EXPECT_EQ(Text(loaded->get_leaderboardID()), "board");
    EXPECT_EQ(Text(loaded->get_formattedValue()), "17,179,869,183");
    ASSERT_EQ(Service().leaderboardRequests.size(), 1u);
    EXPECT_EQ(Service().leaderboardRequests[0].rangeLength, 1);

    // A failed load still answers, with an empty array.
    Record().Clear();
    Service().loadError = std::make_shared<host::GameKitError>(host::GameKitError{"offline"});
    GetGameCenter().LoadScores("board");
    Wait();
    EXPECT_EQ(Record().Texts(), std::vector<std::string>{"scores 0"});
}

namespace
{
// A script board and the load object the platform would make for it.
struct BoardLoad
{
    Ref<Social::Leaderboard> board = managed::New<Social::Leaderboard>();
    Ref<Social::GameCenter::GcLeaderboard> load = managed::New<Social::GameCenter::GcLeaderboard>(board);
};

host::GKScore GameCenterScore(const char* player, int64_t value)
{
    host::GKScore score;
    score.category = "board";
    score.value = value;
    score.playerID = player;
    score.formattedValue = std::to_string(value);
    return score;
}
} // namespace

TEST_F(GameCenterTest, LeaderboardLoadReachesItsOwnerThenTriggersAFrameLater)
{
    host::GKLeaderboardResult& result = Service().leaderboards["board"];
    result.scores = {GameCenterScore("G:1", 900), GameCenterScore("G:2", 800)};
    result.localPlayerScore = GameCenterScore("G:0", 10);
    result.maxRange = 250;
    BoardLoad board;

    host::HoldGameKitHandlers();
    GcLeaderboardLoadScores(board.load.Get(), "board", 11, 20, 1, 0);
    LeaderboardLoader* loader = GetLeaderboardLoader(board.load.Get());
    ASSERT_NE(loader, nullptr);
    EXPECT_EQ(board.load->NativeHandle(), loader) << "stored in the object's first field";
    EXPECT_TRUE(GcLeaderboardLoading(board.load.Get()));
    host::ReleaseGameKitHandlers();
    Wait();
    EXPECT_FALSE(GcLeaderboardLoading(board.load.Get()));

    // The board is filled from the handler's thread; the title it lacks comes as "".
    ASSERT_EQ(board.board->get_scores()->get_Length(), 2);
    EXPECT_EQ(Text((*board.board->get_scores())[0]->get_userID()), "G:1");
    EXPECT_EQ((*board.board->get_scores())[1]->get_value(), 800);
    EXPECT_EQ(Text(board.board->get_localUserScore()->get_userID()), "G:0");
    EXPECT_EQ(board.board->get_maxRange(), 250u);
    EXPECT_EQ(Text(board.board->get_title()), "");
    EXPECT_TRUE(Record().Texts().empty());
    EXPECT_EQ(DeliverAll(), 1);
    EXPECT_EQ(Record().Texts(), std::vector<std::string>{"leaderboard 1"});
    ASSERT_EQ(Service().leaderboardRequests.size(), 1u);
    const host::GKLeaderboardRequest& request = Service().leaderboardRequests[0];
    EXPECT_EQ(request.category, std::optional<std::string>("board"));
    EXPECT_EQ(request.rangeStart, 11);
    EXPECT_EQ(request.rangeLength, 20);
    EXPECT_EQ(request.playerScope, 1);
    EXPECT_EQ(request.timeScope, 0);

    board.load->Dispose();
    EXPECT_EQ(board.load->NativeHandle(), nullptr);
    EXPECT_FALSE(GcLeaderboardLoading(board.load.Get()));
    board.load->Dispose(); // nothing left to free
}

TEST_F(GameCenterTest, LeaderboardLoadsThatCannotSucceedAnswerZero)
{
    struct Case
    {
        const char* name;
        bool framework;
        bool fails;
    };
    const Case cases[] = {{"load error", true, true}, {"no framework", false, false}};
    for (const Case& c : cases)
    {
        SCOPED_TRACE(c.name);
        host::InstallGameKit();
        if (!c.framework)
            host::UninstallGameKit();
        ResetGameCenter();
        Record().Clear();
        if (c.fails)
            Service().loadError = std::make_shared<host::GameKitError>(host::GameKitError{"offline"});
        BoardLoad board;
        Ref<Array<Social::Score>> before = board.board->get_scores();
        GcLeaderboardLoadScores(board.load.Get(), "board", 1, 10, 0, 2);
        Wait();
        EXPECT_EQ(board.board->get_scores(), before) << "the board keeps its scores";
        EXPECT_EQ(DeliverAll(), 1);
        EXPECT_EQ(Record().Texts(), std::vector<std::string>{"leaderboard 0"});
        board.load->Dispose();
    }
}

TEST_F(GameCenterTest, LeaderboardWithPlayersAsksForTheFirstTenAndSurvivesDisposal)
{
    Service().leaderboards["board"].scores = {GameCenterScore("G:4", 1)};
    BoardLoad board;
    host::HoldGameKitHandlers();
    GcLeaderboardLoadScoresWithUsers(board.load.Get(), "board", 1, {"G:4", "G:5"});
    // Disposed while its load is in flight: the load still reports to the object, which it kept.
    board.load->Dispose();
    host::ReleaseGameKitHandlers();
    Wait();
    EXPECT_EQ(board.board->get_scores()->get_Length(), 1);
    EXPECT_EQ(DeliverAll(), 1);
    ASSERT_EQ(Service().leaderboardRequests.size(), 1u);
    const host::GKLeaderboardRequest& request = Service().leaderboardRequests[0];
    EXPECT_EQ(request.playerIDs, (std::vector<std::string>{"G:4", "G:5"}));
    EXPECT_EQ(request.rangeStart, 1);
    EXPECT_EQ(request.rangeLength, 10);
    EXPECT_EQ(request.playerScope, 0);
    EXPECT_EQ(request.timeScope, 1);
}

namespace
{
// The game-centre glue over the launched application: its view hierarchy built and the game shown, on the
// recording Metal layer, as the orientation tests launch it.
class GameCenterScreenTest : public GameCenterTest
{
protected:
    void SetUp() override
    {
        GameCenterTest::SetUp();
        PrepareMetalLaunch(MakeScreen(160, 240, 2));
        host::ClearRunLoop();
        m_App = std::make_unique<OrvelAppController>();
        BuildLaunchHierarchy(*m_App);
        m_App->showGameUI();
        ASSERT_NE(Root(), nullptr);
    }
    void TearDown() override
    {
        host::ClearRunLoop();
        DisplayManager::Destroy();
        m_App.reset();
        ReleaseScreenManager();
        ResetScreenValues();
        ResetHostLayerState();
        GameCenterTest::TearDown();
    }
    // The root the game's window shows.
    host::HostViewController* Root() { return m_App->window()->GetRootViewController(); }
    std::unique_ptr<OrvelAppController> m_App;
};
} // namespace

TEST_F(GameCenterScreenTest, ScreensShowOverTheGameUntilThePlayerIsDone)
{
    EXPECT_EQ(Root(), m_App->rootViewController());
    GetGameCenter().ShowAchievementsUI();
    auto* achievements = dynamic_cast<host::GKAchievementViewController*>(Root()->GetPresentedViewController());
    ASSERT_NE(achievements, nullptr);
    EXPECT_EQ(achievements, AchievementWrapper::Shared().achievementsView());
    EXPECT_EQ(achievements->GetAchievementDelegate(), &AchievementWrapper::Shared());
    EXPECT_TRUE(Root()->LastTransitionAnimated());
    achievements->Done();
    EXPECT_EQ(Root()->GetPresentedViewController(), nullptr);
    EXPECT_EQ(AchievementWrapper::Shared().achievementsView(), nullptr);

    struct Case
    {
        const char* name;
        bool specific;
        std::optional<std::string> category;
        int32_t timeScope;
    };
    // Without a category the time scope passed along is not applied: the screen keeps its own (2).
    const Case cases[] = {{"all", false, std::nullopt, 2}, {"one board", true, "board", 1}};
    for (const Case& c : cases)
    {
        SCOPED_TRACE(c.name);
        if (c.specific)
            GetGameCenter().ShowSpecificLeaderboardUI(*c.category, c.timeScope);
        else
            GetGameCenter().ShowLeaderboardUI();
        auto* board = dynamic_cast<host::GKLeaderboardViewController*>(Root()->GetPresentedViewController());
        ASSERT_NE(board, nullptr);
        EXPECT_EQ(board->GetLeaderboardDelegate(), &LeaderboardWrapper::Shared());
        EXPECT_EQ(board->GetCategory(), c.category);
        EXPECT_EQ(board->GetTimeScope(), c.timeScope);
        board->Done();
        EXPECT_EQ(Root()->GetPresentedViewController(), nullptr);
        EXPECT_EQ(LeaderboardWrapper::Shared().leaderboardController(), nullptr);
    }

    // Without the framework no screen is made and nothing shows.
    host::UninstallGameKit();
    ResetGameCenter();
    GetGameCenter().ShowAchievementsUI();
    GetGameCenter().ShowLeaderboardUI();
    EXPECT_EQ(Root()->GetPresentedViewController(), nullptr);
    EXPECT_TRUE(Record().Texts().empty());
}

TEST_F(GameCenterScreenTest, SignInScreenShowsOnTheMainThreadAndItsEndAuthenticates)
{
    struct Case
    {
        const char* name;
        bool signsIn;
        const char* callback;
    };
    const Case cases[] = {{"signs in", true, "authenticate 1"}, {"cancels", false, "authenticate 0"}};
    for (const Case& c : cases)
    {
        SCOPED_TRACE(c.name);
        host::InstallGameKit();
        ResetGameCenter();
        Record().Clear();
        Service().signInScreenRequired = true;
        GetGameCenter().Authenticate();
        Wait();
        // The handler ran on its own thread: the screen waits for the main run loop.
        EXPECT_EQ(Root()->GetPresentedViewController(), nullptr);
        EXPECT_EQ(host::RunLoopTurn(), 1);
        auto* signIn = dynamic_cast<host::GKSignInViewController*>(Root()->GetPresentedViewController());
        ASSERT_NE(signIn, nullptr);
        EXPECT_TRUE(Root()->LastTransitionAnimated());
        EXPECT_EQ(PendingGameCenterCallbacks(), 0u) << "nothing is called while the screen shows";
        EXPECT_TRUE(Record().Texts().empty());

        signIn->Finish(c.signsIn);
        EXPECT_EQ(Root()->GetPresentedViewController(), nullptr);
        Wait();
        EXPECT_EQ(DeliverAll(), 1);
        EXPECT_EQ(Record().Texts(), std::vector<std::string>{c.callback});
        EXPECT_EQ(GetGameCenter().IsAuthenticated(), c.signsIn);
    }

    // A local player without the handler form signs in by itself: no screen.
    host::InstallGameKit();
    ResetGameCenter();
    Record().Clear();
    Service().authenticateHandlerSupported = false;
    GetGameCenter().Authenticate();
    Wait();
    EXPECT_EQ(host::RunLoopTurn(), 0);
    EXPECT_TRUE(Service().Called("authenticate"));
    EXPECT_FALSE(Service().Called("setAuthenticateHandler"));
    EXPECT_EQ(DeliverAll(), 1);
    EXPECT_EQ(Record().Texts(), std::vector<std::string>{"authenticate 1"});
}

TEST_F(GameCenterTest, EveryScriptStubResolvesToItsRegisteredCall)
{
    size_t checked = 0;
    for (const managed::InternalCallSite& site : managed::RecordedInternalCallSites())
    {
        if (std::strstr(site.file, "ScriptAPI/SocialPlatforms/") == nullptr)
            continue;
        checked++;
        EXPECT_EQ(managed::CountInternalCallMatches(site.signature), 1u) << site.signature;
        EXPECT_TRUE(managed::SameCppSignature(managed::ResolveInternalCallSignature(site.signature), site.callSignature))
            << site.signature;
    }
    EXPECT_EQ(checked, 22u) << "18 calls of the platform, 4 of a board load";
}
