#pragma once
// The table's fish: prefabs of kinds 0 to 23 made from a small table of looks (a toolkit sprite swimming
// through two frames, a box collider, the lock, drop and kind marks, kind 19's value text), the two death
// effects, the fish pool, and the path root with its 60 single paths and 4 rows of 5 group paths laid out by a
// rule across the play area.
#include <array>
#include <cstdint>

#include "Tools/SampleBundle/SampleTableTree.h"

namespace sampletable
{
constexpr int32_t kFishKinds = 24;
// The fish's two look tables: its length along its heading (width is half of it) and its tint, by kind.
float FishLength(int32_t kind);
std::array<float, 3> FishTint(int32_t kind);

// Where single path index (0 to 59) and group path (row 0 to 3, column 0 to 4) run: their waypoints in the play
// area's x/z plane, first to last.
std::array<std::array<float, 2>, 3> SinglePathPoints(int32_t index);
std::array<std::array<float, 2>, 3> GroupPathPoints(int32_t row, int32_t column);

struct TableFish
{
    TableNode* prefabs[kFishKinds];
    TableNode* deathEffects[2];  // small, big
};

// The fish prefabs and death effects under an inactive holder.
TableFish AddTableFishPrefabs(TableTree& tree);
// The path root with its groups, rows, paths and waypoints, and the waypoint registry starting the tween layer.
void AddTableFishPaths(TableTree& tree);
// The fish pool, preloading one of each kind.
void AddTableFishPool(TableTree& tree, const TableFish& fish);
} // namespace sampletable
