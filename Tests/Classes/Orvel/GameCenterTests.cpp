// The game-centre glue against the framework stand-in, with a stand-in script class GameCenterPlatform whose
// static methods record what they were called with.
#include <gtest/gtest.h>

#include <algorithm>
#include <mutex>
#include <thread>
#include <string>
#include <vector>

#include "Classes/Orvel/GameCenter.h"
#include "Classes/Orvel/GameCenterBindings.h"
#include "Classes/Orvel/GameCenterCallbacks.h"
#include "Classes/Orvel/GameCenterScreens.h"
#include "Classes/Orvel/LeaderboardLoader.h"
#include "Platform/Host/GameKit.h"
#include "Platform/Host/HostApplicationMain.h"
#include "Tests/Classes/HostTestState.h"
#include "Platform/Managed/Array.h"
#include "Platform/Managed/ClassBuilder.h"
#include "Platform/Managed/InternalCalls.h"
#include "Platform/Managed/String.h"
#include "Platform/Managed/Threads.h"
#include "Runtime/Player/PlayerLoopHooks.h"
#include "Runtime/Textures/Texture2D.h"
#include "Tests/Support/EngineTestStart.h"

namespace gctest
{
struct GcUserProfileData
{
    ORVEL_STRUCT(GcUserProfileData)
    managed::Ref<System::String> userName;
    managed::Ref<System::String> userID;
    int32_t isFriend;
    managed::Ref<System::Object> image;
};

struct GcAchievementData
{
    ORVEL_STRUCT(GcAchievementData)
    managed::Ref<System::String> identifier;
    double percentCompleted;
    int32_t completed;
    int32_t hidden;
    int32_t lastReportedDate;
};

struct GcScoreData
{
    ORVEL_STRUCT(GcScoreData)
    managed::Ref<System::String> category;
    int32_t valueLow;
    int32_t valueHigh;
    int32_t date;
    managed::Ref<System::String> formattedValue;
    managed::Ref<System::String> playerID;
    int32_t rank;
};

struct GameCenterCall
{
    std::string text;
    bool attached;
    bool onCallingThread;
};

struct GameCenterRecorder
{
    std::mutex mutex;
    std::vector<GameCenterCall> calls;
    std::thread::id testThread;
    std::vector<GcScoreData> scores;
    std::vector<std::string> users;

