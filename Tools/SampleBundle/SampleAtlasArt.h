#pragma once
// The sample atlas's pictures of the table's weapons, drawn by code in white and greys so that the widgets' tints
// colour them: a cannon's turret, its barrel, a round bullet and a net.
#include <cstdint>

#include "Tools/SampleBundle/SampleCanvas.h"

namespace sampleatlas
{
struct SpriteRecord;

// The colour of a barrel's middle, along its length between its bands (a tint multiplies it).
constexpr uint8_t kBarrelFillColor[3] = {235, 235, 235};
// The barrel's bands, as fractions of its length from the muzzle: none lies between 0.3 and 0.7.
constexpr float kBarrelBands[] = {0.08f, 0.22f, 0.78f};

// Draws the record's picture when it is one of the weapons'; false for another name.
bool DrawWeaponSprite(samplecanvas::Canvas& canvas, const SpriteRecord& record);
} // namespace sampleatlas
