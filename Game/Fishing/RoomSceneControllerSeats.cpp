// The practice seat: the local player alone at seat 0 with the practice balance, the seat items a local hit
// sends, the frame's gold label and next lock, and the screen points coin flights aim at.
#include "Game/Fishing/RoomSceneController.h"

#include <string>

#include "Game/Data/GameState.h"
#include "Game/Fishing/CannonController.h"
#include "Game/Fishing/FishingSceneHud.h"
#include "Game/Fishing/SceneHelpers.h"
#include "Game/Fishing/TableHudShared.h"
#include "Game/Fishing/TableNames.h"
#include "Game/Net/MainRoadTrace.h"
#include "Game/Data/PlayerRecords.h"
#include "Toolkits/UI/PexaSprite.h"

namespace
{
using managed::Ref;
using OrvelEngine::Vector3;
} // namespace

void RoomSceneController::SetupSeats()
{
    SceneHelpers::get_Instance()->set_StepIndex(0);
    shownGold = kPracticeGold;
    Ref<PlayerInfo> me = managed::NullCheck(gameState->get_MyPlayer().Get());
    StoreSeatData(me);
    RefreshSeatView(localSeatView, me);
    if (MainRoadTrace::IsOn())
        MainRoadTrace::GoldShown(kPracticeBalanceText);
    // Whoever the room lists, the practice table seats them all as its one player.
    Ref<List<PlayerInfo>> players = gameState->get_RoomPlayers();
    Ref<List<SeatPlayer>> seats = gameState->get_RoomSeats();
    for (int32_t i = 0; players != nullptr && i < players->get_Count(); ++i)
        if (Ref<PlayerInfo> player = players->get_Item(i))
            StoreSeatData(player);
    if (players != nullptr)
        players->Clear();
    if (seats != nullptr)
        seats->Clear();
    for (int32_t slot : {0, 1, 3})
        FishingHud::ShowSkillCount(skillBar, me, slot);
    for (int32_t slot = 0; slot < SkillBarView::kSlotCount; ++slot)
        (*skillActive)[slot] = false;
    specialGunSpriteNames->set_Item(21, System::String::New(TableNames::kSpecialGunSprite21));
    specialGunSpriteNames->set_Item(22, System::String::New(TableNames::kSpecialGunSprite22));
}

void RoomSceneController::StoreSeatData(PlayerInfo* player)
{
    managed::NullCheck(player);
    (*seatOccupied)[0] = true;
    (*seatNames)[0] = player->get_Name();
    (*seatGold)[0] = kPracticeGold;
    (*seatGunKinds)[0] = 0;
}

void RoomSceneController::RefreshSeatView(SeatView* view, PlayerInfo* player)
{
    managed::NullCheck(player);
    if (view != nullptr)
    {
        Ref<System::String> balance = System::String::New(kPracticeBalanceText);
        FishingHud::SetShown(view->root, true);
        FishingHud::ShowText(view->goldLabel, balance);
        FishingHud::ShowText(view->currencyLabel, balance);
        FishingHud::ShowText(view->betLabel, System::String::New(kPracticeBetText).Borrow());
        FishingHud::ShowText(view->nameLabel, player->get_Name().Borrow());
        FishingHud::ShowText(view->levelLabel, FishingHud::Join({System::String::New(TableNames::kLevelPrefix).Borrow(),
                                                                 FishingHud::Number(0).Borrow()})
                                                   .Borrow());
        FishingHud::ShowExperience(view, player->get_Progress(), player->get_ProgressTarget());
    }
    FishingHud::SetShown((*emptySeatMarks)[0].Get(), false);
    if (Ref<CannonController> cannons = CannonController::Instance)
        cannons->SetSeatGun(0, 0);
}

void RoomSceneController::RefreshSeatViewAt(int32_t seat)
{
    // A room whose HUD is not bound has no seat view to refresh.
    if (seat < 0 || seat >= kSeatCount || seatViews == nullptr || (*seatViews)[seat] == nullptr)
        return;
    Ref<PlayerInfo> me = GameState::get_Instance()->get_MyPlayer();
    RefreshSeatView((*seatViews)[seat].Get(), me.Get());
}

void RoomSceneController::RefreshAtlasParts()
{
    Ref<managed::Array<PexaSprite>> sprites = GetComponentsInChildren<PexaSprite>(true);
    for (int32_t i = 0; i < sprites->get_Length(); ++i)
        (*sprites)[i]->FlagDrawCallDirty();
}

// As the online table, but a level item never opens the level-up pop-up here.
void RoomSceneController::UpdateSeatInfo(int32_t seat, int32_t item, System::Object* value)
{
    if (seat < 0 || seat >= kSeatCount)
    {
        FishingHud::LogIgnored("RoomSceneController: a seat item for a seat outside 0 to 3 is ignored");
        return;
    }
    Ref<SeatView> view = (*seatViews)[seat];
    if (view == nullptr)
        view = managed::New<SeatView>();
    FishingHud::ShowSeatItem({view, seat == localSeat, &shownGold, &(*seatGold)[seat], lowGoldWarning, lowCurrencyWarning},
                             item, value);
    if (item == 0 && seat == localSeat && MainRoadTrace::IsOn())
        MainRoadTrace::GoldShown(std::to_string(shownGold).c_str());
}

void RoomSceneController::Update()
{
    if (goldRolling && localSeatView != nullptr)
        FishingHud::ShowNumber(localSeatView->goldLabel, shownGold);
    if (!lockPending)
        return;
    // Asked again every frame until a fish is found.
    if (Ref<CannonController> cannons = CannonController::Instance)
        lockPending = !cannons->LockNextFish(lockExcludeFishId);
}

void RoomSceneController::SetGoldRolling(bool on)
{
    goldRolling = on;
    int64_t difference = managed::NullCheck(gameState->get_MyPlayer().Get())->get_Gold() - shownGold;
    goldStep = FishingHud::GoldRollingStep(difference);
}

void RoomSceneController::MarkTarget(int32_t fishId)
{
    lockPending = true;
    lockExcludeFishId = fishId;
}

// Kinds 0 to 2 only: the practice table has no item panel.
Vector3 RoomSceneController::GetHudTargetPoint(int32_t kind, int32_t index)
{
    return FishingHud::SharedHudTargetPoint(*this, kind, index);
}
