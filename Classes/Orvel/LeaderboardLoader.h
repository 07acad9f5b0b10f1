#pragma once
// A script leaderboard's scores: the native record a GcLeaderboard script object holds in its first field
// (pointer-sized) from its load until it is disposed. The record keeps the framework's leaderboard and
// knows the script object it reports to, without keeping it alive.
#include <cstdint>
#include <memory>
#include <string>
#include <vector>

#include "Runtime/Mono/ScriptingTypes.h"

namespace host
{
class GKLeaderboard;
}

class LeaderboardLoader
{
public:
    LeaderboardLoader(ScriptingObjectPtr owner, std::shared_ptr<host::GKLeaderboard> leaderboard);
    ~LeaderboardLoader();
    LeaderboardLoader(const LeaderboardLoader&) = delete;
    LeaderboardLoader& operator=(const LeaderboardLoader&) = delete;

    // Sets category, time scope, player scope and range, in that order, and loads. The owner gets the scores
    // from the handler's thread ("SetScores", "SetLocalScore", "SetMaxRange", "SetTitle"), then
    // "LeaderboardCallbackWrapper" is deferred; a load that cannot start defers it with 0.
    void LoadScores(const std::string& category, int32_t from, int32_t count, int32_t playerScope, int32_t timeScope);
    bool IsLoading() const;
    host::GKLeaderboard* leaderboard() const { return m_Leaderboard.get(); }

private:
    std::shared_ptr<host::GKLeaderboard> m_Leaderboard;
    ScriptingGCHandle m_Owner; // weak
};

// The GcLeaderboard script object's operations (main thread). A load makes a new loader, stored in the
// object's first field at once; the form with players asks for the range from 1, 10 entries, player scope 0.
void GcLeaderboardLoadScores(ScriptingObjectPtr leaderboard, const std::string& category, int32_t from, int32_t count,
                             int32_t playerScope, int32_t timeScope);
void GcLeaderboardLoadScoresWithUsers(ScriptingObjectPtr leaderboard, const std::string& category, int32_t timeScope,
                                      const std::vector<std::string>& userIDs);
// Whether the object's load is in flight; false when it has no loader.
bool GcLeaderboardLoading(ScriptingObjectPtr leaderboard);
// Releases the leaderboard, frees the loader and clears the field (an object that never loaded: nothing else).
void GcLeaderboardDispose(ScriptingObjectPtr leaderboard);
// The loader in the object's first field, or null.
LeaderboardLoader* GetLeaderboardLoader(ScriptingObjectPtr leaderboard);
