#pragma once
// The abstract component every scene renderer derives from. It owns the stored renderer settings (materials,
// lightmap data, shadows, static batching, light probes, sorting) and keeps itself queued for an update
// whenever its enabled state, activity or visibility changes; the queue is worked off once a frame before the
// camera passes.
#include <cstdint>
#include <string>
#include <vector>

#include "Runtime/Objects/PPtr.h"
#include "Runtime/Rendering/BaseRenderer.h"
#include "Runtime/Scene/Component.h"
#include "Runtime/Utilities/DynamicArray.h"

namespace Orvel
{
class Transform;
class GameObject;
} // namespace Orvel
class LODGroup;
class LightProbes;
struct RendererPendingList;

// The message-mask bit of game objects with receivers of "OnWillRenderObject".
constexpr uint32_t kWantsWillRenderMessage = 16;

class Renderer : public Orvel::Component, public BaseRenderer
{
    REGISTER_DERIVED_ABSTRACT_CLASS(Renderer, Orvel::Component, 25)
    DECLARE_OBJECT_SERIALIZE()
public:
    Renderer(RendererKind kind, MemLabelId label, ObjectCreationMode mode);
    ~Renderer() override;

    static void InitializeClass();
    static void CleanupClass();

    void FinishLoad(int32_t mode) override;
    void CheckConsistency() override;
    void Reset() override;
    void Deactivate(int32_t operation) override;

    // Operations of renderers.
    void BecameVisible() override;
    void BecameInvisible() override;
    int GetLayer() const override;
    void UpdateTransformInfo() override;
    virtual void UpdateLocalAABB() {}
    int GetMaterialCount() const override { return static_cast<int>(m_Materials.Size()); }
    PPtr<Orvel::Material> GetMaterial(int index) const override;
    int GetSubsetIndex(int index) const override;
    virtual void SetSubsetIndex(int index, int value);
    virtual void UpdateRenderer();

    // Scene membership and the pending-update list.
    bool ShouldBeInScene();
    void SetVisible(bool visible);
    bool GetVisibleToScene() const { return m_VisibleToScene; }
    void UpdateListMembership(bool active);
    bool IsInPendingList() const { return m_PendingOwner != nullptr; }
    void BoundsChanged();
    void SetTransformDirty();
    void RemoveFromScene();
    // Writes bounds, layer, will-render flag and LOD fields into the scene entry (nothing outside the scene).
    void UpdateSceneEntry();
    // "OnLayersChanged" and the game object's message mask: the entry follows.
    void LayerChanged();
    void MessageMaskChanged(uint32_t combinedMask) override;
    int32_t GetSceneHandle() const { return m_SceneHandle; }
    void SetSceneHandle(int32_t handle) { m_SceneHandle = handle; }
    // Each renderer queued when the call starts is unlinked and updated once; renderers queued meanwhile wait for
    // the next call.
    static void UpdatePendingRenderers();
    static int CountPendingRenderers();

    void SetEnabled(bool enabled);
    bool GetEnabled() const { return m_Enabled; }

    // Materials.
    void SetMaterialCount(int count);
    // An index outside the materials does nothing.
    void SetMaterial(PPtr<Orvel::Material> material, int index);
    Orvel::Material* GetMaterialInstance(int index, bool quiet = false);
    void ClearSubsetIndices();
    const DynamicArray<PPtr<Orvel::Material>>& GetMaterialArray() const { return m_Materials; }
    const DynamicArray<uint32_t>& GetSubsetIndices() const { return m_SubsetIndices; }

    // Per-renderer shader properties.
    RendererPropertyBlock& GetPropertyBlock();
    void ClearPropertyBlock();

    // Sorting.
    void SetSortingLayerID(uint32_t id);
    uint32_t GetSortingLayerID() const;
    void SetSortingLayerName(const std::string& name);
    void SetSortingOrder(int16_t order);
    int16_t GetSortingOrder() const { return m_SortingOrder; }
    uint16_t GetSortingLayerIndex() const { return m_SortingLayerIndex; }

    // Transforms.
    Orvel::Transform* GetTransform();
    Vector3f GetLightProbePosition(const Vector3f& fallback) const;
    bool GetUseLightProbes() const { return m_UseLightProbes; }
    void SetUseLightProbes(bool value) { m_UseLightProbes = value; }
    void SetStaticBatchRoot(Orvel::Transform* root);
    void SetLightProbeAnchor(Orvel::Transform* anchor);
    // The probe cell found for this renderer last time, -1 when it was found in another probe set (an earlier
    // level's cell numbers mean nothing in this one).
    int32_t GetLightProbeTetrahedron(const LightProbes& probes) const;
    void SetLightProbeTetrahedron(const LightProbes& probes, int32_t index);

    LODGroup* GetLODGroup() const { return m_LODGroup; }
    void SetLODGroup(LODGroup* group) { m_LODGroup = group; }

    // The hidden identity transform statically batched renderers without a root follow.
    static Orvel::Transform* GetIdentityTransform();

protected:
    // Subclasses with nothing to draw clear it through SetVisible.
    bool m_VisibleToScene;

private:
    void FixSubsetIndices();
    void UpdateSortingKey();
    void LinkPending();
    void UnlinkPending();

    int32_t m_SceneHandle;
    Renderer* m_PendingPrev;
    Renderer* m_PendingNext;
    RendererPendingList* m_PendingOwner;
    DynamicArray<PPtr<Orvel::Material>> m_Materials;
    DynamicArray<uint32_t> m_SubsetIndices;
    PPtr<Orvel::Transform> m_StaticBatchRoot;
    LODGroup* m_LODGroup;
    RendererPropertyBlock* m_PropertyBlock;
    bool m_Enabled;
    bool m_UseLightProbes;
    PPtr<Orvel::Transform> m_LightProbeAnchor;
    int32_t m_LightProbeTetrahedron;
    int32_t m_LightProbeSetID;
    uint32_t m_SortingLayerID;
    int16_t m_SortingOrder;
    uint16_t m_SortingLayerIndex;
};

// Defined with the class (it reads materials and transforms); subclasses use these instances.
extern template void Renderer::Transfer(BinaryWriteTransfer& transfer);
extern template void Renderer::Transfer(BinaryReadTransfer& transfer);
extern template void Renderer::Transfer(RemapTransfer& transfer);
extern template void Renderer::Transfer(TypeTreeTransfer& transfer);

// Bounds of a game object: its active, visible renderer's, else its filtered mesh's, else its sprite renderer's
// sprite's.
bool CalculateWorldAABB(Orvel::GameObject& gameObject, AABB& out);
bool CalculateLocalAABB(Orvel::GameObject& gameObject, AABB& out);
// The local bounds of the mesh the game object's mesh filter names; false without one. Set by the mesh module.
typedef bool (*FilteredMeshBoundsFunction)(Orvel::GameObject& gameObject, AABB& out);
void SetFilteredMeshBoundsFunction(FilteredMeshBoundsFunction function);
FilteredMeshBoundsFunction GetFilteredMeshBoundsFunction();
// The local bounds of the sprite the game object's sprite renderer shows; false without one. Set by the sprite
// renderer's module.
typedef bool (*SpriteBoundsFunction)(Orvel::GameObject& gameObject, AABB& out);
void SetSpriteBoundsFunction(SpriteBoundsFunction function);
SpriteBoundsFunction GetSpriteBoundsFunction();