    void Add(std::string text)
    {
        std::lock_guard<std::mutex> lock(mutex);
        calls.push_back({std::move(text), managed::IsThreadAttached(), std::this_thread::get_id() == testThread});
    }
    std::vector<std::string> Texts()
    {
        std::lock_guard<std::mutex> lock(mutex);
        std::vector<std::string> texts;
        for (const GameCenterCall& call : calls)
            texts.push_back(call.text);
        return texts;
    }
    size_t Count(const std::string& text)
    {
        const std::vector<std::string> texts = Texts();
        return static_cast<size_t>(std::count(texts.begin(), texts.end(), text));
    }
};

GameCenterRecorder& Recorder()
{
    static GameCenterRecorder recorder;
    return recorder;
}

std::string GameCenterText(System::String* text) { return text != nullptr ? text->ToUtf8() : "(null)"; }

class GameCenterPlatform : public System::Object
{
    ORVEL_CLASS(GameCenterPlatform)
public:
    static void AuthenticateCallbackWrapper(int32_t value) { Recorder().Add("AuthenticateCallbackWrapper " + std::to_string(value)); }
    static void FriendsCallbackWrapper(int32_t value) { Recorder().Add("FriendsCallbackWrapper " + std::to_string(value)); }
    static void ClearUsers(int32_t count) { Recorder().Add("ClearUsers " + std::to_string(count)); }
    static void ClearFriends(int32_t count) { Recorder().Add("ClearFriends " + std::to_string(count)); }
    static void SetUser(GcUserProfileData data, int32_t index)
    {
        Recorder().Add("SetUser " + GameCenterText(data.userID.Get()) + " " + std::to_string(index));
    }
    static void SetFriends(GcUserProfileData data, int32_t index)
    {
        Recorder().Add("SetFriends " + GameCenterText(data.userName.Get()) + " " + std::to_string(index));
    }
    static void SetUserImage(System::Object*, int32_t index) { Recorder().Add("SetUserImage " + std::to_string(index)); }
    static void SetFriendImage(System::Object*, int32_t index) { Recorder().Add("SetFriendImage " + std::to_string(index)); }
    static void TriggerUsersCallbackWrapper() { Recorder().Add("TriggerUsersCallbackWrapper"); }
    static void TriggerFriendsCallbackWrapper(int32_t value) { Recorder().Add("TriggerFriendsCallbackWrapper " + std::to_string(value)); }
    static void ProgressCallbackWrapper(int32_t value) { Recorder().Add("ProgressCallbackWrapper " + std::to_string(value)); }
    static void ScoreCallbackWrapper(int32_t value) { Recorder().Add("ScoreCallbackWrapper " + std::to_string(value)); }
    static void AchievementCallbackWrapper(managed::Array<GcAchievementData>* achievements)
    {
        Recorder().Add("AchievementCallbackWrapper " + std::to_string(achievements != nullptr ? achievements->get_Length() : -1));
    }
    static void LeaderboardCallbackWrapper(int32_t value) { Recorder().Add("LeaderboardCallbackWrapper " + std::to_string(value)); }
    // The script side's calls into the platform, bound by their full signatures as the script API binds them.
    static void Authenticate()
    {
        ORVEL_ICALL(void (*)(), "OrvelEngine.SocialPlatforms.GameCenter.GameCenterPlatform::Internal_Authenticate()")();
    }
    static bool Authenticated()
    {
        return ORVEL_ICALL(bool (*)(), "OrvelEngine.SocialPlatforms.GameCenter.GameCenterPlatform::Internal_Authenticated()")();
    }
    static std::string UserName()
    {
        return GameCenterText(ORVEL_ICALL(managed::Ref<System::String> (*)(),
                                          "OrvelEngine.SocialPlatforms.GameCenter.GameCenterPlatform::Internal_UserName()")()
                                  .Get());
    }
    static std::string UserID()
    {
        return GameCenterText(ORVEL_ICALL(managed::Ref<System::String> (*)(),
                                          "OrvelEngine.SocialPlatforms.GameCenter.GameCenterPlatform::Internal_UserID()")()
                                  .Get());
    }
    static void LoadUsers(managed::Array<System::String>* ids)
    {
        ORVEL_ICALL(void (*)(managed::Array<System::String>*),
                    "OrvelEngine.SocialPlatforms.GameCenter.GameCenterPlatform::Internal_LoadUsers(System.String[])")(ids);
    }
    static void ReportProgress(System::String* id, double progress)
    {
        ORVEL_ICALL(void (*)(System::String*, double),
                    "OrvelEngine.SocialPlatforms.GameCenter.GameCenterPlatform::Internal_ReportProgress(System.String,System.Double)")(
            id, progress);
    }
    static void ReportScore(int64_t score, System::String* category)
    {
        ORVEL_ICALL(void (*)(int64_t, System::String*),
                    "OrvelEngine.SocialPlatforms.GameCenter.GameCenterPlatform::Internal_ReportScore(System.Int64,System.String)")(
            score, category);
    }
    static void LoadScores(System::String* category)
    {
        ORVEL_ICALL(void (*)(System::String*),
                    "OrvelEngine.SocialPlatforms.GameCenter.GameCenterPlatform::Internal_LoadScores(System.String)")(category);
    }
    static void ShowDefaultAchievementBanner(bool value)
    {
        ORVEL_ICALL(void (*)(bool),
                    "OrvelEngine.SocialPlatforms.GameCenter.GameCenterPlatform::Internal_ShowDefaultAchievementBanner(System.Boolean)")(
            value);
    }

