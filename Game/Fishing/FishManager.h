#pragma once
// FishManager: the fishing scene's fish: spawns, kills and seat locks. Every live fish is in its map from fish
// id to Fish; only the manager and the fish change it, everything else reads it. The spawns, kills and locks are
// the routes the message pump takes to it; their bodies come with the rest of the fish.
#include <cstdint>
#include "Game/Fishing/Fish.h"
#include "Game/Net/PayloadRecords.h"
#include "Platform/Bcl/Collections/Dictionary.h"
#include "Platform/Managed/ClassBuilder.h"
#include "Platform/Managed/String.h"
#include "Game/Data/MonoSingleton.h"

class GameState;
class ScreenShaker;

// The scene's one FishManager is MonoSingleton<FishManager>::Instance, null outside its scene.
class FishManager : public MonoSingleton<FishManager>
{
    ORVEL_CLASS(FishManager)
public:
    using FishMap = System::Collections::Generic::Dictionary<int32_t, Fish>;

    ORVEL_DECLARE_FIELD(shaker, managed::Ref<ScreenShaker>);
    ORVEL_DECLARE_FIELD(gameState, managed::Ref<GameState>);
    ORVEL_DECLARE_FIELD(fish, managed::Ref<FishMap>);

    void Ctor();
    // The live fish by id; callers iterate it by value and never change it.
    ORVEL_DECLARE_METHOD(get_Fish, managed::Ref<FishMap>());

    ORVEL_DECLARE_METHOD(Spawn, void(Message9* record));
    ORVEL_DECLARE_METHOD(ApplyHitResult, void(managed::Array<FishHit>* hits, uint8_t hitCount, managed::Array<FishHit>* extras, uint8_t extraCount));
    ORVEL_DECLARE_METHOD(LockFish, void(int32_t seat, int32_t fishId, bool released));
    ORVEL_DECLARE_METHOD(ClearFish, void());
};
