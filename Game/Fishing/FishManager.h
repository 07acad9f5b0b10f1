#pragma once
// FishManager: the fishing scene's fish. It turns spawn records into fish taken from the fish pool and sent along
// waypoint paths, keeps every live fish in its map from fish id to Fish (only the manager and the fish change it,
// everything else reads it), applies kill results, marks locked fish, picks the best target for automatic locking
// and clears the table at a wave change.
#include <cstdint>
#include "Game/Data/MonoSingleton.h"
#include "Game/Fishing/Fish.h"
#include "Game/Net/PayloadRecords.h"
#include "Game/Net/WireRecords.h"
#include "Platform/Bcl/Collections/List.h"
#include "Platform/Bcl/Collections/Dictionary.h"
#include "Platform/Managed/Array.h"
#include "Platform/Managed/ClassBuilder.h"
#include "Platform/Managed/String.h"
#include "ScriptAPI/Transform.h"
#include "Toolkits/Waypoints/WaypointPath.h"

class GameState;
class ScreenShaker;

// Higher multiplier first; among equal multipliers a fish that drops code 4 after the others.
class FishValueComparer : public System::Object
{
    ORVEL_CLASS(FishValueComparer)
public:
    ORVEL_DECLARE_STATIC_METHOD(Compare, int32_t(Fish* a, Fish* b));
};

// The scene's one FishManager is MonoSingleton<FishManager>::Instance, null outside its scene.
class FishManager : public MonoSingleton<FishManager>
{
    ORVEL_CLASS(FishManager)
public:
    using FishMap = System::Collections::Generic::Dictionary<int32_t, Fish>;
    using Transforms = managed::Array<OrvelEngine::Transform>;
    using Paths = managed::Array<WaypointKit::WaypointPath>;
    using Names = managed::Array<System::String>;

    static constexpr int32_t kSinglePaths = 60;
    static constexpr int32_t kGroupRows = 4;
    static constexpr int32_t kGroupColumns = 5;
    static constexpr int32_t kFirstSinglePath = 4;
    static constexpr int32_t kFishIdSpan = 10000;

    ORVEL_DECLARE_FIELD(shaker, managed::Ref<ScreenShaker>);
    ORVEL_DECLARE_FIELD(gameState, managed::Ref<GameState>);
    ORVEL_DECLARE_FIELD(fishPrefabs, managed::Ref<Transforms>);
    ORVEL_DECLARE_FIELD(deathEffects, managed::Ref<Transforms>);
    // Sprite names of the fish's sprite collection (the sprite toolkit shows sprites by name).
    ORVEL_DECLARE_FIELD(skinSpritesA, managed::Ref<Names>);
    ORVEL_DECLARE_FIELD(skinSpritesB, managed::Ref<Names>);
    ORVEL_DECLARE_FIELD(skinSpritesC, managed::Ref<Names>);
    ORVEL_DECLARE_FIELD(markSprites, managed::Ref<Names>);
    ORVEL_DECLARE_FIELD(specialPrefabs, managed::Ref<Transforms>);
    // Row after row: groupPaths[row * kGroupColumns + column].
    ORVEL_DECLARE_FIELD_WITH(groupPaths, (.NotSerialized()), managed::Ref<Paths>);
    ORVEL_DECLARE_FIELD_WITH(paths, (.NotSerialized()), managed::Ref<Paths>);
    ORVEL_DECLARE_FIELD(fish, managed::Ref<FishMap>);

    void Ctor();
    // The live fish by id; callers iterate it by value and never change it.
    ORVEL_DECLARE_METHOD(get_Fish, managed::Ref<FishMap>());

    ORVEL_DECLARE_METHOD(Start, void());
    ORVEL_DECLARE_METHOD(BindPaths, void());

    // Spawns.
    ORVEL_DECLARE_METHOD(Spawn, void(Message9* record));
    // Spawn that answers whether the record was taken (false: refused, with its reason logged).
    bool TakeSpawn(Message9* record);
    ORVEL_DECLARE_METHOD(SpawnGroup, void(Message9* record));
    ORVEL_DECLARE_METHOD(SpawnTrio, void(Message9* record));
    ORVEL_DECLARE_METHOD(SpawnSingle, void(Message9* record));
    ORVEL_DECLARE_METHOD(SpawnScripted, void(int32_t mode, Paths* pathList, int32_t kind, int32_t& idCounter,
                                             int32_t dropCode, int32_t specialKind));
    ORVEL_DECLARE_METHOD(SpawnScripted2, void(WaypointKit::WaypointPath* path, int32_t kind, int32_t& idCounter));
    ORVEL_DECLARE_METHOD(DecorateFish, void(OrvelEngine::Transform* fishObject, int32_t dropCode, int32_t kind));
    ORVEL_DECLARE_METHOD(GetMarkSprite, managed::Ref<System::String>(int32_t dropCode));
    ORVEL_DECLARE_METHOD(GetSpecialPrefab, managed::Ref<OrvelEngine::Transform>(int32_t id));
    ORVEL_DECLARE_METHOD(ApplySkin, void(OrvelEngine::Transform* target, int32_t index));

    // Kills and the wave change.
    ORVEL_DECLARE_METHOD(ApplyHitResult, void(managed::Array<FishHit>* kills, uint8_t count, managed::Array<FishHit>* extra,
                                              uint8_t extraCount));
    ORVEL_DECLARE_METHOD(PlayDeathEffect, void(int32_t killType, OrvelEngine::Vector3 position));
    ORVEL_DECLARE_METHOD(KillFish, void(int32_t fishId));
    ORVEL_DECLARE_METHOD(ClearForWave, void());

    // Locks.
    ORVEL_DECLARE_METHOD(FindBestTarget, managed::Ref<Fish>(int32_t excludedFishId));
    ORVEL_DECLARE_METHOD(LockFish, void(int32_t seat, int32_t fishId, bool clear));
    ORVEL_DECLARE_METHOD(SetLockLine, void(int32_t seat, int32_t fishId, bool clear));

    // (id + step) mod 10000 as the runtime computes it: the sum wraps in 32 bits.
    static int32_t StepFishId(int32_t id, int32_t step);

private:
    // One fish of a spawn: taken from the pool, parked, set up, tracked, sent on its path and decorated.
    // A negative start delay gives none; a speed of 0 keeps the mover's own.
    managed::Ref<Fish> SpawnOne(OrvelEngine::Transform* prefab, WaypointKit::WaypointPath* path, float startDelay,
                                float moverSpeed, int32_t id, int32_t multiplier, int32_t kind, int32_t dropCode,
                                int32_t specialKind, int32_t groupId, int32_t decorateKind);
    // True when every table the record needs has its entry and none of its ids is tracked; otherwise the reason is
    // logged and nothing is taken from the pool.
    bool RecordFits(Message9* record);
    bool DropCodeFits(int32_t dropCode);
    void BindPath(WaypointKit::WaypointPath* path, int32_t index, bool flipped);
};
