#pragma once
// TimedFishSpawner: keeps fish coming without the game server. Four fixed spawn records each go to the fish manager
// on a timer of their own with a fresh path and fresh ids; two scripted sequences send a list of fish along given
// paths a few times in a row, when other scene code starts them.
#include <cstdint>
#include "Game/Data/MonoSingleton.h"
#include "Game/Net/PayloadRecords.h"
#include "Platform/Bcl/Collections/List.h"
#include "Platform/Managed/Array.h"
#include "Platform/Managed/ClassBuilder.h"
#include "Platform/Managed/Coroutine.h"
#include "Toolkits/Waypoints/WaypointPath.h"

class CannonControllerAlt;
class CoinFlyEffect;
class FishManager;
class GameState;

class TimedFishSpawner : public MonoSingleton<TimedFishSpawner>
{
    ORVEL_CLASS(TimedFishSpawner)
public:
    using PathList = System::Collections::Generic::List<WaypointKit::WaypointPath>;
    static constexpr int32_t kRecordCount = 4;

    ORVEL_DECLARE_FIELD_WITH(gameState, (.NotSerialized()), managed::Ref<GameState>);
    ORVEL_DECLARE_FIELD_WITH(fishManager, (.NotSerialized()), managed::Ref<FishManager>);
    ORVEL_DECLARE_FIELD_WITH(cannonController, (.NotSerialized()), managed::Ref<CannonControllerAlt>);
    ORVEL_DECLARE_FIELD_WITH(coinFlyEffect, (.NotSerialized()), managed::Ref<CoinFlyEffect>);
    ORVEL_DECLARE_FIELD(sequence1Paths, managed::Ref<PathList>);
    ORVEL_DECLARE_FIELD(sequence2Paths, managed::Ref<PathList>);
    ORVEL_DECLARE_FIELD(sequence1Repeats, int32_t);
    ORVEL_DECLARE_FIELD(sequence2Repeats, int32_t);
    ORVEL_DECLARE_FIELD_WITH(scriptedFishId, (.NotSerialized()), int32_t);
    ORVEL_DECLARE_FIELD_WITH(runningSequence, (.NotSerialized()), int32_t);
    ORVEL_DECLARE_FIELD_WITH(records, (.NotSerialized()), managed::Ref<managed::Array<Message9>>);

    void Ctor();
    ORVEL_DECLARE_METHOD(Start, void());
    ORVEL_DECLARE_METHOD(RunScriptedSequence1, managed::Enumerator());
    ORVEL_DECLARE_METHOD(RunScriptedSequence2, managed::Enumerator());
    // One record's loop: a spawn with the next ids and a fresh path, then the record's wait, forever.
    ORVEL_DECLARE_METHOD(RunSpawnLoop, managed::Enumerator(int32_t index));
    // The record's path number for its next spawn: a group row 0 to 3, or a single-fish path 4 to 38 for record 2.
    static int32_t DrawPath(int32_t index);
    // Fills the record of the index and draws its path (the table's first values).
    void FillRecord(int32_t index);

private:
    managed::Enumerator RunSequence(int32_t sequence, managed::Ref<PathList> paths, int32_t repeats, int32_t kind, int32_t dropCode);
};
