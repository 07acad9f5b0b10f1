#pragma once
// Draws a terrain's details for one camera: the patches within the detail distance and inside the view, their
// meshes built on first use and kept per render mode, queued as one-frame renderers with one material per mode
// and the frame's waving and camera values.
#include <cstdint>
#include <map>

#include "Runtime/Math/Vector3.h"
#include "Runtime/Shaders/RendererPropertyBlock.h"

class Camera;
class Mesh;
class TerrainData;
namespace Orvel
{
class Material;
}

struct DetailPatchEntry
{
    Mesh* mesh = nullptr;
    int32_t meshID = 0;
    bool visible = false;
    bool empty = false;
    bool built = false;
    int32_t lastFrame = 0;
    int32_t x = 0, z = 0;
};

class TerrainDetailRenderer
{
public:
    TerrainDetailRenderer(int32_t terrainData, int lightmapIndex, const Vector3f& terrainPosition);
    ~TerrainDetailRenderer();
    TerrainDetailRenderer(const TerrainDetailRenderer&) = delete;
    TerrainDetailRenderer& operator=(const TerrainDetailRenderer&) = delete;

    void Render(Camera& camera, int layer, bool collect, float distance, float density);
    DetailPatchEntry& GetPatchEntry(int x, int z, int mode, float density);
    void DropAllPatches();
    void DropDirtyPatches();
    void Release();

    void SetLightmapIndex(int index) { m_LightmapIndex = uint8_t(index); }
    Orvel::Material* GetMaterial(int mode) const { return m_Materials[mode]; }
    const std::map<int, DetailPatchEntry>& GetCache(int mode) const { return m_Caches[mode]; }
    float GetWaveTime() const { return m_WaveTime; }
    int32_t GetFrameCounter() const { return m_FrameCounter; }
    // The values the last frame gave the mode's draws.
    const RendererPropertyBlock& GetProperties(int mode) const { return m_Properties[mode]; }

private:
    TerrainData* GetTerrainData() const;
    static void DestroyEntryMesh(DetailPatchEntry& entry);

    Orvel::Material* m_Materials[3] = {};
    int32_t m_MaterialIDs[3] = {};
    int32_t m_TerrainData;
    Vector3f m_TerrainSize;
    uint8_t m_LightmapIndex;
    std::map<int, DetailPatchEntry> m_Caches[3];
    Vector3f m_TerrainPosition;
    int32_t m_FrameCounter = 0;
    float m_WaveTime = 0.0f;
    RendererPropertyBlock m_Properties[3];
};
