#include "Runtime/Rendering/CullingScene.h"

#include <algorithm>

#include "Platform/Occlusion/OcclusionKit.h"
#include "Runtime/Memory/MemoryMacros.h"
#include "Runtime/Rendering/CullingOutput.h"
#include "Runtime/Rendering/Renderer.h"
#include "Runtime/Utilities/Log.h"

namespace
{
CullingScene* s_Scene = nullptr;

// Every entry in the table belongs to a Renderer (one-frame renderers never enter it).
Renderer* AsRenderer(BaseRenderer* renderer) { return static_cast<Renderer*>(renderer); }
} // namespace

CullingScene::CullingScene()
    : m_PendingRemovals(kMemDynamicArray), m_Entries(kMemDynamicArray), m_Bounds(kMemDynamicArray),
      m_States(kMemDynamicArray), m_Dirty(kMemDynamicArray), m_OcclusionQuery(nullptr), m_PortalStates(nullptr),
      m_OcclusionData(nullptr), m_LockCount(0), m_NeedsOcclusionRebuild(false)
{
}

CullingScene::~CullingScene()
{
    ClearIntermediateRenderers();
    ClearOcclusion();
}

int32_t CullingScene::GetStaticCount() const
{
    const occlusion::Kit* kit = occlusion::GetOcclusionKit();
    if (m_OcclusionData == nullptr || kit == nullptr)
        return 0;
    const int32_t count = kit->objectCount(m_OcclusionData);
    return count < GetEntryCount() ? count : GetEntryCount();
}

SceneHandle CullingScene::AddRenderer(Renderer& renderer)
{
    if (IsLocked())
        return -1;
    return AddEntry(&renderer, renderer.GetLayer(), renderer.GetWorldAABB());
}

SceneHandle CullingScene::AddEntry(BaseRenderer* renderer, int32_t layer, const AABB& bounds)
{
    const SceneHandle handle = GetEntryCount();
    SceneEntry entry{renderer, layer, -1, 0, 0, false, false, false};
    m_Entries.PushBack(entry);
    m_Bounds.PushBack(bounds);
    m_States.PushBack(0);
    return handle;
}

BaseRenderer* CullingScene::RemoveRenderer(SceneHandle handle)
{
    if (handle < 0 || handle >= GetEntryCount())
    {
        ErrorString("Invalid SceneHandle");
        return nullptr;
    }
    if (IsLocked())
    {
        SceneEntry& entry = GetEntry(handle);
        if (!entry.pendingRemoval)
            m_PendingRemovals.PushBack(handle);
        entry.pendingRemoval = true;
        // The renderer may be gone before the removal is applied: nothing reads its bounds again.
        entry.dirty = false;
        return entry.renderer;
    }
    if (handle < GetStaticCount())
        return RemoveStatic(handle);
    return RemoveDynamic(handle);
}

BaseRenderer* CullingScene::RemoveStatic(SceneHandle handle)
{
    SceneEntry& entry = GetEntry(handle);
    BaseRenderer* removed = entry.renderer;
    entry.renderer = nullptr;
    entry.dirty = false;
    entry.pendingRemoval = false;
    m_States[static_cast<size_t>(handle)] = 0;
    return removed;
}

BaseRenderer* CullingScene::RemoveDynamic(SceneHandle handle)
{
    BaseRenderer* removed = GetEntry(handle).renderer;
    const SceneHandle last = GetEntryCount() - 1;
    if (handle != last)
    {
        // The last entry always fills the hole, with or without renderer: leaving the removed pointer behind would
        // keep a renderer that is no longer in the table.
        const SceneEntry moved = m_Entries[static_cast<size_t>(last)];
        m_Entries[static_cast<size_t>(handle)] = moved;
        m_Bounds[static_cast<size_t>(handle)] = m_Bounds[static_cast<size_t>(last)];
        m_States[static_cast<size_t>(handle)] = m_States[static_cast<size_t>(last)];
        if (moved.dirty)
            m_Dirty.PushBack(handle);
        if (moved.pendingRemoval)
        {
            // Its renderer may be destroyed already: only the waiting handle follows the move.
            for (int32_t& pending : m_PendingRemovals)
                if (pending == last)
                    pending = handle;
        }
        else if (moved.renderer != nullptr)
            AsRenderer(moved.renderer)->SetSceneHandle(handle);
    }
    m_Entries.PopBack();
    m_Bounds.PopBack();
    m_States.PopBack();
    return removed;
}

void CullingScene::MarkDirty(SceneHandle handle)
{
    if (handle < 0 || handle >= GetEntryCount())
        return;
    SceneEntry& entry = GetEntry(handle);
    if (entry.dirty || entry.pendingRemoval)
        return;
    entry.dirty = true;
    m_Dirty.PushBack(handle);
}

void CullingScene::UpdateDirtyBounds()
{
    for (size_t i = 0; i < m_Dirty.Size(); ++i)
    {
        const SceneHandle handle = m_Dirty[i];
        if (handle >= GetEntryCount())
            continue;
        SceneEntry& entry = GetEntry(handle);
        if (!entry.dirty || entry.pendingRemoval || entry.renderer == nullptr)
            continue;
        m_Bounds[static_cast<size_t>(handle)] = entry.renderer->GetWorldAABB();
        entry.dirty = false;
    }
    m_Dirty.ResizeUninitialized(0);
}

