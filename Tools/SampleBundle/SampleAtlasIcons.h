#pragma once
// The sample atlas's item icons for the UI toolkit's example inventory, drawn by code in their own colours:
// a sword, a shield, a helmet, a breastplate, a pair of boots and a ring with a red stone; and a plain white
// square ("Blank").
#include "Tools/SampleBundle/SampleCanvas.h"

namespace sampleatlas
{
struct SpriteRecord;

// The icons' sprite names, in the order of their records.
constexpr const char* kItemIconNames[] = {"IconSword", "IconShield", "IconHelmet", "IconArmor", "IconBoots", "IconRing"};
constexpr int kItemIconSize = 24;

// Draws the record's picture when it is one of the icons; false for another name.
bool DrawItemIcon(samplecanvas::Canvas& canvas, const SpriteRecord& record);
} // namespace sampleatlas
