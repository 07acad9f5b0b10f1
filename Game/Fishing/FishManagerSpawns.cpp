// The fish manager's spawns: server records (single fish, trios, groups) and the locally scripted ones.
#include <string>

#include "Game/Data/ConstantTables.h"
#include "Game/Data/HandlerCalls.h"
#include "Game/Fishing/FishManager.h"
#include "Game/Fishing/TableNames.h"
#include "Game/Net/MainRoadTrace.h"
#include "ScriptAPI/Debug.h"
#include "ScriptAPI/GameObject.h"
#include "Toolkits/Skrimkit/Text/skrimTextMesh.h"

using managed::Ref;
using OrvelEngine::Transform;
using OrvelEngine::Vector3;
using WaypointKit::WaypointPath;

namespace
{
constexpr int32_t kSpawnsKindBomb = 23;
constexpr int32_t kSpawnsKindTrio = 24;
constexpr int32_t kSpawnsKindValueShown = 19;
constexpr float kSpawnsTrioStep = 1.3f;
constexpr float kSpawnsScriptedTrioStep = 0.7f;
constexpr int32_t kSpawnsTrioSize = 3;
constexpr int32_t kSpawnsScriptedSlowMode = -1;
constexpr int32_t kSpawnsScriptedFastMode = 2;
const Vector3 kSpawnsParked(-100.0f, 0.0f, 0.0f);

bool SpawnsRefused(Message9* record, const std::string& reason)
{
    const std::string line = "FishManager: spawn record of fish " + std::to_string(record->value0) + " refused: " +
                             reason + ".";
    OrvelEngine::Debug::LogError(System::String::New(line).Get());
    return false;
}

template <class T>
bool SpawnsHasEntry(managed::Array<T>* table, int32_t index)
{
    return table != nullptr && index >= 0 && index < table->get_Length() && (*table)[index] != nullptr;
}

bool SpawnsHasSlot(int32_t length, int32_t index)
{
    return index >= 0 && index < length;
}

void SpawnsScriptedKindMissing(int32_t kind)
{
    OrvelEngine::Debug::LogError(
        System::String::New("FishManager: no scripted fish of kind " + std::to_string(kind) + ".").Get());
}

int32_t SpawnsStepCounter(int32_t counter)
{
    return counter == FishManager::kFishIdSpan - 1 ? 0 : static_cast<int32_t>(static_cast<uint32_t>(counter) + 1u);
}
} // namespace

bool FishManager::DropCodeFits(int32_t dropCode)
{
    if (dropCode == -1 || (dropCode >= 41 && dropCode <= 45))
        return true;
    return markSprites != nullptr && SpawnsHasSlot(markSprites->get_Length(), dropCode == 14 ? 5 : dropCode);
}

bool FishManager::RecordFits(Message9* record)
{
    const int32_t kind = record->fishKind;
    const int32_t count = record->groupCount;
    const bool group = count > 1;
    const bool special = kind == kSpawnsKindBomb || kind == kSpawnsKindTrio;
    const int32_t prefabKind = !group && special ? record->value2 : kind;
    const int32_t fishKind = prefabKind;
    if (!SpawnsHasEntry(fishPrefabs.Get(), prefabKind))
        return SpawnsRefused(record, "no fish prefab of kind " + std::to_string(prefabKind));
    Ref<Transform> prefab = (*fishPrefabs)[prefabKind];
    if (prefab->GetComponent<Fish>() == nullptr || prefab->GetComponent<WaypointKit::hoMove>() == nullptr)
        return SpawnsRefused(record, "the prefab of kind " + std::to_string(prefabKind) + " is no fish with a mover");
    if (!SpawnsHasSlot(ScriptedSpawnConstants::get_SceneSpawnValues()->get_Length(), fishKind))
        return SpawnsRefused(record, "no path speed for kind " + std::to_string(fishKind));
    if (!SpawnsHasSlot(GameConstants::get_CoinCounts()->get_Length(), fishKind) ||
        !SpawnsHasSlot(GameConstants::get_CoinFloatsA()->get_Length(), fishKind) ||
        !SpawnsHasSlot(GameConstants::get_CoinFloatsB()->get_Length(), fishKind))
        return SpawnsRefused(record, "no coin entry for kind " + std::to_string(fishKind));
    if (!DropCodeFits(record->value6))
        return SpawnsRefused(record, "no mark for drop code " + std::to_string(record->value6));
    const int32_t path = record->value4;
    int32_t fishCount = 1;
    if (group)
    {
        Ref<managed::Array<IntPairStruct>> formation;
        if (!GroupLayouts::get_Layouts()->TryGetValue(count, formation) || formation == nullptr ||
            formation->get_Length() < count)
            return SpawnsRefused(record, "no formation of " + std::to_string(count) + " fish");
        if (!SpawnsHasSlot(GroupLayouts::get_GroupFactors()->get_Length(), kind))
            return SpawnsRefused(record, "no group spacing for kind " + std::to_string(kind));
        if (!SpawnsHasSlot(kGroupRows, path))
            return SpawnsRefused(record, "no group path row " + std::to_string(path));
        for (int32_t i = 0; i < count; ++i)
        {
            const int32_t column = (*formation)[i].A;
            if (!SpawnsHasSlot(kGroupColumns, column) || !SpawnsHasEntry(groupPaths.Get(), path * kGroupColumns + column))
                return SpawnsRefused(record, "no group path " + std::to_string(path) + "/" + std::to_string(column));
        }
        fishCount = count;
    }
    else
    {
        if (!SpawnsHasEntry(paths.Get(), path - kFirstSinglePath))
            return SpawnsRefused(record, "no single path " + std::to_string(path));
        fishCount = kind == kSpawnsKindTrio ? kSpawnsTrioSize : 1;
    }
    for (int32_t i = 0; i < fishCount; ++i)
        if (fish->ContainsKey(StepFishId(record->value0, i)))
            return SpawnsRefused(record, "fish " + std::to_string(StepFishId(record->value0, i)) + " is already swimming");
    if (Fish::FishPool() == nullptr)
        return SpawnsRefused(record, "no fish pool");
    return true;
}

