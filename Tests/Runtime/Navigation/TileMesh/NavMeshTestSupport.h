#pragma once
// Small meshes for the navigation tests, written by the tile writer.
#include <memory>
#include <vector>

#include "Runtime/Navigation/TileMesh/NavMesh.h"
#include "Runtime/Navigation/TileMesh/NavMeshQuery.h"
#include "Tools/NavTileWriter/NavTileWriter.h"

struct NavMeshDeleter
{
    void operator()(dtNavMesh* mesh) const { destroyNavMesh(mesh); }
};
struct NavQueryDeleter
{
    void operator()(dtNavMeshQuery* query) const { destroyNavMeshQuery(query); }
};
using NavMeshPtr = std::unique_ptr<dtNavMesh, NavMeshDeleter>;
using NavQueryPtr = std::unique_ptr<dtNavMeshQuery, NavQueryDeleter>;

struct dtNavMeshTestAccess
{
    static void setLinkVersion(dtNavMesh& mesh, uint32_t version) { mesh.m_linkVersion = version; }
    // The box search's tile lookups (cells or tiles walked).
    static int64_t collectPolysCounted(const dtNavMesh& mesh, const float* center, const float* halfExtents,
                                       dtQueryCallback& callback)
    {
        return mesh.collectPolysCounted(center, halfExtents, callback);
    }
};

// A mesh loaded from a tile set; null when the set is refused.
inline NavMeshPtr loadNavSet(const std::vector<uint8_t>& set, dtStatusCode* status = nullptr)
{
    NavMeshPtr mesh(createNavMesh());
    const dtStatusCode s = mesh->loadTileSet(set.data(), int64_t(set.size()));
    if (status)
        *status = s;
    return dtStatusFailed(s) ? nullptr : std::move(mesh);
}

// A one-tile strip of n unit squares along x, square i over [i, i+1] x [0, 1].
inline NavTileDescription navStripTile(int n, float cell = 1)
{
    NavTileDescription tile;
    tile.boundsMin[0] = 0;
    tile.boundsMin[1] = 0;
    tile.boundsMax[0] = float(n) * cell;
    tile.boundsMax[1] = cell;
    for (int i = 0; i <= n; ++i)
    {
        tile.vertices.push_back({float(i) * cell, 0, 0});
        tile.vertices.push_back({float(i) * cell, 0, cell});
    }
    for (int i = 0; i < n; ++i)
    {
        NavTilePolygon poly;
        poly.verts = {2 * i, 2 * i + 1, 2 * i + 3, 2 * i + 2};
        tile.polygons.push_back(poly);
    }
    return tile;
}

inline NavTileSetParams navParams(float width, float height, int maxTiles, int maxPolys)
{
    NavTileSetParams params;
    params.tileWidth = width;
    params.tileHeight = height;
    params.maxTiles = maxTiles;
    params.maxPolys = maxPolys;
    return params;
}

inline dtQueryFilter navAllFilter()
{
    dtQueryFilter filter;
    for (float& c : filter.areaCosts)
        c = 1;
    filter.includeMask = 0xFFFFFFFFu;
    return filter;
}

// Copies tile bytes into a block the mesh frees.
unsigned char* navOwnedCopy(const std::vector<uint8_t>& bytes);
