#pragma once
// Exact ground heights for path queries: from the tiles' height meshes and from terrain height maps, the nearer
// to the probe winning (the terrain on a tie).
#include <vector>

#include "Runtime/Navigation/NavMeshRecords.h"
#include "Runtime/Navigation/TileMesh/NavMeshQuery.h"

class HeightMeshQuery : public dtHeightQuery
{
public:
    HeightMeshQuery(const std::vector<HeightmapData>* heightmaps, float verticalOffset)
        : m_Heightmaps(heightmaps), m_VerticalOffset(verticalOffset)
    {
    }
    dtStatusCode getHeight(const dtMeshTile* tile, const dtPoly* poly, const float* pos, float* height) const override;
    float verticalOffset() const { return m_VerticalOffset; }

private:
    const std::vector<HeightmapData>* m_Heightmaps;
    float m_VerticalOffset;
};
