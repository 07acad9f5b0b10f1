#include "Game/Fishing/FishingSceneController.h"

void FishingSceneController::Update()
{
}

void FishingSceneController::SetGoldRolling(bool /*on*/)
{
}

void FishingSceneController::MarkTarget(int32_t /*fishId*/)
{
}
