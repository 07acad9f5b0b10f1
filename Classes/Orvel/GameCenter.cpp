#include "Classes/Orvel/GameCenter.h"

#include <atomic>
#include <cstdio>
#include <map>
#include <memory>
#include <mutex>
#include <optional>
#include <set>

#include "Classes/Orvel/GameCenterCallbacks.h"
#include "Classes/Orvel/GameCenterRecords.h"
#include "Classes/Orvel/GameCenterScreens.h"
#include "Platform/Host/GameKit.h"
#include "Platform/Host/HostClasses.h"
#include "Platform/Host/SystemLog.h"
#include "Platform/Managed/ClassRecord.h"
#include "Runtime/Mono/ScriptingArrays.h"
#include "Runtime/Mono/ScriptingMethods.h"
#include "Runtime/Mono/ScriptingObjectServices.h"
#include "Runtime/Mono/ScriptingStrings.h"
#include "Runtime/Player/PlayerLoopHooks.h"
#include "Runtime/Textures/ImageFileDecoding.h"
#include "Runtime/Textures/RuntimeTextures.h"
#include "Runtime/Textures/Texture2D.h"
#include "Runtime/Utilities/Log.h"

namespace
{
constexpr int kPlaceholderSize = 76;
const char* const kGameKitClassNames[] = {"GKLeaderboardViewController", "GKScore", "GKAchievement", "GKAchievementDescription",
                                          "GKLeaderboard", "GKPlayer", "GKAchievementViewController", "GKLocalPlayer"};

struct GameKitClasses
{
    std::mutex mutex;
    bool attempted = false;
    bool localPlayerFound = false;
    std::set<std::string> found;
};

GameKitClasses& Classes()
{
    static GameKitClasses classes;
    return classes;
}

// The achievement cache and the banner flag; handlers of several threads use them.
struct AchievementState
{
    std::mutex mutex;
    std::optional<std::map<std::string, host::GKAchievement>> cache;
    bool showCompletionBanner = false;
};

AchievementState& Achievements()
{
    static AchievementState state;
    return state;
}

std::unique_ptr<GameCenter>& Singleton()
{
    static std::unique_ptr<GameCenter> instance;
    return instance;
}

ScriptingObjectPtr WrapperOf(Texture2D* texture) { return texture != nullptr ? GetOrCreateScriptWrapper(texture) : nullptr; }

Texture2D* TextureOf(const std::shared_ptr<host::HostImage>& image)
{
    if (!image)
        return MakeGameCenterPlaceholderTexture();
    return MakeGameCenterTexture(image->PNGRepresentation(), image->width(), image->height());
}

// Users and friends.
void TriggerUsersCallback(bool friends)
{
    if (friends)
        QueueGameCenterCallback("TriggerFriendsCallbackWrapper", 1);
    else
        QueueGameCenterCallback("TriggerUsersCallbackWrapper");
}

void ProcessUsers(const std::vector<host::GKPlayer>& players, bool friends)
{
    ScopedScriptThreadAttach attach;
    const int32_t count = players.size() > INT32_MAX ? INT32_MAX : static_cast<int32_t>(players.size());
    CallGameCenterScript(friends ? "ClearFriends" : "ClearUsers", count);
    if (count == 0)
    {
        TriggerUsersCallback(friends);
        return;
    }
    // One counter per load: overlapping loads each trigger once, whichever threads their photos arrive on.
    auto remaining = std::make_shared<std::atomic<int32_t>>(count);
    for (int32_t i = 0; i < count; ++i)
    {
        const host::GKPlayer& player = players[static_cast<size_t>(i)];
        GcUserProfileData record{GameCenterString(player.alias), GameCenterString(player.playerID), player.isFriend ? 1 : 0, ScriptingObjectRef()};
        CallGameCenterScriptWithRecord(friends ? "SetFriends" : "SetUser", record, i);
        host::gamekit::LoadPhoto(player, [remaining, friends, i](std::shared_ptr<host::HostImage> photo, host::GameKitErrorPtr) {
            // The picture becomes a texture on the main thread, where the device's context is.
            RunGameCenterWorkOnMainThread([remaining, friends, i, photo] {
                CallGameCenterScript(friends ? "SetFriendImage" : "SetUserImage", WrapperOf(TextureOf(photo)), i);
                if (remaining->fetch_sub(1) == 1)
                    TriggerUsersCallback(friends);
            });
        });
    }
}

void LoadUsersWithCondition(const std::optional<std::vector<std::string>>& identifiers, bool friends)
{
    if (!identifiers || identifiers->empty())
    {
        TriggerUsersCallback(friends);
        return;
    }
    host::gamekit::LoadPlayers(*identifiers, [friends](std::vector<host::GKPlayer> players, host::GameKitErrorPtr error) {
        if (error || players.empty())
            TriggerUsersCallback(friends);
        else
            ProcessUsers(players, friends);
    });
}

// Progress reports.
void ReportAchievement(const host::GKAchievement& achievement)
{
    host::gamekit::ReportAchievement(achievement, [](host::GameKitErrorPtr error) { QueueGameCenterCallback("ProgressCallbackWrapper", error ? 0 : 1); });
}

void ReportProgressWithCache(const std::string& identifier, double progress)
{
    std::optional<host::GKAchievement> report;
    {
        AchievementState& state = Achievements();
        std::lock_guard<std::mutex> lock(state.mutex);
        if (!state.cache)
            state.cache.emplace();
        auto found = state.cache->find(identifier);
        if (found != state.cache->end())
        {
            if (found->second.percentComplete < 100 && found->second.percentComplete < progress)
            {
                found->second.percentComplete = progress;
                report = found->second;
            }
        }
        else
        {
            host::GKAchievement fresh;
            fresh.identifier = identifier;
            fresh.percentComplete = progress;
            fresh.showsCompletionBanner = state.showCompletionBanner;
            state.cache->emplace(identifier, fresh);
            report = fresh;
        }
    }
    if (report)
        ReportAchievement(*report);
    else
        QueueGameCenterCallback("ProgressCallbackWrapper", 0);
}
} // namespace

