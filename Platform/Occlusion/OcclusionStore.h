#pragma once
// The kit's in-memory form of loaded occlusion data and of a query over it.
#include <vector>

#include "Platform/Occlusion/OcclusionData.h"
#include "Platform/Occlusion/OcclusionKit.h"

namespace occlusion
{
struct Data
{
    uint32_t version = 0;
    std::vector<uint8_t> bytes;
    std::vector<CellRecord> cells;
    std::vector<PortalRecord> portals;
    std::vector<ObjectRecord> objects;
    std::vector<Box> occluders;
    std::vector<int32_t> cellRefs;
    // The portals of each cell, in portal order: cell c's are cellPortals[cellPortalStart[c] .. cellPortalStart[c + 1]).
    // The walk from the eye's cell visits only the portals of the cells it reaches.
    std::vector<uint32_t> cellPortalStart;
    std::vector<int32_t> cellPortals;
};

struct Query
{
    const Data* data;
    const uint32_t* portalStates;
    void* hook;
};

// Null for anything inconsistent; a data of another version keeps only its bytes and version.
Data* ReadOcclusionData(const void* bytes, size_t size);

bool BoxesOverlap(const Box& a, const Box& b);
bool PointInBox(const Box& box, const float point[3]);
// The planes (a, b, c, d per plane, inside when a x + b y + c z + d >= 0) of a column-major world-to-clip matrix.
void ClipPlanes(const float worldToClip[16], float planes[6][4]);
bool BoxInsidePlanes(const Box& box, const float (*planes)[4], int count);
} // namespace occlusion
