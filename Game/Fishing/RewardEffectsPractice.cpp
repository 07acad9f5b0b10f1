#include "Game/Fishing/RewardEffectsPractice.h"

#include "Game/Fishing/RoomSceneController.h"

using managed::Ref;
using OrvelEngine::Vector3;

namespace
{
Ref<RoomSceneController> RewardPracticeController()
{
    return managed::NullCheck(RoomSceneController::Instance.Get());
}
} // namespace

namespace RewardPractice
{
Vector3 HudTargetPoint(int32_t kind, int32_t index)
{
    return RewardPracticeController()->GetHudTargetPoint(kind, index);
}

void SetGoldRolling(bool on)
{
    RewardPracticeController()->SetGoldRolling(on);
}
} // namespace RewardPractice
