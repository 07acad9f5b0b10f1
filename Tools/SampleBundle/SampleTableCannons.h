#pragma once
// The table's cannons and what they fire: the four seats under the seat camera (each a panel holding its
// barrel and the barrel's lock line), the prefabs under an inactive holder (gun models 0 to 4, 21 and 22 with
// their flash children and animator, the bullets, the nets and the special shots' effects) and the bullet and
// net pools.
#include <cstdint>
#include <vector>

#include "Tools/SampleBundle/SampleTableTree.h"

namespace sampletable
{
// The seats' cannons in UI units about the screen's centre: seats 0 and 1 along the bottom edge, 2 and 3
// along the top, turned to face down.
constexpr float kCannonX = 420.0f;
constexpr float kCannonY = 330.0f;
// A gun model: a turret this wide about the cannon's centre with its barrels reaching up from just behind the
// centre (by the breech's length) to about half the gun's height, under this tint (the atlas's turret and barrel
// pictures are white and greys); the muzzle flashes lie just beyond.
constexpr int32_t kGunWidth = 56;
constexpr int32_t kGunHeight = 96;
constexpr int32_t kBarrelBreech = 4;
constexpr float kGunTint[3] = {1.0f, 0.45f, 0.2f};

struct TablePrefabs
{
    TableNode* gunModels[7];      // guns 0 to 4, 21, 22
    TableNode* bullets[7];        // by gun id; 5 repeats 0, 6 is the scripted shots'
    TableNode* nets[5];
    TableNode* specialEffects[3];
};

// The four cannons under the seat camera's node.
void AddTableCannons(TableTree& tree, TableNode& seatCamera);
// The prefabs under an inactive holder (their own objects active, so copies are live once placed).
TablePrefabs AddTablePrefabs(TableTree& tree);
// A pool of the name over the templates, preloading that many copies of each.
TableNode& AddTablePool(TableTree& tree, const char* name, std::vector<const TableNode*> templates, int32_t preload = 2);
// The bullet and net pools (the net pool also holding the more templates given), preloading a few copies of each.
void AddTablePools(TableTree& tree, const TablePrefabs& prefabs, const std::vector<const TableNode*>& moreNetTemplates);
} // namespace sampletable
