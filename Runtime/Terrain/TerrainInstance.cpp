#include "Runtime/Terrain/TerrainInstance.h"

#include <algorithm>

#include "Runtime/Objects/PPtr.h"
#include "Runtime/Player/TimeManager.h"
#include "Runtime/Rendering/Camera.h"
#include "Runtime/Rendering/RenderManager.h"
#include "Runtime/Scene/GameObject.h"
#include "Runtime/Scene/Transform.h"
#include "Runtime/Shaders/Material.h"
#include "Runtime/Terrain/TerrainChangedFlags.h"
#include "Runtime/Terrain/TerrainData.h"
#include "Runtime/Terrain/TerrainDetailRenderer.h"
#include "Runtime/Terrain/TreeRenderer.h"
#include "Runtime/Terrain/TerrainManager.h"
#include "Runtime/Terrain/TerrainPatchRenderer.h"

namespace
{
// Every live instance, so one that goes can take itself out of the others' neighbours.
std::vector<TerrainInstance*>& LiveInstances()
{
    static std::vector<TerrainInstance*> instances;
    return instances;
}

int32_t FrameCount()
{
    const TimeManager* time = GetTimeManager();
    return time != nullptr ? time->GetFrameCount() : 0;
}
} // namespace

TerrainCameraRenderers::TerrainCameraRenderers() = default;
TerrainCameraRenderers::~TerrainCameraRenderers() = default;
TerrainCameraRenderers::TerrainCameraRenderers(TerrainCameraRenderers&&) noexcept = default;
TerrainCameraRenderers& TerrainCameraRenderers::operator=(TerrainCameraRenderers&&) noexcept = default;

TerrainInstance::TerrainInstance(Orvel::GameObject* gameObject)
    : m_CachedPosition(0, 0, 0), m_GameObject(gameObject != nullptr ? gameObject->GetInstanceID() : 0)
{
    LiveInstances().push_back(this);
}

TerrainInstance::~TerrainInstance()
{
    UnlinkFromOthers();
    if (TerrainManager* manager = GetTerrainManager())
        manager->ForgetTerrain(this);
    Flush();
}

void TerrainInstance::UnlinkFromOthers()
{
    std::vector<TerrainInstance*>& live = LiveInstances();
    live.erase(std::remove(live.begin(), live.end(), this), live.end());
    for (TerrainInstance* other : live)
    {
        if (other->m_Left == this)
            other->m_Left = nullptr;
        if (other->m_Right == this)
            other->m_Right = nullptr;
        if (other->m_Bottom == this)
            other->m_Bottom = nullptr;
        if (other->m_Top == this)
            other->m_Top = nullptr;
    }
}

TerrainData* TerrainInstance::GetTerrainData() const { return PPtr<TerrainData>(m_TerrainData).Get(); }
void TerrainInstance::SetTerrainData(TerrainData* data) { m_TerrainData = data != nullptr ? data->GetInstanceID() : 0; }
Orvel::GameObject* TerrainInstance::GetGameObject() const { return PPtr<Orvel::GameObject>(m_GameObject).Get(); }
Orvel::Material* TerrainInstance::GetMaterialTemplate() const { return PPtr<Orvel::Material>(m_MaterialTemplate).Get(); }
void TerrainInstance::SetMaterialTemplate(Orvel::Material* material)
{
    m_MaterialTemplate = material != nullptr ? material->GetInstanceID() : 0;
}

void TerrainInstance::OnEnable()
{
    if (TerrainData* data = GetTerrainData())
    {
        data->AddUser(GetGameObject());
        m_JoinedData = data->GetInstanceID();
    }
}

void TerrainInstance::OnDisable()
{
    // The data the GameObject joined, even when the reference changed since.
    if (TerrainData* joined = PPtr<TerrainData>(m_JoinedData).Get())
        joined->RemoveUser(GetGameObject());
    m_JoinedData = 0;
}

Vector3f TerrainInstance::GetPosition() const
{
    Orvel::GameObject* gameObject = GetGameObject();
    Orvel::Transform* transform = gameObject != nullptr ? gameObject->GetTransform() : nullptr;
    return transform != nullptr ? transform->GetPosition() : Vector3f(0, 0, 0);
}

void TerrainInstance::Flush() { std::vector<TerrainCameraRenderers>().swap(m_Renderers); }

void TerrainInstance::SetLightmapIndex(int index)
{
    m_LightmapIndex = index;
    for (TerrainCameraRenderers& set : m_Renderers)
    {
        if (set.patches != nullptr)
            set.patches->m_LightmapIndex = index;
        if (set.details != nullptr)
            set.details->SetLightmapIndex(index);
        if (set.trees != nullptr)
            set.trees->SetLightmapIndex(index);
    }
}

void TerrainInstance::SetDetailObjectDensity(float density)
{
    const float clamped = std::clamp(density, 0.0f, 1.0f);
    if (clamped == m_DetailObjectDensity)
        return;
    m_DetailObjectDensity = clamped;
    for (TerrainCameraRenderers& set : m_Renderers)
        if (set.details != nullptr)
            set.details->DropAllPatches();
}

void TerrainInstance::SetNeighbors(TerrainInstance* left, TerrainInstance* top, TerrainInstance* right,
                                   TerrainInstance* bottom)
{
    m_Left = left;
    m_Top = top;
    m_Right = right;
    m_Bottom = bottom;
}

float TerrainInstance::SampleHeight(const Vector3f& worldPoint) const
{
    TerrainData* data = GetTerrainData();
    if (data == nullptr)
        return 0.0f;
    const Vector3f position = GetPosition();
    const Vector3f size = data->GetHeightmap().GetSize();
    return data->GetHeightmap().InterpolateHeight((worldPoint.x - position.x) / size.x,
                                                  (worldPoint.z - position.z) / size.z);
}

