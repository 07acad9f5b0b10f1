// The local player's setters that refresh the screens showing the value: the table's seat gold, the lobby's
// player bar and bank, the exchange and draw panels.
#include "Game/Data/PlayerRecords.h"

#include "Game/Data/ExchangeModel.h"
#include "Game/Data/GameState.h"
#include "Game/Fishing/FishingSceneController.h"
#include "Game/Panels/DrawPanel.h"
#include "Game/Panels/PanelInstance.h"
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
        // Shown panels only: one the level never loaded has nothing to show.
        if (Ref<PlayerInfoBar> bar = KeptPanel(PlayerInfoBar::instance))
            bar->Refresh();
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
    // The draw panel redraws only while shown: one the level never loaded is left alone (a missing prefab
    // would otherwise raise in the middle of the bag's item list).
    Ref<DrawPanel> draw = KeptPanel(DrawPanel::instance);
    if (OrvelEngine::Object::op_Implicit(owner->get_LobbyController().Get()))
    {
        ExchangeModel::RefreshShownPanel();
        if (draw != nullptr)
            draw->RefreshIfShown();
    }
    else if (OrvelEngine::Object::op_Implicit(owner->get_FishingScene().Get()) && draw != nullptr)
    {
        draw->RefreshIfShown();
    }
}
