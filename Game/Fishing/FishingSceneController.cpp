#include "Game/Fishing/FishingSceneController.h"

#include "Game/Data/GameState.h"

ORVEL_DEFINE_CLASS(FishingSceneController, MonoSingleton<FishingSceneController>, "Assembly-CSharp.dll", "", "FishingSceneController")
{
}

void FishingSceneController::Ctor()
{
    seatGold = managed::Array<int64_t>::New(kSeatCount);
}

bool FishingSceneController::IsSeatIndex(int32_t seat)
{
    return seat >= 0 && seat < kSeatCount;
}
