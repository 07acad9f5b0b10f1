// The navigation tile set as the NavMesh asset hands it over: loading (every tile through the tile checks), then a
// nearest-polygon query, a path search and a straight path over whatever was accepted.
#include <cstddef>
#include <cstdint>

#include "Runtime/Navigation/TileMesh/NavMesh.h"
#include "Runtime/Navigation/TileMesh/NavMeshQuery.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size)
{
    dtNavMesh* mesh = createNavMesh();
    if (!mesh)
        return 0;
    if (!dtStatusFailed(mesh->loadTileSet(data, int64_t(size))) && mesh->tileCount() > 0)
    {
        dtNavMeshQuery* query = createNavMeshQuery(mesh, 256);
        dtQueryFilter filter;
        for (float& cost : filter.areaCosts)
            cost = 1;
        filter.includeMask = 0xFFFFFFFFu;
        const float origin[3] = {1, 0, 1}, far[3] = {23, 0, 11}, ext[3] = {30, 30, 30};
        dtPolygonRef startRef = 0, endRef = 0;
        float start[3] = {0, 0, 0}, end[3] = {0, 0, 0};
        query->findNearestPoly(origin, ext, &filter, &startRef, start);
        query->findNearestPoly(far, ext, &filter, &endRef, end);
        if (!dtStatusFailed(query->beginPathSearch(startRef, endRef, start, end, &filter)))
        {
            query->continuePathSearch(512, nullptr);
            dtPolygonRef path[64];
            int count = 0;
            if (!dtStatusFailed(query->endPathSearch(path, &count, 64)) && count > 0)
            {
                float corners[16 * 3];
                uint8_t flags[16];
                int corner = 0;
                query->buildStraightPath(start, end, path, count, corners, flags, nullptr, &corner, 16);
            }
        }
        destroyNavMeshQuery(query);
    }
    destroyNavMesh(mesh);
    return 0;
}
