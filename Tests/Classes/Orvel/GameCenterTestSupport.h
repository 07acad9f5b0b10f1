#pragma once
// The game-centre tests' fixture: the framework stand-in, the engine's classes and internal calls, and the
// script API's GameCenterPlatform with a recording callback in every slot, so that each answer the glue
// gives reaches a line of the recorder ("authenticate 1", "users 2", ...) and its data stays for a look.
#include <gtest/gtest.h>

#include <algorithm>
#include <mutex>
#include <string>
#include <thread>
#include <vector>

#include "Classes/Orvel/GameCenter.h"
#include "Classes/Orvel/GameCenterBindings.h"
#include "Classes/Orvel/GameCenterCallbacks.h"
#include "Platform/Host/GameKit.h"
#include "Platform/Host/HostImage.h"
#include "Platform/Managed/Threads.h"
#include "Runtime/Mono/ScriptingStartup.h"
#include "ScriptAPI/SocialPlatforms/GameCenter/GameCenterPlatform.h"
#include "Tests/Support/EngineTestStart.h"

namespace gctest
{
namespace Social = OrvelEngine::SocialPlatforms;
using Social::GameCenter::GameCenterPlatform;

inline std::string Text(System::String* text) { return text != nullptr ? text->ToUtf8() : "(null)"; }
inline std::string Text(const managed::Ref<System::String>& text) { return Text(text.Get()); }

// What the script callbacks heard, in order, and the arrays they were given last. Managed references kept
// here are the test's own: the fixture drops them before each test.
struct Recorder
{
    std::mutex mutex;
    std::vector<std::string> calls;
    managed::Ref<managed::Array<Social::Score>> scores;
    managed::Ref<managed::Array<Social::UserProfile>> users;
    managed::Ref<managed::Array<Social::Achievement>> achievements;
    managed::Ref<managed::Array<Social::AchievementDescription>> descriptions;

    void Add(std::string text)
    {
        std::lock_guard<std::mutex> lock(mutex);
        calls.push_back(std::move(text));
    }
    std::vector<std::string> Texts()
    {
        std::lock_guard<std::mutex> lock(mutex);
        return calls;
    }
    size_t Count(const std::string& text)
    {
        const std::vector<std::string> texts = Texts();
        return static_cast<size_t>(std::count(texts.begin(), texts.end(), text));
    }
    void Clear()
    {
        std::lock_guard<std::mutex> lock(mutex);
        calls.clear();
        scores = nullptr;
        users = nullptr;
        achievements = nullptr;
        descriptions = nullptr;
    }
};

inline Recorder& Record()
{
    static Recorder* const recorder = new Recorder();  // handler threads may still report at exit
    return *recorder;
}

template <typename T>
std::string Counted(const char* what, managed::Array<T>* array)
{
    return std::string(what) + " " + std::to_string(array != nullptr ? array->get_Length() : -1);
}

// A callback taking a bool that records "what 1" or "what 0".
template <const char* What>
managed::Ref<GameCenterPlatform::BoolCallback> BoolRecorder()
{
    return GameCenterPlatform::BoolCallback::Create([](bool value) { Record().Add(std::string(What) + (value ? " 1" : " 0")); });
}

inline constexpr char kAuthenticate[] = "authenticate", kFriends[] = "friends", kProgress[] = "progress",
                      kScore[] = "score", kLeaderboard[] = "leaderboard", kReset[] = "reset";

inline constexpr char kScores[] = "scores", kUsers[] = "users", kAchievements[] = "achievements",
                      kDescriptions[] = "descriptions";

// A callback taking an array that records "what N" and keeps the array in the recorder's member.
template <typename T, const char* What, managed::Ref<managed::Array<T>> Recorder::*Kept>
managed::Ref<managed::Delegate<void(managed::Array<T>*)>> ArrayRecorder()
{
    return managed::Delegate<void(managed::Array<T>*)>::Create([](managed::Array<T>* array) {
        Record().Add(Counted(What, array));
        std::lock_guard<std::mutex> lock(Record().mutex);
        Record().*Kept = array;
    });
}
inline managed::Ref<GameCenterPlatform::ScoresCallback> ScoresRecorder()
{
    return ArrayRecorder<Social::Score, kScores, &Recorder::scores>();
}
inline managed::Ref<GameCenterPlatform::UsersCallback> UsersRecorder()
{
    return ArrayRecorder<Social::UserProfile, kUsers, &Recorder::users>();
}
inline managed::Ref<GameCenterPlatform::AchievementsCallback> AchievementsRecorder()
{
    return ArrayRecorder<Social::Achievement, kAchievements, &Recorder::achievements>();
}
inline managed::Ref<GameCenterPlatform::DescriptionsCallback> DescriptionsRecorder()
{
    return ArrayRecorder<Social::AchievementDescription, kDescriptions, &Recorder::descriptions>();
}

inline std::vector<uint8_t> Photo(uint32_t width, uint32_t height)
{
    return host::HostImage::WithPixels(width, height, std::vector<uint8_t>(size_t{width} * height * 4, 90))->PNGRepresentation();
}

class GameCenterTest : public ::testing::Test
{
protected:
    void SetUp() override
    {
        // The engine's classes and internal calls register once per process (textures are made here).
        static const bool initialized = [] {
            StartEngineForTests();
            RegisterAllInternalCalls();
            RegisterGameCenterBindings();
            return true;
        }();
        (void)initialized;
        host::InstallGameKit();
        ResetGameCenter();
        Record().Clear();
        // The script class as a fresh run has it, a recorder in every callback slot.
        GameCenterPlatform::localUser = nullptr;
        GameCenterPlatform::friendProfiles = managed::Array<Social::UserProfile>::New(0);
        GameCenterPlatform::userProfiles = managed::Array<Social::UserProfile>::New(0);
        GameCenterPlatform::descriptionCache = managed::Array<Social::AchievementDescription>::New(0);
        GameCenterPlatform::authenticateCallback = BoolRecorder<kAuthenticate>();
        GameCenterPlatform::friendsCallback = BoolRecorder<kFriends>();
        GameCenterPlatform::progressCallback = BoolRecorder<kProgress>();
        GameCenterPlatform::scoreCallback = BoolRecorder<kScore>();
        GameCenterPlatform::leaderboardCallback = BoolRecorder<kLeaderboard>();
        GameCenterPlatform::resetCallback = BoolRecorder<kReset>();
        GameCenterPlatform::scoresCallback = ScoresRecorder();
        GameCenterPlatform::usersCallback = UsersRecorder();
        GameCenterPlatform::achievementsCallback = AchievementsRecorder();
        GameCenterPlatform::descriptionsCallback = DescriptionsRecorder();
        m_User = GameCenterPlatform::GetLocalUser();
    }
    void TearDown() override
    {
        ResetGameCenter();
        host::InstallGameKit();
        m_User = nullptr;
        Record().Clear();
    }
    static host::GameKitService& Service() { return host::GetGameKitService(); }
    // The handlers joined, then what they posted for the main thread run.
    static void Wait()
    {
        host::WaitForGameKitHandlers();
        RunPostedGameCenterCalls();
    }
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
    // Signs the local player in through the script class, as a game does first.
    void SignIn()
    {
        GameCenterPlatform::Authenticate(m_User, GameCenterPlatform::authenticateCallback);
        Wait();
        DeliverAll();
        ASSERT_TRUE(m_User->get_authenticated());
        Record().Clear();
    }

    managed::Ref<Social::LocalUserProfile> m_User;
};
} // namespace gctest
