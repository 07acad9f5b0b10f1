#include "Game/Fishing/FishManager.h"

#include "Game/Data/HandlerCalls.h"
#include "Game/Shell/ScreenShaker.h"

ORVEL_DEFINE_CLASS(FishManager, MonoSingleton<FishManager>, "Assembly-CSharp.dll", "", "FishManager")
{
}

void FishManager::Ctor()
{
    fish = managed::New<FishMap>();
}

managed::Ref<FishManager::FishMap> FishManager::get_Fish()
{
    return fish;
}

void FishManager::Spawn(Message9* /*record*/)
{
    HandlerCalls::Record("FishManager.Spawn");
}

void FishManager::ApplyHitResult(managed::Array<FishHit>* /*hits*/, uint8_t /*hitCount*/, managed::Array<FishHit>* /*extras*/, uint8_t /*extraCount*/)
{
    HandlerCalls::Record("FishManager.ApplyHitResult");
}

void FishManager::LockFish(int32_t /*seat*/, int32_t /*fishId*/, bool /*released*/)
{
    HandlerCalls::Record("FishManager.LockFish");
}

void FishManager::ClearFish()
{
    HandlerCalls::Record("FishManager.ClearFish");
}
