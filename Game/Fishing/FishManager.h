#pragma once
// FishManager: the fishing scene's fish: spawns, kills and seat locks. Declared with the routes the message pump
// takes to it; the fish come with the fishing scene.
#include <cstdint>
#include "Game/Net/PayloadRecords.h"
#include "Platform/Managed/ClassBuilder.h"
#include "Platform/Managed/String.h"
#include "Game/Data/MonoSingleton.h"

// The scene's one FishManager is MonoSingleton<FishManager>::Instance, null outside its scene.
class FishManager : public MonoSingleton<FishManager>
{
    ORVEL_CLASS(FishManager)
public:
    void Ctor();
    ORVEL_DECLARE_METHOD(Spawn, void(Message9* record));
    ORVEL_DECLARE_METHOD(ApplyHitResult, void(managed::Array<FishHit>* hits, uint8_t hitCount, managed::Array<FishHit>* extras, uint8_t extraCount));
    ORVEL_DECLARE_METHOD(LockFish, void(int32_t seat, int32_t fishId, bool released));
    ORVEL_DECLARE_METHOD(ClearFish, void());
};