    static void ScoreLoaderCallbackWrapper(managed::Array<GcScoreData>* scores)
    {
        Recorder().Add("ScoreLoaderCallbackWrapper " + std::to_string(scores != nullptr ? scores->get_Length() : -1));
        std::lock_guard<std::mutex> lock(Recorder().mutex);
        if (scores != nullptr)
            for (const GcScoreData& score : *scores)
                Recorder().scores.push_back(score);
    }
};

// The script leaderboard: its first field holds the native loader.
class GcLeaderboard : public System::Object
{
    ORVEL_CLASS(GcLeaderboard)
public:
    managed::IntPtr m_InternalLeaderboard{nullptr};
    managed::Ref<System::Object> m_GenericLeaderboard;

    void SetScores(managed::Array<GcScoreData>* scores)
    {
        Recorder().Add("SetScores " + std::to_string(scores != nullptr ? scores->get_Length() : -1));
        std::lock_guard<std::mutex> lock(Recorder().mutex);
        if (scores != nullptr)
            for (const GcScoreData& score : *scores)
                Recorder().scores.push_back(score);
    }
    void SetLocalScore(GcScoreData score) { Recorder().Add("SetLocalScore " + GameCenterText(score.playerID.Get())); }
    void SetMaxRange(uint32_t range) { Recorder().Add("SetMaxRange " + std::to_string(range)); }
    void SetTitle(System::String* title) { Recorder().Add("SetTitle " + GameCenterText(title)); }

    void LoadScores(System::String* category, int32_t from, int32_t count, int32_t playerScope, int32_t timeScope)
    {
        ORVEL_ICALL(void (*)(GcLeaderboard*, System::String*, int32_t, int32_t, int32_t, int32_t),
                    "OrvelEngine.SocialPlatforms.GameCenter.GcLeaderboard::Internal_LoadScores(System.String,System.Int32,"
                    "System.Int32,System.Int32,System.Int32)")(this, category, from, count, playerScope, timeScope);
    }
    bool Loading()
    {
        return ORVEL_ICALL(bool (*)(GcLeaderboard*), "OrvelEngine.SocialPlatforms.GameCenter.GcLeaderboard::Loading()")(this);
    }
    void Dispose()
    {
        ORVEL_ICALL(void (*)(GcLeaderboard*), "OrvelEngine.SocialPlatforms.GameCenter.GcLeaderboard::Dispose()")(this);
    }
};

ORVEL_DEFINE_STRUCT(GcUserProfileData, "OrvelEngine.dll", "OrvelEngine.SocialPlatforms.GameCenter", "GcUserProfileData")
{
    ORVEL_FIELD(userName);
    ORVEL_FIELD(userID);
    ORVEL_FIELD(isFriend);
    ORVEL_FIELD(image);
}

ORVEL_DEFINE_STRUCT(GcAchievementData, "OrvelEngine.dll", "OrvelEngine.SocialPlatforms.GameCenter", "GcAchievementData")
{
    ORVEL_FIELD(identifier);
    ORVEL_FIELD(percentCompleted);
    ORVEL_FIELD(completed);
    ORVEL_FIELD(hidden);
    ORVEL_FIELD(lastReportedDate);
}

ORVEL_DEFINE_STRUCT(GcScoreData, "OrvelEngine.dll", "OrvelEngine.SocialPlatforms.GameCenter", "GcScoreData")
{
    ORVEL_FIELD(category);
    ORVEL_FIELD(valueLow);
    ORVEL_FIELD(valueHigh);
    ORVEL_FIELD(date);
    ORVEL_FIELD(formattedValue);
    ORVEL_FIELD(playerID);
    ORVEL_FIELD(rank);
}

ORVEL_DEFINE_CLASS(GameCenterPlatform, System::Object, "OrvelEngine.dll", "OrvelEngine.SocialPlatforms.GameCenter", "GameCenterPlatform")
{
    ORVEL_METHOD(AuthenticateCallbackWrapper);
    ORVEL_METHOD(FriendsCallbackWrapper);
    ORVEL_METHOD(ClearUsers);
    ORVEL_METHOD(ClearFriends);
    ORVEL_METHOD(SetUser);
    ORVEL_METHOD(SetFriends);
    ORVEL_METHOD(SetUserImage);
    ORVEL_METHOD(SetFriendImage);
    ORVEL_METHOD(TriggerUsersCallbackWrapper);
    ORVEL_METHOD(TriggerFriendsCallbackWrapper);
    ORVEL_METHOD(ProgressCallbackWrapper);
    ORVEL_METHOD(ScoreCallbackWrapper);
    ORVEL_METHOD(AchievementCallbackWrapper);
    ORVEL_METHOD(LeaderboardCallbackWrapper);
    ORVEL_METHOD(ScoreLoaderCallbackWrapper);
}

ORVEL_DEFINE_CLASS(GcLeaderboard, System::Object, "OrvelEngine.dll", "OrvelEngine.SocialPlatforms.GameCenter", "GcLeaderboard")
{
    ORVEL_FIELD(m_InternalLeaderboard);
    ORVEL_FIELD(m_GenericLeaderboard);
    ORVEL_METHOD(SetScores);
    ORVEL_METHOD(SetLocalScore);
    ORVEL_METHOD(SetMaxRange);
    ORVEL_METHOD(SetTitle);
}
} // namespace gctest

