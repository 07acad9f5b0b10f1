#pragma once
// A stand-in for the system's game-centre framework, installed in the host's framework registry at
// "/System/Library/Frameworks/GameKit.framework" when a test calls InstallGameKit. It answers as the service
// would from what the test put in GameKitService: the local player, other players with their photos (PNG
// bytes), achievements and their descriptions with images, scores per leaderboard, and the sign-in,
// achievements and leaderboard screens, on which a test plays the player's part.
// Completion handlers run on threads of their own; WaitForGameKitHandlers joins them.
#include <atomic>
#include <cstdint>
#include <functional>
#include <map>
#include <memory>
#include <mutex>
#include <optional>
#include <string>
#include <vector>

#include "Platform/Host/HostImage.h"
#include "Platform/Host/HostViewController.h"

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
    bool authenticateHandlerSupported = true; // the local player answers setAuthenticateHandler:
    bool authenticationSucceeds = true;
    // The player must sign in on the service's screen first: the authenticate handler is given it.
    bool signInScreenRequired = false;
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
// While held, handler threads start but wait before running their handler (a load stays in flight).
void HoldGameKitHandlers();
void ReleaseGameKitHandlers();

// The screens. A screen is made only while the framework provides its class (else null, as an allocation
// of a missing class gives nothing). Delegates are not kept alive by the screens.
class GKAchievementViewController;
class GKLeaderboardViewController;
struct GKAchievementViewControllerDelegate
{
    virtual void achievementViewControllerDidFinish(GKAchievementViewController* controller) = 0;

protected:
    ~GKAchievementViewControllerDelegate() = default;
};
struct GKLeaderboardViewControllerDelegate
{
    virtual void leaderboardViewControllerDidFinish(GKLeaderboardViewController* controller) = 0;

protected:
    ~GKLeaderboardViewControllerDelegate() = default;
};

class GKAchievementViewController : public HostViewController
{
public:
    static std::shared_ptr<GKAchievementViewController> New();
    explicit GKAchievementViewController(HostClass* hostClass) : HostViewController(hostClass) {}
    void SetAchievementDelegate(GKAchievementViewControllerDelegate* delegate) { m_Delegate = delegate; }
    GKAchievementViewControllerDelegate* GetAchievementDelegate() const { return m_Delegate; }
    // The player taps Done: the delegate is told.
    void Done();

private:
    GKAchievementViewControllerDelegate* m_Delegate = nullptr;
};

class GKLeaderboardViewController : public HostViewController
{
public:
    static std::shared_ptr<GKLeaderboardViewController> New();
    explicit GKLeaderboardViewController(HostClass* hostClass) : HostViewController(hostClass) {}
    void SetLeaderboardDelegate(GKLeaderboardViewControllerDelegate* delegate) { m_Delegate = delegate; }
    GKLeaderboardViewControllerDelegate* GetLeaderboardDelegate() const { return m_Delegate; }
    void SetCategory(std::optional<std::string> category) { m_Category = std::move(category); }
    const std::optional<std::string>& GetCategory() const { return m_Category; }
    void SetTimeScope(int32_t timeScope) { m_TimeScope = timeScope; }
    int32_t GetTimeScope() const { return m_TimeScope; }
    void Done();

private:
    GKLeaderboardViewControllerDelegate* m_Delegate = nullptr;
    std::optional<std::string> m_Category;
    int32_t m_TimeScope = 2; // all time
};

// The service's sign-in screen: the player signs in (or cancels), the screen goes away by itself and the
// authenticate handler is called again, without a screen.
class GKSignInViewController : public HostViewController
{
public:
    GKSignInViewController();
    void Finish(bool signedIn);
};

// A leaderboard: what it asks for, and whether a load is in flight (from the load until its handler runs).
class GKLeaderboard : public std::enable_shared_from_this<GKLeaderboard>
{
public:
    // alloc/init and initWithPlayerIDs: (null when the framework lacks the class).
    static std::shared_ptr<GKLeaderboard> New();
    static std::shared_ptr<GKLeaderboard> NewWithPlayerIDs(std::vector<std::string> playerIDs);

    void SetCategory(std::optional<std::string> category) { m_Request.category = std::move(category); }
    void SetTimeScope(int32_t timeScope) { m_Request.timeScope = timeScope; }
    void SetPlayerScope(int32_t playerScope) { m_Request.playerScope = playerScope; }
    void SetRange(int32_t start, int32_t length)
    {
        m_Request.rangeStart = start;
        m_Request.rangeLength = length;
    }
    const GKLeaderboardRequest& Request() const { return m_Request; }
    bool IsLoading() const { return m_Loading.load(); }
    void LoadScores(std::function<void(GKLeaderboardResult, GameKitErrorPtr)> handler);

private:
    GKLeaderboardRequest m_Request;
    std::atomic<bool> m_Loading{false};
};

// The framework's calls. Each handler runs on a thread of its own.
namespace gamekit
{
using ErrorHandler = std::function<void(GameKitErrorPtr)>;
// The authenticate handler gets the sign-in screen when the player must sign in first, else none; the local
// player keeps it and calls it again when the sign-in ends.
using AuthenticateHandler = std::function<void(std::shared_ptr<HostViewController>, GameKitErrorPtr)>;
bool LocalPlayerRespondsToSetAuthenticateHandler();
void SetAuthenticateHandler(AuthenticateHandler handler);
// The older form: the service signs the player in by itself; the handler gets the outcome.
void AuthenticateWithCompletionHandler(ErrorHandler handler);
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
} // namespace gamekit
} // namespace host
