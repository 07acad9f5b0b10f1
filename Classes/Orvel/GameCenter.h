#pragma once
// The game-centre glue: the script API's GameCenterPlatform operations on the system's game-centre
// framework (loaded at run time), with results handed to script code as records and textures. Partial
// results go to script code at once from the completion handlers; the final callbacks are deferred.
#include <cstdint>
#include <string>
#include <vector>

#include "Runtime/Mono/ScriptingTypes.h"

class Texture2D;

// The records script code receives, in the field order and widths of its declarations.
struct GcUserProfileData
{
    ScriptingStringRef userName;
    ScriptingStringRef userID;
    int32_t isFriend;
    ScriptingObjectRef image;
};

struct GcAchievementDescriptionData
{
    ScriptingStringRef identifier;
    ScriptingStringRef title;
    ScriptingObjectRef image;
    ScriptingStringRef achievedDescription;
    ScriptingStringRef unachievedDescription;
    int32_t hidden;
    int32_t points;
};

struct GcAchievementData
{
    ScriptingStringRef identifier;
    double percentCompleted;
    int32_t completed;
    int32_t hidden;
    int32_t lastReportedDate;
};

struct GcScoreData
{
    ScriptingStringRef category;
    int32_t valueLow;
    int32_t valueHigh;
    int32_t date;
    ScriptingStringRef formattedValue;
    ScriptingStringRef playerID;
    int32_t rank;
};

// Loads the framework and looks its classes up, once per process; true when the local player class is there.
bool LoadGameKit();
// Whether the framework's class of that name was found (loading the framework first when it was not).
bool GameKitClassFound(const char* name);

class GameCenter
{
public:
    bool IsAvailable() const { return m_Available; }
    void Authenticate();
    bool IsAuthenticated() const;
    std::string GetLocalPlayerAlias() const;
    std::string GetLocalPlayerID() const;
    bool IsUnderage() const;
    // The stored user image when authenticated and one exists; else a new placeholder, stored.
    Texture2D* GetUserImage();
    void LoadFriends();
    void LoadUsers(const std::vector<std::string>& userIDs);
    void LoadAchievementDescriptions();
    void LoadAchievements();
    void ReportProgress(const std::string& identifier, double progress);
    void ReportScore(int64_t score, const std::string& category);
    void LoadScores(const std::string& category);
    void ResetAllAchievements();
    void ShowDefaultAchievementBanner(bool show);
    // The system's screens, presented over the application's root view controller.
    void ShowAchievementsUI();
    void ShowLeaderboardUI();
    void ShowSpecificLeaderboardUI(const std::string& category, int32_t timeScope);

    // The user image (main thread, or a handler storing it).
    void SetUserImage(Texture2D* texture);

private:
    friend GameCenter& GetGameCenter();
    GameCenter();

    bool m_Available;
    int32_t m_UserImageID = 0;
};

GameCenter& GetGameCenter();
// Back to a process that never used the game centre: framework lookup, singleton, cache, banner flag,
// queue (tests).
void ResetGameCenter();

// The 76 x 76 blank texture for a player without a photo, and a texture of a picture's PNG form.
Texture2D* MakeGameCenterPlaceholderTexture();
Texture2D* MakeGameCenterTexture(const std::vector<uint8_t>& png, uint32_t width, uint32_t height);

// Puts DeliverGameCenterCallback into the player loop's end-of-frame slot.
void InstallGameCenterCallbackDelivery();