namespace
{
using gctest::Recorder;

std::vector<uint8_t> GameCenterPhoto(uint32_t width, uint32_t height)
{
    return host::HostImage::WithPixels(width, height, std::vector<uint8_t>(size_t{width} * height * 4, 90))->PNGRepresentation();
}

class GameCenterTest : public ::testing::Test
{
protected:
    void SetUp() override
    {
        // The engine's classes register once per process (textures are made here).
        static const bool initialized = [] {
            StartEngineForTests();
            RegisterGameCenterBindings();
            return true;
        }();
        (void)initialized;
        host::InstallGameKit();
        ResetGameCenter();
        std::lock_guard<std::mutex> lock(Recorder().mutex);
        Recorder().calls.clear();
        Recorder().scores.clear();
        Recorder().testThread = std::this_thread::get_id();
    }
    void TearDown() override
    {
        ResetGameCenter();
        host::InstallGameKit();
    }
    static host::GameKitService& Service() { return host::GetGameKitService(); }
    static void Wait() { host::WaitForGameKitHandlers(); }
    // Delivers queued callbacks, one per frame, until none is left; the frames it took.
    static int DeliverAll()
    {
        int frames = 0;
        while (PendingGameCenterCallbacks() > 0)
        {
            DeliverGameCenterCallback();
            ++frames;
        }
        return frames;
    }
};
} // namespace

TEST_F(GameCenterTest, AuthenticationWithoutFrameworkOrWhenDoneAnswersAtOnce)
{
    host::UninstallGameKit();
    ResetGameCenter();
    GetGameCenter().Authenticate();
    EXPECT_FALSE(GetGameCenter().IsAvailable());
    EXPECT_EQ(GetGameCenter().GetLocalPlayerAlias(), "");
    EXPECT_EQ(Recorder().Texts(), std::vector<std::string>{"AuthenticateCallbackWrapper 0"});
    EXPECT_EQ(PendingGameCenterCallbacks(), 0u);

    host::InstallGameKit();
    ResetGameCenter();
    Recorder().calls.clear();
    Service().authenticated = true;
    GetGameCenter().Authenticate();
    EXPECT_EQ(Recorder().Texts(), std::vector<std::string>{"AuthenticateCallbackWrapper 1"});
    EXPECT_TRUE(Service().calls.empty()) << "no framework call";
}