bool LoadGameKit()
{
    GameKitClasses& classes = Classes();
    std::lock_guard<std::mutex> lock(classes.mutex);
    if (classes.attempted)
        return classes.localPlayerFound;
    classes.attempted = true;
    host::HostBundle* bundle = host::BundleWithPath(host::kGameKitFrameworkPath);
    if (bundle == nullptr || !bundle->Load())
        return false;
    for (const char* name : kGameKitClassNames)
        if (bundle->ClassNamed(name) != nullptr)
            classes.found.insert(name);
    classes.localPlayerFound = classes.found.count("GKLocalPlayer") != 0;
    return classes.localPlayerFound;
}

bool GameKitClassFound(const char* name)
{
    {
        std::lock_guard<std::mutex> lock(Classes().mutex);
        if (Classes().found.count(name) != 0)
            return true;
    }
    LoadGameKit();
    std::lock_guard<std::mutex> lock(Classes().mutex);
    return Classes().found.count(name) != 0;
}

GameCenter::GameCenter() : m_Available(LoadGameKit())
{
    // Fetched now so that handler threads attach to the same domain.
    (void)ScriptingGetDomain();
}

GameCenter& GetGameCenter()
{
    static std::mutex mutex;
    std::lock_guard<std::mutex> lock(mutex);
    if (!Singleton())
        Singleton().reset(new GameCenter());
    return *Singleton();
}

