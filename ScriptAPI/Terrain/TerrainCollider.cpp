#include "ScriptAPI/Terrain/TerrainCollider.h"

#include "Platform/Managed/InternalCalls.h"

namespace OrvelEngine
{
ORVEL_DEFINE_CLASS(TerrainCollider, Collider, "OrvelEngine.dll", "OrvelEngine", "TerrainCollider")
{
    c.Sealed();
}

managed::Ref<TerrainData> TerrainCollider::get_terrainData()
{
    return ORVEL_ICALL(TerrainData* (*)(TerrainCollider*), "OrvelEngine.TerrainCollider::get_terrainData()")(this);
}

void TerrainCollider::set_terrainData(TerrainData* value)
{
    ORVEL_ICALL(void (*)(TerrainCollider*, TerrainData*),
                "OrvelEngine.TerrainCollider::set_terrainData(OrvelEngine.TerrainData)")(this, value);
}
} // namespace OrvelEngine
