#pragma once
// The table's fish: prefabs of kinds 0 to 23 made from a small table of looks (a toolkit sprite swimming
// through two frames, a box collider, the lock, drop and kind marks, kind 19's value text), the two death
// effects, the fish pool, and the path root with its 60 single paths and 4 rows of 5 group paths laid out by a
// rule across the play area. The kinds the game holds flat have their parts laid out in that turned frame.
#include <array>
#include <cstdint>
#include <string>
#include <vector>

#include "Tools/SampleBundle/SampleTableTree.h"

namespace sampletable
{
constexpr int32_t kFishKinds = 24;
// The big death effect's particle system child, and its sparks' size against the first burst's.
constexpr char kBigEffectParticles[] = "Sparks";
constexpr float kBigEffectParticleScale = 2.0f;
// The big effect's particles outlive the 1.2 s the game keeps a big effect at least: the pool then waits for them.
constexpr float kBigEffectParticleLifetime = 1.6f;
// Eight tints the kinds take in turn, a shade darker every eight kinds; none near the coins' gold.
constexpr float kFishPalette[8][3] = {{0.35f, 0.8f, 0.9f},  {0.9f, 0.45f, 0.6f}, {0.5f, 0.85f, 0.45f}, {0.8f, 0.55f, 0.95f},
                                      {0.95f, 0.5f, 0.35f}, {0.6f, 0.65f, 1.0f}, {0.9f, 0.9f, 0.9f},   {0.4f, 0.9f, 0.75f}};
// Paths start and end this far out, beyond the play area's edges (x 53.34, z 30) and the HUD around it, so fish
// swim in and out of view.
constexpr float kFishPathOutX = 80.0f;
constexpr float kFishPathOutZ = 50.0f;
// Group rows: their centre line (even rows swim towards +x, odd ones towards -x), and the columns' spacing about it.
constexpr float kFishRowZ[4] = {12.0f, -12.0f, 20.0f, -20.0f};
constexpr float kFishColumnSpacing = 3.0f;

// The fish's two look tables: its length along its heading (width is half of it) and its tint, by kind.
constexpr float FishLength(int32_t kind)
{
    return 3.0f + 0.6f * float(kind);
}
constexpr std::array<float, 3> FishTint(int32_t kind)
{
    const float shade = 1.0f - 0.15f * float(kind / 8);
    const float(&tint)[3] = kFishPalette[kind % 8];
    return {tint[0] * shade, tint[1] * shade, tint[2] * shade};
}

// Where single path index (0 to 59) and group path (row 0 to 3, column 0 to 4) run: their waypoints in the play
// area's x/z plane, first to last.
std::array<std::array<float, 2>, 3> SinglePathPoints(int32_t index);
constexpr std::array<std::array<float, 2>, 3> GroupPathPoints(int32_t row, int32_t column)
{
    const float z = kFishRowZ[row] + kFishColumnSpacing * float(column - 2);
    const float from = row % 2 == 0 ? -kFishPathOutX : kFishPathOutX;
    return {{{from, z}, {0.0f, z}, {-from, z}}};
}

struct TableFish
{
    TableNode* prefabs[kFishKinds];
    TableNode* deathEffects[2];  // small, big
};

// A waypoint path object under the parent with its waypoints at these x/z points of the play area, first to last.
TableNode& AddTableWaypointPath(TableTree& tree, TableNode& parent, const std::string& name,
                                const std::vector<std::array<float, 2>>& points);
// A fish prefab of the kind under the holder: its look, collider, marks, mover and fish behaviour.
TableNode& AddTableFishPrefab(TableTree& tree, TableNode& holder, int32_t kind);
// The fish prefabs and death effects under an inactive holder.
TableFish AddTableFishPrefabs(TableTree& tree);
// The path root with its groups, rows, paths and waypoints, and the waypoint registry starting the tween layer.
void AddTableFishPaths(TableTree& tree);
// The fish pool, preloading one of each kind.
void AddTableFishPool(TableTree& tree, const TableFish& fish);
} // namespace sampletable
