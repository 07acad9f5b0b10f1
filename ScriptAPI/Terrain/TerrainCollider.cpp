#include "ScriptAPI/Terrain/TerrainCollider.h"

#include "Platform/Managed/InternalCalls.h"

namespace OrvelEngine
{
ORVEL_DEFINE_CLASS(TerrainCollider, Collider, "OrvelEngine.dll", "OrvelEngine", "TerrainCollider")
{
    c.Sealed();
}

void TerrainCollider::set_terrainData(TerrainData* value)
{
    ORVEL_ICALL(void (*)(TerrainCollider*, TerrainData*),
                "OrvelEngine.TerrainCollider::set_terrainData(OrvelEngine.TerrainData)")(this, value);
}
} // namespace OrvelEngine