TEST_F(GameCenterTest, AuthenticationDefersItsResultUntilThePhotoArrives)
{
    Service().localPlayer.photoPNG = GameCenterPhoto(8, 4);
    GetGameCenter().Authenticate();
    Wait();
    EXPECT_TRUE(Recorder().Texts().empty());
    EXPECT_EQ(DeliverAll(), 1);
    EXPECT_EQ(Recorder().Texts(), std::vector<std::string>{"AuthenticateCallbackWrapper 1"});
    Texture2D* image = GetGameCenter().GetUserImage();
    ASSERT_NE(image, nullptr);
    EXPECT_EQ(image->GetDataWidth(), 8);
    EXPECT_EQ(GetGameCenter().GetLocalPlayerID(), "G:0");

    // A refused sign-in defers 0.
    ResetGameCenter();
    Recorder().calls.clear();
    Service().authenticated = false;
    Service().authenticationSucceeds = false;
    GetGameCenter().Authenticate();
    Wait();
    DeliverAll();
    EXPECT_EQ(Recorder().Texts(), std::vector<std::string>{"AuthenticateCallbackWrapper 0"});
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
    GetGameCenter().LoadFriends();
    EXPECT_EQ(Recorder().Texts(), std::vector<std::string>{"FriendsCallbackWrapper 0"});
    EXPECT_EQ(PendingGameCenterCallbacks(), 0u);

    Recorder().calls.clear();
    GetGameCenter().LoadUsers({});
    EXPECT_FALSE(Service().Called("loadPlayers"));
    EXPECT_TRUE(Recorder().Texts().empty());
    EXPECT_EQ(DeliverAll(), 1);
    EXPECT_EQ(Recorder().Texts(), std::vector<std::string>{"TriggerUsersCallbackWrapper"});

    Recorder().calls.clear();
    Service().authenticated = true;
    Service().friendIDs = {"G:1", "G:2"};
    Service().players["G:1"] = host::GKPlayer{"Ann", "G:1", true, GameCenterPhoto(2, 2)};
    Service().players["G:2"] = host::GKPlayer{"Bob", "G:2", true, {}};
    GetGameCenter().LoadFriends();
    Wait();
    EXPECT_EQ(Recorder().Count("ClearFriends 2"), 1u);
    EXPECT_EQ(Recorder().Count("SetFriends Ann 0"), 1u);
    EXPECT_EQ(Recorder().Count("SetFriends Bob 1"), 1u);
    EXPECT_EQ(Recorder().Count("SetFriendImage 0"), 1u);
    EXPECT_EQ(Recorder().Count("SetFriendImage 1"), 1u); // the placeholder
    EXPECT_EQ(DeliverAll(), 1);
    EXPECT_EQ(Recorder().Texts().back(), "TriggerFriendsCallbackWrapper 1");
    // Every script call came from a handler thread, attached for the call; none stays attached.
    std::lock_guard<std::mutex> lock(Recorder().mutex);
    for (const gctest::GameCenterCall& call : Recorder().calls)
    {
        if (!call.onCallingThread)
        {
            EXPECT_TRUE(call.attached) << call.text;
        }
    }
}

TEST_F(GameCenterTest, OverlappingUserLoadsEachTriggerOnce)
{
    for (int i = 1; i <= 5; ++i)
    {
        const std::string id = "G:" + std::to_string(i);
        Service().players[id] = host::GKPlayer{"P" + std::to_string(i), id, false, GameCenterPhoto(2, 2)};
    }
    const size_t attachedBefore = managed::AttachedThreadCount();
    std::thread first([] { GetGameCenter().LoadUsers({"G:1", "G:2", "G:3"}); });
    std::thread second([] { GetGameCenter().LoadUsers({"G:4", "G:5"}); });
    first.join();
    second.join();
    Wait();
    EXPECT_EQ(Recorder().Count("SetUserImage 0"), 2u);
    EXPECT_EQ(Recorder().Count("SetUserImage 2"), 1u);
    EXPECT_EQ(PendingGameCenterCallbacks(), 2u);
    EXPECT_EQ(DeliverAll(), 2);
    EXPECT_EQ(Recorder().Count("TriggerUsersCallbackWrapper"), 2u);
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
        EXPECT_EQ(Recorder().Texts().size(), static_cast<size_t>(frame));
    }
    EXPECT_EQ(Recorder().Texts(),
              (std::vector<std::string>{"ScoreCallbackWrapper 1", "TriggerUsersCallbackWrapper", "ProgressCallbackWrapper 0"}));
    GetPlayerLoopSlots().deliverGameCenterCallback(); // empty: nothing
    EXPECT_EQ(Recorder().Texts().size(), 3u);
}

