#include "Runtime/Terrain/TerrainManager.h"

#include <algorithm>
#include <limits>

#include "Runtime/Objects/ModuleInterfaces.h"
#include "Runtime/Rendering/Camera.h"
#include "Runtime/Rendering/RenderManager.h"
#include "Runtime/Scene/GameObject.h"
#include "Runtime/Shaders/Material.h"
#include "Runtime/Terrain/QuadTreeNodeRenderer.h"
#include "Runtime/Terrain/TerrainData.h"
#include "Runtime/Terrain/TerrainDetailRenderer.h"
#include "Runtime/Terrain/TreeRenderer.h"
#include "Runtime/Terrain/TerrainInstance.h"
#include "Runtime/Terrain/TerrainPatchRenderer.h"

namespace
{
TerrainManager* s_Manager = nullptr;

bool DrawsHeightmap(const TerrainInstance& terrain) { return (terrain.m_EditorRenderFlags & kTerrainDrawHeightmap) != 0; }

TerrainPatchRenderer* PatchesOf(TerrainInstance* terrain)
{
    if (terrain == nullptr)
        return nullptr;
    TerrainCameraRenderers* set = terrain->FindRenderers();
    return set != nullptr ? set->patches.get() : nullptr;
}
} // namespace

TerrainManager* GetTerrainManager() { return s_Manager; }

void CreateTerrainManager()
{
    CreateQuadTreeNodeRendererPool();
    if (s_Manager == nullptr)
        s_Manager = new TerrainManager();
    SetITerrainManager(s_Manager);
}

void DestroyTerrainManager()
{
    if (GetITerrainManager() == s_Manager)
        SetITerrainManager(nullptr);
    delete s_Manager;
    s_Manager = nullptr;
    DestroyQuadTreeNodeRendererPool();
}

physics::HeightField* TerrainManager::GetHeightField(Heightmap& heightmap) { return heightmap.GetHeightField(); }
int TerrainManager::GetDefaultMaterialIndex(const Heightmap& heightmap) { return heightmap.GetDefaultMaterialIndex(); }
Vector3f TerrainManager::GetTerrainSize(const Heightmap& heightmap) { return heightmap.GetSize(); }

bool TerrainManager::GetWorldHeight(Object* object, const Vector3f& terrainPosition, const Vector3f& point,
                                    float& height)
{
    if (object == nullptr || !object->IsDerivedFromClassID(TerrainData::kClassID))
        return false;
    const Heightmap& map = static_cast<TerrainData*>(object)->GetHeightmap();
    const Vector3f size = map.GetSize();
    const float u = (point.x - terrainPosition.x) / size.x;
    if (u > 1.0f)
        return false;
    const float v = (point.z - terrainPosition.z) / size.z;
    if (u < 0.0f || v > 1.0f || v < 0.0f)
        return false;
    height = terrainPosition.y + map.InterpolateHeight(u, v);
    return true;
}

