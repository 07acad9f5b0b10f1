#pragma once
// The toolkit's playback choices, shared by the tween trigger, the animation player and the interaction
// scripts: which way to play, what to do with an inactive target, and what to do with it once a play ends.
#include <cstdint>

#include "Platform/Managed/ClassBuilder.h"

enum class PlayDirection : int32_t
{
    Reverse = -1,
    Toggle = 0,
    Forward = 1,
};
ORVEL_DECLARE_ENUM(PlayDirection);

enum class DisabledTargetAction : int32_t
{
    Ignore = 0,
    ActivateAndPlay = 1,
};
ORVEL_DECLARE_ENUM(DisabledTargetAction);

enum class FinishAction : int32_t
{
    DeactivateAfterReverse = -1,
    KeepActive = 0,
    DeactivateAfterForward = 1,
};
ORVEL_DECLARE_ENUM(FinishAction);
