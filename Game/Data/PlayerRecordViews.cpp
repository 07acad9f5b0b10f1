// The local player's setters that refresh the screens showing the value: the table's seat gold, the lobby's
// player bar and bank, the exchange and draw panels.
#include "Game/Data/PlayerRecords.h"

#include "Game/Data/ExchangeModel.h"
#include "Game/Data/GameState.h"
#include "Game/Fishing/FishingSceneController.h"
#include "Game/Panels/DrawPanel.h"
#include "Game/Panels/PlayerInfoBar.h"
#include "Game/Shell/BankPanel.h"

using managed::Ref;

void PlayerInfo::SetGold(int64_t value)
{
    Gold = value;
    Ref<GameState> owner = Owner;
    if (owner == nullptr)
        return;
    if (owner->get_SceneState() == 1)
    {
        Ref<FishingSceneController> scene = owner->get_FishingScene();
        Ref<SeatPlayer> seat = owner->get_MySeat();
        if (OrvelEngine::Object::op_Implicit(scene.Get()) && seat != nullptr)
        {
            // A seat index the server sent outside the table raises the runtime's index error.
            Ref<managed::Array<int64_t>> gold = managed::NullCheck(scene->get_SeatGold().Get());
            (*gold)[seat->get_SeatIndex()] = value;
        }
    }
    else if (owner->get_SceneState() == 2)
    {
        PlayerInfoBar::get_Instance()->Refresh();
        if (Ref<BankPanel> bank = BankPanel::get_Loaded())
            bank->Show(1);
    }
}

void PlayerInfo::SetExchangeBalance(int64_t value)
{
    ExchangeBalance = value;
    Ref<GameState> owner = Owner;
    if (owner == nullptr)
        return;
    if (OrvelEngine::Object::op_Implicit(owner->get_LobbyController().Get()))
    {
        ExchangeModel::get_Instance()->RefreshShownPanel();
        DrawPanel::get_Instance()->RefreshIfShown();
    }
    else if (OrvelEngine::Object::op_Implicit(owner->get_FishingScene().Get()))
    {
        DrawPanel::get_Instance()->RefreshIfShown();
    }
}
