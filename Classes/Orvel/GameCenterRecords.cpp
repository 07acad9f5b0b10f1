#include "Classes/Orvel/GameCenterRecords.h"

#include <climits>
#include <ctime>

#include "Classes/Orvel/GameCenterCallbacks.h"
#include "Platform/Host/SystemLog.h"
#include "Platform/Managed/ClassRecord.h"
#include "Runtime/Mono/ScriptingArrays.h"
#include "Runtime/Mono/ScriptingStrings.h"
#include "Runtime/Utilities/Log.h"

ScriptingStringRef GameCenterString(const std::optional<std::string>& text)
{
    return text ? ScriptingStringNew(text->c_str()) : ScriptingStringRef();
}

std::string GameCenterDateDescription(double secondsSince1970)
{
    const time_t seconds = static_cast<time_t>(secondsSince1970);
    struct tm parts = {};
    gmtime_r(&seconds, &parts);
    char text[64];
    strftime(text, sizeof(text), "%Y-%m-%d %H:%M:%S +0000", &parts);
    return text;
}

int32_t GameCenterSeconds(double date) { return date >= -2147483648.0 && date < 2147483648.0 ? static_cast<int32_t>(date) : 0; }

ScriptingArrayRef NewGameCenterRecordArray(const char* recordName, size_t recordSize, size_t count)
{
    const std::string fullName = std::string("OrvelEngine.SocialPlatforms.GameCenter.") + recordName;
    const managed::ClassRecord* klass = managed::ClassFromFullName(fullName.c_str());
    if (klass == nullptr || ScriptingArrayElementSize(klass) != recordSize || count > INT32_MAX)
    {
        ErrorString(("Game Center: no script record " + fullName + " of the native layout").c_str());
        return ScriptingArrayRef();
    }
    return NewScriptingArray(klass, static_cast<int32_t>(count));
}

GcScoreData GameCenterScoreRecord(const host::GKScore& score)
{
    const uint64_t value = static_cast<uint64_t>(score.value);
    return {GameCenterString(score.category),
            static_cast<int32_t>(static_cast<uint32_t>(value)),
            static_cast<int32_t>(static_cast<uint32_t>(value >> 32)),
            GameCenterSeconds(score.date),
            GameCenterString(score.formattedValue),
            GameCenterString(score.playerID),
            score.rank};
}

void DeliverLoadedScores(const host::GKLeaderboardResult& result, const host::GameKitErrorPtr& error, ScriptingObjectPtr owner)
{
    ScopedScriptThreadAttach attach;
    const size_t count = error ? 0 : result.scores.size();
    ScriptingArrayRef array = NewGameCenterRecordArray("GcScoreData", sizeof(GcScoreData), count);
    if (error)
    {
        host::SystemLog("Failed to load scores %s\n", error->localizedDescription.c_str());
        if (owner != nullptr)
            QueueGameCenterCallback("LeaderboardCallbackWrapper", 0);
        else
            CallGameCenterScript("ScoreLoaderCallbackWrapper", reinterpret_cast<ScriptingObjectPtr>(array.Get()));
        return;
    }
    for (size_t i = 0; i < count && i < INT32_MAX; ++i)
    {
        const host::GKScore& score = result.scores[i];
        host::SystemLog("Nr %d: %s - %s - %s\n", static_cast<int>(i), score.playerID.value_or("(null)").c_str(),
                        score.formattedValue.value_or("(null)").c_str(), GameCenterDateDescription(score.date).c_str());
        StoreGameCenterRecord(array.Get(), static_cast<int32_t>(i), GameCenterScoreRecord(score));
    }
    if (owner == nullptr)
    {
        CallGameCenterScript("ScoreLoaderCallbackWrapper", reinterpret_cast<ScriptingObjectPtr>(array.Get()));
        return;
    }
    CallGameCenterObject(owner, "SetScores", reinterpret_cast<ScriptingObjectPtr>(array.Get()));
    if (result.localPlayerScore)
    {
        GcScoreData local = GameCenterScoreRecord(*result.localPlayerScore);
        CallGameCenterObjectWithRecord(owner, "SetLocalScore", local);
    }
    CallGameCenterObjectWithUInt(owner, "SetMaxRange", static_cast<uint32_t>(result.maxRange));
    CallGameCenterObjectWithText(owner, "SetTitle", result.title.value_or("").c_str());
    QueueGameCenterCallback("LeaderboardCallbackWrapper", 1);
}
