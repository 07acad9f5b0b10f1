#pragma once
// What the game-centre glue's parts share to fill the records script code receives: texts, dates, record
// arrays of the script's record classes, and the delivery of loaded scores.
#include <cstdint>
#include <optional>
#include <string>

#include "Classes/Orvel/GameCenter.h"
#include "Platform/Host/GameKit.h"
#include "Runtime/Mono/ScriptingArrays.h"

// A managed string of the text; null for no text.
ScriptingStringRef GameCenterString(const std::optional<std::string>& text);
// "2015-03-01 12:00:00 +0000", as the system describes a date.
std::string GameCenterDateDescription(double secondsSince1970);
// Whole seconds since 1970; 0 for a date outside 32 bits.
int32_t GameCenterSeconds(double date);

// A script array of the record class (namespace of the game-centre classes) whose element has the native
// record's size; null, logged, otherwise.
ScriptingArrayRef NewGameCenterRecordArray(const char* recordName, size_t recordSize, size_t count);
// Copies the record into element index of an array made above (null does nothing), field by field: records
// hold references.
template <typename Record>
void StoreGameCenterRecord(ScriptingArrayPtr array, int32_t index, const Record& record)
{
    if (array != nullptr)
        *static_cast<Record*>(ScriptingArrayElementPtr(array, index, sizeof(Record))) = record;
}

GcScoreData GameCenterScoreRecord(const host::GKScore& score);

// The completion of every score load, on the handler's thread: without an owner the scores go to
// "ScoreLoaderCallbackWrapper"; with one (a script leaderboard) to its "SetScores", "SetLocalScore",
// "SetMaxRange" and "SetTitle", then "LeaderboardCallbackWrapper" is deferred.
void DeliverLoadedScores(const host::GKLeaderboardResult& result, const host::GameKitErrorPtr& error, ScriptingObjectPtr owner);