TEST_F(GameCenterTest, ProgressReportsFollowTheCache)
{
    Service().achievements = {host::GKAchievement{"half", 50, false, 1.0e9, false}, host::GKAchievement{"done", 100, false, 1.0e9, false}};
    GetGameCenter().LoadAchievements();
    Wait();
    EXPECT_EQ(Recorder().Texts(), std::vector<std::string>{"AchievementCallbackWrapper 2"});

    struct Case
    {
        const char* identifier;
        double progress;
        std::vector<std::string> callbacks; // sorted
        size_t reports;
    };
    const Case cases[] = {
        {"half", 50, {"ProgressCallbackWrapper 0", "ProgressCallbackWrapper 0"}, 0},
        {"half", 20, {"ProgressCallbackWrapper 0", "ProgressCallbackWrapper 0"}, 0},
        {"done", 100, {"ProgressCallbackWrapper 0", "ProgressCallbackWrapper 0"}, 0},
        // With a cache one report makes two callbacks: the report's own and the repeated pass's 0.
        {"half", 75, {"ProgressCallbackWrapper 0", "ProgressCallbackWrapper 1"}, 1},
        {"new", 10, {"ProgressCallbackWrapper 0", "ProgressCallbackWrapper 1"}, 1},
    };
    for (const Case& c : cases)
    {
        SCOPED_TRACE(std::string(c.identifier) + " " + std::to_string(c.progress));
        Recorder().calls.clear();
        Service().reportedAchievements.clear();
        GetGameCenter().ReportProgress(c.identifier, c.progress);
        Wait();
        EXPECT_EQ(DeliverAll(), 2);
        std::vector<std::string> texts = Recorder().Texts();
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
    EXPECT_EQ(Recorder().Texts(), std::vector<std::string>{"ScoreCallbackWrapper 1"});

    Recorder().calls.clear();
    host::GKScore score;
    score.category = "board";
    score.value = int64_t{0x300000004};
    score.date = 1.5e9;
    score.formattedValue = "12,884,901,892";
    score.playerID = "G:7";
    score.rank = 3;
    Service().leaderboards["board"].scores = {score};
    GetGameCenter().LoadScores("board");
    Wait();
    EXPECT_EQ(Recorder().Texts(), std::vector<std::string>{"ScoreLoaderCallbackWrapper 1"});
    ASSERT_EQ(Recorder().scores.size(), 1u);
    const gctest::GcScoreData& loaded = Recorder().scores[0];
    EXPECT_EQ(loaded.valueLow, 4);
    EXPECT_EQ(loaded.valueHigh, 3);
    EXPECT_EQ(loaded.date, 1500000000);
    EXPECT_EQ(loaded.rank, 3);
    EXPECT_EQ(gctest::GameCenterText(loaded.playerID.Get()), "G:7");
    ASSERT_EQ(Service().leaderboardRequests.size(), 1u);
    EXPECT_EQ(Service().leaderboardRequests[0].rangeLength, 1);

    // A failed load still answers, with an empty array.
    Recorder().calls.clear();
    Service().loadError = std::make_shared<host::GameKitError>(host::GameKitError{"offline"});
    GetGameCenter().LoadScores("board");
    Wait();
    EXPECT_EQ(Recorder().Texts(), std::vector<std::string>{"ScoreLoaderCallbackWrapper 0"});
}

namespace
{
// A script leaderboard and the player-scope/range/time-scope the framework was asked for.
managed::Ref<gctest::GcLeaderboard> NewGameCenterLeaderboard() { return managed::New<gctest::GcLeaderboard>(); }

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
    host::GKLeaderboardResult& board = Service().leaderboards["board"];
    board.scores = {GameCenterScore("G:1", 900), GameCenterScore("G:2", 800)};
    board.localPlayerScore = GameCenterScore("G:0", 10);
    board.maxRange = 250;
    managed::Ref<gctest::GcLeaderboard> leaderboard = NewGameCenterLeaderboard();

    host::HoldGameKitHandlers();
    GcLeaderboardLoadScores(leaderboard.Get(), "board", 11, 20, 1, 0);
    LeaderboardLoader* loader = GetLeaderboardLoader(leaderboard.Get());
    ASSERT_NE(loader, nullptr);
    EXPECT_EQ(leaderboard->m_InternalLeaderboard.value, loader) << "stored in the object's first field";
    EXPECT_TRUE(GcLeaderboardLoading(leaderboard.Get()));
    host::ReleaseGameKitHandlers();
    Wait();
    EXPECT_FALSE(GcLeaderboardLoading(leaderboard.Get()));

    // The owner hears of everything from the handler's thread; the title it lacks comes as "".
    EXPECT_EQ(Recorder().Texts(), (std::vector<std::string>{"SetScores 2", "SetLocalScore G:0", "SetMaxRange 250", "SetTitle "}));
    EXPECT_EQ(Recorder().scores.size(), 2u);
    EXPECT_EQ(DeliverAll(), 1);
    EXPECT_EQ(Recorder().Texts().back(), "LeaderboardCallbackWrapper 1");
    ASSERT_EQ(Service().leaderboardRequests.size(), 1u);
    const host::GKLeaderboardRequest& request = Service().leaderboardRequests[0];
    EXPECT_EQ(request.category, std::optional<std::string>("board"));
    EXPECT_EQ(request.rangeStart, 11);
    EXPECT_EQ(request.rangeLength, 20);
    EXPECT_EQ(request.playerScope, 1);
    EXPECT_EQ(request.timeScope, 0);

    GcLeaderboardDispose(leaderboard.Get());
    EXPECT_EQ(leaderboard->m_InternalLeaderboard.value, nullptr);
    EXPECT_FALSE(GcLeaderboardLoading(leaderboard.Get()));
    GcLeaderboardDispose(leaderboard.Get()); // nothing left to free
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
        Recorder().calls.clear();
        if (c.fails)
            Service().loadError = std::make_shared<host::GameKitError>(host::GameKitError{"offline"});
        managed::Ref<gctest::GcLeaderboard> leaderboard = NewGameCenterLeaderboard();
        GcLeaderboardLoadScores(leaderboard.Get(), "board", 1, 10, 0, 2);
        Wait();
        EXPECT_TRUE(Recorder().Texts().empty()) << "the owner gets nothing";
        EXPECT_EQ(DeliverAll(), 1);
        EXPECT_EQ(Recorder().Texts(), std::vector<std::string>{"LeaderboardCallbackWrapper 0"});
        GcLeaderboardDispose(leaderboard.Get());
    }
}

