#pragma once
// The one table of every renderer that cameras cull: entries, their world bounds and their visibility states
// side by side, index for index. A renderer owns one entry, addressed by its SceneHandle. While the table is
// locked (notices and culling callbacks walk it) additions are refused and removals wait in a pending list.
// With occlusion data the first N entries are the static ones in the data's object order; without it N is 0.
#include "Runtime/Math/AABB.h"
#include "Runtime/Objects/PPtr.h"
#include "Runtime/Rendering/IntermediateRenderers.h"
#include "Runtime/Rendering/SceneEntry.h"
#include "Runtime/Utilities/DynamicArray.h"

class Renderer;
struct CullingOutput;
namespace occlusion
{
struct Data;
struct Query;
} // namespace occlusion

class CullingScene
{
public:
    CullingScene();
    ~CullingScene();
    CullingScene(const CullingScene&) = delete;
    CullingScene& operator=(const CullingScene&) = delete;

    // -1 while locked.
    SceneHandle AddRenderer(Renderer& renderer);
    // The append step of AddRenderer without the lock test; renderer may be null (a placeholder).
    SceneHandle AddEntry(BaseRenderer* renderer, int32_t layer, const AABB& bounds);
    // The removed entry's renderer, null for a bad handle. While locked the removal waits.
    BaseRenderer* RemoveRenderer(SceneHandle handle);
    // Queues an entry's bounds for the next UpdateDirtyBounds (once per handle).
    void MarkDirty(SceneHandle handle);
    void UpdateDirtyBounds();
    void SetLocked(bool locked);
    bool IsLocked() const { return m_LockCount > 0; }
    void ApplyPendingRemovals();
    // Records the output's visible lists 0 and 1 and sends the became-visible notices.
    void MarkVisible(const CullingOutput& output);
    // Became-invisible notices for entries seen last frame and not this one; rolls the states to the next frame.
    void EndFrameVisibility();

    int32_t GetEntryCount() const { return static_cast<int32_t>(m_Entries.Size()); }
    int32_t GetStaticCount() const;
    int32_t GetDynamicCount() const { return GetEntryCount() - GetStaticCount(); }
    SceneEntry* GetEntries() { return m_Entries.Data(); }
    SceneEntry* GetDynamicEntries() { return m_Entries.Data() + GetStaticCount(); }
    const AABB* GetBounds() const { return m_Bounds.Data(); }
    const AABB* GetDynamicBounds() const { return m_Bounds.Data() + GetStaticCount(); }
    SceneEntry& GetEntry(SceneHandle handle) { return m_Entries[static_cast<size_t>(handle)]; }
    const AABB& GetEntryBounds(SceneHandle handle) const { return m_Bounds[static_cast<size_t>(handle)]; }
    void SetEntryBounds(SceneHandle handle, const AABB& bounds) { m_Bounds[static_cast<size_t>(handle)] = bounds; }
    uint8_t GetVisibilityState(SceneHandle handle) const { return m_States[static_cast<size_t>(handle)]; }
    int32_t GetPendingRemovalCount() const { return static_cast<int32_t>(m_PendingRemovals.Size()); }
    int32_t GetDirtyCount() const { return static_cast<int32_t>(m_Dirty.Size()); }

    // Occlusion mapping: the loaded level's data objects become entries 0..N-1 in object order (placeholders
    // without renderer where an object names none), with a query object and the portals' open bits.
    void ClearOcclusion();
    void InvalidateOcclusion();
    void RebuildOcclusionIfNeeded();
    void RebuildOcclusion();
    // Sets or clears a mapped portal's bit; "Invalid portal index" outside the data's portals.
    void SetPortalOpen(int32_t index, bool open);
    // True for an index without a bit.
    bool IsPortalOpen(int32_t index) const;
    bool NeedsOcclusionRebuild() const { return m_NeedsOcclusionRebuild; }
    const occlusion::Data* GetOcclusionData() const { return m_OcclusionData; }
    occlusion::Query* GetOcclusionQuery() const { return m_OcclusionQuery; }
    // The frame's one-frame renderers that every camera draws; deleted once a frame after rendering.
    IntermediateRenderers& GetIntermediateRenderers() { return m_IntermediateRenderers; }
    void ClearIntermediateRenderers() { m_IntermediateRenderers.Clear(0); }

private:
    // Removal of a dynamic entry: the last entry moves into the hole.
    BaseRenderer* RemoveDynamic(SceneHandle handle);
    // Removal of a static entry: the position stays, without renderer.
    BaseRenderer* RemoveStatic(SceneHandle handle);
    void ApplyWaitingRemovals();
    // Drops every entry without renderer (none is static once the mapping is gone).
    void RemovePlaceholders();
    // The entry of a loaded renderer not yet claimed by another object, or -1.
    SceneHandle StaticHandleFor(const PPtr<Renderer>& reference);
    void SwapEntries(SceneHandle a, SceneHandle b);

    DynamicArray<int32_t> m_PendingRemovals;
    IntermediateRenderers m_IntermediateRenderers;
    DynamicArray<SceneEntry> m_Entries;
    DynamicArray<AABB> m_Bounds;
    DynamicArray<uint8_t> m_States;
    DynamicArray<int32_t> m_Dirty;
    occlusion::Query* m_OcclusionQuery;
    uint32_t* m_PortalStates;
    const occlusion::Data* m_OcclusionData;
    int32_t m_PortalCount;
    int32_t m_LockCount;
    bool m_NeedsOcclusionRebuild;
    bool m_PlaceholderSweepPending;
};

// Created and destroyed by the scene settings' class hooks.
CullingScene& GetScene();
CullingScene* GetScenePtr();
void CreateCullingScene();
void DestroyCullingScene();

// Keeps the table locked for a scope.
class CullingSceneLock
{
public:
    explicit CullingSceneLock(CullingScene& scene) : m_Scene(scene) { m_Scene.SetLocked(true); }
    ~CullingSceneLock() { m_Scene.SetLocked(false); }
    CullingSceneLock(const CullingSceneLock&) = delete;
    CullingSceneLock& operator=(const CullingSceneLock&) = delete;

private:
    CullingScene& m_Scene;
};
