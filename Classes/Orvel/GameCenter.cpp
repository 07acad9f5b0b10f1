#include "Classes/Orvel/GameCenter.h"

#include <atomic>
#include <cstdio>
#include <ctime>
#include <map>
#include <memory>
#include <mutex>
#include <optional>

#include "Classes/Orvel/GameCenterCallbacks.h"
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

ScriptingStringRef StringOf(const std::optional<std::string>& text)
{
    return text ? ScriptingStringNew(text->c_str()) : ScriptingStringRef();
}

ScriptingObjectPtr WrapperOf(Texture2D* texture) { return texture != nullptr ? GetOrCreateScriptWrapper(texture) : nullptr; }

Texture2D* TextureOf(const std::shared_ptr<host::HostImage>& image)
{
    if (!image)
        return MakeGameCenterPlaceholderTexture();
    return MakeGameCenterTexture(image->PNGRepresentation(), image->width(), image->height());
}

// "2015-03-01 12:00:00 +0000", as the system describes a date.
std::string DateDescription(double secondsSince1970)
{
    const time_t seconds = static_cast<time_t>(secondsSince1970);
    struct tm parts = {};
    gmtime_r(&seconds, &parts);
    char text[64];
    strftime(text, sizeof(text), "%Y-%m-%d %H:%M:%S +0000", &parts);
    return text;
}

int32_t SecondsOf(double date) { return date >= -2147483648.0 && date < 2147483648.0 ? static_cast<int32_t>(date) : 0; }

// A script array of a record class whose element matches the native layout; null (logged) otherwise.
template <typename Record>
ScriptingArrayRef NewRecordArray(const char* recordName, size_t count)
{
    const std::string fullName = std::string("OrvelEngine.SocialPlatforms.GameCenter.") + recordName;
    const managed::ClassRecord* klass = managed::ClassFromFullName(fullName.c_str());
    if (klass == nullptr || ScriptingArrayElementSize(klass) != sizeof(Record) || count > INT32_MAX)
    {
        ErrorString(("Game Center: no script record " + fullName + " of the native layout").c_str());
        return ScriptingArrayRef();
    }
    return NewScriptingArray(klass, static_cast<int32_t>(count));
}

template <typename Record>
void StoreRecord(ScriptingArrayPtr array, int32_t index, const Record& record)
{
    if (array != nullptr)
        *static_cast<Record*>(ScriptingArrayElementPtr(array, index, sizeof(Record))) = record;
}

GcScoreData ScoreRecord(const host::GKScore& score)
{
    const uint64_t value = static_cast<uint64_t>(score.value);
    return {StringOf(score.category), static_cast<int32_t>(static_cast<uint32_t>(value)), static_cast<int32_t>(static_cast<uint32_t>(value >> 32)),
            SecondsOf(score.date), StringOf(score.formattedValue), StringOf(score.playerID), score.rank};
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
        GcUserProfileData record{StringOf(player.alias), StringOf(player.playerID), player.isFriend ? 1 : 0, ScriptingObjectRef()};
        CallGameCenterScriptWithRecord(friends ? "SetFriends" : "SetUser", &record, i);
        host::gamekit::LoadPhoto(player, [remaining, friends, i](std::shared_ptr<host::HostImage> photo, host::GameKitErrorPtr) {
            ScopedScriptThreadAttach attachHandler;
            CallGameCenterScript(friends ? "SetFriendImage" : "SetUserImage", WrapperOf(TextureOf(photo)), i);
            if (remaining->fetch_sub(1) == 1)
                TriggerUsersCallback(friends);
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
        if (bundle->ClassNamed(name) != nullptr && std::string(name) == "GKLocalPlayer")
            classes.localPlayerFound = true;
    return classes.localPlayerFound;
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
    }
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
    host::gamekit::AuthenticateLocalPlayer([this](host::GameKitErrorPtr) {
        if (!IsAuthenticated())
        {
            QueueGameCenterCallback("AuthenticateCallbackWrapper", 0);
            return;
        }
        host::GKPlayer local;
        {
            std::lock_guard<std::recursive_mutex> lock(host::GetGameKitService().mutex);
            local = host::GetGameKitService().localPlayer;
        }
        host::gamekit::LoadPhoto(local, [this](std::shared_ptr<host::HostImage> photo, host::GameKitErrorPtr) {
            SetUserImage(TextureOf(photo));
            QueueGameCenterCallback("AuthenticateCallbackWrapper", 1);
        });
    });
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
        CallGameCenterScript("FriendsCallbackWrapper", 0);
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
            GcAchievementDescriptionData record{StringOf(description.identifier),
                                                StringOf(description.title),
                                                ScriptingObjectRef(),
                                                StringOf(description.achievedDescription),
                                                StringOf(description.unachievedDescription),
                                                description.hidden ? 1 : 0,
                                                description.maximumPoints};
            CallGameCenterScriptWithRecord("SetAchievementDescription", &record, i);
            host::gamekit::LoadDescriptionImage(description, [remaining, i](std::shared_ptr<host::HostImage> image, host::GameKitErrorPtr imageError) {
                ScopedScriptThreadAttach attachHandler;
                if (!imageError && image)
                    CallGameCenterScript("SetAchievementDescriptionImage", WrapperOf(TextureOf(image)), i);
                if (remaining->fetch_sub(1) == 1)
                    QueueGameCenterCallback("TriggerAchievementDescriptionCallback");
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
        ScriptingArrayRef array = NewRecordArray<GcAchievementData>("GcAchievementData", achievements.size());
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
                                DateDescription(a.lastReportedDate).c_str());
                StoreRecord(array.Get(), static_cast<int32_t>(i),
                            GcAchievementData{ScriptingStringNew(a.identifier.c_str()), a.percentComplete, a.completed() ? 1 : 0, a.hidden ? 1 : 0,
                                              SecondsOf(a.lastReportedDate)});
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
    host::GKLeaderboardRequest request;
    request.category = category;
    request.timeScope = 2;
    request.rangeStart = 1;
    request.rangeLength = 1;
    host::gamekit::LoadScores(request, [](host::GKLeaderboardResult result, host::GameKitErrorPtr error) {
        ScopedScriptThreadAttach attach;
        if (error)
            result.scores.clear();
        ScriptingArrayRef array = NewRecordArray<GcScoreData>("GcScoreData", result.scores.size());
        if (error)
            host::SystemLog("Failed to load scores %s\n", error->localizedDescription.c_str());
        for (size_t i = 0; i < result.scores.size() && i < INT32_MAX; ++i)
        {
            const host::GKScore& score = result.scores[i];
            host::SystemLog("Nr %d: %s - %s - %s\n", static_cast<int>(i), score.playerID.value_or("(null)").c_str(),
                            score.formattedValue.value_or("(null)").c_str(), DateDescription(score.date).c_str());
            StoreRecord(array.Get(), static_cast<int32_t>(i), ScoreRecord(score));
        }
        CallGameCenterScript("ScoreLoaderCallbackWrapper", reinterpret_cast<ScriptingObjectPtr>(array.Get()));
    });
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
