#include "Runtime/Rendering/CullingScene.h"

#include <algorithm>
#include <cstring>

#include "Platform/Occlusion/OcclusionKit.h"
#include "Runtime/Memory/MemoryMacros.h"
#include "Runtime/Rendering/CullingOutput.h"
#include "Runtime/Rendering/OcclusionPortal.h"
#include "Runtime/Rendering/Renderer.h"
#include "Runtime/Rendering/SceneSettings.h"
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
      m_OcclusionData(nullptr), m_PortalCount(0), m_LockCount(0), m_NeedsOcclusionRebuild(false),
      m_PlaceholderSweepPending(false)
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
    if (IsLocked())
        return;
    ApplyWaitingRemovals();
    if (m_PlaceholderSweepPending)
        RemovePlaceholders();
}

void CullingScene::ApplyWaitingRemovals()
{
    if (m_PendingRemovals.Empty())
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
    m_PortalCount = 0;
    for (SceneEntry& entry : m_Entries)
        entry.occlusionIndex = -1;
    // Dropping the placeholders moves entries: while the table is locked that waits for the deferred removals
    // (culling skips placeholders meanwhile).
    if (IsLocked())
    {
        m_PlaceholderSweepPending = true;
        return;
    }
    RemovePlaceholders();
}

void CullingScene::RemovePlaceholders()
{
    m_PlaceholderSweepPending = false;
    for (SceneHandle i = 0; i < GetEntryCount();)
    {
        const SceneEntry& entry = m_Entries[static_cast<size_t>(i)];
        if (entry.renderer == nullptr && !entry.pendingRemoval)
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
    if (!m_NeedsOcclusionRebuild || IsLocked())
        return;
    m_NeedsOcclusionRebuild = false;
    RebuildOcclusion();
}

SceneHandle CullingScene::StaticHandleFor(const PPtr<Renderer>& reference)
{
    Object* object = Object::FindLoadedObject(reference.GetInstanceID());
    if (object == nullptr || !object->IsDerivedFromClassID(Renderer::kClassID))
        return -1;
    const SceneHandle handle = static_cast<Renderer*>(object)->GetSceneHandle();
    if (handle < 0 || handle >= GetEntryCount())
        return -1;
    const SceneEntry& entry = GetEntry(handle);
    // A renderer named by two objects is static for the first only.
    if (entry.renderer == nullptr || AsRenderer(entry.renderer) != static_cast<Renderer*>(object) ||
        entry.pendingRemoval || entry.occlusionIndex != -1)
        return -1;
    return handle;
}

void CullingScene::SwapEntries(SceneHandle a, SceneHandle b)
{
    std::swap(m_Entries[static_cast<size_t>(a)], m_Entries[static_cast<size_t>(b)]);
    std::swap(m_Bounds[static_cast<size_t>(a)], m_Bounds[static_cast<size_t>(b)]);
    std::swap(m_States[static_cast<size_t>(a)], m_States[static_cast<size_t>(b)]);
    for (SceneHandle handle : {a, b})
        if (BaseRenderer* renderer = m_Entries[static_cast<size_t>(handle)].renderer)
            AsRenderer(renderer)->SetSceneHandle(handle);
}

void CullingScene::RebuildOcclusion()
{
    if (IsLocked())
    {
        m_NeedsOcclusionRebuild = true;
        return;
    }
    ApplyPendingRemovals();
    UpdateDirtyBounds();
    ClearOcclusion();
    const occlusion::Kit* kit = occlusion::GetOcclusionKit();
    SceneSettings* settings = GetSceneSettings();
    const occlusion::Data* data = settings != nullptr ? settings->GetOcclusionData() : nullptr;
    if (data == nullptr || kit == nullptr)
        return;
    const DynamicArray<PPtr<Renderer>>& renderers = settings->GetPVSObjectsArray();
    const int32_t objectCount = kit->objectCount(data);
    for (int32_t i = 0; i < objectCount; ++i)
    {
        const int32_t user = kit->objectUserIndex(data, i);
        SceneHandle handle = -1;
        if (user >= 0 && size_t(user) < renderers.Size())
            handle = StaticHandleFor(renderers[size_t(user)]);
        // Every object owns a position below N, with or without a renderer.
        if (handle < 0)
            handle = AddEntry(nullptr, 0, AABB());
        GetEntry(handle).occlusionIndex = i;
    }
    for (SceneHandle i = 0; i < GetEntryCount(); ++i)
        for (int32_t p = GetEntry(i).occlusionIndex; p != -1 && p != i; p = GetEntry(i).occlusionIndex)
            SwapEntries(i, p);
    m_OcclusionData = data;

    void* block = ORVEL_MALLOC_ALIGNED(kMemCulling, occlusion::kQuerySize, 16);
    m_OcclusionQuery = kit->createQuery(block, data);
    if (m_OcclusionQuery == nullptr)
        FreeWithLabel(block, kMemCulling);
    const int32_t portalCount = kit->portalCount(data);
    const DynamicArray<PPtr<OcclusionPortal>>& portals = settings->GetPVSPortalsArray();
    if (m_OcclusionQuery == nullptr || portalCount <= 0 || portals.Empty())
        return;
    const size_t bytes = (size_t(portalCount) + 31) / 32 * 4;
    m_PortalStates = static_cast<uint32_t*>(ORVEL_MALLOC(kMemCulling, bytes));
    std::memset(m_PortalStates, 0, bytes);
    m_PortalCount = portalCount;
    kit->attachPortalStates(m_OcclusionQuery, m_PortalStates);
    for (int32_t i = 0; i < portalCount; ++i)
    {
        const int64_t k = int64_t(kit->portalUserIndex(data, i)) - int64_t(renderers.Size());
        if (k < 0 || k >= int64_t(portals.Size()))
            continue;
        Object* object = Object::FindLoadedObject(portals[size_t(k)].GetInstanceID());
        if (object == nullptr || !object->IsDerivedFromClassID(OcclusionPortal::kClassID))
            continue;
        OcclusionPortal& portal = *static_cast<OcclusionPortal*>(object);
        portal.SetPortalIndex(i);
        SetPortalOpen(i, portal.IsOpenEffective());
    }
}

void CullingScene::SetPortalOpen(int32_t index, bool open)
{
    if (m_OcclusionQuery == nullptr)
        return;
    if (index < 0 || index >= m_PortalCount)
    {
        ErrorString("Invalid portal index");
        return;
    }
    const uint32_t bit = 1u << (uint32_t(index) % 32);
    if (open)
        m_PortalStates[index / 32] |= bit;
    else
        m_PortalStates[index / 32] &= ~bit;
}

bool CullingScene::IsPortalOpen(int32_t index) const
{
    if (m_PortalStates == nullptr || index < 0 || index >= m_PortalCount)
        return true;
    return (m_PortalStates[index / 32] >> (uint32_t(index) % 32) & 1u) != 0;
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
