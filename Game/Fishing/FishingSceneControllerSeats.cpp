// The table's seats: who sits where, what each seat's view shows, and the server's per-seat values.
#include "Game/Fishing/FishingSceneController.h"

#include <string>

#include "Game/Data/ConstantTables.h"
#include "Game/Data/GameState.h"
#include "Game/Data/GameUtil.h"
#include "Game/Data/HandlerCalls.h"
#include "Game/Fishing/CannonControllerAlt.h"
#include "Game/Fishing/FishingSceneHud.h"
#include "Game/Fishing/TableHudBinding.h"
#include "Game/Fishing/TableNames.h"
#include "ScriptAPI/Debug.h"

namespace
{
using managed::Ref;
using FishingHud::kLowCurrencyBelow;
using FishingHud::kLowGoldBelow;
} // namespace


void FishingSceneController::SetupSeats()
{
    Ref<PlayerInfo> me = managed::NullCheck(gameState->get_MyPlayer().Get());
    Ref<SeatPlayer> mySeat = gameState->get_MySeat();
    shownGold = me->get_Gold();
    if (shownGold < kLowGoldBelow)
        FishingHud::SetShown(lowGoldWarning, true);
    if (me->get_Currency2() < kLowCurrencyBelow)
        StoreSeatData(me, mySeat);
    RefreshSeatView(localSeatView, me, mySeat);

    Ref<List<PlayerInfo>> players = gameState->get_RoomPlayers();
    Ref<List<SeatPlayer>> seats = gameState->get_RoomSeats();
    for (int32_t i = 0; i < players->get_Count() && i < seats->get_Count(); ++i)
    {
        Ref<PlayerInfo> player = players->get_Item(i);
        Ref<SeatPlayer> seat = seats->get_Item(i);
        if (seat == nullptr || !IsSeatIndex(seat->get_SeatIndex()))
            continue;
        StoreSeatData(player, seat);
        RefreshSeatView((*seatViews)[seat->get_SeatIndex()], player, seat);
    }
    players->Clear();
    seats->Clear();

    RefreshSkillSlots();
    for (int32_t slot = 0; slot < SkillBarView::kSlotCount; ++slot)
        (*skillActive)[slot] = false;
    specialGunSpriteNames->set_Item(21, System::String::New(TableNames::kSpecialGunSprite21));
    specialGunSpriteNames->set_Item(22, System::String::New(TableNames::kSpecialGunSprite22));
}

void FishingSceneController::SetSeatValue(PlayerInfo* player, SeatPlayer* seat, int32_t value)
{
    HandlerCalls::Record("FishingSceneController.SetSeatValue");
    if (seat == nullptr || !IsSeatIndex(seat->get_SeatIndex()))
        return;
    int32_t index = seat->get_SeatIndex();
    (*seatUserIds)[index] = value;
    StoreSeatData(player, seat);
    RefreshSeatView((*seatViews)[index], player, seat);
}

void FishingSceneController::StoreSeatData(PlayerInfo* player, SeatPlayer* seat)
{
    if (seat == nullptr || !IsSeatIndex(seat->get_SeatIndex()))
        return;
    managed::NullCheck(player);
    int32_t index = seat->get_SeatIndex();
    (*seatOccupied)[index] = true;
    (*seatNames)[index] = player->get_Name();
    (*seatGold)[index] = player->get_Gold();
    // The gun byte is checked before it is kept: a gun the table has no model for leaves the seat's gun as it was,
    // as the cannons do with it.
    const int32_t gun = seat->get_GunId();
    if (GameUtil::IsSpecialGun(gun) || (gun >= 0 && gun < GameConstants::kGunCount))
        (*seatGunKinds)[index] = gun;
    else
        OrvelEngine::Debug::LogWarning(System::String::New("FishingSceneController: seat " + std::to_string(index) +
                                                           " keeps its gun: gun " + std::to_string(gun) + " is unknown")
                                           .Get());
}

void FishingSceneController::RefreshSeatView(SeatView* view, PlayerInfo* player, SeatPlayer* seat)
{
    if (seat == nullptr || !IsSeatIndex(seat->get_SeatIndex()))
        return;
    managed::NullCheck(player);
    int32_t index = seat->get_SeatIndex();
    if (view != nullptr)
    {
        FishingHud::SetShown(view->root, true);
        FishingHud::ShowNumber(view->goldLabel, player->get_Gold());
        FishingHud::ShowNumber(view->currencyLabel, player->get_Currency2());
        FishingHud::ShowText(view->nameLabel, player->get_Name().Borrow());
        FishingHud::ShowText(view->levelLabel, FishingHud::LevelText(player->get_Level()).Borrow());
        FishingHud::ShowNumber(view->betLabel, seat->get_Step());
        FishingHud::ShowExperience(view, player->get_Progress(), player->get_ProgressTarget());
    }
    FishingHud::SetShown((*emptySeatMarks)[index].Get(), false);
    // Last: the seat's own view is complete whatever the cannons make of the gun.
    if (Ref<CannonControllerAlt> cannons = CannonControllerAlt::Instance)
        cannons->SetSeatGun(seat->get_SeatIndex(), seat->get_GunId());
}

void FishingSceneController::OnSeatLeft(int32_t seat, int32_t value)
{
    HandlerCalls::Record("FishingSceneController.OnSeatLeft");
    if (!IsSeatIndex(seat))
        return;
    // A leave for a player who is no longer in this seat is stale.
    if (value != -1 && value != (*seatUserIds)[seat])
        return;
    if (Ref<SeatView> view = (*seatViews)[seat])
    {
        FishingHud::SetShown(view->root, false);
        FishingHud::SetShown(view->specialMark, false);
    }
    (*seatOccupied)[seat] = false;
    FishingHud::SetShown((*emptySeatMarks)[seat].Get(), true);
    if (Ref<CannonControllerAlt> cannons = CannonControllerAlt::Instance)
        cannons->ClearSeat(seat);
}

void FishingSceneController::UpdateSeatInfo(int32_t seat, int32_t item, System::Object* value)
{
    HandlerCalls::Record("FishingSceneController.UpdateSeatInfo");
    if (!IsSeatIndex(seat))
        return;
    Ref<SeatView> view = (*seatViews)[seat];
    if (view == nullptr)
        view = managed::New<SeatView>();  // an unbound HUD: the seat's values are still kept
    const bool local = seat == localSeat;
    const int32_t level = FishingHud::ShowSeatItem(
        {view, local, &shownGold, &(*seatGold)[seat], lowGoldWarning, lowCurrencyWarning}, item, value);
    if (level >= 0 && local)
        ShowLevelUp(static_cast<uint8_t>(level));
}

void FishingSceneController::SetSeatHud(int32_t value, int32_t seat)
{
    if (OrvelEngine::Object::op_Implicit(seatHud.Get()))
        seatHud->SetSeat(value, seat);
}
