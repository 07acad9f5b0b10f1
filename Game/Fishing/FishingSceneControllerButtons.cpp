#include "Game/Fishing/FishingSceneController.h"

void FishingSceneController::OnShopButton(GameObject* /*button*/)
{
}

void FishingSceneController::OpenShop()
{
}

void FishingSceneController::OpenShopIfAllowed()
{
}

void FishingSceneController::OpenGunSelect()
{
}

void FishingSceneController::CloseGunSelect(GameObject* /*button*/)
{
}

void FishingSceneController::OpenChat(GameObject* /*button*/)
{
}

void FishingSceneController::OpenItemPopup(GameObject* /*button*/)
{
}

void FishingSceneController::OpenDrawPanel(GameObject* /*button*/)
{
}

void FishingSceneController::LeaveTable(GameObject* /*button*/)
{
}

void FishingSceneController::ClaimTimedBonus(GameObject* /*button*/)
{
}

void FishingSceneController::PlayClickSound(GameObject* /*button*/)
{
}
