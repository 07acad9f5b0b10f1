#pragma once
// The "Social" level's game-centre walk, as a game signs in and shows its board: at its first frame it signs the
// local user in; once signed in it loads the friends, then reports a score to the sample board, then loads that
// board's scores. Each answer is logged with its frame and whether it came on the thread the level's scripts run
// on.
#include "Platform/Managed/Declarations.h"
#include "ScriptAPI/MonoBehaviour.h"
#include "ScriptAPI/SocialPlatforms/Leaderboard.h"

class SampleGameCenter : public OrvelEngine::MonoBehaviour
{
    ORVEL_CLASS(SampleGameCenter)
public:
    // The board being loaded: kept until its scores arrive.
    ORVEL_DECLARE_FIELD_WITH(m_Board, (.Private()), managed::Ref<OrvelEngine::SocialPlatforms::Leaderboard>);

    void Ctor() {}
    ORVEL_DECLARE_METHOD(Start, void());

private:
    void OnSignedIn(bool success);
    void OnFriendsLoaded(bool success);
    void OnScoreReported(bool success);
    void OnBoardLoaded(bool success);
};
