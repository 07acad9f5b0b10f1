#include "ScriptAPI/Terrain/TerrainData.h"

#include "Platform/Managed/InternalCalls.h"

namespace OrvelEngine
{
ORVEL_DEFINE_CLASS(TerrainData, Object, "OrvelEngine.dll", "OrvelEngine", "TerrainData")
{
    c.Sealed();
}

bool TerrainData::HasUser(GameObject* user)
{
    return ORVEL_ICALL(bool (*)(TerrainData*, GameObject*),
                       "OrvelEngine.TerrainData::HasUser(OrvelEngine.GameObject)")(this, user);
}
} // namespace OrvelEngine