void ResetGameCenter()
{
    host::WaitForGameKitHandlers();
    Singleton().reset();
    {
        std::lock_guard<std::mutex> lock(Classes().mutex);
        Classes().attempted = Classes().localPlayerFound = false;
        Classes().found.clear();
    }
    ResetGameCenterScreens();
    {
        std::lock_guard<std::mutex> lock(Achievements().mutex);
        Achievements().cache.reset();
        Achievements().showCompletionBanner = false;
    }
    ClearGameCenterCallbacks();
}

void GameCenter::Authenticate()
{
    if (!m_Available)
    {
        CallGameCenterScript("AuthenticateCallbackWrapper", 0);
        return;
    }
    if (IsAuthenticated())
    {
        CallGameCenterScript("AuthenticateCallbackWrapper", 1);
        return;
    }
    // The local player keeps the handler and may call it again later: it reaches the singleton anew each time.
    auto handler = [](std::shared_ptr<host::HostViewController> signIn, host::GameKitErrorPtr) {
        if (signIn)
        {
            PresentGameCenterScreen(std::move(signIn));
            return;
        }
        if (!GetGameCenter().IsAuthenticated())
        {
            QueueGameCenterCallback("AuthenticateCallbackWrapper", 0);
            return;
        }
        host::GKPlayer local;
        {
            std::lock_guard<std::recursive_mutex> lock(host::GetGameKitService().mutex);
            local = host::GetGameKitService().localPlayer;
        }
        host::gamekit::LoadPhoto(local, [](std::shared_ptr<host::HostImage> photo, host::GameKitErrorPtr) {
            RunGameCenterWorkOnMainThread([photo] {
                GetGameCenter().SetUserImage(TextureOf(photo));
                QueueGameCenterCallback("AuthenticateCallbackWrapper", 1);
            });
        });
    };
    if (host::gamekit::LocalPlayerRespondsToSetAuthenticateHandler())
        host::gamekit::SetAuthenticateHandler(handler);
    else
        host::gamekit::AuthenticateWithCompletionHandler([handler](host::GameKitErrorPtr error) { handler(nullptr, error); });
}

bool GameCenter::IsAuthenticated() const
{
    if (!m_Available)
        return false;
    std::lock_guard<std::recursive_mutex> lock(host::GetGameKitService().mutex);
    return host::GetGameKitService().authenticated;
}

std::string GameCenter::GetLocalPlayerAlias() const
{
    if (!m_Available)
        return std::string();
    std::lock_guard<std::recursive_mutex> lock(host::GetGameKitService().mutex);
    return host::GetGameKitService().localPlayer.alias.value_or("");
}

std::string GameCenter::GetLocalPlayerID() const
{
    if (!m_Available)
        return std::string();
    std::lock_guard<std::recursive_mutex> lock(host::GetGameKitService().mutex);
    return host::GetGameKitService().localPlayer.playerID.value_or("");
}

bool GameCenter::IsUnderage() const
{
    if (!m_Available)
        return false;
    std::lock_guard<std::recursive_mutex> lock(host::GetGameKitService().mutex);
    return host::GetGameKitService().underage;
}

void GameCenter::SetUserImage(Texture2D* texture) { m_UserImageID = texture != nullptr ? texture->GetInstanceID() : 0; }

Texture2D* GameCenter::GetUserImage()
{
    if (IsAuthenticated() && m_UserImageID != 0)
        if (auto* stored = dynamic_cast<Texture2D*>(Object::FindLoadedObject(m_UserImageID)))
            return stored;
    Texture2D* placeholder = MakeGameCenterPlaceholderTexture();
    SetUserImage(placeholder);
    return placeholder;
}

void GameCenter::LoadFriends()
{
    if (!IsAuthenticated())
    {
        // The friends' final callback, at once: the script class has no separate method for this answer.
        CallGameCenterScript("TriggerFriendsCallbackWrapper", 0);
        return;
    }
    host::gamekit::LoadFriends([](std::optional<std::vector<std::string>> ids, host::GameKitErrorPtr) { LoadUsersWithCondition(ids, true); });
}

