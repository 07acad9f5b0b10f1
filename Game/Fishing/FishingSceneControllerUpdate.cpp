// The table's frame: the scene-loaded request, the back key, the timed-bonus button, the rolling gold counter and
// the automatic lock.
#include "Game/Fishing/FishingSceneController.h"

#include "Game/Data/GameState.h"
#include "Game/Fishing/CannonControllerAlt.h"
#include "Game/Fishing/FishingSceneHud.h"
#include "Game/Fishing/TableHudBinding.h"
#include "Game/Net/GameRequest.h"
#include "Game/Net/MainRoadTrace.h"
#include "Game/Panels/WaitingPanel.h"
#include "Game/Shell/AppRoot.h"
#include "Game/Shell/SceneRoot.h"
#include "ScriptAPI/Input.h"

namespace
{
using managed::Ref;

constexpr int32_t kEscapeKey = 27;
constexpr int32_t kBonusReadyTextId = 1556;
constexpr int32_t kBonusClosedTextId = 1555;
// The rolling counter hides the low-gold warning only from this amount.
constexpr int64_t kRollingHidesWarningFrom = 6;
} // namespace

void FishingSceneController::SendSceneLoadedOnce()
{
    if (readySent)
        return;
    Ref<SeatPlayer> mySeat = managed::NullCheck(gameState->get_MySeat().Get());
    GameRequest::get_Instance()->SendSceneLoaded(mySeat->get_TableId(), mySeat->get_SeatIndex());
    readySent = true;
}

void FishingSceneController::Update()
{
    Ref<SeatPlayer> mySeat = managed::NullCheck(gameState->get_MySeat().Get());
    SendSceneLoadedOnce();

    if (OrvelEngine::Input::GetKeyDown(kEscapeKey) && !WaitingPanel::get_Instance()->IsShown())
        SceneRoot::get_Instance()->ChangeScene(mySeat->get_TableId());

    UpdateBonusButton();
    UpdateGoldCounter();

    if (lockPending)
    {
        // Asked again every frame until a fish is found.
        if (Ref<CannonControllerAlt> cannons = CannonControllerAlt::Instance)
            lockPending = !cannons->LockNextFish(lockExcludeFishId);
    }
}

void FishingSceneController::UpdateBonusButton()
{
    if (!gameState->get_TimedEventClosed())
    {
        if (OrvelEngine::Object::op_Implicit(bonusCountLabel.Get()))
        {
            if (!bonusCountLabel->get_gameObject()->get_activeSelf())
                bonusCountLabel->get_gameObject()->SetActive(true);
            FishingHud::ShowNumber(bonusCountLabel, gameState->get_TimedEventValue());
        }
        int32_t seconds = gameState->TimedEventSecondsLeft();
        bool ready = seconds <= 0;
        if (OrvelEngine::Object::op_Implicit(bonusButton.Get()))
            bonusButton->set_enabled(ready);
        if (ready)
            FishingHud::ShowText(bonusTimeLabel, GameUtil::GetText(kBonusReadyTextId).Borrow());
        else
            FishingHud::ShowText(bonusTimeLabel, AppRoot::get_Instance()->FormatDuration(seconds).Borrow());
        return;
    }
    if (OrvelEngine::Object::op_Implicit(bonusCountLabel.Get()) && bonusCountLabel->get_gameObject()->get_activeSelf())
    {
        bonusCountLabel->get_gameObject()->SetActive(false);
        if (OrvelEngine::Object::op_Implicit(bonusButton.Get()))
            bonusButton->set_enabled(false);
        FishingHud::ShowText(bonusTimeLabel, GameUtil::GetText(kBonusClosedTextId).Borrow());
    }
}

void FishingSceneController::UpdateGoldCounter()
{
    int64_t gold = managed::NullCheck(gameState->get_MyPlayer().Get())->get_Gold();
    if (!goldRolling)
    {
        shownGold = gold;
        return;
    }
    if (shownGold < gold)
        shownGold += goldStep;
    const bool arrived = shownGold >= gold;
    if (arrived)
    {
        shownGold = gold;
        SetGoldRolling(false);
    }
    FishingHud::ShowNumber(localSeatView->goldLabel, shownGold);
    if (arrived && MainRoadTrace::IsOn() && OrvelEngine::Object::op_Implicit(localSeatView->goldLabel.Get()))
        MainRoadTrace::GoldShown(localSeatView->goldLabel->get_text()->ToUtf8().c_str());
    if (shownGold >= kRollingHidesWarningFrom && OrvelEngine::Object::op_Implicit(lowGoldWarning.Get()) &&
        lowGoldWarning->get_activeInHierarchy())
        lowGoldWarning->SetActive(false);
}

void FishingSceneController::SetGoldRolling(bool on)
{
    goldRolling = on;
    int64_t difference = managed::NullCheck(gameState->get_MyPlayer().Get())->get_Gold() - shownGold;
    goldStep = FishingHud::GoldRollingStep(difference);
}

void FishingSceneController::MarkTarget(int32_t fishId)
{
    lockPending = true;
    lockExcludeFishId = fishId;
}
