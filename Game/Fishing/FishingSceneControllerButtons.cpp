// The HUD buttons that open other panels or send requests.
#include "Game/Fishing/FishingSceneController.h"

#include "Game/Fishing/FishingSceneHud.h"
#include "Game/Data/GameState.h"
#include "Game/Net/GameRequest.h"
#include "Game/Panels/DrawPanel.h"
#include "Game/Panels/GunSelectPanel.h"
#include "Game/Panels/ItemPopupPanel.h"
#include "Game/Panels/ShopPanel.h"
#include "Game/Shell/ChatPanel.h"
#include "Game/Shell/SceneRoot.h"
#include "Toolkits/UI/PexaDebugLog.h"
#include "Game/Shell/AppRoot.h"

namespace
{
using OrvelEngine::GameObject;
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
    if (ShopPanel* shop = ShopPanel::get_Instance())
        shop->HideWaiting();
    FishingHud::PlayClick();
}

void FishingSceneController::OpenShopIfAllowed()
{
    if (AppRoot::IsClientModeZero())
        return;
    if (GunSelectPanel* guns = GunSelectPanel::get_Instance())
        guns->SetVisible(false);
    OpenShop();
}

void FishingSceneController::OpenGunSelect()
{
    PlayMenuTriggers();
    if (GunSelectPanel* guns = GunSelectPanel::get_Instance())
    {
        guns->SetVisible(true);
        guns->Open();
    }
    FishingHud::PlayClick();
}

void FishingSceneController::CloseGunSelect(GameObject* /*button*/)
{
    if (GunSelectPanel* guns = GunSelectPanel::get_Instance())
        guns->SetVisible(false);
    FishingHud::PlayClick();
}

void FishingSceneController::OpenChat(GameObject* /*button*/)
{
    PlayMenuTriggers();
    ChatPanel* chat = ChatPanel::get_Instance();
    if (chat != nullptr)
        chat->Show();
    FishingHud::PlayClick();
    if (chat != nullptr)
        ScaleInFromTenth(chat->get_gameObject().Borrow());
}

void FishingSceneController::OpenItemPopup(GameObject* /*button*/)
{
    if (ItemPopupPanel* popup = ItemPopupPanel::get_Instance())
        popup->Open();
    FishingHud::PlayClick();
}

void FishingSceneController::OpenDrawPanel(GameObject* /*button*/)
{
    if (DrawPanel* draw = DrawPanel::get_Instance())
    {
        draw->SetVisible(true);
        draw->Open();
    }
    FishingHud::PlayClick();
}

// Back to the lobby; a failing scene change is written to the on-screen log and the table stays.
void FishingSceneController::LeaveTable(GameObject* /*button*/)
{
    try
    {
        SceneRoot::get_Instance()->ChangeScene(managed::NullCheck(gameState->get_MySeat().Get())->get_TableId());
    }
    catch (const managed::ManagedException& error)
    {
        PexaDebugLog::LogText(System::String::New(error.what()).Borrow());
    }
}

void FishingSceneController::ClaimTimedBonus(GameObject* /*button*/)
{
    if (OrvelEngine::Object::op_Implicit(bonusButton.Get()))
        bonusButton->set_enabled(false);
    GameRequest::get_Instance()->SendClaimBonus();
    FishingHud::PlayClick();
}

void FishingSceneController::PlayClickSound(GameObject* /*button*/)
{
    FishingHud::PlayClick();
}
