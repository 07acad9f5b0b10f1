#pragma once
// A stand-in for the system's game-centre framework, installed in the host's framework registry at
// "/System/Library/Frameworks/GameKit.framework" when a test calls InstallGameKit. It answers as the service
// would from what the test put in GameKitService: the local player, other players with their photos (PNG
// bytes), achievements and their descriptions with images, scores per leaderboard.
// Completion handlers run on threads of their own; WaitForGameKitHandlers joins them.
#include <cstdint>
#include <functional>
#include <map>
#include <memory>
#include <mutex>
#include <optional>
#include <string>
#include <vector>

#include "Platform/Host/HostImage.h"

namespace host
{
extern const char* const kGameKitFrameworkPath;

struct GameKitError
{
    std::string localizedDescription;
};
using GameKitErrorPtr = std::shared_ptr<const GameKitError>;

struct GKPlayer
{
    std::optional<std::string> alias;
    std::optional<std::string> playerID;
    bool isFriend = false;
    std::vector<uint8_t> photoPNG; // empty: the player has no photo
};

struct GKAchievement
{
    std::string identifier;
    double percentComplete = 0;
    bool completed() const { return percentComplete >= 100; }
    bool hidden = false;
    double lastReportedDate = 0; // seconds since 1970
    bool showsCompletionBanner = false;
};

struct GKAchievementDescription
{
    std::optional<std::string> identifier, title, achievedDescription, unachievedDescription;
    bool hidden = false;
    int32_t maximumPoints = 0;
    std::vector<uint8_t> imagePNG; // empty: the image load fails
};

struct GKScore
{
    std::optional<std::string> category;
    int64_t value = 0;
    double date = 0;
    std::optional<std::string> formattedValue;
    std::optional<std::string> playerID;
    int32_t rank = 0;
};

struct GKLeaderboardRequest
{
    std::optional<std::string> category;
    std::vector<std::string> playerIDs;
    int32_t timeScope = 2, playerScope = 0, rangeStart = 1, rangeLength = 10;
};

struct GKLeaderboardResult
{
    std::vector<GKScore> scores;
    std::optional<GKScore> localPlayerScore;
    int32_t maxRange = 0;
    std::optional<std::string> title;
};

// What the service knows and what it was asked; guarded by mutex (handlers run on their threads).
struct GameKitService
{
    std::recursive_mutex mutex;
    GKPlayer localPlayer;
    bool authenticated = false;
    bool underage = false;
    bool authenticateHandlerSupported = true;
    bool authenticationSucceeds = true;
    std::vector<std::string> friendIDs;
    std::map<std::string, GKPlayer> players;
    std::vector<GKAchievement> achievements;
    std::vector<GKAchievementDescription> descriptions;
    std::map<std::string, GKLeaderboardResult> leaderboards;
    GameKitErrorPtr loadError; // set: every load fails with it
    // Requests seen, in order ("authenticate", "loadPlayers", "reportAchievement <id> <percent>", ...).
    std::vector<std::string> calls;
    std::vector<GKAchievement> reportedAchievements;
    std::vector<GKScore> reportedScores;
    std::vector<GKLeaderboardRequest> leaderboardRequests;

    bool Called(const std::string& prefix);
};
GameKitService& GetGameKitService();

// Puts the framework in the registry (or takes it out) and resets the service.
void InstallGameKit();
void UninstallGameKit();
// Joins every completion-handler thread started so far (handlers may start more; those are joined too).
void WaitForGameKitHandlers();

// The framework's calls. Each handler runs on a thread of its own.
namespace gamekit
{
using ErrorHandler = std::function<void(GameKitErrorPtr)>;
// setAuthenticateHandler: / authenticateWithCompletionHandler: (the handler gets no view controller here).
void AuthenticateLocalPlayer(std::function<void(GameKitErrorPtr)> handler);
void LoadFriends(std::function<void(std::optional<std::vector<std::string>>, GameKitErrorPtr)> handler);
void LoadPlayers(const std::vector<std::string>& identifiers, std::function<void(std::vector<GKPlayer>, GameKitErrorPtr)> handler);
void LoadPhoto(const GKPlayer& player, std::function<void(std::shared_ptr<HostImage>, GameKitErrorPtr)> handler);
void LoadAchievementDescriptions(std::function<void(std::vector<GKAchievementDescription>, GameKitErrorPtr)> handler);
void LoadDescriptionImage(const GKAchievementDescription& description,
                          std::function<void(std::shared_ptr<HostImage>, GameKitErrorPtr)> handler);
void LoadAchievements(std::function<void(std::vector<GKAchievement>, GameKitErrorPtr)> handler);
void ReportAchievement(const GKAchievement& achievement, ErrorHandler handler);
void ResetAchievements(ErrorHandler handler);
void ReportScore(const GKScore& score, ErrorHandler handler);
void LoadScores(const GKLeaderboardRequest& request, std::function<void(GKLeaderboardResult, GameKitErrorPtr)> handler);
} // namespace gamekit
} // namespace host
