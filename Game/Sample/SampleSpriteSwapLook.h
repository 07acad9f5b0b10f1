#pragma once
// When the sample sprite-swap script trades the demo rings' sprites, and the tint it gives the front ring then (a
// warm orange); the player's pictures show them from that frame on.
#include <cstdint>

namespace samplegame
{
constexpr int32_t kSpriteSwapFrame = 30;
constexpr float kSpriteSwapTint[4] = {1.0f, 0.55f, 0.2f, 1.0f};
} // namespace samplegame
