#pragma once
// Carving of one tile: the obstacles' boxes grown by the tile's agent size become hulls, the tile's ground polygons
// are clipped by them and the result is written as new tile data into the tile's slot.
#include <cstdint>

#include "Runtime/Navigation/TileMesh/NavMeshTypes.h"

class dtNavMesh;
struct CarveWorkMesh;

// One obstacle as the carve pass copies it out: column-major local-to-world matrix (axes carry the scale), half
// extents in local space and the world bounds of that box.
struct CarveObstacleShape
{
    float matrix[16];
    float halfExtents[3];
    float bmin[3];
    float bmax[3];
};

enum class CarveTileResult
{
    Unchanged,     // nothing cut: the baked tile stays
    Carved,        // the slot holds the carved tile
    TooManyPieces, // more pieces than a tile may hold: the baked tile stays
    Refused,       // a work mesh the clipper cannot hold, or no memory: the baked tile stays
    AddFailed,     // the carved tile was refused by the mesh: the slot is empty
};

struct CarveTileOutcome
{
    CarveTileResult result = CarveTileResult::Unchanged;
    int pieceCount = 0;
    int maxPieces = 0;
};

// Box overlap on all three axes, strict: boxes that only share a face do not meet.
bool CarveBoxesOverlap(const float* amin, const float* amax, const float* bmin, const float* bmax);
CarveTileOutcome CarveTile(dtNavMesh& mesh, int slot, const CarveObstacleShape* obstacles, int count);
// The tile data for the work mesh's pieces over the source tile; null when memory runs out.
unsigned char* BuildCarvedTileData(const CarveWorkMesh& work, const dtMeshTile& source, const float* center,
                                   int* outSize);
