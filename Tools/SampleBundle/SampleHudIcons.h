#pragma once
// The table HUD's icons in the table's UI atlas, drawn by code in their own colours on round plates: the skill
// slots (an ice crystal, a cannon firing by itself, a flame), the fill that runs down over a running skill, the
// bet's minus and plus, the timed bonus's gift, the menu's three bars, the shop's cart, the gift button's
// parcel, the reward box's chest, the item panel's bag (shut and open), the lucky draw's wheel, the chat's
// bubble, the lock toggle (off and on) and the seat's win plate.
#include <cstdint>
#include <vector>

#include "Tools/SampleBundle/SampleCanvas.h"

namespace samplehudicons
{
struct HudIcon
{
    const char* name;
    int32_t x, y, width, height;  // in the atlas texture, from its top-left corner
};
// Their place: the right half of the atlases' 256-pixel-wide texture.
constexpr int32_t kHudIconsLeft = 128;
const std::vector<HudIcon>& HudIcons();
// Draws every icon into the canvas (the atlases' texture, top row first).
void DrawHudIcons(samplecanvas::Canvas& canvas);
} // namespace samplehudicons