void TerrainManager::SubmitTerrains(uint32_t cullingMask)
{
    Camera* camera = GetRenderManager().GetCurrentCamera();
    m_Visible.clear();
    // Copies: enabling or disabling from inside the calls below does not disturb the walk.
    const std::vector<TerrainInstance*> enabled(m_Enabled.begin(), m_Enabled.end());
    for (TerrainInstance* terrain : enabled)
    {
        Orvel::GameObject* gameObject = terrain->GetGameObject();
        if (gameObject == nullptr || (gameObject->GetLayerMask() & cullingMask) == 0)
            continue;
        m_Visible.push_back(terrain);
        const Vector3f position = terrain->GetPosition();
        if (position.x != terrain->m_CachedPosition.x || position.y != terrain->m_CachedPosition.y ||
            position.z != terrain->m_CachedPosition.z)
        {
            terrain->m_CachedPosition = position;
            terrain->Flush();
        }
        terrain->GarbageCollectRenderers();
        terrain->ApplyDelayedChanges();
        TerrainCameraRenderers* set = terrain->GetOrCreateRenderers();
        if (set == nullptr)
            continue;
        if (TerrainData* data = terrain->GetTerrainData())
            data->GetSplatDatabase().RebuildBaseMapIfDirty();
        if (DrawsHeightmap(*terrain) && set->patches != nullptr && camera != nullptr)
        {
            const float distance = terrain->m_EditorRenderFlags == kTerrainDrawHeightmap
                                       ? std::numeric_limits<float>::max()
                                       : terrain->m_BasemapDistance;
            set->patches->SelectLevels(*camera, terrain->m_HeightmapMaximumLOD, terrain->m_HeightmapPixelError, distance);
        }
    }
    for (TerrainInstance* terrain : m_Visible)
    {
        TerrainPatchRenderer* patches = DrawsHeightmap(*terrain) ? PatchesOf(terrain) : nullptr;
        if (patches != nullptr)
            patches->SetNeighbors(PatchesOf(terrain->GetLeftNeighbor()), PatchesOf(terrain->GetTopNeighbor()),
                                  PatchesOf(terrain->GetRightNeighbor()), PatchesOf(terrain->GetBottomNeighbor()));
    }
    for (TerrainInstance* terrain : m_Visible)
    {
        TerrainPatchRenderer* patches = DrawsHeightmap(*terrain) ? PatchesOf(terrain) : nullptr;
        if (patches != nullptr)
            patches->EnforceNeighbourLevels();
    }
    for (TerrainInstance* terrain : m_Visible)
    {
        TerrainCameraRenderers* set = terrain->GetOrCreateRenderers();
        if (set == nullptr)
            continue;
        // Directional lights reach the tree renderer once it exists.
        Orvel::GameObject* gameObject = terrain->GetGameObject();
        const int layer = gameObject != nullptr ? int(gameObject->GetLayer()) : 0;
        if (DrawsHeightmap(*terrain) && set->patches != nullptr)
            set->patches->Render(camera, layer, terrain->m_CastShadows, terrain->GetMaterialTemplate());
        if ((terrain->m_EditorRenderFlags & kTerrainDrawDetails) != 0 && terrain->m_DrawTreesAndFoliage &&
            double(terrain->m_DetailObjectDistance) > 0.001 && set->details != nullptr && camera != nullptr)
            set->details->Render(*camera, layer, terrain->m_CollectDetailPatches, terrain->m_DetailObjectDistance,
                                 terrain->GetDetailObjectDensity());
        if ((terrain->m_EditorRenderFlags & kTerrainDrawTrees) != 0 && terrain->m_DrawTreesAndFoliage &&
            double(terrain->m_TreeDistance) > 0.001 && set->trees != nullptr && camera != nullptr)
            set->trees->Render(*camera, layer, terrain->m_TreeBillboardDistance, terrain->m_TreeDistance,
                               terrain->m_TreeCrossFadeLength);
    }
}

void TerrainManager::SetLightmapIndexOnAll(int lightmapIndex)
{
    for (TerrainInstance* terrain : std::vector<TerrainInstance*>(m_Enabled.begin(), m_Enabled.end()))
        terrain->SetLightmapIndex(lightmapIndex);
}

void TerrainManager::AddActiveTerrain(TerrainInstance* terrain)
{
    if (std::find(m_Enabled.begin(), m_Enabled.end(), terrain) == m_Enabled.end())
        m_Enabled.push_back(terrain);
    m_ActiveTerrain = terrain;
}

void TerrainManager::RemoveActiveTerrain(TerrainInstance* terrain)
{
    const auto found = std::find(m_Enabled.begin(), m_Enabled.end(), terrain);
    if (found != m_Enabled.end())
        m_Enabled.erase(found);
    if (m_ActiveTerrain == terrain)
        m_ActiveTerrain = nullptr;
}

void TerrainManager::ForgetTerrain(TerrainInstance* terrain)
{
    m_Enabled.remove(terrain);
    m_Visible.remove(terrain);
    if (m_ActiveTerrain == terrain)
        m_ActiveTerrain = nullptr;
}

std::vector<TerrainInstance*> TerrainManager::GetActiveTerrains()
{
    return std::vector<TerrainInstance*>(m_Enabled.begin(), m_Enabled.end());
}

void TerrainManager::ReleaseGpuResources()
{
    for (TerrainInstance* terrain : m_Enabled)
        for (const TerrainCameraRenderers& set : terrain->GetRendererSets())
            if (set.patches != nullptr)
                set.patches->ReleaseGpuResources();
}

void TerrainManager::RestoreGpuResources()
{
    for (TerrainInstance* terrain : m_Enabled)
        for (const TerrainCameraRenderers& set : terrain->GetRendererSets())
            if (set.patches != nullptr)
                set.patches->RestoreGpuResources();
}

void TerrainManager::CollectTreeRenderers(DynamicArray<SceneEntry>& entries, DynamicArray<AABB>& bounds)
{
    // The mesh trees the last tree render chose join the camera's culling.
    for (TerrainInstance* terrain : std::vector<TerrainInstance*>(m_Enabled.begin(), m_Enabled.end()))
        if ((terrain->m_EditorRenderFlags & kTerrainDrawTrees) != 0 && terrain->m_DrawTreesAndFoliage &&
            double(terrain->m_TreeDistance) > 0.001)
            if (TerrainCameraRenderers* set = terrain->GetOrCreateRenderers())
                if (set->trees != nullptr)
                    set->trees->CollectTreeRenderers(entries, bounds);
}
