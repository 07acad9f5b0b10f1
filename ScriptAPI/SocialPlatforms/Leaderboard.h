#pragma once
// OrvelEngine.SocialPlatforms.Leaderboard: a leaderboard the game sets up (which board, ranks, player and time
// scope, an optional filter of user IDs) and the platform fills when it loads.
#include <cstdint>

#include "Platform/Managed/Array.h"
#include "Platform/Managed/ClassBuilder.h"
#include "Platform/Managed/Declarations.h"
#include "Platform/Managed/String.h"
#include "ScriptAPI/SocialPlatforms/Score.h"

namespace OrvelEngine::SocialPlatforms
{
class Leaderboard : public System::Object
{
    ORVEL_CLASS(Leaderboard)
public:
    ORVEL_DECLARE_FIELD_WITH(loading, (.Private()), bool);
    ORVEL_DECLARE_FIELD_WITH(localUserScore, (.Private()), managed::Ref<Score>);
    ORVEL_DECLARE_FIELD_WITH(maxRange, (.Private()), uint32_t);
    ORVEL_DECLARE_FIELD_WITH(scores, (.Private()), managed::Ref<managed::Array<Score>>);
    ORVEL_DECLARE_FIELD_WITH(title, (.Private()), managed::Ref<System::String>);
    ORVEL_DECLARE_FIELD_WITH(userIDs, (.Private()), managed::Ref<managed::Array<System::String>>);
    ORVEL_DECLARE_FIELD_WITH(id, (.Private()), managed::Ref<System::String>);
    ORVEL_DECLARE_FIELD_WITH(userScope, (.Private()), int32_t);
    ORVEL_DECLARE_FIELD_WITH(range, (.Private()), ScoreRange);
    ORVEL_DECLARE_FIELD_WITH(timeScope, (.Private()), int32_t);

    // The platform's global player scope and all-time scope.
    static constexpr int32_t kGlobalPlayers = 0;
    static constexpr int32_t kAllTime = 2;
    // The id and title of a board the game has not named.
    static managed::Ref<System::String> DefaultText();

    void Ctor();

    managed::Ref<System::String> get_id() { return id; }
    ORVEL_EXPOSE(get_id);
    void set_id(System::String* value) { id = value; }
    ORVEL_EXPOSE(set_id);
    int32_t get_userScope() { return userScope; }
    ORVEL_EXPOSE(get_userScope);
    void set_userScope(int32_t value) { userScope = value; }
    ORVEL_EXPOSE(set_userScope);
    ScoreRange get_range() { return range; }
    ORVEL_EXPOSE(get_range);
    void set_range(ScoreRange value) { range = value; }
    ORVEL_EXPOSE(set_range);
    int32_t get_timeScope() { return timeScope; }
    ORVEL_EXPOSE(get_timeScope);
    void set_timeScope(int32_t value) { timeScope = value; }
    ORVEL_EXPOSE(set_timeScope);
    bool get_loading() { return loading; }
    ORVEL_EXPOSE(get_loading);
    managed::Ref<Score> get_localUserScore() { return localUserScore; }
    ORVEL_EXPOSE(get_localUserScore);
    uint32_t get_maxRange() { return maxRange; }
    ORVEL_EXPOSE(get_maxRange);
    managed::Ref<managed::Array<Score>> get_scores() { return scores; }
    ORVEL_EXPOSE(get_scores);
    managed::Ref<System::String> get_title() { return title; }
    ORVEL_EXPOSE(get_title);

    void SetLocalUserScore(Score* value) { localUserScore = value; }
    ORVEL_EXPOSE(SetLocalUserScore);
    void SetMaxRange(uint32_t value) { maxRange = value; }
    ORVEL_EXPOSE(SetMaxRange);
    void SetScores(managed::Array<Score>* value) { scores = value; }
    ORVEL_EXPOSE(SetScores);
    void SetTitle(System::String* value) { title = value; }
    ORVEL_EXPOSE(SetTitle);
    // The user filter: empty for the whole board.
    managed::Ref<managed::Array<System::String>> GetUserFilter() { return userIDs; }
    ORVEL_EXPOSE(GetUserFilter);
    void SetUserFilter(managed::Array<System::String>* value) { userIDs = value; }
    ORVEL_EXPOSE(SetUserFilter);

    managed::Ref<System::String> ToString_Impl();
    ORVEL_EXPOSE_TOSTRING();
};
} // namespace OrvelEngine::SocialPlatforms