void FishManager::Spawn(Message9* record)
{
    TakeSpawn(record);
}

bool FishManager::TakeSpawn(Message9* record)
{
    HandlerCalls::Record("FishManager.Spawn");
    Ref<FishManager> keep(this);
    managed::NullCheck(record);
    if (!RecordFits(record))
        return false;
    if (record->groupCount > 1)
        SpawnGroup(record);
    else if (record->fishKind == kSpawnsKindTrio)
        SpawnTrio(record);
    else
        SpawnSingle(record);
    return true;
}

void FishManager::SpawnSingle(Message9* record)
{
    const int32_t kind = record->fishKind;
    const int32_t fishKind = kind == kSpawnsKindBomb ? record->value2 : kind;
    Ref<Fish> one = SpawnOne((*fishPrefabs)[fishKind].Get(), (*paths)[record->value4 - kFirstSinglePath].Get(), -1.0f,
                             0.0f, record->value0, record->value3, fishKind, record->value6,
                             kind == kSpawnsKindBomb ? kSpawnsKindBomb : -1, -1, kind);
    MainRoadTrace::FishOnPath(record->value0, fishKind, record->value4, -1, 0.0f);
    if (kind != kSpawnsKindValueShown)
        return;
    Ref<Transform> label = one->get_transform()->Find(ORVEL_STR(TableNames::kFishValueText));
    if (!OrvelEngine::Object::op_Implicit(label.Get()))
        return;
    if (Ref<Skrimkit::skrimTextMesh> text = label->GetComponent<Skrimkit::skrimTextMesh>())
        text->set_text(System::String::New(std::to_string(record->value3)).Get());
}

void FishManager::SpawnTrio(Message9* record)
{
    const int32_t kind = record->value2;
    Ref<WaypointPath> path = (*paths)[record->value4 - kFirstSinglePath];
    for (int32_t i = 0; i < kSpawnsTrioSize; ++i)
    {
        SpawnOne((*fishPrefabs)[kind].Get(), path.Get(), static_cast<float>(i) * kSpawnsTrioStep, 0.0f,
                 StepFishId(record->value0, i), record->value3, kind, record->value6, kSpawnsKindTrio, record->value0,
                 kSpawnsKindTrio);
        MainRoadTrace::FishOnPath(StepFishId(record->value0, i), kind, record->value4, -1,
                                  static_cast<float>(i) * kSpawnsTrioStep);
    }
}

void FishManager::SpawnGroup(Message9* record)
{
    const int32_t kind = record->fishKind;
    const int32_t count = record->groupCount;
    Ref<managed::Array<IntPairStruct>> formation = GroupLayouts::get_Layouts()->get_Item(count);
    const float spacing = (*GroupLayouts::get_GroupFactors())[kind];
    for (int32_t i = 0; i < count; ++i)
    {
        const IntPairStruct pair = (*formation)[i];
        SpawnOne((*fishPrefabs)[kind].Get(), (*groupPaths)[record->value4 * kGroupColumns + pair.A].Get(),
                 static_cast<float>(pair.B) * spacing, 0.0f, StepFishId(record->value0, i), record->value3, kind,
                 record->value6, -1, -1, kind);
        MainRoadTrace::FishOnPath(StepFishId(record->value0, i), kind, record->value4, pair.A,
                                  static_cast<float>(pair.B) * spacing);
    }
}

