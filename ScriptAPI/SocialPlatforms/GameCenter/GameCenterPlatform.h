#pragma once
// OrvelEngine.SocialPlatforms.GameCenter.GameCenterPlatform: the social platform over the device's game
// centre. Each request keeps the script's callback in the slot of its kind (a later request of the same
// kind replaces it) and starts the native operation; the engine answers later by calling the static
// methods below by name, from the main thread or, for partial results, from the platform's own threads.
// Requests that need a signed-in player answer at once (false or an empty array) when there is none.
#include <cstdint>

#include "Platform/Bcl/Collections/List.h"
#include "Platform/Managed/Array.h"
#include "Platform/Managed/ClassBuilder.h"
#include "Platform/Managed/Declarations.h"
#include "Platform/Managed/Delegate.h"
#include "Platform/Managed/String.h"
#include "ScriptAPI/SocialPlatforms/Achievement.h"
#include "ScriptAPI/SocialPlatforms/GameCenter/GameCenterRecords.h"
#include "ScriptAPI/SocialPlatforms/GameCenter/GcLeaderboard.h"
#include "ScriptAPI/SocialPlatforms/Leaderboard.h"
#include "ScriptAPI/SocialPlatforms/Score.h"
#include "ScriptAPI/SocialPlatforms/UserProfile.h"
#include "ScriptAPI/Texture2D.h"

namespace OrvelEngine::SocialPlatforms::GameCenter
{
class GameCenterPlatform : public System::Object
{
    ORVEL_CLASS(GameCenterPlatform)
public:
    using BoolCallback = managed::Delegate<void(bool)>;
    using DescriptionsCallback = managed::Delegate<void(managed::Array<AchievementDescription>*)>;
    using AchievementsCallback = managed::Delegate<void(managed::Array<Achievement>*)>;
    using ScoresCallback = managed::Delegate<void(managed::Array<Score>*)>;
    using UsersCallback = managed::Delegate<void(managed::Array<UserProfile>*)>;

    // The slots, read and written under the class's lock (answers may come on the platform's threads).
    ORVEL_DECLARE_STATIC_FIELD_WITH(authenticateCallback, (.Private()), managed::Ref<BoolCallback>);
    ORVEL_DECLARE_STATIC_FIELD_WITH(friendsCallback, (.Private()), managed::Ref<BoolCallback>);
    ORVEL_DECLARE_STATIC_FIELD_WITH(descriptionsCallback, (.Private()), managed::Ref<DescriptionsCallback>);
    ORVEL_DECLARE_STATIC_FIELD_WITH(achievementsCallback, (.Private()), managed::Ref<AchievementsCallback>);
    ORVEL_DECLARE_STATIC_FIELD_WITH(progressCallback, (.Private()), managed::Ref<BoolCallback>);
    ORVEL_DECLARE_STATIC_FIELD_WITH(scoreCallback, (.Private()), managed::Ref<BoolCallback>);
    ORVEL_DECLARE_STATIC_FIELD_WITH(scoresCallback, (.Private()), managed::Ref<ScoresCallback>);
    ORVEL_DECLARE_STATIC_FIELD_WITH(leaderboardCallback, (.Private()), managed::Ref<BoolCallback>);
    ORVEL_DECLARE_STATIC_FIELD_WITH(usersCallback, (.Private()), managed::Ref<UsersCallback>);
    ORVEL_DECLARE_STATIC_FIELD_WITH(descriptionCache, (.Private()), managed::Ref<managed::Array<AchievementDescription>>);
    ORVEL_DECLARE_STATIC_FIELD_WITH(friendProfiles, (.Private()), managed::Ref<managed::Array<UserProfile>>);
    ORVEL_DECLARE_STATIC_FIELD_WITH(userProfiles, (.Private()), managed::Ref<managed::Array<UserProfile>>);
    ORVEL_DECLARE_STATIC_FIELD_WITH(resetCallback, (.Private()), managed::Ref<BoolCallback>);
    ORVEL_DECLARE_STATIC_FIELD_WITH(localUser, (.Private()), managed::Ref<LocalUserProfile>);
    // Every board load of the run: kept, so that each native loader's owner outlives its load.
    ORVEL_DECLARE_STATIC_FIELD_WITH(leaderboardLoads, (.Private()),
                                    managed::Ref<System::Collections::Generic::List<GcLeaderboard>>);

