#include "Game/Fishing/CoinFlyEffect.h"

#include "Game/Data/HandlerCalls.h"

ORVEL_DEFINE_CLASS(CoinFlyEffect, MonoSingleton<CoinFlyEffect>, "Assembly-CSharp.dll", "", "CoinFlyEffect")
{
}

void CoinFlyEffect::Ctor()
{
}

void CoinFlyEffect::OnFishKilled(int32_t /*seat*/, uint8_t /*hitCount*/, managed::Array<FishHit>* /*hits*/, int32_t /*value*/, uint8_t /*extraCount*/, managed::Array<FishHit>* /*extras*/, int32_t /*value2*/, int32_t /*value3*/, bool /*local*/)
{
    HandlerCalls::Record("CoinFlyEffect.OnFishKilled");
}
