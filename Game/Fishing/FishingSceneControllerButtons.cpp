// The HUD buttons that open other panels or send requests. The shop opens here; the others come with table play.
#include "Game/Fishing/FishingSceneController.h"

#include "Game/Fishing/FishingSceneHud.h"
#include "Game/Panels/ShopPanel.h"
#include "Game/Panels/WaitingPanel.h"
#include "Game/Shell/AppRoot.h"

namespace
{
using OrvelEngine::GameObject;
// The waiting reason that hides any other but the purchase's.
constexpr int32_t kHideAnyWaiting = 12;
} // namespace

void FishingSceneController::OnShopButton(GameObject* /*button*/)
{
    OpenShop();
}

void FishingSceneController::OpenShop()
{
    if (AppRoot::IsClientModeZero())
        return;
    PlayMenuTriggers();
    ShopPanel::get_Instance();  // loaded and shown on first use
    WaitingPanel::get_Instance()->Hide(kHideAnyWaiting);
    FishingHud::PlayClick();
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
    FishingHud::PlayClick();
}
