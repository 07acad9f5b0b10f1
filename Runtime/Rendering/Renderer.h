#pragma once
// The abstract component every scene renderer derives from. It owns the stored renderer settings (materials,
// lightmap data, shadows, static batching, light probes, sorting) and keeps itself queued for an update
// whenever its enabled state, activity or visibility changes; the queue is worked off once a frame before the
// camera passes.
#include <cstdint>
#include <vector>

#include "Runtime/Objects/PPtr.h"
#include "Runtime/Rendering/BaseRenderer.h"
#include "Runtime/Rendering/RendererArrayTransfer.h"
#include "Runtime/Rendering/SerializedRenderingTypes.h"
#include "Runtime/Scene/Component.h"
#include "Runtime/Utilities/DynamicArray.h"

namespace Orvel
{
class Transform;
class GameObject;
} // namespace Orvel
class LODGroup;
struct RendererPendingList;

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
    uint32_t m_SortingLayerID;
    int16_t m_SortingOrder;
    uint16_t m_SortingLayerIndex;
};

template <class TransferFunction>
void Renderer::Transfer(TransferFunction& transfer)
{
    Super::Transfer(transfer);
    transfer.Transfer(m_Enabled, "m_Enabled", 1);
    transfer.Transfer(m_CastShadows, "m_CastShadows");
    transfer.Transfer(m_ReceiveShadows, "m_ReceiveShadows");
    transfer.Transfer(m_LightmapIndex, "m_LightmapIndex", 0x800001);
    StoredVector4f tiling{m_LightmapTilingOffset.x, m_LightmapTilingOffset.y, m_LightmapTilingOffset.z,
                          m_LightmapTilingOffset.w};
    transfer.Transfer(tiling, "m_LightmapTilingOffset", 0x800001);
    m_LightmapTilingOffset = Vector4f(tiling.x, tiling.y, tiling.z, tiling.w);
    TransferDynamicArray(transfer, m_Materials, "m_Materials", 0);
    TransferDynamicArray(transfer, m_SubsetIndices, "m_SubsetIndices", 1);
    transfer.Transfer(m_StaticBatchRoot, "m_StaticBatchRoot", 1);
    transfer.Transfer(m_UseLightProbes, "m_UseLightProbes");
    transfer.Align();
    transfer.Transfer(m_LightProbeAnchor, "m_LightProbeAnchor");
    transfer.Align();
    uint32_t layerID = m_SortingLayerID;
    transfer.Transfer(layerID, "m_SortingLayerID", 1);
    if constexpr (TransferFunction::IsReading())
    {
        // Reading the layer ID also finds its index.
        m_SortingLayerID = layerID;
        UpdateSortingKey();
    }
    transfer.Transfer(m_SortingOrder, "m_SortingOrder", 1);
    transfer.Align();
}

// Bounds of a game object: its active, visible renderer's, else (once those classes exist) its mesh or sprite's.
bool CalculateWorldAABB(Orvel::GameObject& gameObject, AABB& out);
bool CalculateLocalAABB(Orvel::GameObject& gameObject, AABB& out);
