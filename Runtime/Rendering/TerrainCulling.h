#pragma once
// The terrain module as the rest of the engine reaches it (through GetITerrainManager, null without terrain):
// while a camera culls, the terrains on its layers submit their patches into its one-frame lists and hand their
// tree renderers and bounds as one more renderer list; the collider and height queries read heightmaps here.
#include <cstdint>
#include <vector>

#include "Runtime/Math/AABB.h"
#include "Runtime/Math/Vector3.h"
#include "Runtime/Rendering/SceneEntry.h"
#include "Runtime/Utilities/DynamicArray.h"

class Heightmap;
class Object;
class TerrainInstance;
namespace physics
{
class HeightField;
}

class ITerrainManager
{
public:
    virtual ~ITerrainManager() = default;
    virtual physics::HeightField* GetHeightField(Heightmap& heightmap) = 0;
    virtual int GetDefaultMaterialIndex(const Heightmap& heightmap) = 0;
    virtual Vector3f GetTerrainSize(const Heightmap& heightmap) = 0;
    // The world height under point of the terrain data object placed at terrainPosition; false (height
    // untouched) for another object or a point outside its x-z rectangle.
    virtual bool GetWorldHeight(Object* object, const Vector3f& terrainPosition, const Vector3f& point,
                                float& height) = 0;
    // Called by the camera being culled (the render manager's current camera) when its mask is not 0.
    virtual void SubmitTerrains(uint32_t cullingMask) = 0;
    virtual void SetLightmapIndexOnAll(int lightmapIndex) = 0;
    virtual void AddActiveTerrain(TerrainInstance* terrain) = 0;
    virtual void RemoveActiveTerrain(TerrainInstance* terrain) = 0;
    virtual TerrainInstance* GetActiveTerrain() = 0;
    // The enabled terrains in enabling order.
    virtual std::vector<TerrainInstance*> GetActiveTerrains() = 0;
    virtual void ReleaseGpuResources() = 0;
    virtual void RestoreGpuResources() = 0;
    // Appends the terrains' tree renderers and their world bounds.
    virtual void CollectTreeRenderers(DynamicArray<SceneEntry>& entries, DynamicArray<AABB>& bounds) = 0;
};