void GameCenter::LoadUsers(const std::vector<std::string>& userIDs) { LoadUsersWithCondition(userIDs, false); }

void GameCenter::LoadAchievementDescriptions()
{
    host::gamekit::LoadAchievementDescriptions([](std::vector<host::GKAchievementDescription> descriptions, host::GameKitErrorPtr error) {
        ScopedScriptThreadAttach attach;
        if (error)
        {
            host::SystemLog("Failed to load achievement descriptions %s\n", error->localizedDescription.c_str());
            QueueGameCenterCallback("ClearAchievementDescriptions", 0);
            QueueGameCenterCallback("TriggerAchievementDescriptionCallback");
            return;
        }
        const int32_t count = descriptions.size() > INT32_MAX ? INT32_MAX : static_cast<int32_t>(descriptions.size());
        CallGameCenterScript("ClearAchievementDescriptions", count);
        if (count == 0)
        {
            QueueGameCenterCallback("TriggerAchievementDescriptionCallback");
            return;
        }
        auto remaining = std::make_shared<std::atomic<int32_t>>(count);
        for (int32_t i = 0; i < count; ++i)
        {
            const host::GKAchievementDescription& description = descriptions[static_cast<size_t>(i)];
            GcAchievementDescriptionData record{GameCenterString(description.identifier),
                                                GameCenterString(description.title),
                                                ScriptingObjectRef(),
                                                GameCenterString(description.achievedDescription),
                                                GameCenterString(description.unachievedDescription),
                                                description.hidden ? 1 : 0,
                                                description.maximumPoints};
            CallGameCenterScriptWithRecord("SetAchievementDescription", record, i);
            host::gamekit::LoadDescriptionImage(description, [remaining, i](std::shared_ptr<host::HostImage> image, host::GameKitErrorPtr imageError) {
                RunGameCenterWorkOnMainThread([remaining, i, image, imageError] {
                    if (!imageError && image)
                        CallGameCenterScript("SetAchievementDescriptionImage", WrapperOf(TextureOf(image)), i);
                    if (remaining->fetch_sub(1) == 1)
                        QueueGameCenterCallback("TriggerAchievementDescriptionCallback");
                });
            });
        }
    });
}

void GameCenter::LoadAchievements()
{
    host::gamekit::LoadAchievements([](std::vector<host::GKAchievement> achievements, host::GameKitErrorPtr error) {
        ScopedScriptThreadAttach attach;
        if (error)
        {
            host::SystemLog("Failed to load achievements %s\n", error->localizedDescription.c_str());
            achievements.clear();
        }
        ScriptingArrayRef array = NewGameCenterRecordArray("GcAchievementData", sizeof(GcAchievementData), achievements.size());
        if (!error)
        {
            std::map<std::string, host::GKAchievement> cache;
            for (const host::GKAchievement& achievement : achievements)
                cache[achievement.identifier] = achievement;
            {
                std::lock_guard<std::mutex> lock(Achievements().mutex);
                Achievements().cache = std::move(cache);
            }
            for (size_t i = 0; i < achievements.size() && i < INT32_MAX; ++i)
            {
                const host::GKAchievement& a = achievements[i];
                host::SystemLog("Nr %d: %s - %d - %s\n", static_cast<int>(i), a.identifier.c_str(), a.completed() ? 1 : 0,
                                GameCenterDateDescription(a.lastReportedDate).c_str());
                StoreGameCenterRecord(array.Get(), static_cast<int32_t>(i),
                            GcAchievementData{ScriptingStringNew(a.identifier.c_str()), a.percentComplete, a.completed() ? 1 : 0, a.hidden ? 1 : 0,
                                              GameCenterSeconds(a.lastReportedDate)});
            }
        }
        CallGameCenterScript("AchievementCallbackWrapper", reinterpret_cast<ScriptingObjectPtr>(array.Get()));
    });
}

