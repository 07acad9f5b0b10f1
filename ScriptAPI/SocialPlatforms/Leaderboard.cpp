#include "ScriptAPI/SocialPlatforms/Leaderboard.h"

#include "Platform/Bcl/Formatting.h"

namespace OrvelEngine::SocialPlatforms
{
using managed::Ref;

ORVEL_DEFINE_CLASS(Leaderboard, System::Object, "OrvelEngine.dll", "OrvelEngine.SocialPlatforms", "Leaderboard") {}

Ref<System::String> Leaderboard::DefaultText()
{
    return ORVEL_STR("unnamed-leaderboard");
}

// The top ten of all time over every player.
void Leaderboard::Ctor()
{
    set_id(DefaultText().Borrow());
    set_range(ScoreRange::Make(1, 10));
    set_userScope(kGlobalPlayers);
    set_timeScope(kAllTime);
    loading = false;
    localUserScore = managed::New<Score>(DefaultText(), int64_t{0});
    maxRange = 0;
    scores = managed::Array<Score>::New(0);
    title = DefaultText();
    userIDs = managed::Array<System::String>::New(0);
}

Ref<System::String> Leaderboard::ToString_Impl()
{
    Ref<managed::Array<Score>> list = scores;
    Ref<managed::Array<System::String>> filter = userIDs;
    return bcl::Format(ORVEL_STR("{0} '{1}' loading {2}, ranks {3} + {4}, max {5}, {6} scores, user scope {7}, "
                                 "time scope {8}, {9} user IDs"),
                       id, title, loading, range.from, range.count, maxRange,
                       list != nullptr ? list->get_Length() : 0, userScope, timeScope,
                       filter != nullptr ? filter->get_Length() : 0);
}
} // namespace OrvelEngine::SocialPlatforms
