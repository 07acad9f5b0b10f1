#include "ScriptAPI/SocialPlatforms/GameCenter/GameCenterPlatform.h"

#include <mutex>

#include "Platform/Managed/Exception.h"
#include "Platform/Managed/InternalCalls.h"
#include "Platform/Managed/Threads.h"
#include "ScriptAPI/Debug.h"

namespace OrvelEngine::SocialPlatforms::GameCenter
{
using managed::Array;
using managed::Ref;
using System::String;
using System::Collections::Generic::List;

ORVEL_DEFINE_CLASS(GameCenterPlatform, System::Object, "OrvelEngine.dll", "OrvelEngine.SocialPlatforms.GameCenter",
                   "GameCenterPlatform")
{
    c.Sealed();
}

namespace
{
// Guards the class's static slots. Never held while a script callback runs (a callback may ask again).
managed::RuntimeMutex s_SlotLock;
bool s_SlotsReady = false;  // under s_SlotLock

using SlotLock = std::lock_guard<managed::RuntimeMutex>;

// The class set-up, once, under the lock: the empty lists.
void PrepareSlots()
{
    if (s_SlotsReady)
        return;
    GameCenterPlatform::descriptionCache = Array<AchievementDescription>::New(0);
    GameCenterPlatform::friendProfiles = Array<UserProfile>::New(0);
    GameCenterPlatform::userProfiles = Array<UserProfile>::New(0);
    GameCenterPlatform::leaderboardLoads = managed::New<List<GcLeaderboard>>();
    s_SlotsReady = true;
}

template <typename T>
Ref<T> Read(Ref<T>& slot)
{
    SlotLock lock(s_SlotLock);
    PrepareSlots();
    return slot;
}

template <typename T>
void Write(Ref<T>& slot, T* value)
{
    SlotLock lock(s_SlotLock);
    PrepareSlots();
    slot = value;
}

// A new array of the records' achievements, in order.
Ref<Array<Achievement>> ToAchievements(Array<GcAchievementData>* records)
{
    const int32_t count = records != nullptr ? records->get_Length() : 0;
    Ref<Array<Achievement>> converted = Array<Achievement>::New(count);
    for (int32_t i = 0; i < count; ++i)
        (*converted)[i] = (*records)[i].ToAchievement();
    return converted;
}

// The internal calls.
constexpr const char* kAuthenticated = "OrvelEngine.SocialPlatforms.GameCenter.GameCenterPlatform::Internal_Authenticated()";

bool Internal_Authenticated()
{
    return ORVEL_ICALL(bool (*)(), kAuthenticated)();
}
} // namespace

bool GameCenterPlatform::VerifyAuthentication()
{
    Ref<LocalUserProfile> user = GetLocalUser();
    if (user->get_authenticated())
        return true;
    Debug::Log(ORVEL_STR("Game Center: the local user is not signed in; the request is answered without asking"));
    return false;
}

Ref<LocalUserProfile> GameCenterPlatform::GetLocalUser()
{
    Ref<LocalUserProfile> user = Read(localUser);
    if (user == nullptr)
    {
        Ref<LocalUserProfile> made = managed::New<LocalUserProfile>();
        SlotLock lock(s_SlotLock);
        if (localUser == nullptr)
            localUser = made;
        user = localUser;
    }
    Ref<String> id = user->get_id();
    if (Internal_Authenticated() && String::Equals(id, UserProfile::DefaultID().Borrow()))
        PopulateLocalUser();
    return user;
}

void GameCenterPlatform::PopulateLocalUser()
{
    Ref<LocalUserProfile> user = Read(localUser);
    user->SetAuthenticated(Internal_Authenticated());
    Ref<String> name =
        ORVEL_ICALL(Ref<String> (*)(), "OrvelEngine.SocialPlatforms.GameCenter.GameCenterPlatform::Internal_UserName()")();
    user->SetUserName(name);
    Ref<String> id =
        ORVEL_ICALL(Ref<String> (*)(), "OrvelEngine.SocialPlatforms.GameCenter.GameCenterPlatform::Internal_UserID()")();
    user->SetUserID(id);
    user->SetUnderage(
        ORVEL_ICALL(bool (*)(), "OrvelEngine.SocialPlatforms.GameCenter.GameCenterPlatform::Internal_Underage()")());
    Ref<Texture2D> image =
        ORVEL_ICALL(Texture2D * (*)(), "OrvelEngine.SocialPlatforms.GameCenter.GameCenterPlatform::Internal_UserImage()")();
    user->SetImage(image);
}

void GameCenterPlatform::Authenticate(LocalUserProfile*, BoolCallback* callback)
{
    Write(authenticateCallback, callback);
    ORVEL_ICALL(void (*)(), "OrvelEngine.SocialPlatforms.GameCenter.GameCenterPlatform::Internal_Authenticate()")();
}

void GameCenterPlatform::LoadFriends(LocalUserProfile*, BoolCallback* callback)
{
    Write(friendsCallback, callback);
    ORVEL_ICALL(void (*)(), "OrvelEngine.SocialPlatforms.GameCenter.GameCenterPlatform::Internal_LoadFriends()")();
}

void GameCenterPlatform::LoadAchievementDescriptions(DescriptionsCallback* callback)
{
    if (!VerifyAuthentication())
    {
        managed::NullCheck(callback)->Invoke(Array<AchievementDescription>::New(0).Borrow());
        return;
    }
    Write(descriptionsCallback, callback);
    ORVEL_ICALL(void (*)(),
                "OrvelEngine.SocialPlatforms.GameCenter.GameCenterPlatform::Internal_LoadAchievementDescriptions()")();
}

void GameCenterPlatform::ReportProgress(String* id, double progress, BoolCallback* callback)
{
    if (!VerifyAuthentication())
    {
        managed::NullCheck(callback)->Invoke(false);
        return;
    }
    Write(progressCallback, callback);
    ORVEL_ICALL(void (*)(String*, double),
                "OrvelEngine.SocialPlatforms.GameCenter.GameCenterPlatform::Internal_ReportProgress(System.String,"
                "System.Double)")(id, progress);
}

void GameCenterPlatform::LoadAchievements(AchievementsCallback* callback)
{
    if (!VerifyAuthentication())
    {
        managed::NullCheck(callback)->Invoke(Array<Achievement>::New(0).Borrow());
        return;
    }
    Write(achievementsCallback, callback);
    ORVEL_ICALL(void (*)(), "OrvelEngine.SocialPlatforms.GameCenter.GameCenterPlatform::Internal_LoadAchievements()")();
}

void GameCenterPlatform::ReportScore(int64_t score, String* board, BoolCallback* callback)
{
    if (!VerifyAuthentication())
    {
        managed::NullCheck(callback)->Invoke(false);
        return;
    }
    Write(scoreCallback, callback);
    ORVEL_ICALL(void (*)(int64_t, String*),
                "OrvelEngine.SocialPlatforms.GameCenter.GameCenterPlatform::Internal_ReportScore(System.Int64,"
                "System.String)")(score, board);
}

void GameCenterPlatform::LoadScores(String* category, ScoresCallback* callback)
{
    if (!VerifyAuthentication())
    {
        managed::NullCheck(callback)->Invoke(Array<Score>::New(0).Borrow());
        return;
    }
    Write(scoresCallback, callback);
    ORVEL_ICALL(void (*)(String*),
                "OrvelEngine.SocialPlatforms.GameCenter.GameCenterPlatform::Internal_LoadScores(System.String)")(category);
}

void GameCenterPlatform::LoadLeaderboardScores(System::Object* board, BoolCallback* callback)
{
    if (!VerifyAuthentication())
    {
        managed::NullCheck(callback)->Invoke(false);
        return;
    }
    Write(leaderboardCallback, callback);
    Ref<Leaderboard> leaderboard = managed::Cast<Leaderboard>(managed::NullCheck(board));
    Ref<GcLeaderboard> load = managed::New<GcLeaderboard>(leaderboard);
    {
        SlotLock lock(s_SlotLock);
        PrepareSlots();
        leaderboardLoads->Add(load);
    }
    Ref<Array<String>> filter = leaderboard->GetUserFilter();
    Ref<String> id = leaderboard->get_id();
    if (filter == nullptr || filter->get_Length() == 0)
    {
        const ScoreRange range = leaderboard->get_range();
        load->Internal_LoadScores(id, range.from, range.count, leaderboard->get_userScope(),
                                  leaderboard->get_timeScope());
    }
    else
        load->Internal_LoadScoresWithUsers(id, leaderboard->get_timeScope(), filter);
}

bool GameCenterPlatform::IsLeaderboardLoading(System::Object* board)
{
    if (!VerifyAuthentication())
        return false;
    Ref<Array<GcLeaderboard>> loads;
    {
        SlotLock lock(s_SlotLock);
        PrepareSlots();
        loads = leaderboardLoads->ToArray();
    }
    for (Ref<GcLeaderboard> load : *loads)
        if (load->Serves(managed::As<Leaderboard>(board)))
            return load->Loading();
    return false;
}

void GameCenterPlatform::ShowAchievementsUI()
{
    ORVEL_ICALL(void (*)(), "OrvelEngine.SocialPlatforms.GameCenter.GameCenterPlatform::Internal_ShowAchievementsUI()")();
}

void GameCenterPlatform::ShowLeaderboardUI()
{
    ORVEL_ICALL(void (*)(), "OrvelEngine.SocialPlatforms.GameCenter.GameCenterPlatform::Internal_ShowLeaderboardUI()")();
}

void GameCenterPlatform::ShowLeaderboardUIForCategory(String* id, int32_t timeScope)
{
    ORVEL_ICALL(void (*)(String*, int32_t),
                "OrvelEngine.SocialPlatforms.GameCenter.GameCenterPlatform::Internal_ShowSpecificLeaderboardUI("
                "System.String,System.Int32)")(id, timeScope);
}

void GameCenterPlatform::LoadUsers(Array<String>* userIds, UsersCallback* callback)
{
    if (!VerifyAuthentication())
    {
        managed::NullCheck(callback)->Invoke(Array<UserProfile>::New(0).Borrow());
        return;
    }
    Write(usersCallback, callback);
    ORVEL_ICALL(void (*)(Array<String>*),
                "OrvelEngine.SocialPlatforms.GameCenter.GameCenterPlatform::Internal_LoadUsers(System.String[])")(userIds);
}

void GameCenterPlatform::ResetAllAchievements(BoolCallback* callback)
{
    Write(resetCallback, callback);
    ORVEL_ICALL(void (*)(), "OrvelEngine.SocialPlatforms.GameCenter.GameCenterPlatform::Internal_ResetAllAchievements()")();
}

void GameCenterPlatform::ShowDefaultAchievementCompletionBanner(bool value)
{
    ORVEL_ICALL(void (*)(bool),
                "OrvelEngine.SocialPlatforms.GameCenter.GameCenterPlatform::Internal_ShowDefaultAchievementBanner("
                "System.Boolean)")(value);
}

Ref<Leaderboard> GameCenterPlatform::CreateLeaderboard()
{
    return managed::New<Leaderboard>();
}

Ref<Achievement> GameCenterPlatform::CreateAchievement()
{
    return managed::New<Achievement>();
}

// The engine's answers.

void GameCenterPlatform::AuthenticateCallbackWrapper(int32_t result)
{
    Ref<BoolCallback> callback = Read(authenticateCallback);
    if (callback == nullptr)
        return;
    PopulateLocalUser();
    callback->Invoke(result == 1);
}

void GameCenterPlatform::ClearProfileArray(Ref<Array<UserProfile>>& slot, int32_t size)
{
    SlotLock lock(s_SlotLock);
    PrepareSlots();
    if (slot == nullptr || slot->get_Length() != size)
        slot = Array<UserProfile>::New(size);
}

void GameCenterPlatform::ClearFriends(int32_t size)
{
    ClearProfileArray(friendProfiles, size);
}

void GameCenterPlatform::ClearUsers(int32_t size)
{
    ClearProfileArray(userProfiles, size);
}

void GameCenterPlatform::StoreProfile(Ref<Array<UserProfile>>& slot, const GcUserProfileData& data, int32_t index)
{
    bool stored = false;
    {
        SlotLock lock(s_SlotLock);
        PrepareSlots();
        stored = data.TryStoreInArray(slot, index);
    }
    if (!stored)
        LogProfileIndexOutside();
}

void GameCenterPlatform::SetFriends(GcUserProfileData data, int32_t index)
{
    StoreProfile(friendProfiles, data, index);
}

void GameCenterPlatform::SetUser(GcUserProfileData data, int32_t index)
{
    StoreProfile(userProfiles, data, index);
}

void GameCenterPlatform::SetProfileImage(Ref<Array<UserProfile>>& slot, Texture2D* image, int32_t index)
{
    bool set = false;
    {
        SlotLock lock(s_SlotLock);
        PrepareSlots();
        // A profile not stored (an overlapping load replaced the list) has no picture to take.
        if (slot != nullptr && index >= 0 && index < slot->get_Length())
            if (Ref<UserProfile> profile = (*slot)[index]; profile != nullptr)
            {
                profile->SetImage(image);
                set = true;
            }
    }
    if (!set)
        LogProfileIndexOutside();
}

void GameCenterPlatform::SetFriendImage(Texture2D* image, int32_t index)
{
    SetProfileImage(friendProfiles, image, index);
}

void GameCenterPlatform::SetUserImage(Texture2D* image, int32_t index)
{
    SetProfileImage(userProfiles, image, index);
}

void GameCenterPlatform::TriggerFriendsCallbackWrapper(int32_t result)
{
    Ref<Array<UserProfile>> friends = Read(friendProfiles);
    if (friends != nullptr)
        Read(localUser)->SetFriends(friends);
    Ref<BoolCallback> callback = Read(friendsCallback);
    if (callback != nullptr)
        callback->Invoke(result == 1);
}

void GameCenterPlatform::TriggerUsersCallbackWrapper()
{
    Ref<UsersCallback> callback = Read(usersCallback);
    if (callback != nullptr)
        callback->Invoke(Read(userProfiles).Borrow());
}

void GameCenterPlatform::ClearAchievementDescriptions(int32_t size)
{
    SlotLock lock(s_SlotLock);
    PrepareSlots();
    if (descriptionCache == nullptr || descriptionCache->get_Length() != size)
        descriptionCache = Array<AchievementDescription>::New(size);
}

void GameCenterPlatform::SetAchievementDescription(GcAchievementDescriptionData data, int32_t index)
{
    Ref<AchievementDescription> description = data.ToAchievementDescription();
    SlotLock lock(s_SlotLock);
    PrepareSlots();
    (*descriptionCache)[index] = description;  // an index outside raises IndexOutOfRangeException
}

void GameCenterPlatform::SetAchievementDescriptionImage(Texture2D* image, int32_t index)
{
    bool set = false;
    {
        SlotLock lock(s_SlotLock);
        PrepareSlots();
        if (descriptionCache != nullptr && index >= 0 && index < descriptionCache->get_Length())
            if (Ref<AchievementDescription> description = (*descriptionCache)[index]; description != nullptr)
            {
                description->SetImage(image);
                set = true;
            }
    }
    if (!set)
        Debug::Log(ORVEL_STR("Game Center: an achievement image came with an index outside the descriptions; dropped"));
}

void GameCenterPlatform::TriggerAchievementDescriptionCallback()
{
    Ref<DescriptionsCallback> callback = Read(descriptionsCallback);
    Ref<Array<AchievementDescription>> descriptions = Read(descriptionCache);
    if (callback == nullptr || descriptions == nullptr)
        return;
    if (descriptions->get_Length() == 0)
        Debug::Log(ORVEL_STR("Game Center: no achievement descriptions were found"));
    callback->Invoke(descriptions);
}

void GameCenterPlatform::AchievementCallbackWrapper(Array<GcAchievementData>* records)
{
    Ref<AchievementsCallback> callback = Read(achievementsCallback);
    if (callback == nullptr)
        return;
    if (records == nullptr || records->get_Length() == 0)
        Debug::Log(ORVEL_STR("Game Center: the local user has no achievements"));
    callback->Invoke(ToAchievements(records).Borrow());
}

void GameCenterPlatform::ProgressCallbackWrapper(bool success)
{
    if (Ref<BoolCallback> callback = Read(progressCallback); callback != nullptr)
        callback->Invoke(success);
}

void GameCenterPlatform::ScoreCallbackWrapper(bool success)
{
    if (Ref<BoolCallback> callback = Read(scoreCallback); callback != nullptr)
        callback->Invoke(success);
}

void GameCenterPlatform::ScoreLoaderCallbackWrapper(Array<GcScoreData>* records)
{
    if (Ref<ScoresCallback> callback = Read(scoresCallback); callback != nullptr)
        callback->Invoke(GcScoreData::ToScores(records).Borrow());
}

void GameCenterPlatform::LeaderboardCallbackWrapper(bool success)
{
    if (Ref<BoolCallback> callback = Read(leaderboardCallback); callback != nullptr)
        callback->Invoke(success);
}

void GameCenterPlatform::TriggerResetAchievementCallback(bool success)
{
    if (Ref<BoolCallback> callback = Read(resetCallback); callback != nullptr)
        callback->Invoke(success);
}
} // namespace OrvelEngine::SocialPlatforms::GameCenter
