#pragma once
// The native side of a terrain component: its settings, its neighbours, the change flags its terrain data sent,
// and for every camera that draws it one set of renderers (patches, trees, details), dropped after 100 frames
// without use. The terrain manager drives it while a camera culls.
#include <cstdint>
#include <memory>
#include <vector>

#include "Runtime/Math/Vector3.h"

class TerrainData;
class TerrainPatchRenderer;
class TreeRenderer;
class TerrainDetailRenderer;
struct TreeInstance;
namespace Orvel
{
class GameObject;
class Material;
}

// Render flag bits of a terrain.
enum TerrainRenderFlags : int32_t
{
    kTerrainDrawHeightmap = 1,
    kTerrainDrawTrees = 2,
    kTerrainDrawDetails = 4,
    kTerrainDrawAll = 7
};

struct TerrainCameraRenderers
{
    // The camera's instance ID: a camera made where a destroyed one lived does not take over its set.
    int32_t camera = 0;
    std::unique_ptr<TerrainPatchRenderer> patches;
    std::unique_ptr<TreeRenderer> trees;
    std::unique_ptr<TerrainDetailRenderer> details;
    int32_t lastUsedFrame = 0;
    // The terrain data the set was built for.
    int32_t terrainData = 0;

    TerrainCameraRenderers();
    ~TerrainCameraRenderers();
    TerrainCameraRenderers(TerrainCameraRenderers&&) noexcept;
    TerrainCameraRenderers& operator=(TerrainCameraRenderers&&) noexcept;
};

class TerrainInstance
{
public:
    explicit TerrainInstance(Orvel::GameObject* gameObject);
    // Unlinks itself from every live instance's neighbours and from the manager, then flushes.
    ~TerrainInstance();
    TerrainInstance(const TerrainInstance&) = delete;
    TerrainInstance& operator=(const TerrainInstance&) = delete;

    void OnEnable();
    void OnDisable();
    Vector3f GetPosition() const;
    void Flush();
    void SetLightmapIndex(int index);
    void SetDetailObjectDensity(float density);
    void SetLightmapSize(int) {}
    void SetNeighbors(TerrainInstance* left, TerrainInstance* top, TerrainInstance* right, TerrainInstance* bottom);
    // The height above the terrain's own base (its y position is not added); 0 without terrain data.
    float SampleHeight(const Vector3f& worldPoint) const;
    void ApplyDelayedHeightmapModification();
    void AddTreeInstance(const TreeInstance& tree);
    void RemoveTrees(float x, float z, float radius, int prototypeIndex);
    void OnTerrainChanged(int flags);

    void GarbageCollectRenderers();
    void ApplyDelayedChanges();
    // The current camera's set, made on its first frame; null outside its culling mask or without data.
    TerrainCameraRenderers* GetOrCreateRenderers();
    TerrainCameraRenderers* FindRenderers();

    TerrainData* GetTerrainData() const;
    void SetTerrainData(TerrainData* data);
    // The reference as scripts give it: the instance ID even of an asset that is gone.
    void SetTerrainDataID(int32_t instanceID) { m_TerrainData = instanceID; }
    Orvel::GameObject* GetGameObject() const;
    Orvel::Material* GetMaterialTemplate() const;
    void SetMaterialTemplate(Orvel::Material* material);
    TerrainInstance* GetLeftNeighbor() const { return m_Left; }
    TerrainInstance* GetRightNeighbor() const { return m_Right; }
    TerrainInstance* GetBottomNeighbor() const { return m_Bottom; }
    TerrainInstance* GetTopNeighbor() const { return m_Top; }
    const std::vector<TerrainCameraRenderers>& GetRendererSets() const { return m_Renderers; }
    float GetDetailObjectDensity() const { return m_DetailObjectDensity; }
    int GetLightmapIndex() const { return m_LightmapIndex; }
    int GetLightmapSize() const { return m_LightmapSize; }
    int32_t GetPendingChanges() const { return m_PendingChanges; }

    Vector3f m_CachedPosition;
    float m_HeightmapPixelError = 5.0f;
    int32_t m_HeightmapMaximumLOD = 0;
    float m_BasemapDistance = 1000.0f;
    float m_TreeDistance = 5000.0f;
    float m_TreeBillboardDistance = 50.0f;
    float m_TreeCrossFadeLength = 5.0f;
    int32_t m_TreeMaximumFullLODCount = 50;
    float m_DetailObjectDistance = 80.0f;
    bool m_CastShadows = true;
    bool m_DrawTreesAndFoliage = true;
    bool m_CollectDetailPatches = true;
    int32_t m_EditorRenderFlags = kTerrainDrawAll;

private:
    void UnlinkFromOthers();
    TreeRenderer* TreesOfCurrentData(TerrainCameraRenderers& set) const;

    int32_t m_TerrainData = 0;
    int32_t m_GameObject = 0;
    // The data whose user set the GameObject joined at enable.
    int32_t m_JoinedData = 0;
    int32_t m_LightmapIndex = -1;
    int32_t m_LightmapSize = 1024;
    float m_DetailObjectDensity = 1.0f;
    int32_t m_MaterialTemplate = 0;
    TerrainInstance* m_Left = nullptr;
    TerrainInstance* m_Right = nullptr;
    TerrainInstance* m_Bottom = nullptr;
    TerrainInstance* m_Top = nullptr;
    int32_t m_PendingChanges = 0;
    std::vector<TerrainCameraRenderers> m_Renderers;
};