TEST_F(GameCenterTest, LeaderboardWithPlayersAsksForTheFirstTenAndSurvivesDisposal)
{
    Service().leaderboards["board"].scores = {GameCenterScore("G:4", 1)};
    managed::Ref<gctest::GcLeaderboard> leaderboard = NewGameCenterLeaderboard();
    host::HoldGameKitHandlers();
    GcLeaderboardLoadScoresWithUsers(leaderboard.Get(), "board", 1, {"G:4", "G:5"});
    // Disposed while its load is in flight: the load still reports to the object, which it kept.
    GcLeaderboardDispose(leaderboard.Get());
    host::ReleaseGameKitHandlers();
    Wait();
    EXPECT_EQ(Recorder().Count("SetScores 1"), 1u);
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
    EXPECT_TRUE(Recorder().Texts().empty());
}

TEST_F(GameCenterScreenTest, SignInScreenShowsOnTheMainThreadAndItsEndAuthenticates)
{
    struct Case
    {
        const char* name;
        bool signsIn;
        const char* callback;
    };
    const Case cases[] = {{"signs in", true, "AuthenticateCallbackWrapper 1"}, {"cancels", false, "AuthenticateCallbackWrapper 0"}};
    for (const Case& c : cases)
    {
        SCOPED_TRACE(c.name);
        host::InstallGameKit();
        ResetGameCenter();
        Recorder().calls.clear();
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
        EXPECT_TRUE(Recorder().Texts().empty());

        signIn->Finish(c.signsIn);
        EXPECT_EQ(Root()->GetPresentedViewController(), nullptr);
        Wait();
        EXPECT_EQ(DeliverAll(), 1);
        EXPECT_EQ(Recorder().Texts(), std::vector<std::string>{c.callback});
        EXPECT_EQ(GetGameCenter().IsAuthenticated(), c.signsIn);
    }

    // A local player without the handler form signs in by itself: no screen.
    host::InstallGameKit();
    ResetGameCenter();
    Recorder().calls.clear();
    Service().authenticateHandlerSupported = false;
    GetGameCenter().Authenticate();
    Wait();
    EXPECT_EQ(host::RunLoopTurn(), 0);
    EXPECT_TRUE(Service().Called("authenticate"));
    EXPECT_FALSE(Service().Called("setAuthenticateHandler"));
    EXPECT_EQ(DeliverAll(), 1);
    EXPECT_EQ(Recorder().Texts(), std::vector<std::string>{"AuthenticateCallbackWrapper 1"});
}

