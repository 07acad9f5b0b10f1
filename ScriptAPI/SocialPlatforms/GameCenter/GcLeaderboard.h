#pragma once
// OrvelEngine.SocialPlatforms.GameCenter.GcLeaderboard: one load of a leaderboard. Its first field holds the
// native loader the engine makes for the load; the engine reports the loaded scores to it by method name.
#include <cstdint>

#include "Platform/Managed/Array.h"
#include "Platform/Managed/ClassBuilder.h"
#include "Platform/Managed/Declarations.h"
#include "Platform/Managed/String.h"
#include "ScriptAPI/SocialPlatforms/GameCenter/GameCenterRecords.h"
#include "ScriptAPI/SocialPlatforms/Leaderboard.h"

namespace OrvelEngine::SocialPlatforms::GameCenter
{
class GcLeaderboard : public System::Object
{
    ORVEL_CLASS(GcLeaderboard)
public:
    ORVEL_DECLARE_FIELD_WITH(handle, (.Private()), managed::IntPtr);
    ORVEL_DECLARE_FIELD_WITH(leaderboard, (.Private()), managed::Ref<Leaderboard>);

    ORVEL_DECLARE_CONSTRUCTOR(void(Leaderboard* board));

    bool Serves(Leaderboard* board) { return leaderboard.Get() == board; }
    void* NativeHandle() const { return handle.value; }

    // Called by the engine on the loading object (a load whose board is gone reports nowhere).
    ORVEL_DECLARE_METHOD(SetScores, void(managed::Array<GcScoreData>* records));
    ORVEL_DECLARE_METHOD(SetLocalScore, void(GcScoreData record));
    ORVEL_DECLARE_METHOD(SetMaxRange, void(uint32_t value));
    ORVEL_DECLARE_METHOD(SetTitle, void(System::String* value));

    ORVEL_DECLARE_METHOD(Internal_LoadScores, void(System::String* category, int32_t from, int32_t count,
                                                   int32_t playerScope, int32_t timeScope));
    ORVEL_DECLARE_METHOD(Internal_LoadScoresWithUsers, void(System::String* category, int32_t timeScope,
                                                            managed::Array<System::String>* userIDs));
    ORVEL_DECLARE_METHOD(Loading, bool());
    // Frees the native loader; the handle is null afterwards.
    ORVEL_DECLARE_METHOD(Dispose, void());

private:
    void Finalize();
};
} // namespace OrvelEngine::SocialPlatforms::GameCenter
