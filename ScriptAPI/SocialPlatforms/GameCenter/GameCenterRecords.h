#pragma once
// The records the host's game-centre layer writes for scripts (field order and widths are its layout) and
// their conversions into the social data classes.
#include <cstdint>

#include "Platform/Bcl/DateTime.h"
#include "Platform/Managed/Array.h"
#include "Platform/Managed/ClassBuilder.h"
#include "Platform/Managed/Declarations.h"
#include "Platform/Managed/String.h"
#include "ScriptAPI/SocialPlatforms/Achievement.h"
#include "ScriptAPI/SocialPlatforms/Score.h"
#include "ScriptAPI/SocialPlatforms/UserProfile.h"
#include "ScriptAPI/Texture2D.h"

namespace OrvelEngine::SocialPlatforms::GameCenter
{
// A date of the platform: whole seconds since 1970-01-01 00:00.
System::DateTime GameCenterDate(int32_t secondsSince1970);
// The log line of a profile (or its picture) whose index is outside its list.
void LogProfileIndexOutside();

struct GcUserProfileData
{
    ORVEL_STRUCT(GcUserProfileData)
    ORVEL_DECLARE_FIELD(userName, managed::Ref<System::String>);
    ORVEL_DECLARE_FIELD(userID, managed::Ref<System::String>);
    ORVEL_DECLARE_FIELD(isFriend, int32_t);  // 1: a friend
    ORVEL_DECLARE_FIELD(image, managed::Ref<Texture2D>);

    managed::Ref<UserProfile> ToUserProfile() const;
    // Element index of the array becomes this profile; an index outside it is logged and stores nothing.
    void StoreInArray(managed::Ref<managed::Array<UserProfile>>& array, int32_t index) const;
    // The same without the log: false when the index is outside the array (or there is none).
    bool TryStoreInArray(managed::Array<UserProfile>* array, int32_t index) const;
};

struct GcAchievementDescriptionData
{
    ORVEL_STRUCT(GcAchievementDescriptionData)
    ORVEL_DECLARE_FIELD(identifier, managed::Ref<System::String>);
    ORVEL_DECLARE_FIELD(title, managed::Ref<System::String>);
    ORVEL_DECLARE_FIELD(image, managed::Ref<Texture2D>);  // sent separately: null here
    ORVEL_DECLARE_FIELD(achievedDescription, managed::Ref<System::String>);
    ORVEL_DECLARE_FIELD(unachievedDescription, managed::Ref<System::String>);
    ORVEL_DECLARE_FIELD(hidden, int32_t);
    ORVEL_DECLARE_FIELD(points, int32_t);

    managed::Ref<AchievementDescription> ToAchievementDescription() const;
};

struct GcAchievementData
{
    ORVEL_STRUCT(GcAchievementData)
    ORVEL_DECLARE_FIELD(identifier, managed::Ref<System::String>);
    ORVEL_DECLARE_FIELD(percentCompleted, double);
    ORVEL_DECLARE_FIELD(completed, int32_t);
    ORVEL_DECLARE_FIELD(hidden, int32_t);
    ORVEL_DECLARE_FIELD(lastReportedDate, int32_t);

    managed::Ref<Achievement> ToAchievement() const;
};

struct GcScoreData
{
    ORVEL_STRUCT(GcScoreData)
    ORVEL_DECLARE_FIELD(category, managed::Ref<System::String>);
    ORVEL_DECLARE_FIELD(valueLow, int32_t);  // the low half of the 64-bit value, unsigned
    ORVEL_DECLARE_FIELD(valueHigh, int32_t);
    ORVEL_DECLARE_FIELD(date, int32_t);
    ORVEL_DECLARE_FIELD(formattedValue, managed::Ref<System::String>);
    ORVEL_DECLARE_FIELD(playerID, managed::Ref<System::String>);
    ORVEL_DECLARE_FIELD(rank, int32_t);

    managed::Ref<Score> ToScore() const;
    // A new array of the records' scores, in order (a null array gives an empty one).
    static managed::Ref<managed::Array<Score>> ToScores(managed::Array<GcScoreData>* records);
};
} // namespace OrvelEngine::SocialPlatforms::GameCenter
