// The table HUD's actions: skill slots and auto fire, the slide-out menu, special guns on a seat, the reward box and
// the screen points that coin flights aim at.
#include "Game/Fishing/FishingSceneController.h"

#include "Game/Data/GameState.h"
#include "Game/Data/HandlerCalls.h"
#include "Game/Fishing/CannonControllerAlt.h"
#include "Game/Fishing/FishingSceneHud.h"
#include "Game/Fishing/TableHudShared.h"
#include "Game/Fishing/SoundManager.h"
#include "Game/Data/ConfigData.h"
#include "Game/Data/ConfigRows.h"
#include "Game/Panels/GunUpgradePanel.h"
#include "Game/Fishing/TableNames.h"
#include "Game/Net/GameRequest.h"
#include "Game/Shell/AppRoot.h"
#include "Game/Shell/AtlasManager.h"
#include "ScriptAPI/Coroutine.h"

namespace
{
using managed::Ref;
using OrvelEngine::GameObject;
using OrvelEngine::Transform;
using OrvelEngine::Vector3;

constexpr int32_t kAutoFireSlot = 1;
constexpr int32_t kLockSlot = 2;
constexpr float kRewardFlashSeconds = 1.0f;

void SetSprite(PexaSprite* sprite, System::String* name)
{
    if (OrvelEngine::Object::op_Implicit(sprite))
        AtlasManager::get_Instance()->SetSprite(sprite, name, false);
}

void StartTween(PexaTweenBase* tween, bool showObject)
{
    if (!OrvelEngine::Object::op_Implicit(tween))
        return;
    if (showObject)
        tween->get_gameObject()->SetActive(true);
    tween->set_enabled(true);
    tween->Rewind();
    tween->PlayForward();
}

void StopTween(PexaTweenBase* tween, bool hideObject)
{
    if (!OrvelEngine::Object::op_Implicit(tween))
        return;
    if (hideObject)
        tween->get_gameObject()->SetActive(false);
    tween->set_enabled(false);
}
} // namespace

void FishingSceneController::ToggleAutoFire(GameObject* /*button*/)
{
    FlipAutoFire();
    FishingHud::PlayClick();
}

void FishingSceneController::SetAutoFire(bool on)
{
    if ((*skillActive)[kAutoFireSlot] != on)
        FlipAutoFire();
}

void FishingSceneController::FlipAutoFire()
{
    constexpr int32_t bit = 1 << kAutoFireSlot;
    bool on = !(*skillActive)[kAutoFireSlot];
    (*skillActive)[kAutoFireSlot] = on;
    gameState->set_StateFlags(on ? (gameState->get_StateFlags() | bit) : (gameState->get_StateFlags() & ~bit));
    SetSprite((*skillBar->buttonSprites)[kAutoFireSlot], (*toggleSpriteNames)[on ? 1 : 0]);
    if (Ref<CannonControllerAlt> cannons = CannonControllerAlt::Instance)
        cannons->StartFireLoop();
}

void FishingSceneController::RefreshSkillSlot(int32_t slot)
{
    HandlerCalls::Record("FishingSceneController.RefreshSkillSlot");
    if (slot < 0 || slot >= SkillBarView::kSlotCount)
        return;
    FishingHud::ShowSkillCount(skillBar, managed::NullCheck(gameState->get_MyPlayer().Get()), slot);
}

void FishingSceneController::RefreshSkillSlots()
{
    // The lock slot has no count.
    for (int32_t slot : {0, 1, 3})
        RefreshSkillSlot(slot);
}

int32_t FishingSceneController::BetIndex()
{
    const int32_t bet = managed::NullCheck(gameState->get_MySeat().Get())->get_Step();
    for (int32_t i = 0; i < kBetCount; ++i)
        if (kBets[i] == bet)
            return i;
    return -1;
}

// The selected gun's row base plus its level: the highest bet index the gun reaches without an upgrade.
int32_t FishingSceneController::BetCap()
{
    const uint8_t gunId = gameState->get_SelectedGunId();
    Ref<GunRow> gun = GameUtil::GetGunConfig(gunId);
    Ref<GunState> gunState;
    Ref<System::Collections::Generic::Dictionary<uint8_t, GunState>> guns = gameState->get_GunStates();
    const int32_t level = guns != nullptr && guns->TryGetValue(gunId, gunState) ? gunState->get_Level() : 0;
    return (gun != nullptr ? gun->levelBase : 0) + level;
}

void FishingSceneController::SetBet(int32_t index)
{
    const int32_t bet = kBets[index];
    gameState->get_MySeat()->SetStep(bet);
    Ref<SeatView> view = (*seatViews)[localSeat];
    if (view != nullptr)
        FishingHud::ShowNumber(view->betLabel, bet);
    if (Ref<CannonControllerAlt> cannons = CannonControllerAlt::Instance)
        cannons->set_ShotCost(bet);
    if (Ref<SoundManager> sounds = SoundManager::Instance)
        sounds->PlayEffect(kBetSound, 1.0f);
}

void FishingSceneController::RaiseBet(GameObject* /*button*/)
{
    int32_t index = BetIndex();
    const int32_t cap = BetCap();
    if (index > cap)
    {
        if (index != kBetCount - 1)
        {
            OpenGunSelect();
            if (GunUpgradePanel* upgrade = GunUpgradePanel::get_Instance())
                upgrade->Refresh();
        }
        index = cap;
    }
    if (index + 1 > kBetCount - 1)
        return;
    SetBet(index + 1);
}

