#include "Game/Fishing/FishingSceneController.h"

void FishingSceneController::Awake()
{
}

void FishingSceneController::Start()
{
}

void FishingSceneController::OnDestroy()
{
}

void FishingSceneController::FitUiRootHeight()
{
}

void FishingSceneController::BindHud()
{
}

managed::Enumerator FishingSceneController::ShowStartHint()
{
    co_return;
}
