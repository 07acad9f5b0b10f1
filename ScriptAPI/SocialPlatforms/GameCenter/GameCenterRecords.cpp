#include "ScriptAPI/SocialPlatforms/GameCenter/GameCenterRecords.h"

#include "ScriptAPI/Debug.h"

namespace OrvelEngine::SocialPlatforms::GameCenter
{
using managed::Array;
using managed::Ref;

namespace
{
constexpr const char* kGameCenterNamespace = "OrvelEngine.SocialPlatforms.GameCenter";
}

ORVEL_DEFINE_STRUCT(GcUserProfileData, "OrvelEngine.dll", kGameCenterNamespace, "GcUserProfileData") {}
ORVEL_DEFINE_STRUCT(GcAchievementDescriptionData, "OrvelEngine.dll", kGameCenterNamespace,
                    "GcAchievementDescriptionData")
{
}
ORVEL_DEFINE_STRUCT(GcAchievementData, "OrvelEngine.dll", kGameCenterNamespace, "GcAchievementData") {}
ORVEL_DEFINE_STRUCT(GcScoreData, "OrvelEngine.dll", kGameCenterNamespace, "GcScoreData") {}

System::DateTime GameCenterDate(int32_t secondsSince1970)
{
    return System::DateTime::Create(1970, 1, 1, 0, 0, 0, 0).AddSeconds(static_cast<double>(secondsSince1970));
}

Ref<UserProfile> GcUserProfileData::ToUserProfile() const
{
    return managed::New<UserProfile>(userName, userID, isFriend == 1, UserProfile::kPlatformState, image);
}

bool GcUserProfileData::TryStoreInArray(Array<UserProfile>* array, int32_t index) const
{
    if (array == nullptr || index < 0 || index >= array->get_Length())
        return false;
    (*array)[index] = ToUserProfile();
    return true;
}

void GcUserProfileData::StoreInArray(Ref<Array<UserProfile>>& array, int32_t index) const
{
    if (!TryStoreInArray(array, index))
        LogProfileIndexOutside();
}

void LogProfileIndexOutside()
{
    Debug::Log(ORVEL_STR("Game Center: a player's profile or picture came with an index outside the list; dropped"));
}

Ref<AchievementDescription> GcAchievementDescriptionData::ToAchievementDescription() const
{
    return managed::New<AchievementDescription>(identifier, title, image, achievedDescription, unachievedDescription,
                                                hidden != 0, points);
}

Ref<Achievement> GcAchievementData::ToAchievement() const
{
    return managed::New<Achievement>(identifier, percentCompleted, completed != 0, hidden != 0,
                                     GameCenterDate(lastReportedDate));
}

Ref<Score> GcScoreData::ToScore() const
{
    const int64_t value = static_cast<int64_t>((static_cast<uint64_t>(static_cast<uint32_t>(valueHigh)) << 32) |
                                               static_cast<uint32_t>(valueLow));
    return managed::New<Score>(category, value, playerID, GameCenterDate(date), formattedValue, rank);
}

Ref<Array<Score>> GcScoreData::ToScores(Array<GcScoreData>* records)
{
    const int32_t count = records != nullptr ? records->get_Length() : 0;
    Ref<Array<Score>> converted = Array<Score>::New(count);
    for (int32_t i = 0; i < count; ++i)
        (*converted)[i] = (*records)[i].ToScore();
    return converted;
}
} // namespace OrvelEngine::SocialPlatforms::GameCenter
