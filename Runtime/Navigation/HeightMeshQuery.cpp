#include "Runtime/Navigation/HeightMeshQuery.h"

#include <cmath>

#include "Runtime/Math/Vector3.h"
#include "Runtime/Objects/ModuleInterfaces.h"
#include "Runtime/Objects/PersistentManagerHooks.h"
#include "Runtime/Rendering/TerrainCulling.h"

dtStatusCode HeightMeshQuery::getHeight(const dtMeshTile* tile, const dtPoly* poly, const float* pos,
                                        float* height) const
{
    const float probe[3] = {pos[0], pos[1] + m_VerticalOffset, pos[2]};
    bool meshFound = false;
    float meshHeight = 0;
    const int index = int(poly - tile->polys);
    if (index < tile->header->detailMeshCount)
    {
        const dtPolyDetail& detail = tile->detailMeshes[index];
        for (int j = 0; j < detail.triCount; ++j)
        {
            const float* v[3];
            detailTriangleOf(tile, poly, detail, j, v);
            float h;
            if (heightInTriangle(probe, v[0], v[1], v[2], h) &&
                (!meshFound || std::fabs(h - probe[1]) < std::fabs(meshHeight - probe[1])))
            {
                meshHeight = h;
                meshFound = true;
            }
        }
    }
    bool terrainFound = false;
    float terrainHeight = 0;
    ITerrainManager* terrains = GetITerrainManager();
    if (m_Heightmaps && terrains)
    {
        const Vector3f point(probe[0], probe[1], probe[2]);
        for (const HeightmapData& record : *m_Heightmaps)
        {
            Object* data = GetObjectByInstanceIDThreadSafe(record.terrainData.m_InstanceID);
            float h = 0;
            if (data &&
                terrains->GetWorldHeight(data, Vector3f(record.position.x, record.position.y, record.position.z),
                                         point, h) &&
                (!terrainFound || std::fabs(h - probe[1]) < std::fabs(terrainHeight - probe[1])))
            {
                terrainHeight = h;
                terrainFound = true;
            }
        }
    }
    if (meshFound && terrainFound)
        *height = std::fabs(meshHeight - probe[1]) < std::fabs(terrainHeight - probe[1]) ? meshHeight : terrainHeight;
    else if (meshFound)
        *height = meshHeight;
    else if (terrainFound)
        *height = terrainHeight;
    else
    {
        *height = pos[1];
        return kNavFailure;
    }
    return kNavSuccess;
}
