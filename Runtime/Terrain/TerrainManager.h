#pragma once
// The terrain module's one object: the enabled terrains (the most recently enabled is the active one) and the
// submission a culling camera asks for. Made by the terrain data class's start-up hook and registered with
// SetITerrainManager; the shut-down hook destroys it.
#include <cstdint>
#include <list>
#include <vector>

#include "Runtime/Rendering/TerrainCulling.h"

class TerrainManager : public ITerrainManager
{
public:
    TerrainManager() = default;
    ~TerrainManager() override = default;

    physics::HeightField* GetHeightField(Heightmap& heightmap) override;
    int GetDefaultMaterialIndex(const Heightmap& heightmap) override;
    Vector3f GetTerrainSize(const Heightmap& heightmap) override;
    bool GetWorldHeight(Object* object, const Vector3f& terrainPosition, const Vector3f& point, float& height) override;
    void SubmitTerrains(uint32_t cullingMask) override;
    void SetLightmapIndexOnAll(int lightmapIndex) override;
    void AddActiveTerrain(TerrainInstance* terrain) override;
    void RemoveActiveTerrain(TerrainInstance* terrain) override;
    TerrainInstance* GetActiveTerrain() override { return m_ActiveTerrain; }
    std::vector<TerrainInstance*> GetActiveTerrains() override;
    void ReleaseGpuResources() override;
    void RestoreGpuResources() override;
    void CollectTreeRenderers(DynamicArray<SceneEntry>& entries, DynamicArray<AABB>& bounds) override;

    // Takes a terrain that goes away out of every list.
    void ForgetTerrain(TerrainInstance* terrain);

private:
    std::list<TerrainInstance*> m_Visible;
    std::list<TerrainInstance*> m_Enabled;
    TerrainInstance* m_ActiveTerrain = nullptr;
};

// The registered manager, or null.
TerrainManager* GetTerrainManager();
void CreateTerrainManager();
void DestroyTerrainManager();
