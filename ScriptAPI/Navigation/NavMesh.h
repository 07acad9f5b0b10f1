#pragma once
// OrvelEngine.NavMesh: path queries over the loaded scene's navigation mesh.
#include "ScriptAPI/Math/Vector3.h"
#include "ScriptAPI/Navigation/NavMeshPath.h"

namespace OrvelEngine
{
class NavMesh : public System::Object
{
    ORVEL_CLASS(NavMesh)
public:
    // The corners from the mesh point nearest source to the one nearest target over the areas in areaMask;
    // false (and an invalid, empty path) when either end is off the mesh or there is no mesh.
    static bool CalculatePath(Vector3 sourcePosition, Vector3 targetPosition, int32_t areaMask, NavMeshPath* path);
    ORVEL_EXPOSE(CalculatePath);
};
} // namespace OrvelEngine