TEST_F(GameCenterTest, ScriptCallsReachTheGlueThroughTheirInternalCalls)
{
    using gctest::GameCenterPlatform;
    using System::String;
    Service().localPlayer.photoPNG = GameCenterPhoto(8, 4);
    EXPECT_FALSE(GameCenterPlatform::Authenticated());
    GameCenterPlatform::Authenticate();
    Wait();
    EXPECT_EQ(DeliverAll(), 1);
    EXPECT_TRUE(Service().Called("setAuthenticateHandler"));
    EXPECT_TRUE(GameCenterPlatform::Authenticated());
    EXPECT_EQ(GameCenterPlatform::UserID(), "G:0");
    EXPECT_EQ(GameCenterPlatform::UserName(), GetGameCenter().GetLocalPlayerAlias());

    GameCenterPlatform::ShowDefaultAchievementBanner(true);
    GameCenterPlatform::ReportProgress(String::New("first-catch").Borrow(), 50.0);
    GameCenterPlatform::ReportScore(int64_t{0x100000002}, String::New("board").Borrow());
    Wait();
    DeliverAll();
    ASSERT_EQ(Service().reportedAchievements.size(), 1u);
    EXPECT_EQ(Service().reportedAchievements[0].identifier, "first-catch");
    EXPECT_TRUE(Service().reportedAchievements[0].showsCompletionBanner);
    ASSERT_EQ(Service().reportedScores.size(), 1u);
    EXPECT_EQ(Service().reportedScores[0].value, int64_t{0x100000002});
    EXPECT_EQ(Service().reportedScores[0].category, std::optional<std::string>("board"));

    Service().players["G:5"].alias = "Finn";
    Service().players["G:5"].playerID = "G:5";
    managed::Ref<managed::Array<String>> ids = managed::Array<String>::New(1);
    (*ids)[0] = String::New("G:5");
    Recorder().calls.clear();
    GameCenterPlatform::LoadUsers(ids.Get());
    Wait();
    DeliverAll();
    const std::vector<std::string> users = Recorder().Texts();
    ASSERT_GE(users.size(), 2u);
    EXPECT_EQ(users.front(), "ClearUsers 1");
    EXPECT_EQ(users[1], "SetUser G:5 0");
    EXPECT_EQ(users.back(), "TriggerUsersCallbackWrapper");

    Service().leaderboards["board"].scores = {GameCenterScore("G:1", 900)};
    managed::Ref<gctest::GcLeaderboard> leaderboard = NewGameCenterLeaderboard();
    Recorder().calls.clear();
    leaderboard->LoadScores(String::New("board").Borrow(), 1, 10, 0, 2);
    Wait();
    EXPECT_FALSE(leaderboard->Loading());
    EXPECT_EQ(Recorder().Texts().front(), "SetScores 1");
    EXPECT_EQ(DeliverAll(), 1);
    EXPECT_EQ(Recorder().Texts().back(), "LeaderboardCallbackWrapper 1");
    leaderboard->Dispose();
    EXPECT_EQ(leaderboard->m_InternalLeaderboard.value, nullptr);
}