void TerrainInstance::ApplyDelayedHeightmapModification()
{
    TerrainData* data = GetTerrainData();
    if (data == nullptr)
        return;
    std::vector<int32_t> recomputed;
    data->GetHeightmap().RecomputeStalePatches(recomputed);
    if (recomputed.empty())
        return;
    data->GetTreeDatabase().RecalculateTreePositions();
    for (TerrainCameraRenderers& set : m_Renderers)
    {
        if (set.patches != nullptr)
        {
            set.patches->ReloadPrecomputedErrors();
            set.patches->ReloadBounds();
        }
        if (set.details != nullptr)
            set.details->DropAllPatches();
    }
}

void TerrainInstance::AddTreeInstance(const TreeInstance& tree)
{
    TerrainData* data = GetTerrainData();
    if (data == nullptr)
        return;
    if (!data->GetTreeDatabase().AddTree(tree))
        return;
    for (TerrainCameraRenderers& set : m_Renderers)
        if (TreeRenderer* trees = TreesOfCurrentData(set))
            trees->InjectTree();
}

void TerrainInstance::RemoveTrees(float x, float z, float radius, int prototypeIndex)
{
    TerrainData* data = GetTerrainData();
    if (data == nullptr)
        return;
    if (data->GetTreeDatabase().RemoveTrees(x, z, radius, prototypeIndex) == 0)
        return;
    for (TerrainCameraRenderers& set : m_Renderers)
        if (TreeRenderer* trees = TreesOfCurrentData(set))
            trees->ReloadTrees();
}

void TerrainInstance::OnTerrainChanged(int flags)
{
    if ((flags & kTerrainDetailPatchesChanged) != 0)
        for (TerrainCameraRenderers& set : m_Renderers)
            if (set.details != nullptr)
                set.details->DropDirtyPatches();
    if ((flags & kTerrainFlushRenderers) != 0)
    {
        Flush();
        return;
    }
    m_PendingChanges |= flags;
}

// A set made for other data than the current one keeps a tree renderer over that data's trees, which may be gone:
// it is flushed at the camera's next frame and never asked before.
TreeRenderer* TerrainInstance::TreesOfCurrentData(TerrainCameraRenderers& set) const
{
    return set.trees != nullptr && set.terrainData == m_TerrainData && GetTerrainData() != nullptr ? set.trees.get()
                                                                                                    : nullptr;
}

void TerrainInstance::ApplyDelayedChanges()
{
    for (TerrainCameraRenderers& set : m_Renderers)
    {
        if (set.patches == nullptr)
            continue;
        if ((m_PendingChanges & kTerrainHeightsChanged) != 0)
            set.patches->ReloadPrecomputedErrors();
        if ((m_PendingChanges & kTerrainRebuildAll) != 0)
        {
            set.patches->RebuildAll();
            if (set.details != nullptr)
                set.details->DropAllPatches();
        }
        TreeRenderer* trees = TreesOfCurrentData(set);
        if ((m_PendingChanges & (kTerrainRebuildAll | kTerrainTreeInstancesChanged)) != 0 && trees != nullptr)
            trees->ReloadTrees();
    }
    m_PendingChanges = 0;
}

TerrainCameraRenderers* TerrainInstance::FindRenderers()
{
    Camera* camera = GetRenderManager().GetCurrentCamera();
    Orvel::GameObject* gameObject = GetGameObject();
    if (camera == nullptr || gameObject == nullptr || (camera->GetCullingMask() & gameObject->GetLayerMask()) == 0)
        return nullptr;
    for (TerrainCameraRenderers& set : m_Renderers)
        if (set.camera == camera->GetInstanceID())
            return &set;
    return nullptr;
}

TerrainCameraRenderers* TerrainInstance::GetOrCreateRenderers()
{
    Camera* camera = GetRenderManager().GetCurrentCamera();
    Orvel::GameObject* gameObject = GetGameObject();
    if (camera == nullptr || gameObject == nullptr || (camera->GetCullingMask() & gameObject->GetLayerMask()) == 0)
        return nullptr;
    const int32_t frame = FrameCount();
    for (TerrainCameraRenderers& set : m_Renderers)
        if (set.camera == camera->GetInstanceID())
        {
            // A set built for other data than the current goes with the rest.
            if (set.patches != nullptr && set.patches->GetTerrainData() != nullptr && set.terrainData == m_TerrainData)
            {
                set.lastUsedFrame = frame;
                return &set;
            }
            Flush();
            break;
        }
    if (GetTerrainData() == nullptr)
        return nullptr;
    TerrainCameraRenderers set;
    set.camera = camera->GetInstanceID();
    set.patches = std::make_unique<TerrainPatchRenderer>(m_TerrainData, GetPosition(), m_LightmapIndex);
    set.details = std::make_unique<TerrainDetailRenderer>(m_TerrainData, m_LightmapIndex, GetPosition());
    set.trees = std::make_unique<TreeRenderer>(GetTerrainData()->GetTreeDatabase(), GetPosition(), m_LightmapIndex);
    set.lastUsedFrame = frame;
    set.terrainData = m_TerrainData;
    m_Renderers.push_back(std::move(set));
    return &m_Renderers.back();
}

void TerrainInstance::GarbageCollectRenderers()
{
    const uint32_t frame = uint32_t(FrameCount());
    m_Renderers.erase(std::remove_if(m_Renderers.begin(), m_Renderers.end(),
                                     [frame](const TerrainCameraRenderers& set) {
                                         return frame - uint32_t(set.lastUsedFrame) > 100u || set.camera == 0;
                                     }),
                      m_Renderers.end());
}
