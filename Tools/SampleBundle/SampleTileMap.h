#pragma once
// The demo level "Tile Map" (opened with --level "Tile Map"): a 64 x 32 tile map in 32 x 32 chunks drawn from an
// atlas painted here, under an orthographic camera of half height 5 that follows the jumper. The ground layer
// (rows 0 to 2, white tiles under a warm-to-cool corner gradient) gets edge colliders; the decoration layer shows
// the four-quadrant tile under each of the eight flag combinations in row 7; a coin prefab is spawned on the coin
// tile at (12, 3). The jumper (a 2D body with a box) jumps on the arrow keys or a touch and counts the coins it
// touches; its score text follows it and the instruction text hangs above the map. "Tile Map Report"
// (SampleTileMapReport) logs what the run checks. Local IDs 8000 to 8499 of its own level.
#include <string>

#include "Game/Sample/SampleTileMapLayout.h"

namespace sampletilemap
{
bool WriteTileMapLevel(const std::string& path);
} // namespace sampletilemap
