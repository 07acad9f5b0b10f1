#pragma once
// OrvelEngine.SocialPlatforms.Score: one score on a leaderboard; ScoreRange: the ranks a leaderboard asks for.
#include <cstdint>

#include "Platform/Bcl/DateTime.h"
#include "Platform/Managed/ClassBuilder.h"
#include "Platform/Managed/Declarations.h"
#include "Platform/Managed/String.h"

namespace OrvelEngine::SocialPlatforms
{
class Score : public System::Object
{
    ORVEL_CLASS(Score)
public:
    ORVEL_DECLARE_FIELD_WITH(date, (.Private()), System::DateTime);
    ORVEL_DECLARE_FIELD_WITH(formattedValue, (.Private()), managed::Ref<System::String>);
    ORVEL_DECLARE_FIELD_WITH(userID, (.Private()), managed::Ref<System::String>);
    ORVEL_DECLARE_FIELD_WITH(rank, (.Private()), int32_t);
    ORVEL_DECLARE_FIELD_WITH(leaderboardID, (.Private()), managed::Ref<System::String>);
    ORVEL_DECLARE_FIELD_WITH(value, (.Private()), int64_t);

    // The local player's own score, made now, not yet ranked.
    ORVEL_DECLARE_CONSTRUCTOR(void(System::String* board, int64_t scoreValue));
    ORVEL_DECLARE_CONSTRUCTOR(void(System::String* board, int64_t scoreValue, System::String* user,
                                   System::DateTime when, System::String* formatted, int32_t rankValue));

    managed::Ref<System::String> get_leaderboardID() { return leaderboardID; }
    ORVEL_EXPOSE(get_leaderboardID);
    void set_leaderboardID(System::String* text) { leaderboardID = text; }
    ORVEL_EXPOSE(set_leaderboardID);
    int64_t get_value() { return value; }
    ORVEL_EXPOSE(get_value);
    void set_value(int64_t number) { value = number; }
    ORVEL_EXPOSE(set_value);
    System::DateTime get_date() { return date; }
    ORVEL_EXPOSE(get_date);
    managed::Ref<System::String> get_formattedValue() { return formattedValue; }
    ORVEL_EXPOSE(get_formattedValue);
    managed::Ref<System::String> get_userID() { return userID; }
    ORVEL_EXPOSE(get_userID);
    int32_t get_rank() { return rank; }
    ORVEL_EXPOSE(get_rank);

    managed::Ref<System::String> ToString_Impl();
    ORVEL_EXPOSE_TOSTRING();
};

struct ScoreRange
{
    ORVEL_STRUCT(ScoreRange)
    ORVEL_DECLARE_FIELD(from, int32_t);
    ORVEL_DECLARE_FIELD(count, int32_t);

    static ScoreRange Make(int32_t first, int32_t length) { return ScoreRange{first, length}; }
};
} // namespace OrvelEngine::SocialPlatforms
