#pragma once
// The carving obstacles of the scene and the per-frame pass that restores the tiles they touched from the baked
// tile set and carves them anew.
#include <vector>

#include "Runtime/Navigation/TileMesh/CarveTile.h"

class NavMeshObstacle;
class NavMesh;

struct CarveEntry
{
    CarveObstacleShape shape = {};
    NavMeshObstacle* obstacle = nullptr;
    bool computed = false; // a new entry has no previous bounds to restore
};

struct CarveStaleBox
{
    float bmin[3];
    float bmax[3];
};

struct CarveObstacleSet
{
    std::vector<CarveEntry> entries;
    std::vector<CarveStaleBox> staleBounds;
};

int AddCarveObstacle(CarveObstacleSet& set, NavMeshObstacle* obstacle);
void RemoveCarveObstacle(CarveObstacleSet& set, int* carveIndex);
// The per-frame pass over the scene's mesh; true when a tile was restored or replaced.
bool UpdateCarving(CarveObstacleSet& set, NavMesh* navMesh);
// Entries in clipping order: by translation x, then z, then y, the larger box first on equal positions.
bool CarveEntryLess(const CarveObstacleShape& a, const CarveObstacleShape& b);
