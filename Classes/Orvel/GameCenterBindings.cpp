#include "Classes/Orvel/GameCenterBindings.h"

#include <string>
#include <vector>

#include "Classes/Orvel/GameCenter.h"
#include "Classes/Orvel/LeaderboardLoader.h"
#include "Runtime/Mono/ScriptingArrays.h"
#include "Runtime/Mono/ScriptingObjectServices.h"
#include "Runtime/Mono/ScriptingStartup.h"
#include "Runtime/Mono/ScriptingStrings.h"
#include "Runtime/Textures/Texture2D.h"

namespace
{
std::vector<std::string> ScriptTexts(ScriptingArrayPtr array)
{
    std::vector<std::string> texts;
    const uint32_t count = ScriptingArrayLength(array);
    texts.reserve(count);
    for (uint32_t i = 0; i < count; ++i)
        texts.push_back(ScriptingStringToCpp(
            reinterpret_cast<ScriptingStringPtr>(ScriptingArrayGetElementRef(array, static_cast<int32_t>(i)))));
    return texts;
}

void Internal_Authenticate() { GetGameCenter().Authenticate(); }
bool Internal_Authenticated() { return GetGameCenter().IsAuthenticated(); }
ScriptingStringRef Internal_UserName() { return ScriptingStringNew(GetGameCenter().GetLocalPlayerAlias().c_str()); }
ScriptingStringRef Internal_UserID() { return ScriptingStringNew(GetGameCenter().GetLocalPlayerID().c_str()); }
bool Internal_Underage() { return GetGameCenter().IsUnderage(); }
ScriptingObjectPtr Internal_UserImage()
{
    Texture2D* image = GetGameCenter().GetUserImage();
    return image != nullptr ? GetOrCreateScriptWrapper(image) : nullptr;
}
void Internal_LoadFriends() { GetGameCenter().LoadFriends(); }
void Internal_LoadUsers(ScriptingArrayPtr userIDs) { GetGameCenter().LoadUsers(ScriptTexts(userIDs)); }
void Internal_LoadAchievementDescriptions() { GetGameCenter().LoadAchievementDescriptions(); }
void Internal_LoadAchievements() { GetGameCenter().LoadAchievements(); }
void Internal_ReportProgress(ScriptingStringPtr identifier, double progress)
{
    GetGameCenter().ReportProgress(ScriptingStringToCpp(identifier), progress);
}
void Internal_ReportScore(int64_t score, ScriptingStringPtr category)
{
    GetGameCenter().ReportScore(score, ScriptingStringToCpp(category));
}
void Internal_LoadScores(ScriptingStringPtr category) { GetGameCenter().LoadScores(ScriptingStringToCpp(category)); }
void Internal_ShowAchievementsUI() { GetGameCenter().ShowAchievementsUI(); }
void Internal_ShowLeaderboardUI() { GetGameCenter().ShowLeaderboardUI(); }
void Internal_ShowSpecificLeaderboardUI(ScriptingStringPtr category, int32_t timeScope)
{
    GetGameCenter().ShowSpecificLeaderboardUI(ScriptingStringToCpp(category), timeScope);
}
void Internal_ResetAllAchievements() { GetGameCenter().ResetAllAchievements(); }
void Internal_ShowDefaultAchievementBanner(bool value) { GetGameCenter().ShowDefaultAchievementBanner(value); }

void GcLeaderboard_Internal_LoadScores(ScriptingObjectPtr self, ScriptingStringPtr category, int32_t from, int32_t count,
                                       int32_t playerScope, int32_t timeScope)
{
    GcLeaderboardLoadScores(self, ScriptingStringToCpp(category), from, count, playerScope, timeScope);
}
void GcLeaderboard_Internal_LoadScoresWithUsers(ScriptingObjectPtr self, ScriptingStringPtr category, int32_t timeScope,
                                                ScriptingArrayPtr userIDs)
{
    GcLeaderboardLoadScoresWithUsers(self, ScriptingStringToCpp(category), timeScope, ScriptTexts(userIDs));
}
bool GcLeaderboard_Loading(ScriptingObjectPtr self) { return GcLeaderboardLoading(self); }
void GcLeaderboard_Dispose(ScriptingObjectPtr self) { GcLeaderboardDispose(self); }
} // namespace

void RegisterGameCenterBindings()
{
#define ORVEL_GAME_CENTER_CALL(name) \
    RegisterInternalCall("OrvelEngine.SocialPlatforms.GameCenter.GameCenterPlatform::" #name, &name)
    ORVEL_GAME_CENTER_CALL(Internal_Authenticate);
    ORVEL_GAME_CENTER_CALL(Internal_Authenticated);
    ORVEL_GAME_CENTER_CALL(Internal_UserName);
    ORVEL_GAME_CENTER_CALL(Internal_UserID);
    ORVEL_GAME_CENTER_CALL(Internal_Underage);
    ORVEL_GAME_CENTER_CALL(Internal_UserImage);
    ORVEL_GAME_CENTER_CALL(Internal_LoadFriends);
    ORVEL_GAME_CENTER_CALL(Internal_LoadUsers);
    ORVEL_GAME_CENTER_CALL(Internal_LoadAchievementDescriptions);
    ORVEL_GAME_CENTER_CALL(Internal_LoadAchievements);
    ORVEL_GAME_CENTER_CALL(Internal_ReportProgress);
    ORVEL_GAME_CENTER_CALL(Internal_ReportScore);
    ORVEL_GAME_CENTER_CALL(Internal_LoadScores);
    ORVEL_GAME_CENTER_CALL(Internal_ShowAchievementsUI);
    ORVEL_GAME_CENTER_CALL(Internal_ShowLeaderboardUI);
    ORVEL_GAME_CENTER_CALL(Internal_ShowSpecificLeaderboardUI);
    ORVEL_GAME_CENTER_CALL(Internal_ResetAllAchievements);
    ORVEL_GAME_CENTER_CALL(Internal_ShowDefaultAchievementBanner);
#undef ORVEL_GAME_CENTER_CALL
    const char* const kLeaderboard = "OrvelEngine.SocialPlatforms.GameCenter.GcLeaderboard::";
    RegisterInternalCall((std::string(kLeaderboard) + "Internal_LoadScores").c_str(), &GcLeaderboard_Internal_LoadScores);
    RegisterInternalCall((std::string(kLeaderboard) + "Internal_LoadScoresWithUsers").c_str(),
                         &GcLeaderboard_Internal_LoadScoresWithUsers);
    RegisterInternalCall((std::string(kLeaderboard) + "Loading").c_str(), &GcLeaderboard_Loading);
    RegisterInternalCall((std::string(kLeaderboard) + "Dispose").c_str(), &GcLeaderboard_Dispose);
}

void AddGameCenterBindings()
{
    static bool added = false;
    if (!added)
        AddInternalCallRegistration(&RegisterGameCenterBindings);
    added = true;
}
