#include "ScriptAPI/SocialPlatforms/GameCenter/GcLeaderboard.h"

#include "Platform/Managed/InternalCalls.h"

namespace OrvelEngine::SocialPlatforms::GameCenter
{
ORVEL_DEFINE_CLASS(GcLeaderboard, System::Object, "OrvelEngine.dll", "OrvelEngine.SocialPlatforms.GameCenter",
                   "GcLeaderboard")
{
    c.Sealed();
    c.Finalizer<&GcLeaderboard::Finalize>(true);
}

void GcLeaderboard::Ctor(Leaderboard* board)
{
    handle.value = nullptr;
    leaderboard = board;
}

void GcLeaderboard::Finalize()
{
    Dispose();
}

void GcLeaderboard::SetScores(managed::Array<GcScoreData>* records)
{
    if (leaderboard != nullptr)
        leaderboard->SetScores(GcScoreData::ToScores(records).Borrow());
}

void GcLeaderboard::SetLocalScore(GcScoreData record)
{
    if (leaderboard != nullptr)
        leaderboard->SetLocalUserScore(record.ToScore().Borrow());
}

void GcLeaderboard::SetMaxRange(uint32_t value)
{
    if (leaderboard != nullptr)
        leaderboard->SetMaxRange(value);
}

void GcLeaderboard::SetTitle(System::String* value)
{
    if (leaderboard != nullptr)
        leaderboard->SetTitle(value);
}

void GcLeaderboard::Internal_LoadScores(System::String* category, int32_t from, int32_t count, int32_t playerScope,
                                        int32_t timeScope)
{
    ORVEL_ICALL(void (*)(GcLeaderboard*, System::String*, int32_t, int32_t, int32_t, int32_t),
                "OrvelEngine.SocialPlatforms.GameCenter.GcLeaderboard::Internal_LoadScores(System.String,System.Int32,"
                "System.Int32,System.Int32,System.Int32)")(this, category, from, count, playerScope, timeScope);
}

void GcLeaderboard::Internal_LoadScoresWithUsers(System::String* category, int32_t timeScope,
                                                 managed::Array<System::String>* userIDs)
{
    ORVEL_ICALL(void (*)(GcLeaderboard*, System::String*, int32_t, managed::Array<System::String>*),
                "OrvelEngine.SocialPlatforms.GameCenter.GcLeaderboard::Internal_LoadScoresWithUsers(System.String,"
                "System.Int32,System.String[])")(this, category, timeScope, userIDs);
}

bool GcLeaderboard::Loading()
{
    return ORVEL_ICALL(bool (*)(GcLeaderboard*), "OrvelEngine.SocialPlatforms.GameCenter.GcLeaderboard::Loading()")(this);
}

void GcLeaderboard::Dispose()
{
    ORVEL_ICALL(void (*)(GcLeaderboard*), "OrvelEngine.SocialPlatforms.GameCenter.GcLeaderboard::Dispose()")(this);
}
} // namespace OrvelEngine::SocialPlatforms::GameCenter
