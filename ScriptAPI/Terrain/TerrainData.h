#pragma once
// OrvelEngine.TerrainData: the terrain asset as scripts see it; only its user test is bound here.
#include "ScriptAPI/GameObject.h"
#include "ScriptAPI/Object.h"

namespace OrvelEngine
{
class TerrainData : public Object
{
    ORVEL_CLASS(TerrainData)
public:
    // Whether the game object (instance ID 0 for null or a destroyed one) is in the asset's user set; a
    // destroyed asset raises NullReferenceException.
    bool HasUser(GameObject* user);
    ORVEL_EXPOSE(HasUser);
};
} // namespace OrvelEngine
