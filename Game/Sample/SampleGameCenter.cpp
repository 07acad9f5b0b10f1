#include "Game/Sample/SampleGameCenter.h"

#include <cstdio>
#include <string>

#include "Platform/Managed/Threads.h"
#include "ScriptAPI/Debug.h"
#include "ScriptAPI/SocialPlatforms/GameCenter/GameCenterPlatform.h"
#include "ScriptAPI/Time.h"

using namespace OrvelEngine;
using OrvelEngine::SocialPlatforms::Leaderboard;
using OrvelEngine::SocialPlatforms::LocalUserProfile;
using OrvelEngine::SocialPlatforms::Score;
using OrvelEngine::SocialPlatforms::UserProfile;
using OrvelEngine::SocialPlatforms::GameCenter::GameCenterPlatform;
using managed::Ref;

ORVEL_DEFINE_CLASS(SampleGameCenter, MonoBehaviour, "Assembly-CSharp.dll", "", "SampleGameCenter") {}

namespace
{
constexpr const char* kBoard = "sample.board";
constexpr int64_t kReportedScore = 1500;

// The thread the level's scripts run on, taken at Start.
const managed::ThreadRecord* s_ScriptThread = nullptr;

std::string Utf8(const Ref<System::String>& text)
{
    return text != nullptr ? text->ToUtf8() : "(null)";
}

// "SampleGameCenter: WHAT at frame N on the main thread" (or "off the main thread").
void LogAnswer(const std::string& what)
{
    const bool onMain = managed::CurrentThread() == s_ScriptThread;
    const std::string line = "SampleGameCenter: " + what + " at frame " + std::to_string(Time::get_frameCount()) +
                             (onMain ? " on the main thread" : " off the main thread");
    Ref<System::String> text = System::String::New(line);
    Debug::Log(text.Get());
}
} // namespace

void SampleGameCenter::Start()
{
    s_ScriptThread = managed::CurrentThread();
    Ref<LocalUserProfile> user = GameCenterPlatform::GetLocalUser();
    LogAnswer("signing in");
    GameCenterPlatform::Authenticate(user, GameCenterPlatform::BoolCallback::Create<&SampleGameCenter::OnSignedIn>(this).Borrow());
}

void SampleGameCenter::OnSignedIn(bool success)
{
    Ref<LocalUserProfile> user = GameCenterPlatform::GetLocalUser();
    LogAnswer(std::string("signed in ") + (success ? "true" : "false") + " as \"" + Utf8(user->get_userName()) + "\"");
    if (!success)
        return;
    GameCenterPlatform::LoadFriends(user, GameCenterPlatform::BoolCallback::Create<&SampleGameCenter::OnFriendsLoaded>(this).Borrow());
}

void SampleGameCenter::OnFriendsLoaded(bool success)
{
    Ref<LocalUserProfile> user = GameCenterPlatform::GetLocalUser();
    Ref<managed::Array<UserProfile>> friends = user->get_friends();
    std::string names;
    const int32_t count = friends != nullptr ? friends->get_Length() : 0;
    for (int32_t i = 0; i < count; ++i)
    {
        Ref<UserProfile> profile = (*friends)[i];
        names += (i == 0 ? "" : ", ") + (profile != nullptr ? Utf8(profile->get_userName()) : std::string("(none)"));
    }
    LogAnswer(std::string("friends loaded ") + (success ? "true" : "false") + ": " + std::to_string(count) + " (" +
              names + ")");
    GameCenterPlatform::ReportScore(kReportedScore, System::String::New(kBoard).Borrow(),
                                    GameCenterPlatform::BoolCallback::Create<&SampleGameCenter::OnScoreReported>(this).Borrow());
}

void SampleGameCenter::OnScoreReported(bool success)
{
    LogAnswer(std::string("score ") + std::to_string(kReportedScore) + " reported " + (success ? "true" : "false"));
    m_Board = GameCenterPlatform::CreateLeaderboard();
    m_Board->set_id(System::String::New(kBoard).Borrow());
    Ref<Leaderboard> board = m_Board;
    GameCenterPlatform::LoadLeaderboardScores(board, GameCenterPlatform::BoolCallback::Create<&SampleGameCenter::OnBoardLoaded>(this).Borrow());
}

void SampleGameCenter::OnBoardLoaded(bool success)
{
    Ref<Leaderboard> board = m_Board;
    Ref<managed::Array<Score>> scores = board != nullptr ? board->get_scores() : nullptr;
    std::string text;
    const int32_t count = scores != nullptr ? scores->get_Length() : 0;
    for (int32_t i = 0; i < count; ++i)
    {
        Ref<Score> score = (*scores)[i];
        if (score == nullptr)
            continue;
        text += (i == 0 ? "" : ", ") + std::to_string(score->get_rank()) + ". " + Utf8(score->get_userID()) + " " +
                std::to_string(score->get_value());
    }
    LogAnswer(std::string("leaderboard \"") + kBoard + "\" loaded " + (success ? "true" : "false") + ": " + text);
    m_Board = nullptr;
}
