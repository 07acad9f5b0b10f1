#include "Game/Fishing/FishingSceneController.h"

#include "Game/Data/HandlerCalls.h"

void FishingSceneController::OnSkillButton(GameObject* /*button*/)
{
}

void FishingSceneController::ToggleAutoFire(GameObject* /*button*/)
{
}

void FishingSceneController::SetAutoFire(bool /*on*/)
{
}

void FishingSceneController::OnSkillStarted(int32_t /*index*/)
{
    HandlerCalls::Record("FishingSceneController.OnSkillStarted");
}

void FishingSceneController::RefreshSkillSlot(int32_t /*slot*/)
{
    HandlerCalls::Record("FishingSceneController.RefreshSkillSlot");
}

void FishingSceneController::RefreshSkillSlots()
{
}

void FishingSceneController::RaiseBet(GameObject* /*button*/)
{
}

void FishingSceneController::LowerBet(GameObject* /*button*/)
{
}

void FishingSceneController::ToggleItemPanel(GameObject* /*button*/)
{
}

void FishingSceneController::OnItemButton(GameObject* /*entry*/)
{
}

void FishingSceneController::RefreshItemPanel()
{
}

void FishingSceneController::ShowNotice(System::String* /*text*/)
{
    HandlerCalls::Record("FishingSceneController.ShowNotice");
}

void FishingSceneController::OnNoticeScrollFinished()
{
}

void FishingSceneController::ShowLevelUp(uint8_t /*level*/)
{
}

void FishingSceneController::HideLevelUp(GameObject* /*button*/)
{
}

void FishingSceneController::OnBubbleTweenFinished()
{
}

void FishingSceneController::PlayMenuTriggers()
{
}

void FishingSceneController::PlaySideMenuTriggers()
{
}

void FishingSceneController::LockControls()
{
}

void FishingSceneController::UnlockControls()
{
}

void FishingSceneController::ShowUpgradeParts()
{
}

void FishingSceneController::HideUpgradeTip(GameObject* /*button*/)
{
}

void FishingSceneController::ShowUpgradeBadge()
{
}

void FishingSceneController::HideUpgradeBadge()
{
}

void FishingSceneController::OnItemUsed(int32_t /*gunId*/)
{
}

void FishingSceneController::EndSpecialGun()
{
}

managed::Ref<OrvelEngine::Transform> FishingSceneController::SetSeatSpecialGun(int32_t /*seat*/, int32_t /*gunId*/)
{
    return nullptr;
}

void FishingSceneController::SelectGun(int32_t /*gunId*/)
{
}

void FishingSceneController::FlashRewardBox()
{
}

managed::Enumerator FishingSceneController::EndRewardBoxFlash()
{
    co_return;
}

OrvelEngine::Vector3 FishingSceneController::GetHudTargetPoint(int32_t /*kind*/, int32_t /*index*/)
{
    return OrvelEngine::Vector3{};
}
