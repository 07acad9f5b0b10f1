#pragma once
// The practice table's HUD as the rewards reach it: its controller's coin target and gold counter.
#include <cstdint>
#include "ScriptAPI/Math/Vector3.h"

namespace RewardPractice
{
// The practice controller's world point of a HUD target, or (0, 0, 0) when there is no such target.
OrvelEngine::Vector3 HudTargetPoint(int32_t kind, int32_t index);
void SetGoldRolling(bool on);
} // namespace RewardPractice