    // Requests of game scripts.
    ORVEL_DECLARE_STATIC_METHOD(Authenticate, void(LocalUserProfile* user, BoolCallback* callback));
    ORVEL_DECLARE_STATIC_METHOD(LoadFriends, void(LocalUserProfile* user, BoolCallback* callback));
    ORVEL_DECLARE_STATIC_METHOD(GetLocalUser, managed::Ref<LocalUserProfile>());
    ORVEL_DECLARE_STATIC_METHOD(LoadAchievementDescriptions, void(DescriptionsCallback* callback));
    ORVEL_DECLARE_STATIC_METHOD(ReportProgress, void(System::String* id, double progress, BoolCallback* callback));
    ORVEL_DECLARE_STATIC_METHOD(LoadAchievements, void(AchievementsCallback* callback));
    ORVEL_DECLARE_STATIC_METHOD(ReportScore, void(int64_t score, System::String* board, BoolCallback* callback));
    ORVEL_DECLARE_STATIC_METHOD(LoadScores, void(System::String* category, ScoresCallback* callback));
    // The board must be a Leaderboard (another object raises InvalidCastException).
    ORVEL_DECLARE_STATIC_METHOD(LoadLeaderboardScores, void(System::Object* board, BoolCallback* callback));
    ORVEL_DECLARE_STATIC_METHOD(IsLeaderboardLoading, bool(System::Object* board));
    ORVEL_DECLARE_STATIC_METHOD(ShowAchievementsUI, void());
    ORVEL_DECLARE_STATIC_METHOD(ShowLeaderboardUI, void());
    ORVEL_DECLARE_STATIC_METHOD(ShowLeaderboardUIForCategory, void(System::String* id, int32_t timeScope));
    ORVEL_DECLARE_STATIC_METHOD(LoadUsers, void(managed::Array<System::String>* userIds, UsersCallback* callback));
    ORVEL_DECLARE_STATIC_METHOD(ResetAllAchievements, void(BoolCallback* callback));
    ORVEL_DECLARE_STATIC_METHOD(ShowDefaultAchievementCompletionBanner, void(bool value));
    ORVEL_DECLARE_STATIC_METHOD(CreateLeaderboard, managed::Ref<Leaderboard>());
    ORVEL_DECLARE_STATIC_METHOD(CreateAchievement, managed::Ref<Achievement>());

    // The engine's answers, found by name.
    ORVEL_DECLARE_STATIC_METHOD(AuthenticateCallbackWrapper, void(int32_t result));
    ORVEL_DECLARE_STATIC_METHOD(ClearFriends, void(int32_t size));
    ORVEL_DECLARE_STATIC_METHOD(ClearUsers, void(int32_t size));
    ORVEL_DECLARE_STATIC_METHOD(SetFriends, void(GcUserProfileData data, int32_t index));
    ORVEL_DECLARE_STATIC_METHOD(SetUser, void(GcUserProfileData data, int32_t index));
    ORVEL_DECLARE_STATIC_METHOD(SetFriendImage, void(Texture2D* image, int32_t index));
    ORVEL_DECLARE_STATIC_METHOD(SetUserImage, void(Texture2D* image, int32_t index));
    ORVEL_DECLARE_STATIC_METHOD(TriggerFriendsCallbackWrapper, void(int32_t result));
    ORVEL_DECLARE_STATIC_METHOD(TriggerUsersCallbackWrapper, void());
    ORVEL_DECLARE_STATIC_METHOD(ClearAchievementDescriptions, void(int32_t size));
    ORVEL_DECLARE_STATIC_METHOD(SetAchievementDescription, void(GcAchievementDescriptionData data, int32_t index));
    ORVEL_DECLARE_STATIC_METHOD(SetAchievementDescriptionImage, void(Texture2D* image, int32_t index));
    ORVEL_DECLARE_STATIC_METHOD(TriggerAchievementDescriptionCallback, void());
    ORVEL_DECLARE_STATIC_METHOD(AchievementCallbackWrapper, void(managed::Array<GcAchievementData>* records));
    ORVEL_DECLARE_STATIC_METHOD(ProgressCallbackWrapper, void(bool success));
    ORVEL_DECLARE_STATIC_METHOD(ScoreCallbackWrapper, void(bool success));
    ORVEL_DECLARE_STATIC_METHOD(ScoreLoaderCallbackWrapper, void(managed::Array<GcScoreData>* records));
    ORVEL_DECLARE_STATIC_METHOD(LeaderboardCallbackWrapper, void(bool success));
    ORVEL_DECLARE_STATIC_METHOD(TriggerResetAchievementCallback, void(bool success));

private:
    // False, logged, when the local user has not signed in.
    static bool VerifyAuthentication();
    static void PopulateLocalUser();
    static void ClearProfileArray(managed::Ref<managed::Array<UserProfile>>& slot, int32_t size);
    static void StoreProfile(managed::Ref<managed::Array<UserProfile>>& slot, const GcUserProfileData& data, int32_t index);
    static void SetProfileImage(managed::Ref<managed::Array<UserProfile>>& slot, Texture2D* image, int32_t index);
};
} // namespace OrvelEngine::SocialPlatforms::GameCenter