void FishManager::SpawnScripted(int32_t mode, Paths* pathList, int32_t kind, int32_t& idCounter, int32_t dropCode,
                                int32_t specialKind)
{
    Ref<Paths> list(managed::NullCheck(pathList));
    Ref<managed::Array<int32_t>> values = ScriptedSpawnConstants::get_ScriptedSpawnValues();
    if (!SpawnsHasEntry(fishPrefabs.Get(), kind) || !SpawnsHasSlot(values->get_Length(), kind) || !DropCodeFits(dropCode))
    {
        SpawnsScriptedKindMissing(kind);
        return;
    }
    float speed = 0.0f;
    if (mode == kSpawnsScriptedSlowMode)
        speed = 10.0f;
    else if (mode == kSpawnsScriptedFastMode && (kind == 5 || kind == 3))
        speed = 20.0f;
    for (int32_t i = 0; i < list->get_Length(); ++i)
    {
        Ref<WaypointPath> path = (*list)[i];
        if (path != nullptr && !fish->ContainsKey(idCounter))
            SpawnOne((*fishPrefabs)[kind].Get(), path.Get(), -1.0f, speed, idCounter, (*values)[kind], kind, dropCode,
                     specialKind, -1, specialKind);
        idCounter = SpawnsStepCounter(idCounter);
    }
}

void FishManager::SpawnScripted2(WaypointPath* path, int32_t kind, int32_t& idCounter)
{
    Ref<WaypointPath> held(managed::NullCheck(path));
    Ref<managed::Array<int32_t>> values = ScriptedSpawnConstants::get_ScriptedSpawnValues();
    if (!SpawnsHasEntry(fishPrefabs.Get(), kind) || !SpawnsHasSlot(values->get_Length(), kind))
    {
        SpawnsScriptedKindMissing(kind);
        return;
    }
    const int32_t groupId = idCounter;
    for (int32_t i = 0; i < kSpawnsTrioSize; ++i)
    {
        if (!fish->ContainsKey(idCounter))
            SpawnOne((*fishPrefabs)[kind].Get(), held.Get(), static_cast<float>(i) * kSpawnsScriptedTrioStep, 0.0f, idCounter,
                     (*values)[kind], kind, -1, kSpawnsKindTrio, groupId, kSpawnsKindTrio);
        idCounter = SpawnsStepCounter(idCounter);
    }
}

Ref<Fish> FishManager::SpawnOne(Transform* prefab, WaypointPath* path, float startDelay, float moverSpeed, int32_t id,
                                int32_t multiplier, int32_t kind, int32_t dropCode, int32_t specialKind,
                                int32_t groupId, int32_t decorateKind)
{
    Ref<WaypointPath> route(path);
    Ref<Transform> body = Fish::FishPool()->Spawn(prefab);
    body->set_position(kSpawnsParked);
    Ref<Fish> one = body->GetComponent<Fish>();
    Ref<WaypointKit::hoMove> mover = body->GetComponent<WaypointKit::hoMove>();
    mover->path = route;
    if (moverSpeed > 0.0f)
        mover->speed = moverSpeed;
    if (startDelay >= 0.0f)
    {
        Ref<managed::Array<Transform>> points = route->waypoints;
        Ref<managed::Array<float>> delays = managed::Array<float>::New(points == nullptr ? 0 : points->get_Length());
        if (delays->get_Length() > 0)
            (*delays)[0] = startDelay;
        mover->waitTimes = delays;
    }
    one->Setup(id, multiplier, kind, mover.Get(), dropCode, specialKind, groupId, true);
    fish->Add(id, one);
    mover->BeginPath();
    Ref<managed::Array<Transform>> points = mover->waypoints;
    if (points != nullptr && points->get_Length() > 0)
    {
        Ref<WaypointKit::WaypointMessageOptions> last = mover->GetWaypointEvent(points->get_Length() - 1, 0);
        last->messageNames->set_Item(0, ORVEL_STR(TableNames::kFishPathEndMessage));
    }
    DecorateFish(body.Get(), dropCode, decorateKind);
    return one;
}
