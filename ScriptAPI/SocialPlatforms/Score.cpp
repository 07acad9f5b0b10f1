#include "ScriptAPI/SocialPlatforms/Score.h"

#include "Platform/Bcl/Formatting.h"
#include "ScriptAPI/SocialPlatforms/UserProfile.h"

namespace OrvelEngine::SocialPlatforms
{
using managed::Ref;

ORVEL_DEFINE_CLASS(Score, System::Object, "OrvelEngine.dll", "OrvelEngine.SocialPlatforms", "Score") {}

ORVEL_DEFINE_STRUCT(ScoreRange, "OrvelEngine.dll", "OrvelEngine.SocialPlatforms", "ScoreRange") {}

void Score::Ctor(System::String* board, int64_t scoreValue)
{
    Ctor(board, scoreValue, UserProfile::DefaultID().Borrow(), System::DateTime::get_Now(), System::String::Empty(), -1);
}

void Score::Ctor(System::String* board, int64_t scoreValue, System::String* user, System::DateTime when,
                 System::String* formatted, int32_t rankValue)
{
    set_leaderboardID(board);
    set_value(scoreValue);
    userID = user;
    date = when;
    formattedValue = formatted;
    rank = rankValue;
}

Ref<System::String> Score::ToString_Impl()
{
    return bcl::Format(ORVEL_STR("Rank {0}: {1} on {2} by {3} at {4}"), rank, value, leaderboardID, userID, date.ToString());
}
} // namespace OrvelEngine::SocialPlatforms
