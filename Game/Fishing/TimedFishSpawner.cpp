#include "Game/Fishing/TimedFishSpawner.h"

#include "Game/Data/GameState.h"
#include "Game/Fishing/CannonControllerAlt.h"
#include "Game/Fishing/CoinFlyEffect.h"
#include "Game/Fishing/FishManager.h"
#include "ScriptAPI/Coroutine.h"
#include "ScriptAPI/Random.h"

namespace
{
using managed::Ref;

// One row per record: first id, multiplier, kind, count, drop code, id step, wait after each spawn.
struct TimedRecordRow
{
    int32_t id, multiplier, kind, count, dropCode, idStep;
    float waitSeconds;
};
constexpr TimedRecordRow kTimedRecordRows[TimedFishSpawner::kRecordCount] = {
    {1000, 1, 1, 8, -1, 8, 15.0f},
    {2000, 1, 5, 4, -1, 4, 15.0f},
    {3000, 1, 6, 1, -1, 1, 10.0f},
    {4000, 1, 4, 5, -1, 5, 20.0f},
};
// Record 2 swims alone on a single-fish path; the others in groups on a group row.
constexpr int32_t kTimedSingleRecord = 2;
constexpr int32_t kTimedFirstSinglePath = 4;
constexpr int32_t kTimedSinglePathEnd = 39;
constexpr int32_t kTimedGroupRows = 4;
constexpr int32_t kTimedScriptedMode = -1;
constexpr float kTimedSequenceWait = 1.0f;
} // namespace

ORVEL_DEFINE_CLASS(TimedFishSpawner, MonoSingleton<TimedFishSpawner>, "Assembly-CSharp.dll", "", "TimedFishSpawner") {}

void TimedFishSpawner::Ctor()
{
    gameState = GameState::get_Instance();
    sequence1Paths = managed::New<PathList>();
    sequence2Paths = managed::New<PathList>();
    sequence1Repeats = 4;
    sequence2Repeats = 2;
    scriptedFishId = 0;
    runningSequence = 0;
    records = managed::Array<Message9>::New(kRecordCount);
    for (int32_t i = 0; i < kRecordCount; ++i)
        (*records)[i] = managed::New<Message9>();
}

int32_t TimedFishSpawner::DrawPath(int32_t index)
{
    return index == kTimedSingleRecord ? OrvelEngine::Random::Range(kTimedFirstSinglePath, kTimedSinglePathEnd)
                                       : OrvelEngine::Random::Range(0, kTimedGroupRows);
}

void TimedFishSpawner::FillRecord(int32_t index)
{
    const TimedRecordRow& row = kTimedRecordRows[index];
    Ref<Message9> record = (*records)[index];
    record->value0 = row.id;
    record->value3 = row.multiplier;
    record->fishKind = static_cast<uint8_t>(row.kind);
    record->groupCount = static_cast<uint8_t>(row.count);
    record->value6 = row.dropCode;
    record->value4 = static_cast<uint8_t>(DrawPath(index));
}

void TimedFishSpawner::Start()
{
    fishManager = FishManager::Instance;
    cannonController = CannonControllerAlt::Instance;
    coinFlyEffect = CoinFlyEffect::Instance;
    for (int32_t i = 0; i < kRecordCount; ++i)
        FillRecord(i);
    for (int32_t i = 0; i < kRecordCount; ++i)
        StartCoroutine(RunSpawnLoop(i));
}

managed::Enumerator TimedFishSpawner::RunSpawnLoop(int32_t index)
{
    Ref<TimedFishSpawner> keep(this);
    const TimedRecordRow& row = kTimedRecordRows[index];
    for (;;)
    {
        Ref<Message9> record = (*records)[index];
        // The runtime's int arithmetic: ids only grow, and wrap rather than overflow after years of play.
        record->value0 = static_cast<int32_t>(static_cast<uint32_t>(record->value0) + static_cast<uint32_t>(row.idStep));
        record->value4 = static_cast<uint8_t>(DrawPath(index));
        managed::NullCheck(fishManager.Get())->Spawn(record);
        co_yield managed::New<OrvelEngine::WaitForSeconds>(row.waitSeconds);
    }
}

managed::Enumerator TimedFishSpawner::RunSequence(int32_t sequence, Ref<PathList> paths, int32_t repeats, int32_t kind, int32_t dropCode)
{
    Ref<TimedFishSpawner> keep(this);
    runningSequence = sequence;
    for (int32_t i = 0; i < repeats; ++i)
    {
        Ref<FishManager::Paths> pathArray = managed::NullCheck(paths.Get())->ToArray();
        managed::NullCheck(fishManager.Get())->SpawnScripted(kTimedScriptedMode, pathArray, kind, scriptedFishId, dropCode, -1);
        co_yield managed::New<OrvelEngine::WaitForSeconds>(kTimedSequenceWait);
    }
}

managed::Enumerator TimedFishSpawner::RunScriptedSequence1()
{
    return RunSequence(1, sequence1Paths, sequence1Repeats, 7, -1);
}

managed::Enumerator TimedFishSpawner::RunScriptedSequence2()
{
    return RunSequence(2, sequence2Paths, sequence2Repeats, 1, 4);
}