void GameCenter::ReportProgress(const std::string& identifier, double progress)
{
    bool cached;
    {
        std::lock_guard<std::mutex> lock(Achievements().mutex);
        cached = Achievements().cache.has_value();
    }
    if (cached)
        ReportProgressWithCache(identifier, progress);
    // Again on a fresh list: a report already made finds its value raised and sends nothing.
    host::gamekit::LoadAchievements([identifier, progress](std::vector<host::GKAchievement> achievements, host::GameKitErrorPtr error) {
        if (error)
            return;
        {
            std::lock_guard<std::mutex> lock(Achievements().mutex);
            if (!Achievements().cache)
            {
                Achievements().cache.emplace();
                for (const host::GKAchievement& achievement : achievements)
                    (*Achievements().cache)[achievement.identifier] = achievement;
            }
        }
        ReportProgressWithCache(identifier, progress);
    });
}

void GameCenter::ReportScore(int64_t score, const std::string& category)
{
    host::GKScore report;
    report.category = category;
    report.value = score;
    host::gamekit::ReportScore(report, [](host::GameKitErrorPtr error) { QueueGameCenterCallback("ScoreCallbackWrapper", error ? 0 : 1); });
}

void GameCenter::LoadScores(const std::string& category)
{
    std::shared_ptr<host::GKLeaderboard> leaderboard = GameKitClassFound("GKLeaderboard") ? host::GKLeaderboard::New() : nullptr;
    if (!leaderboard)
    {
        DeliverLoadedScores(host::GKLeaderboardResult(), std::make_shared<host::GameKitError>(host::GameKitError{"no leaderboards"}), nullptr);
        return;
    }
    leaderboard->SetCategory(category);
    leaderboard->SetTimeScope(2);
    leaderboard->SetRange(1, 1);
    leaderboard->LoadScores([](host::GKLeaderboardResult result, host::GameKitErrorPtr error) { DeliverLoadedScores(result, error, nullptr); });
}

void GameCenter::ShowAchievementsUI() { AchievementWrapper::Shared().showAchievementsUI(); }

void GameCenter::ShowLeaderboardUI() { LeaderboardWrapper::Shared().showLeaderboardUI(std::nullopt, 2); }

void GameCenter::ShowSpecificLeaderboardUI(const std::string& category, int32_t timeScope)
{
    LeaderboardWrapper::Shared().showLeaderboardUI(category, timeScope);
}

void GameCenter::ResetAllAchievements()
{
    host::gamekit::ResetAchievements([](host::GameKitErrorPtr error) { QueueGameCenterCallback("TriggerResetAchievementCallback", error ? 0 : 1); });
}

void GameCenter::ShowDefaultAchievementBanner(bool show)
{
    std::lock_guard<std::mutex> lock(Achievements().mutex);
    Achievements().showCompletionBanner = show;
}

Texture2D* MakeGameCenterPlaceholderTexture()
{
    Texture2D* texture = CreateRuntimeTexture2D(4, kMemTexture);
    if (texture != nullptr)
        texture->InitTexture(kPlaceholderSize, kPlaceholderSize, kTexFormatARGB32);
    return texture;
}

Texture2D* MakeGameCenterTexture(const std::vector<uint8_t>& png, uint32_t width, uint32_t height)
{
    if (png.empty() || !host::HostImageSizeAllowed(width, height))
        return MakeGameCenterPlaceholderTexture();
    Texture2D* texture = CreateRuntimeTexture2D(4, kMemTexture);
    if (texture == nullptr)
        return nullptr;
    texture->InitTexture(static_cast<int>(width), static_cast<int>(height), kTexFormatARGB32);
    LoadMemoryImageIntoTexture(*texture, png.data(), png.size(), false);
    return texture;
}

void InstallGameCenterCallbackDelivery() { GetPlayerLoopSlots().deliverGameCenterCallback = &DeliverGameCenterCallback; }
