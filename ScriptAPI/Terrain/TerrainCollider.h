#pragma once
// OrvelEngine.TerrainCollider: the collider over a terrain asset's heightmap (and its trees' capsules).
#include "ScriptAPI/Physics/Collider.h"
#include "ScriptAPI/Terrain/TerrainData.h"

namespace OrvelEngine
{
class TerrainCollider : public Collider
{
    ORVEL_CLASS(TerrainCollider)
public:
    // A different asset rebuilds the shape; the same one again changes nothing.
    void set_terrainData(TerrainData* value);
    ORVEL_EXPOSE(set_terrainData);
};
} // namespace OrvelEngine
