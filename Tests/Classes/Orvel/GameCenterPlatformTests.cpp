// The script API's game-centre platform and social data over the real glue and the framework stand-in: the
// requests' logic, the answers the engine gives by name, and the records they convert.
#include <gtest/gtest.h>

#include <functional>
#include <string>
#include <vector>

#include "Platform/Managed/Exception.h"
#include "Tests/Classes/Orvel/GameCenterTestSupport.h"

namespace
{
using gctest::GameCenterPlatform;
using gctest::GameCenterTest;
using gctest::Record;
using gctest::Text;
namespace Social = gctest::Social;
namespace GC = Social::GameCenter;
using managed::Array;
using managed::Ref;
using System::String;

// The class name of what the call raised ("" when it raised nothing).
std::string Raised(const std::function<void()>& call)
{
    try
    {
        call();
    }
    catch (const managed::ManagedException& e)
    {
        return e.Object()->m_Class->fullName;
    }
    return "";
}

Ref<Array<String>> Texts(std::initializer_list<const char*> texts)
{
    Ref<Array<String>> array = Array<String>::New(static_cast<int32_t>(texts.size()));
    int32_t i = 0;
    for (const char* text : texts)
        (*array)[i++] = String::New(text);
    return array;
}

TEST_F(GameCenterTest, RequestsForASignedInPlayerAnswerAtOnceWithoutOne)
{
    Ref<GameCenterPlatform::BoolCallback> progress = gctest::BoolRecorder<gctest::kProgress>();
    Ref<GameCenterPlatform::BoolCallback> score = gctest::BoolRecorder<gctest::kScore>();
    Ref<GameCenterPlatform::BoolCallback> board = gctest::BoolRecorder<gctest::kLeaderboard>();
    Ref<Social::Leaderboard> leaderboard = GameCenterPlatform::CreateLeaderboard();
    struct Case
    {
        const char* name;
        std::function<void(bool withCallback)> request;
        const char* answer;
    };
    const Case cases[] = {
        {"descriptions", [](bool with) { GameCenterPlatform::LoadAchievementDescriptions(with ? gctest::DescriptionsRecorder().Borrow() : nullptr); },
         "descriptions 0"},
        {"achievements", [](bool with) { GameCenterPlatform::LoadAchievements(with ? gctest::AchievementsRecorder().Borrow() : nullptr); },
         "achievements 0"},
        {"progress", [&](bool with) { GameCenterPlatform::ReportProgress(String::New("a").Borrow(), 50, with ? progress.Get() : nullptr); },
         "progress 0"},
        {"score", [&](bool with) { GameCenterPlatform::ReportScore(5, String::New("b").Borrow(), with ? score.Get() : nullptr); }, "score 0"},
        {"scores", [](bool with) { GameCenterPlatform::LoadScores(String::New("b").Borrow(), with ? gctest::ScoresRecorder().Borrow() : nullptr); },
         "scores 0"},
        {"board", [&](bool with) { GameCenterPlatform::LoadLeaderboardScores(leaderboard, with ? board.Get() : nullptr); }, "leaderboard 0"},
        {"users", [](bool with) { GameCenterPlatform::LoadUsers(Texts({"G:1"}).Borrow(), with ? gctest::UsersRecorder().Borrow() : nullptr); },
         "users 0"},
    };
    for (const Case& c : cases)
    {
        SCOPED_TRACE(c.name);
        Record().Clear();
        c.request(true);
        EXPECT_EQ(Record().Texts(), std::vector<std::string>{c.answer});
        // A missing callback is the script's null reference.
        EXPECT_EQ(Raised([&] { c.request(false); }), "System.NullReferenceException");
    }
    EXPECT_FALSE(GameCenterPlatform::IsLeaderboardLoading(leaderboard));
    // Nothing reached the framework but the questions whether the player is signed in.
    for (const std::string& call : Service().calls)
        ADD_FAILURE() << call;
    EXPECT_EQ(PendingGameCenterCallbacks(), 0u);
}

TEST_F(GameCenterTest, SigningInAgainAnswersTheNewCallbackAtOnceAfterFillingTheUser)
{
    SignIn();
    Service().localPlayer.alias = "Renamed";
    Ref<GameCenterPlatform::BoolCallback> second = gctest::BoolRecorder<gctest::kReset>();  // any other callback
    GameCenterPlatform::Authenticate(m_User, second);
    EXPECT_EQ(Record().Texts(), std::vector<std::string>{"reset 1"});
    EXPECT_EQ(Text(m_User->get_userName()), "Renamed") << "filled before the callback";
    EXPECT_EQ(GameCenterPlatform::GetLocalUser(), m_User);
}

TEST_F(GameCenterTest, ALaterRequestOfTheSameKindTakesBothAnswers)
{
    SignIn();
    Ref<GameCenterPlatform::BoolCallback> first = gctest::BoolRecorder<gctest::kProgress>();
    Ref<GameCenterPlatform::BoolCallback> later = gctest::BoolRecorder<gctest::kScore>();
    GameCenterPlatform::ReportScore(1, String::New("board").Borrow(), first);
    GameCenterPlatform::ReportScore(2, String::New("board").Borrow(), later);
    Wait();
    EXPECT_EQ(DeliverAll(), 2);
    EXPECT_EQ(Record().Texts(), (std::vector<std::string>{"score 1", "score 1"}));
}

TEST_F(GameCenterTest, BoardLoadsAskByTheBoardsFilterAndStayListed)
{
    SignIn();
    Service().leaderboards["fish"].scores = {};
    struct Case
    {
        const char* name;
        std::vector<const char*> filter;
        int32_t from, count, userScope, timeScope;
        int32_t askedFrom, askedCount, askedScope;
    };
    const Case cases[] = {
        {"whole board", {}, 21, 5, 1, 0, 21, 5, 1},
        {"with a filter", {"G:1", "G:2"}, 21, 5, 1, 0, 1, 10, 0},
    };
    for (const Case& c : cases)
    {
        SCOPED_TRACE(c.name);
        Service().leaderboardRequests.clear();
        const int32_t listedBefore = GameCenterPlatform::leaderboardLoads->get_Count();
        Ref<Social::Leaderboard> board = GameCenterPlatform::CreateLeaderboard();
        board->set_id(String::New("fish").Borrow());
        board->set_range(Social::ScoreRange::Make(c.from, c.count));
        board->set_userScope(c.userScope);
        board->set_timeScope(c.timeScope);
        Ref<Array<String>> filter = Array<String>::New(static_cast<int32_t>(c.filter.size()));
        for (size_t i = 0; i < c.filter.size(); ++i)
            (*filter)[static_cast<int32_t>(i)] = String::New(c.filter[i]);
        board->SetUserFilter(filter);

        host::HoldGameKitHandlers();
        GameCenterPlatform::LoadLeaderboardScores(board, GameCenterPlatform::leaderboardCallback);
        EXPECT_TRUE(GameCenterPlatform::IsLeaderboardLoading(board));
        host::ReleaseGameKitHandlers();
        Wait();
        EXPECT_FALSE(GameCenterPlatform::IsLeaderboardLoading(board));
        EXPECT_EQ(GameCenterPlatform::leaderboardLoads->get_Count(), listedBefore + 1);
        ASSERT_EQ(Service().leaderboardRequests.size(), 1u);
        const host::GKLeaderboardRequest& request = Service().leaderboardRequests[0];
        EXPECT_EQ(request.category, std::optional<std::string>("fish"));
        EXPECT_EQ(request.rangeStart, c.askedFrom);
        EXPECT_EQ(request.rangeLength, c.askedCount);
        EXPECT_EQ(request.playerScope, c.askedScope);
        EXPECT_EQ(request.timeScope, c.timeScope);
        EXPECT_EQ(request.playerIDs.size(), c.filter.size());
        Record().Clear();
        EXPECT_EQ(DeliverAll(), 1);
        EXPECT_EQ(Record().Texts(), std::vector<std::string>{"leaderboard 1"});
    }
    // A board of another kind is refused; one never loaded is not loading.
    Ref<Social::Score> notABoard = managed::New<Social::Score>(String::New("x").Borrow(), int64_t{1});
    EXPECT_EQ(Raised([&] { GameCenterPlatform::LoadLeaderboardScores(notABoard, GameCenterPlatform::leaderboardCallback); }),
              "System.InvalidCastException");
    EXPECT_FALSE(GameCenterPlatform::IsLeaderboardLoading(GameCenterPlatform::CreateLeaderboard().Borrow()));
}

TEST_F(GameCenterTest, ProfileAnswersFillTheListsAndIgnoreIndicesOutside)
{
    GameCenterPlatform::ClearUsers(2);
    Ref<Array<Social::UserProfile>> users = GameCenterPlatform::userProfiles;
    GameCenterPlatform::ClearUsers(2);
    EXPECT_EQ(GameCenterPlatform::userProfiles, users) << "the same size keeps the list";

    Ref<OrvelEngine::Texture2D> picture = managed::New<OrvelEngine::Texture2D>(4, 4);
    GC::GcUserProfileData record{};
    record.userName = String::New("Ann");
    record.userID = String::New("G:1");
    record.isFriend = 1;
    struct Case
    {
        int32_t index;
        bool stored;
    };
    for (const Case c : {Case{0, true}, Case{1, true}, Case{2, false}, Case{-1, false}})
    {
        SCOPED_TRACE(c.index);
        GameCenterPlatform::SetUser(record, c.index);
        GameCenterPlatform::SetUserImage(picture, c.index);
        if (!c.stored)
            continue;
        Ref<Social::UserProfile> profile = (*users)[c.index];
        ASSERT_NE(profile, nullptr);
        EXPECT_EQ(Text(profile->get_id()), "G:1");
        EXPECT_EQ(profile->get_image(), picture);
    }
    EXPECT_EQ(users->get_Length(), 2);
    // A picture for a profile not stored yet is dropped, not a null dereference.
    GameCenterPlatform::ClearFriends(1);
    GameCenterPlatform::SetFriendImage(picture, 0);
    EXPECT_EQ((*GameCenterPlatform::friendProfiles)[0], nullptr);

    GameCenterPlatform::TriggerUsersCallbackWrapper();
    EXPECT_EQ(Record().Texts(), std::vector<std::string>{"users 2"});
    EXPECT_EQ(Record().users, users);

    // Friends go to the local user, who must exist by then.
    GameCenterPlatform::TriggerFriendsCallbackWrapper(1);
    EXPECT_EQ(m_User->get_friends(), GameCenterPlatform::friendProfiles);
    GameCenterPlatform::localUser = nullptr;
    EXPECT_EQ(Raised([] { GameCenterPlatform::TriggerFriendsCallbackWrapper(1); }), "System.NullReferenceException");
}

TEST_F(GameCenterTest, DescriptionAnswersFillTheCache)
{
    GameCenterPlatform::ClearAchievementDescriptions(1);
    GC::GcAchievementDescriptionData record{};
    record.identifier = String::New("first-catch");
    record.title = String::New("First catch");
    record.hidden = 2;
    record.points = 15;
    GameCenterPlatform::SetAchievementDescription(record, 0);
    EXPECT_EQ(Raised([&] { GameCenterPlatform::SetAchievementDescription(record, 1); }), "System.IndexOutOfRangeException");
    Ref<OrvelEngine::Texture2D> picture = managed::New<OrvelEngine::Texture2D>(4, 4);
    GameCenterPlatform::SetAchievementDescriptionImage(picture, 0);
    GameCenterPlatform::SetAchievementDescriptionImage(picture, 5);  // logged, nothing changes
    GameCenterPlatform::TriggerAchievementDescriptionCallback();
    EXPECT_EQ(Record().Texts(), std::vector<std::string>{"descriptions 1"});
    Ref<Social::AchievementDescription> description = (*Record().descriptions)[0];
    EXPECT_EQ(Text(description->get_id()), "first-catch");
    EXPECT_TRUE(description->get_hidden());
    EXPECT_EQ(description->get_points(), 15);
    EXPECT_EQ(description->get_image(), picture);

    // A failed load clears the cache to nothing and still answers.
    Record().Clear();
    GameCenterPlatform::ClearAchievementDescriptions(0);
    GameCenterPlatform::TriggerAchievementDescriptionCallback();
    EXPECT_EQ(Record().Texts(), std::vector<std::string>{"descriptions 0"});
}

TEST_F(GameCenterTest, AnswersWithoutAStoredCallbackDoNothing)
{
    GameCenterPlatform::authenticateCallback = nullptr;
    GameCenterPlatform::scoreCallback = nullptr;
    GameCenterPlatform::usersCallback = nullptr;
    GameCenterPlatform::achievementsCallback = nullptr;
    Service().authenticated = true;
    GameCenterPlatform::AuthenticateCallbackWrapper(1);
    EXPECT_FALSE(m_User->get_authenticated()) << "the user is filled only for a callback";
    GameCenterPlatform::ScoreCallbackWrapper(true);
    GameCenterPlatform::TriggerUsersCallbackWrapper();
    GameCenterPlatform::AchievementCallbackWrapper(nullptr);
    EXPECT_TRUE(Record().Texts().empty());
}

TEST_F(GameCenterTest, RecordsConvertIntoTheSocialData)
{
    // Scores: the 64-bit value from its halves (the low one unsigned), the date from seconds since 1970.
    struct ScoreCase
    {
        int32_t low, high;
        int64_t value;
        int32_t seconds;
        const char* date;
    };
    const ScoreCase scores[] = {
        {2, 1, int64_t{0x100000002}, 0, "1970-01-01 00:00:00"},
        {-1, 0, int64_t{0xFFFFFFFF}, 86400, "1970-01-02 00:00:00"},
        {-1, -1, -1, -86400, "1969-12-31 00:00:00"},
        {0, INT32_MIN, INT64_MIN, INT32_MAX, "2038-01-19 03:14:07"},
    };
    for (const ScoreCase& c : scores)
    {
        SCOPED_TRACE(c.value);
        GC::GcScoreData record{};
        record.category = String::New("board");
        record.valueLow = c.low;
        record.valueHigh = c.high;
        record.date = c.seconds;
        record.playerID = String::New("G:3");
        record.rank = 4;
        Ref<Social::Score> score = record.ToScore();
        EXPECT_EQ(score->get_value(), c.value);
        EXPECT_EQ(Text(score->get_date().ToString(String::New("yyyy-MM-dd HH:mm:ss").Borrow())), c.date);
        EXPECT_EQ(Text(score->get_leaderboardID()), "board");
        EXPECT_EQ(score->get_rank(), 4);
    }

    // Flags: a friend is exactly 1; hidden and completed are anything but 0.
    struct FlagCase
    {
        int32_t value;
        bool isFriend, set;
    };
    for (const FlagCase c : {FlagCase{0, false, false}, FlagCase{1, true, true}, FlagCase{2, false, true}, FlagCase{-1, false, true}})
    {
        SCOPED_TRACE(c.value);
        GC::GcUserProfileData user{};
        user.isFriend = c.value;
        Ref<Social::UserProfile> profile = user.ToUserProfile();
        EXPECT_EQ(profile->get_isFriend(), c.isFriend);
        EXPECT_EQ(profile->get_state(), 3);
        EXPECT_EQ(profile->get_image(), nullptr);
        GC::GcAchievementData achievement{};
        achievement.identifier = String::New("a");
        achievement.percentCompleted = 12.5;
        achievement.completed = c.value;
        achievement.hidden = c.value;
        achievement.lastReportedDate = 60;
        Ref<Social::Achievement> converted = achievement.ToAchievement();
        EXPECT_EQ(converted->get_completed(), c.set);
        EXPECT_EQ(converted->get_hidden(), c.set);
        EXPECT_EQ(converted->get_percentCompleted(), 12.5);
        EXPECT_EQ(converted->get_lastReportedDate().get_Minute(), 1);
        GC::GcAchievementDescriptionData description{};
        description.hidden = c.value;
        EXPECT_EQ(description.ToAchievementDescription()->get_hidden(), c.set);
    }

    // Storing a profile into a list: inside it, or nowhere.
    Ref<Array<Social::UserProfile>> list = Array<Social::UserProfile>::New(1);
    GC::GcUserProfileData user{};
    user.userID = String::New("G:9");
    user.StoreInArray(list, 3);
    EXPECT_EQ((*list)[0], nullptr);
    user.StoreInArray(list, 0);
    ASSERT_NE((*list)[0], nullptr);
    EXPECT_EQ(Text((*list)[0]->get_id()), "G:9");
}

TEST_F(GameCenterTest, FreshSocialDataHasItsDefaults)
{
    Ref<Social::Leaderboard> board = GameCenterPlatform::CreateLeaderboard();
    EXPECT_EQ(board->get_range().from, 1);
    EXPECT_EQ(board->get_range().count, 10);
    EXPECT_EQ(board->get_userScope(), 0);
    EXPECT_EQ(board->get_timeScope(), 2);
    ASSERT_NE(board->GetUserFilter(), nullptr) << "no filter is an empty array";
    EXPECT_EQ(board->GetUserFilter()->get_Length(), 0);
    EXPECT_EQ(board->get_scores()->get_Length(), 0);
    EXPECT_EQ(Text(board->get_id()), Text(Social::Leaderboard::DefaultText()));
    EXPECT_EQ(Text(board->get_title()), Text(board->get_id()));
    EXPECT_EQ(Text(board->get_localUserScore()->get_leaderboardID()), Text(board->get_id()));

    Ref<Social::Score> score = managed::New<Social::Score>(String::New("board").Borrow(), int64_t{7});
    EXPECT_EQ(score->get_rank(), -1);
    EXPECT_EQ(Text(score->get_formattedValue()), "");
    EXPECT_EQ(Text(score->get_userID()), Text(Social::UserProfile::DefaultID()));
    EXPECT_GT(score->get_date().get_Year(), 2000) << "made now";

    Ref<Social::Achievement> achievement = managed::New<Social::Achievement>(String::New("a").Borrow(), 30.0);
    EXPECT_EQ(achievement->get_lastReportedDate().get_Ticks(), 0);
    EXPECT_FALSE(achievement->get_completed());
    Ref<Social::Achievement> unnamed = GameCenterPlatform::CreateAchievement();
    EXPECT_FALSE(String::IsNullOrEmpty(unnamed->get_id().Borrow()));
    EXPECT_EQ(unnamed->get_percentCompleted(), 0.0);

    Ref<Social::LocalUserProfile> local = managed::New<Social::LocalUserProfile>();
    EXPECT_EQ(local->get_friends()->get_Length(), 0);
    EXPECT_FALSE(local->get_authenticated());
    EXPECT_EQ(local->get_state(), 3);
    ASSERT_NE(local->get_image(), nullptr) << "a blank picture of its own";

    // Text forms list the values in order.
    Ref<Social::UserProfile> ann = managed::New<Social::UserProfile>(String::New("Ann").Borrow(), String::New("G:1").Borrow(),
                                                                     true, 3, nullptr);
    EXPECT_EQ(Text(ann->ToString()), "G:1 - Ann - True - 3");
    EXPECT_EQ(Text(achievement->ToString()), "a - 30 - False - False - 01/01/0001 00:00:00");
    Ref<Social::Score> ranked = managed::New<Social::Score>(String::New("board").Borrow(), int64_t{99}, String::New("G:2").Borrow(),
                                                            GC::GameCenterDate(0), String::New("99").Borrow(), 1);
    EXPECT_EQ(Text(ranked->ToString()), "Rank 1: 99 on board by G:2 at 01/01/1970 00:00:00");
    EXPECT_EQ(Text(board->ToString()), Text(board->get_id()) + " '" + Text(board->get_id()) +
                                            "' loading False, ranks 1 + 10, max 0, 0 scores, user scope 0, time scope 2, 0 user IDs");
}

TEST_F(GameCenterTest, AGameSignsInReportsAndLoadsThroughThePlatform)
{
    Service().localPlayer.photoPNG = gctest::Photo(8, 4);
    EXPECT_FALSE(m_User->get_authenticated());
    GameCenterPlatform::Authenticate(m_User, GameCenterPlatform::authenticateCallback);
    Wait();
    EXPECT_EQ(DeliverAll(), 1);
    EXPECT_EQ(Record().Texts(), std::vector<std::string>{"authenticate 1"});
    EXPECT_TRUE(Service().Called("setAuthenticateHandler"));
    EXPECT_TRUE(m_User->get_authenticated());
    EXPECT_EQ(Text(m_User->get_id()), "G:0");
    EXPECT_EQ(Text(m_User->get_userName()), GetGameCenter().GetLocalPlayerAlias());

    Record().Clear();
    GameCenterPlatform::ShowDefaultAchievementCompletionBanner(true);
    GameCenterPlatform::ReportProgress(String::New("first-catch").Borrow(), 50.0, GameCenterPlatform::progressCallback);
    GameCenterPlatform::ReportScore(int64_t{0x100000002}, String::New("board").Borrow(), GameCenterPlatform::scoreCallback);
    Wait();
    DeliverAll();
    ASSERT_EQ(Service().reportedAchievements.size(), 1u);
    EXPECT_EQ(Service().reportedAchievements[0].identifier, "first-catch");
    EXPECT_TRUE(Service().reportedAchievements[0].showsCompletionBanner);
    ASSERT_EQ(Service().reportedScores.size(), 1u);
    EXPECT_EQ(Service().reportedScores[0].value, int64_t{0x100000002});
    EXPECT_EQ(Service().reportedScores[0].category, std::optional<std::string>("board"));
    EXPECT_EQ(Record().Count("score 1"), 1u);
    EXPECT_EQ(Record().Count("progress 1"), 1u);

    Service().players["G:5"] = host::GKPlayer{"Finn", "G:5", false, {}};
    Record().Clear();
    GameCenterPlatform::LoadUsers(Texts({"G:5"}).Borrow(), GameCenterPlatform::usersCallback);
    Wait();
    DeliverAll();
    EXPECT_EQ(Record().Texts(), std::vector<std::string>{"users 1"});
    EXPECT_EQ(Text((*Record().users)[0]->get_userName()), "Finn");

    Service().leaderboards["board"].scores = {host::GKScore{"board", 900, 0, "900", "G:1", 1}};
    Ref<Social::Leaderboard> board = GameCenterPlatform::CreateLeaderboard();
    board->set_id(String::New("board").Borrow());
    Record().Clear();
    GameCenterPlatform::LoadLeaderboardScores(board, GameCenterPlatform::leaderboardCallback);
    Wait();
    EXPECT_FALSE(GameCenterPlatform::IsLeaderboardLoading(board));
    ASSERT_EQ(board->get_scores()->get_Length(), 1);
    EXPECT_EQ((*board->get_scores())[0]->get_value(), 900);
    EXPECT_EQ(DeliverAll(), 1);
    EXPECT_EQ(Record().Texts(), std::vector<std::string>{"leaderboard 1"});

    Record().Clear();
    GameCenterPlatform::LoadScores(String::New("board").Borrow(), GameCenterPlatform::scoresCallback);
    Wait();
    EXPECT_EQ(Record().Texts(), std::vector<std::string>{"scores 1"}) << "the top score only";
}
} // namespace
