#pragma once
// CoinFlyEffect: the catch reward effect of the fishing scene. Declared with the route the message pump takes to it.
#include <cstdint>
#include "Game/Net/PayloadRecords.h"
#include "Platform/Managed/ClassBuilder.h"
#include "Platform/Managed/String.h"
#include "Game/Data/MonoSingleton.h"

// The scene's one CoinFlyEffect is MonoSingleton<CoinFlyEffect>::Instance, null outside its scene.
class CoinFlyEffect : public MonoSingleton<CoinFlyEffect>
{
    ORVEL_CLASS(CoinFlyEffect)
public:
    void Ctor();
    ORVEL_DECLARE_METHOD(OnFishKilled, void(int32_t seat, uint8_t hitCount, managed::Array<FishHit>* hits, int32_t value, uint8_t extraCount, managed::Array<FishHit>* extras, int32_t value2, int32_t value3, bool local));
};