void CullingScene::SetLocked(bool locked) { m_LockCount += locked ? 1 : -1; }

void CullingScene::ApplyPendingRemovals()
{
    if (m_PendingRemovals.Empty() || IsLocked())
        return;
    DynamicArray<int32_t> pending(kMemDynamicArray);
    pending.Swap(m_PendingRemovals);
    std::sort(pending.begin(), pending.end());
    const SceneHandle staticCount = GetStaticCount();
    // Largest first: the entry moved into a freed position is never one still waiting.
    for (size_t i = pending.Size(); i-- > 0;)
    {
        const SceneHandle handle = pending[i];
        if (i + 1 < pending.Size() && pending[i + 1] == handle)
            continue;
        if (handle < 0 || handle >= GetEntryCount() || !GetEntry(handle).pendingRemoval)
            continue;
        // A static position keeps its place: the data's objects index the first entries directly.
        if (handle < staticCount)
            RemoveStatic(handle);
        else
            RemoveDynamic(handle);
    }
}

void CullingScene::MarkVisible(const CullingOutput& output)
{
    const int32_t count = GetEntryCount();
    const int32_t staticCount = GetStaticCount();
    const VisibleIndexList& visibleStatic = output.visible[kStaticRenderers];
    for (int32_t i = 0; i < visibleStatic.count; ++i)
        if (visibleStatic.indices[i] >= 0 && visibleStatic.indices[i] < count)
            m_States[static_cast<size_t>(visibleStatic.indices[i])] |= kVisibleThisFrame;
    const VisibleIndexList& visibleDynamic = output.visible[kDynamicRenderers];
    for (int32_t i = 0; i < visibleDynamic.count; ++i)
    {
        const int32_t handle = staticCount + visibleDynamic.indices[i];
        if (visibleDynamic.indices[i] >= 0 && handle < count)
            m_States[static_cast<size_t>(handle)] |= kVisibleThisFrame;
    }
    CullingSceneLock lock(*this);
    // The table does not change size while locked: additions are refused and removals wait.
    for (int32_t i = 0; i < count; ++i)
    {
        if (m_States[static_cast<size_t>(i)] != kVisibleThisFrame)
            continue;
        const SceneEntry& entry = m_Entries[static_cast<size_t>(i)];
        // A pending entry's renderer may already be destroyed.
        if (entry.pendingRemoval || entry.renderer == nullptr)
            continue;
        m_States[static_cast<size_t>(i)] |= kBecameVisibleSent;
        entry.renderer->BecameVisible();
    }
}

void CullingScene::EndFrameVisibility()
{
    {
        CullingSceneLock lock(*this);
        const int32_t count = GetEntryCount();
        for (int32_t i = 0; i < count; ++i)
        {
            if (m_States[static_cast<size_t>(i)] != kVisibleLastFrame)
                continue;
            const SceneEntry& entry = m_Entries[static_cast<size_t>(i)];
            if (entry.pendingRemoval || entry.renderer == nullptr)
                continue;
            entry.renderer->BecameInvisible();
        }
        for (uint8_t& state : m_States)
            state = static_cast<uint8_t>((state & kVisibleThisFrame) << 1);
    }
    // Removals asked for by the notices are carried out now, not after some later camera.
    ApplyPendingRemovals();
}

void CullingScene::ClearOcclusion()
{
    const occlusion::Kit* kit = occlusion::GetOcclusionKit();
    m_OcclusionData = nullptr;
    if (m_OcclusionQuery != nullptr)
    {
        if (kit != nullptr)
            kit->destroyQuery(m_OcclusionQuery);
        FreeWithLabel(m_OcclusionQuery, kMemCulling);
        m_OcclusionQuery = nullptr;
    }
    FreeWithLabel(m_PortalStates, kMemCulling);
    m_PortalStates = nullptr;
    for (SceneEntry& entry : m_Entries)
        entry.occlusionIndex = -1;
    // Placeholders are dropped; while locked they wait (culling skips them) for the next clear.
    if (IsLocked())
        return;
    for (SceneHandle i = 0; i < GetEntryCount();)
    {
        if (m_Entries[static_cast<size_t>(i)].renderer == nullptr)
            RemoveDynamic(i);
        else
            ++i;
    }
}

void CullingScene::InvalidateOcclusion()
{
    ClearOcclusion();
    m_NeedsOcclusionRebuild = true;
}

void CullingScene::RebuildOcclusionIfNeeded()
{
    if (!m_NeedsOcclusionRebuild)
        return;
    m_NeedsOcclusionRebuild = false;
    RebuildOcclusion();
}

void CullingScene::RebuildOcclusion()
{
    UpdateDirtyBounds();
    ClearOcclusion();
    // No occlusion kit loads data on this machine, so no level carries any: every entry stays dynamic. The
    // mapping onto static entries arrives with the occlusion data.
}

CullingScene& GetScene()
{
    if (s_Scene == nullptr)
        CreateCullingScene();
    return *s_Scene;
}

CullingScene* GetScenePtr() { return s_Scene; }

void CreateCullingScene()
{
    if (s_Scene == nullptr)
        s_Scene = ORVEL_NEW(CullingScene, kMemCulling)();
}

void DestroyCullingScene()
{
    ORVEL_DELETE(s_Scene, kMemCulling);
    s_Scene = nullptr;
}
