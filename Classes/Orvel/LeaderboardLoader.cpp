#include "Classes/Orvel/LeaderboardLoader.h"

#include <utility>

#include "Classes/Orvel/GameCenter.h"
#include "Classes/Orvel/GameCenterCallbacks.h"
#include "Classes/Orvel/GameCenterRecords.h"
#include "Platform/Host/GameKit.h"
#include "Platform/Managed/Collector.h"
#include "Runtime/Mono/ScriptingClasses.h"
#include "Runtime/Mono/ScriptingObjects.h"
#include "Runtime/Utilities/Log.h"

namespace
{
constexpr uint16_t kStaticFieldAttribute = 0x10;

// The object's first instance field when it is pointer-sized (System.IntPtr); null, logged, otherwise.
void** LoaderField(ScriptingObjectPtr leaderboard)
{
    if (leaderboard == nullptr)
        return nullptr;
    std::vector<ScriptingFieldPtr> fields;
    ScriptingClassGetFields(ScriptingObjectGetClass(leaderboard), fields);
    for (ScriptingFieldPtr field : fields)
    {
        if (ScriptingFieldGetAttributes(field) & kStaticFieldAttribute)
            continue;
        if (ScriptingTypeGetName(ScriptingFieldGetType(field)) != "System.IntPtr")
            break;
        return reinterpret_cast<void**>(reinterpret_cast<char*>(leaderboard) + ScriptingFieldGetOffset(field));
    }
    ErrorString("Game Center: the script leaderboard has no native handle field");
    return nullptr;
}

void StartLoad(ScriptingObjectPtr leaderboard, std::shared_ptr<host::GKLeaderboard> platform, const std::string& category, int32_t from,
               int32_t count, int32_t playerScope, int32_t timeScope)
{
    void** field = LoaderField(leaderboard);
    if (field == nullptr)
    {
        QueueGameCenterCallback("LeaderboardCallbackWrapper", 0);
        return;
    }
    // A second load on the same object replaces the first loader (its load in flight still reports).
    delete static_cast<LeaderboardLoader*>(*field);
    auto* loader = new LeaderboardLoader(leaderboard, std::move(platform));
    *field = loader;
    loader->LoadScores(category, from, count, playerScope, timeScope);
}
} // namespace

LeaderboardLoader::LeaderboardLoader(ScriptingObjectPtr owner, std::shared_ptr<host::GKLeaderboard> leaderboard)
    : m_Leaderboard(std::move(leaderboard)), m_Owner(owner != nullptr ? managed::GCHandleNewWeak(owner) : 0)
{
}

LeaderboardLoader::~LeaderboardLoader()
{
    if (m_Owner != 0)
        managed::GCHandleFree(m_Owner);
}

void LeaderboardLoader::LoadScores(const std::string& category, int32_t from, int32_t count, int32_t playerScope, int32_t timeScope)
{
    // The owner is held for the load: its scores arrive even when it is disposed meanwhile.
    ScriptingObjectRef owner = m_Owner != 0 ? managed::GCHandleGetTarget(m_Owner) : ScriptingObjectRef();
    if (!m_Leaderboard || owner.Get() == nullptr)
    {
        // Without a leaderboard nothing would ever answer: the script hears of the failure.
        QueueGameCenterCallback("LeaderboardCallbackWrapper", 0);
        return;
    }
    m_Leaderboard->SetCategory(category);
    m_Leaderboard->SetTimeScope(timeScope);
    m_Leaderboard->SetPlayerScope(playerScope);
    m_Leaderboard->SetRange(from, count);
    m_Leaderboard->LoadScores([owner = std::move(owner)](host::GKLeaderboardResult result, host::GameKitErrorPtr error) mutable {
        ScopedScriptThreadAttach attach;
        // Dropped while attached: the runtime sees every reference change of an attached thread.
        ScriptingObjectRef target = std::move(owner);
        DeliverLoadedScores(result, error, target.Get());
    });
}

bool LeaderboardLoader::IsLoading() const { return m_Leaderboard && m_Leaderboard->IsLoading(); }

void GcLeaderboardLoadScores(ScriptingObjectPtr leaderboard, const std::string& category, int32_t from, int32_t count,
                             int32_t playerScope, int32_t timeScope)
{
    std::shared_ptr<host::GKLeaderboard> platform = GameKitClassFound("GKLeaderboard") ? host::GKLeaderboard::New() : nullptr;
    StartLoad(leaderboard, std::move(platform), category, from, count, playerScope, timeScope);
}

void GcLeaderboardLoadScoresWithUsers(ScriptingObjectPtr leaderboard, const std::string& category, int32_t timeScope,
                                      const std::vector<std::string>& userIDs)
{
    std::shared_ptr<host::GKLeaderboard> platform =
        GameKitClassFound("GKLeaderboard") ? host::GKLeaderboard::NewWithPlayerIDs(userIDs) : nullptr;
    StartLoad(leaderboard, std::move(platform), category, 1, 10, 0, timeScope);
}

LeaderboardLoader* GetLeaderboardLoader(ScriptingObjectPtr leaderboard)
{
    void** field = LoaderField(leaderboard);
    return field != nullptr ? static_cast<LeaderboardLoader*>(*field) : nullptr;
}

bool GcLeaderboardLoading(ScriptingObjectPtr leaderboard)
{
    LeaderboardLoader* loader = GetLeaderboardLoader(leaderboard);
    return loader != nullptr && loader->IsLoading();
}

void GcLeaderboardDispose(ScriptingObjectPtr leaderboard)
{
    void** field = LoaderField(leaderboard);
    if (field == nullptr)
        return;
    delete static_cast<LeaderboardLoader*>(*field);
    *field = nullptr;
}
