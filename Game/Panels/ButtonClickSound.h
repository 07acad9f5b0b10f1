#pragma once
// The click every panel button plays: effect 12 at full volume through the scene's sound manager
// (a NullReferenceException when the scene has none).
#include "Game/Fishing/SoundManager.h"

namespace PanelSounds
{
inline constexpr int32_t kButtonClick = 12;

inline void PlayClick()
{
    managed::Ref<SoundManager> sounds = MonoSingleton<SoundManager>::Instance;
    sounds->PlayEffect(kButtonClick, 1.0f);
}
} // namespace PanelSounds
