#include "Platform/Host/GameKit.h"

#include <condition_variable>
#include <cstdio>
#include <thread>
#include <utility>

#include "Platform/Host/HostClasses.h"

namespace host
{
const char* const kGameKitFrameworkPath = "/System/Library/Frameworks/GameKit.framework";

namespace
{
struct HandlerThreads
{
    std::mutex mutex;
    std::vector<std::thread> threads;
    // The hold on handlers (tests keep a load in flight with it).
    std::condition_variable released;
    bool held = false;
};

HandlerThreads& Threads()
{
    static HandlerThreads threads;
    return threads;
}

void Spawn(std::function<void()> work)
{
    std::lock_guard<std::mutex> lock(Threads().mutex);
    Threads().threads.emplace_back([work = std::move(work)] {
        {
            std::unique_lock<std::mutex> hold(Threads().mutex);
            Threads().released.wait(hold, [] { return !Threads().held; });
        }
        work();
    });
}

// The handler the local player keeps (setAuthenticateHandler:).
gamekit::AuthenticateHandler& KeptAuthenticateHandler()
{
    static gamekit::AuthenticateHandler handler;
    return handler;
}

// The framework's class of that name, or null when it is not installed or lacks it.
HostClass* FrameworkClass(const char* name)
{
    HostBundle* bundle = BundleWithPath(kGameKitFrameworkPath);
    return bundle != nullptr ? bundle->ClassNamed(name) : nullptr;
}

// Calls the kept authenticate handler on a thread of its own, with the sign-in screen when the player must
// sign in first.
void RunAuthenticateHandler()
{
    Spawn([] {
        GameKitService& service = GetGameKitService();
        gamekit::AuthenticateHandler handler;
        std::shared_ptr<HostViewController> signIn;
        GameKitErrorPtr error;
        {
            std::lock_guard<std::recursive_mutex> lock(service.mutex);
            handler = KeptAuthenticateHandler();
            if (!service.authenticated && service.signInScreenRequired)
                signIn = std::make_shared<GKSignInViewController>();
            else if (!service.authenticated)
                service.authenticated = service.authenticationSucceeds;
            if (!signIn && !service.authenticated)
                error = std::make_shared<GameKitError>(GameKitError{"The player cancelled"});
        }
        if (handler)
            handler(signIn, error);
    });
}

void Record(const std::string& call)
{
    GameKitService& service = GetGameKitService();
    std::lock_guard<std::recursive_mutex> lock(service.mutex);
    service.calls.push_back(call);
}

GameKitErrorPtr LoadError()
{
    GameKitService& service = GetGameKitService();
    std::lock_guard<std::recursive_mutex> lock(service.mutex);
    return service.loadError;
}

std::shared_ptr<HostImage> ImageOf(const std::vector<uint8_t>& png)
{
    return png.empty() ? nullptr : HostImage::WithPNGData(png.data(), png.size());
}
} // namespace

bool GameKitService::Called(const std::string& prefix)
{
    std::lock_guard<std::recursive_mutex> lock(mutex);
    for (const std::string& call : calls)
        if (call.rfind(prefix, 0) == 0)
            return true;
    return false;
}

GameKitService& GetGameKitService()
{
    static GameKitService service;
    return service;
}

void InstallGameKit()
{
    ReleaseGameKitHandlers();
    WaitForGameKitHandlers();
    GameKitService& service = GetGameKitService();
    {
        std::lock_guard<std::recursive_mutex> lock(service.mutex);
        service.localPlayer = GKPlayer{"Local", "G:0", false, {}};
        service.authenticated = service.underage = false;
        service.authenticateHandlerSupported = service.authenticationSucceeds = true;
        service.signInScreenRequired = false;
        KeptAuthenticateHandler() = nullptr;
        service.friendIDs.clear();
        service.players.clear();
        service.achievements.clear();
        service.descriptions.clear();
        service.leaderboards.clear();
        service.loadError.reset();
        service.calls.clear();
        service.reportedAchievements.clear();
        service.reportedScores.clear();
        service.leaderboardRequests.clear();
    }
    HostBundle& bundle = RegisterHostFramework(kGameKitFrameworkPath);
    for (const char* name : {"GKLeaderboardViewController", "GKScore", "GKAchievement", "GKAchievementDescription", "GKLeaderboard",
                             "GKPlayer", "GKAchievementViewController", "GKLocalPlayer"})
    {
        const bool screen = std::string(name).find("ViewController") != std::string::npos;
        if (bundle.ClassNamed(name) == nullptr)
            bundle.AddClass(RegisterHostClass(name, screen ? HostViewController::StaticClass() : nullptr));
    }
}

void UninstallGameKit()
{
    ReleaseGameKitHandlers();
    WaitForGameKitHandlers();
    if (HostBundle* bundle = BundleWithPath(kGameKitFrameworkPath))
    {
        bundle->Unload();
        bundle->RemoveClasses();
    }
}

void HoldGameKitHandlers()
{
    std::lock_guard<std::mutex> lock(Threads().mutex);
    Threads().held = true;
}

void ReleaseGameKitHandlers()
{
    {
        std::lock_guard<std::mutex> lock(Threads().mutex);
        Threads().held = false;
    }
    Threads().released.notify_all();
}

void WaitForGameKitHandlers()
{
    for (;;)
    {
        std::vector<std::thread> running;
        {
            std::lock_guard<std::mutex> lock(Threads().mutex);
            running.swap(Threads().threads);
        }
        if (running.empty())
            return;
        for (std::thread& thread : running)
            thread.join();
    }
}

namespace gamekit
{
bool LocalPlayerRespondsToSetAuthenticateHandler()
{
    std::lock_guard<std::recursive_mutex> lock(GetGameKitService().mutex);
    return GetGameKitService().authenticateHandlerSupported;
}

void SetAuthenticateHandler(AuthenticateHandler handler)
{
    Record("setAuthenticateHandler");
    {
        std::lock_guard<std::recursive_mutex> lock(GetGameKitService().mutex);
        KeptAuthenticateHandler() = std::move(handler);
    }
    RunAuthenticateHandler();
}

void AuthenticateWithCompletionHandler(ErrorHandler handler)
{
    Record("authenticate");
    Spawn([handler = std::move(handler)] {
        GameKitService& service = GetGameKitService();
        GameKitErrorPtr error;
        {
            std::lock_guard<std::recursive_mutex> lock(service.mutex);
            service.authenticated = service.authenticationSucceeds;
            if (!service.authenticated)
                error = std::make_shared<GameKitError>(GameKitError{"The player cancelled"});
        }
        handler(error);
    });
}

void LoadFriends(std::function<void(std::optional<std::vector<std::string>>, GameKitErrorPtr)> handler)
{
    Record("loadFriends");
    Spawn([handler = std::move(handler)] {
        GameKitErrorPtr error = LoadError();
        std::optional<std::vector<std::string>> ids;
        if (!error)
        {
            std::lock_guard<std::recursive_mutex> lock(GetGameKitService().mutex);
            ids = GetGameKitService().friendIDs;
        }
        handler(std::move(ids), error);
    });
}

void LoadPlayers(const std::vector<std::string>& identifiers, std::function<void(std::vector<GKPlayer>, GameKitErrorPtr)> handler)
{
    Record("loadPlayers");
    Spawn([identifiers, handler = std::move(handler)] {
        GameKitErrorPtr error = LoadError();
        std::vector<GKPlayer> found;
        if (!error)
        {
            GameKitService& service = GetGameKitService();
            std::lock_guard<std::recursive_mutex> lock(service.mutex);
            for (const std::string& id : identifiers)
                if (auto player = service.players.find(id); player != service.players.end())
                    found.push_back(player->second);
        }
        handler(std::move(found), error);
    });
}

void LoadPhoto(const GKPlayer& player, std::function<void(std::shared_ptr<HostImage>, GameKitErrorPtr)> handler)
{
    Spawn([png = player.photoPNG, handler = std::move(handler)] { handler(ImageOf(png), nullptr); });
}

void LoadAchievementDescriptions(std::function<void(std::vector<GKAchievementDescription>, GameKitErrorPtr)> handler)
{
    Record("loadAchievementDescriptions");
    Spawn([handler = std::move(handler)] {
        GameKitErrorPtr error = LoadError();
        std::vector<GKAchievementDescription> descriptions;
        if (!error)
        {
            std::lock_guard<std::recursive_mutex> lock(GetGameKitService().mutex);
            descriptions = GetGameKitService().descriptions;
        }
        handler(std::move(descriptions), error);
    });
}

void LoadDescriptionImage(const GKAchievementDescription& description, std::function<void(std::shared_ptr<HostImage>, GameKitErrorPtr)> handler)
{
    Spawn([png = description.imagePNG, handler = std::move(handler)] {
        std::shared_ptr<HostImage> image = ImageOf(png);
        handler(image, image ? nullptr : std::make_shared<GameKitError>(GameKitError{"No image"}));
    });
}

void LoadAchievements(std::function<void(std::vector<GKAchievement>, GameKitErrorPtr)> handler)
{
    Record("loadAchievements");
    Spawn([handler = std::move(handler)] {
        GameKitErrorPtr error = LoadError();
        std::vector<GKAchievement> achievements;
        if (!error)
        {
            std::lock_guard<std::recursive_mutex> lock(GetGameKitService().mutex);
            achievements = GetGameKitService().achievements;
        }
        handler(std::move(achievements), error);
    });
}

void ReportAchievement(const GKAchievement& achievement, ErrorHandler handler)
{
    char call[256];
    snprintf(call, sizeof(call), "reportAchievement %s %g", achievement.identifier.c_str(), achievement.percentComplete);
    Record(call);
    Spawn([achievement, handler = std::move(handler)] {
        GameKitService& service = GetGameKitService();
        {
            std::lock_guard<std::recursive_mutex> lock(service.mutex);
            service.reportedAchievements.push_back(achievement);
            bool known = false;
            for (GKAchievement& stored : service.achievements)
                if (stored.identifier == achievement.identifier)
                {
                    stored.percentComplete = achievement.percentComplete;
                    known = true;
                }
            if (!known)
                service.achievements.push_back(achievement);
        }
        handler(LoadError());
    });
}

void ResetAchievements(ErrorHandler handler)
{
    Record("resetAchievements");
    Spawn([handler = std::move(handler)] {
        GameKitErrorPtr error = LoadError();
        if (!error)
        {
            std::lock_guard<std::recursive_mutex> lock(GetGameKitService().mutex);
            GetGameKitService().achievements.clear();
        }
        handler(error);
    });
}

void ReportScore(const GKScore& score, ErrorHandler handler)
{
    Record("reportScore");
    Spawn([score, handler = std::move(handler)] {
        {
            std::lock_guard<std::recursive_mutex> lock(GetGameKitService().mutex);
            GetGameKitService().reportedScores.push_back(score);
        }
        handler(LoadError());
    });
}

} // namespace gamekit

std::shared_ptr<GKAchievementViewController> GKAchievementViewController::New()
{
    HostClass* hostClass = FrameworkClass("GKAchievementViewController");
    return hostClass != nullptr ? std::make_shared<GKAchievementViewController>(hostClass) : nullptr;
}

void GKAchievementViewController::Done()
{
    if (m_Delegate != nullptr)
        m_Delegate->achievementViewControllerDidFinish(this);
}

std::shared_ptr<GKLeaderboardViewController> GKLeaderboardViewController::New()
{
    HostClass* hostClass = FrameworkClass("GKLeaderboardViewController");
    return hostClass != nullptr ? std::make_shared<GKLeaderboardViewController>(hostClass) : nullptr;
}

void GKLeaderboardViewController::Done()
{
    if (m_Delegate != nullptr)
        m_Delegate->leaderboardViewControllerDidFinish(this);
}

GKSignInViewController::GKSignInViewController()
    : HostViewController(RegisterHostClass("GKSignInViewController", HostViewController::StaticClass()))
{
}

void GKSignInViewController::Finish(bool signedIn)
{
    // Kept while it takes itself off the screen: the presenter holds the last reference.
    std::shared_ptr<HostObject> keep = shared_from_this();
    DismissViewControllerAnimated(true, nullptr);
    {
        GameKitService& service = GetGameKitService();
        std::lock_guard<std::recursive_mutex> lock(service.mutex);
        service.signInScreenRequired = false;
        service.authenticated = signedIn;
        service.authenticationSucceeds = signedIn;
    }
    RunAuthenticateHandler();
}

std::shared_ptr<GKLeaderboard> GKLeaderboard::New()
{
    return FrameworkClass("GKLeaderboard") != nullptr ? std::make_shared<GKLeaderboard>() : nullptr;
}

std::shared_ptr<GKLeaderboard> GKLeaderboard::NewWithPlayerIDs(std::vector<std::string> playerIDs)
{
    std::shared_ptr<GKLeaderboard> leaderboard = New();
    if (leaderboard)
        leaderboard->m_Request.playerIDs = std::move(playerIDs);
    return leaderboard;
}

void GKLeaderboard::LoadScores(std::function<void(GKLeaderboardResult, GameKitErrorPtr)> handler)
{
    Record("loadScores");
    m_Loading = true;
    Spawn([self = shared_from_this(), request = m_Request, handler = std::move(handler)] {
        GameKitErrorPtr error = LoadError();
        GKLeaderboardResult result;
        {
            GameKitService& service = GetGameKitService();
            std::lock_guard<std::recursive_mutex> lock(service.mutex);
            service.leaderboardRequests.push_back(request);
            if (!error && request.category)
                if (auto board = service.leaderboards.find(*request.category); board != service.leaderboards.end())
                    result = board->second;
        }
        self->m_Loading = false;
        handler(std::move(result), error);
    });
}
} // namespace host