void FishingSceneController::LowerBet(GameObject* /*button*/)
{
    const int32_t index = BetIndex();
    SetBet(index < 1 ? 0 : index - 1);
}

void FishingSceneController::PlayMenuTriggers()
{
    FishingHud::PlayMenuTriggers(menuTriggers);
}

void FishingSceneController::ShowUpgradeParts()
{
    FishingHud::SetShown(upgradeTip.Get(), true);
    FishingHud::SetShown(upgradeTipPartB.Get(), true);
    FishingHud::SetShown(upgradeTipPartC.Get(), true);
}

void FishingSceneController::HideUpgradeTip(GameObject* /*button*/)
{
    FishingHud::SetShown(upgradeTip.Get(), false);
    FishingHud::SetShown(upgradeTipPartB.Get(), false);
    FishingHud::SetShown(upgradeTipPartC.Get(), false);
}

void FishingSceneController::ShowUpgradeBadge()
{
    FishingHud::SetShown(upgradeBadge.Get(), true);
}

void FishingSceneController::HideUpgradeBadge()
{
    FishingHud::SetShown(upgradeBadge.Get(), false);
}

// A special gun takes over the seat: the lock and every running skill stop first.
void FishingSceneController::OnItemUsed(int32_t gunId)
{
    SetSprite((*skillBar->buttonSprites)[kLockSlot], (*toggleSpriteNames)[0]);
    (*skillActive)[kLockSlot] = false;
    lockPending = false;
    int32_t flags = gameState->get_StateFlags();
    for (int32_t slot = 0; slot < SkillBarView::kSlotCount; ++slot)
    {
        FishingHud::SetShown((*skillBar->activeSprites)[slot].Get(), false);
        flags &= ~(1 << slot);
    }
    gameState->set_StateFlags(flags);
    specialGunActive = true;
    gameState->set_SpecialGunId(gunId);
    SelectGun(gunId);
}

void FishingSceneController::EndSpecialGun()
{
    specialGunActive = false;
    if (gameState->get_SpecialGunId() == -1)
        return;
    gameState->set_SpecialGunId(-1);
    UnlockControls();
    SelectGun(gameState->get_SelectedGunId());
}

Ref<Transform> FishingSceneController::SetSeatSpecialGun(int32_t seat, int32_t gunId)
{
    if (!IsSeatIndex(seat))
        return nullptr;
    return FishingHud::ShowSeatGunLook(managed::NullCheck((*seatViews)[seat].Get()), specialGunSpriteNames, gunId);
}

// An ordinary gun sets the seat's shot value and its least bet; every gun goes on the seat and to the server.
void FishingSceneController::SelectGun(int32_t gunId)
{
    Ref<SeatPlayer> mine = gameState->get_MySeat();
    if (!GameUtil::IsSpecialGun(gunId) && mine != nullptr)
    {
        Ref<GunRow> gun = GameUtil::GetGunConfig(gunId);
        Ref<GunState> gunState;
        Ref<System::Collections::Generic::Dictionary<uint8_t, GunState>> guns = gameState->get_GunStates();
        const int32_t level = guns != nullptr && guns->TryGetValue(static_cast<uint8_t>(gunId), gunState) ? gunState->get_Level() : 0;
        Ref<GunLevelRow> row = ConfigData::get_Instance()->GetGunLevelConfig((gun != nullptr ? gun->levelBase : 0) + level);
        mine->set_GunLevelValue(row != nullptr ? row->seatValue : 0);
        const bool listed = gunId >= 0 && gunId < kGunCount;
        mine->SetDefaultStep(listed ? kGunLeastBets[gunId] : kBets[0]);
        mine->SetStep(mine->get_DefaultStep());
        if (Ref<CannonControllerAlt> cannons = CannonControllerAlt::Instance)
        {
            cannons->set_MinShotCost(mine->get_DefaultStep());
            cannons->set_ShotCost(mine->get_Step());
        }
    }
    if (Ref<CannonControllerAlt> cannons = CannonControllerAlt::Instance)
        cannons->SetSeatGun(localSeat, gunId);
    if (mine != nullptr)
        GameRequest::get_Instance()->SendSelectGun(mine->get_TableId(), mine->get_SeatIndex(), gunId);
    FishingHud::PlayClick();
}

void FishingSceneController::FlashRewardBox()
{
    Ref<PexaTweenBase> first = (*rewardBoxTweens)[0];
    if (OrvelEngine::Object::op_Implicit(first.Get()) && first->get_enabled())
        return;
    StartTween(first, true);
    StartTween((*rewardBoxTweens)[1], true);
    StartTween((*rewardBoxTweens)[3], false);
    StartTween((*rewardBoxTweens)[2], false);
    StartCoroutine(EndRewardBoxFlash());
}

managed::Enumerator FishingSceneController::EndRewardBoxFlash()
{
    co_yield managed::New<OrvelEngine::WaitForSeconds>(kRewardFlashSeconds);
    StopTween((*rewardBoxTweens)[0], true);
    StopTween((*rewardBoxTweens)[1], true);
    StopTween((*rewardBoxTweens)[3], false);
    StopTween((*rewardBoxTweens)[2], false);
}

Vector3 FishingSceneController::GetHudTargetPoint(int32_t kind, int32_t index)
{
    if (kind == 3)
        return FishingHud::WorldPointUnder(itemPanelToggle);
    return FishingHud::SharedHudTargetPoint(*this, kind, index);
}
