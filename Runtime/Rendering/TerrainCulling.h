#pragma once
// What culling asks of the terrain module (reached through GetITerrainManager, null until terrain exists): the
// terrains on the camera's layers get ready, then hand their renderers and bounds as one more renderer list.
#include <cstdint>

#include "Runtime/Math/AABB.h"
#include "Runtime/Rendering/SceneEntry.h"
#include "Runtime/Utilities/DynamicArray.h"

class ITerrainManager
{
public:
    virtual ~ITerrainManager() = default;
    virtual void PrepareCulling(uint32_t cullingMask) = 0;
    // Appends the terrains' renderers and their world bounds.
    virtual void CollectRenderers(DynamicArray<SceneEntry>& entries, DynamicArray<AABB>& bounds) = 0;
};
