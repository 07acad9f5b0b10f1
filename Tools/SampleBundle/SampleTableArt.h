#pragma once
// The pictures of the table's sprite collection, drawn by code: the fish (white, so that each kind's tint colours
// it; two swim frames with the tail to either side), the marks fish wear, the coins, the reward plates and their
// icons, the death flashes, and the sea under the fish.
#include <cstdint>
#include <string>

#include "Tools/SampleBundle/SampleCanvas.h"

namespace sampletable
{
// The fish's fins reach this far either side of its cell's middle, as a part of the cell's side: the widest the
// drawing is across the fish.
constexpr float kFishFinReach = 31.0f / 64.0f;

// Draws the cell's picture for the sprite name into the square cell at (x, y) of the canvas, its head or top at
// the cell's top; the colour is the one the collection lists for it.
void DrawTableCell(samplecanvas::Canvas& canvas, int32_t x, int32_t y, int32_t side, const std::string& name,
                   const uint8_t (&colour)[3]);
// The sea: deep water with a few slanting bands of light and the ripples of the surface.
void DrawTableSea(samplecanvas::Canvas& canvas, int32_t x, int32_t y, int32_t width, int32_t height);
} // namespace sampletable
