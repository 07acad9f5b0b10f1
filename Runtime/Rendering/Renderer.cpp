#include "Runtime/Rendering/Renderer.h"

#include <cstdio>

#include "Runtime/Objects/MessageIdentifiers.h"
#include "Runtime/Objects/ObjectSerialize.h"
#include "Runtime/Rendering/CullingScene.h"
#include "Runtime/Rendering/LODGroup.h"
#include "Runtime/Rendering/LightProbes.h"
#include "Runtime/Rendering/RendererArrayTransfer.h"
#include "Runtime/Rendering/SerializedRenderingTypes.h"
#include "Runtime/Scene/AddComponent.h"
#include "Runtime/Scene/GameObject.h"
#include "Runtime/Scene/MessageHandlerTable.h"
#include "Runtime/Scene/TagManager.h"
#include "Runtime/Scene/Transform.h"
#include "Runtime/Shaders/Material.h"
#include "Runtime/Shaders/RendererPropertyBlock.h"

using Orvel::GameObject;
using Orvel::Material;
using Orvel::Transform;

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

template void Renderer::Transfer(BinaryWriteTransfer& transfer);
template void Renderer::Transfer(BinaryReadTransfer& transfer);
template void Renderer::Transfer(RemapTransfer& transfer);
template void Renderer::Transfer(TypeTreeTransfer& transfer);

IMPLEMENT_OBJECT_CLASS(Renderer)
IMPLEMENT_OBJECT_SERIALIZE(Renderer)

struct RendererPendingList
{
    Renderer* first = nullptr;
    Renderer* last = nullptr;
};

namespace
{
// The pending-update list: renderers linked through their own nodes, oldest first.
RendererPendingList s_Pending;
int32_t s_IdentityTransform = 0;
} // namespace

Renderer::Renderer(RendererKind kind, MemLabelId label, ObjectCreationMode mode)
    : Component(label, mode), BaseRenderer(kind), m_VisibleToScene(true), m_SceneHandle(-1), m_PendingPrev(nullptr),
      m_PendingNext(nullptr), m_PendingOwner(nullptr), m_Materials(kMemRenderer), m_SubsetIndices(kMemRenderer),
      m_LODGroup(nullptr), m_PropertyBlock(nullptr), m_Enabled(true), m_UseLightProbes(false),
      m_LightProbeTetrahedron(-1), m_LightProbeSetID(0), m_SortingLayerID(0), m_SortingOrder(0), m_SortingLayerIndex(0)
{
}

Renderer::~Renderer()
{
    if (m_LODGroup != nullptr)
        m_LODGroup->RemoveRenderer(*this);
    // Normally gone through Deactivate already; an entry left behind would point at freed memory.
    if (m_SceneHandle != -1)
        if (CullingScene* scene = GetScenePtr())
            scene->RemoveRenderer(m_SceneHandle);
    UnlinkPending();
    ClearPropertyBlock();
}

void Renderer::InitializeClass()
{
    RegisterMessageMethod<Renderer, &Renderer::SetTransformDirty>(kOnTransformChanged);
    RegisterMessageMethod<Renderer, &Renderer::LayerChanged>(kOnLayersChanged);
}

void Renderer::CleanupClass()
{
    while (s_Pending.first != nullptr)
        s_Pending.first->UnlinkPending();
    // The hidden transform goes with the scene; only the reference is forgotten here.
    s_IdentityTransform = 0;
}

// Pending-update list.

void Renderer::LinkPending()
{
    if (m_PendingOwner == &s_Pending)
        return;
    UnlinkPending();
    m_PendingOwner = &s_Pending;
    m_PendingPrev = s_Pending.last;
    m_PendingNext = nullptr;
    if (s_Pending.last != nullptr)
        s_Pending.last->m_PendingNext = this;
    else
        s_Pending.first = this;
    s_Pending.last = this;
}

void Renderer::UnlinkPending()
{
    RendererPendingList* list = m_PendingOwner;
    if (list == nullptr)
        return;
    if (m_PendingPrev != nullptr)
        m_PendingPrev->m_PendingNext = m_PendingNext;
    else
        list->first = m_PendingNext;
    if (m_PendingNext != nullptr)
        m_PendingNext->m_PendingPrev = m_PendingPrev;
    else
        list->last = m_PendingPrev;
    m_PendingPrev = m_PendingNext = nullptr;
    m_PendingOwner = nullptr;
}

void Renderer::UpdatePendingRenderers()
{
    // The queue is detached first: a renderer that queues itself again from its update joins the global list and
    // waits for the next call, and one unlinked meanwhile (destroyed, deactivated) leaves the detached list.
    RendererPendingList detached = s_Pending;
    s_Pending = RendererPendingList();
    for (Renderer* r = detached.first; r != nullptr; r = r->m_PendingNext)
        r->m_PendingOwner = &detached;
    while (Renderer* renderer = detached.first)
    {
        renderer->UnlinkPending();
        renderer->UpdateRenderer();
    }
}

int Renderer::CountPendingRenderers()
{
    int count = 0;
    for (Renderer* r = s_Pending.first; r != nullptr; r = r->m_PendingNext)
        ++count;
    return count;
}

// Scene membership.

bool Renderer::ShouldBeInScene()
{
    GameObject* gameObject = GetGameObjectPtr();
    return m_Enabled && m_VisibleToScene && gameObject != nullptr && gameObject->IsActive();
}

void Renderer::SetVisible(bool visible)
{
    m_VisibleToScene = visible;
    const bool should = ShouldBeInScene();
    if ((m_SceneHandle != -1) == should)
        return;
    if (!should)
    {
        RemoveFromScene();
        UnlinkPending();
        InvokeEvent(1);
    }
    else
        LinkPending();
}

void Renderer::UpdateListMembership(bool active)
{
    if (active)
        LinkPending();
    else
        UnlinkPending();
}

void Renderer::UpdateRenderer()
{
    if (!ShouldBeInScene())
    {
        RemoveFromScene();
        return;
    }
    CullingScene* scene = GetScenePtr();
    if (scene == nullptr)
        return;
    // While the table is locked the addition is refused; the renderer stays out until it is queued again.
    if (m_SceneHandle == -1)
        m_SceneHandle = scene->AddRenderer(*this);
    UpdateSceneEntry();
}

void Renderer::UpdateSceneEntry()
{
    CullingScene* scene = GetScenePtr();
    if (m_SceneHandle == -1 || scene == nullptr)
        return;
    const AABB& bounds = GetWorldAABB();
    scene->SetEntryBounds(m_SceneHandle, bounds);
    SceneEntry& entry = scene->GetEntry(m_SceneHandle);
    entry.dirty = false;
    GameObject* gameObject = GetGameObjectPtr();
    entry.wantsWillRender = gameObject != nullptr && (gameObject->GetMessageMask() & kWantsWillRenderMessage) != 0;
    entry.layer = GetLayer();
    entry.lodGroupIndex = 0;
    entry.lodMask = 0;
    if (m_LODGroup != nullptr)
        m_LODGroup->GetRendererLODInfo(*this, entry.lodGroupIndex, entry.lodMask);
}

void Renderer::RemoveFromScene()
{
    if (m_SceneHandle == -1)
        return;
    const bool wasVisible = m_Visible;
    if (CullingScene* scene = GetScenePtr())
        scene->RemoveRenderer(m_SceneHandle);
    m_SceneHandle = -1;
    if (wasVisible)
        BecameInvisible();
}

void Renderer::BoundsChanged()
{
    m_BoundsDirty = true;
    if (m_SceneHandle == -1)
        return;
    if (CullingScene* scene = GetScenePtr())
        scene->MarkDirty(m_SceneHandle);
}

void Renderer::LayerChanged()
{
    if (m_SceneHandle == -1)
        return;
    if (CullingScene* scene = GetScenePtr())
        scene->GetEntry(m_SceneHandle).layer = GetLayer();
}

void Renderer::MessageMaskChanged(uint32_t combinedMask)
{
    if (m_SceneHandle == -1)
        return;
    if (CullingScene* scene = GetScenePtr())
        scene->GetEntry(m_SceneHandle).wantsWillRender = (combinedMask & kWantsWillRenderMessage) != 0;
}

void Renderer::SetTransformDirty()
{
    m_TransformDirty = true;
    BoundsChanged();
}

void Renderer::Deactivate(int32_t operation)
{
    Super::Deactivate(operation);
    RemoveFromScene();
    UnlinkPending();
}

void Renderer::SetEnabled(bool enabled)
{
    if (m_Enabled == enabled)
        return;
    m_Enabled = enabled;
    GameObject* gameObject = GetGameObjectPtr();
    UpdateListMembership(gameObject != nullptr && gameObject->IsActive());
    if (!enabled)
        SetVisible(m_VisibleToScene);
}

void Renderer::FinishLoad(int32_t mode)
{
    Super::FinishLoad(mode);
    if ((mode & 1) == 0)
        SetVisible(m_VisibleToScene);
    GameObject* gameObject = GetGameObjectPtr();
    UpdateListMembership(gameObject != nullptr && gameObject->IsActive());
    UpdateSortingKey();
}

void Renderer::CheckConsistency()
{
    Super::CheckConsistency();
    FixSubsetIndices();
}

void Renderer::Reset()
{
    Super::Reset();
    SetMaterialCount(1);
}

void Renderer::BecameVisible()
{
    m_Visible = true;
    InvokeEvent(0);
    MessageData data;
    SendMessage(kOnBecameVisible, data);
}

void Renderer::BecameInvisible()
{
    m_Visible = false;
    MessageData data;
    SendMessage(kOnBecameInvisible, data);
    InvokeEvent(1);
}

int Renderer::GetLayer() const
{
    GameObject* gameObject = GetGameObjectPtr();
    return gameObject != nullptr ? static_cast<int>(gameObject->GetLayer()) : 0;
}

// Transforms and bounds.

Transform* Renderer::GetIdentityTransform()
{
    if (Object* existing = Object::FindLoadedObject(s_IdentityTransform))
        return static_cast<Transform*>(existing);
    const char* const components[] = {"Transform", nullptr};
    GameObject* gameObject = Orvel::CreateGameObjectWithHideFlags("Static Batch Identity", true, 13, components);
    Transform* transform = gameObject != nullptr ? gameObject->GetTransform() : nullptr;
    s_IdentityTransform = transform != nullptr ? transform->GetInstanceID() : 0;
    return transform;
}

Transform* Renderer::GetTransform()
{
    if (!m_SubsetIndices.Empty())
    {
        if (Transform* root = m_StaticBatchRoot.Get())
            return root;
        return GetIdentityTransform();
    }
    GameObject* gameObject = GetGameObjectPtr();
    return gameObject != nullptr ? gameObject->GetTransform() : nullptr;
}

void Renderer::SetStaticBatchRoot(Transform* root)
{
    m_StaticBatchRoot = root;
    SetTransformDirty();
}

void Renderer::SetLightProbeAnchor(Transform* anchor) { m_LightProbeAnchor = anchor; }

int32_t Renderer::GetLightProbeTetrahedron(const LightProbes& probes) const
{
    return m_LightProbeSetID == probes.GetInstanceID() ? m_LightProbeTetrahedron : -1;
}

void Renderer::SetLightProbeTetrahedron(const LightProbes& probes, int32_t index)
{
    m_LightProbeSetID = probes.GetInstanceID();
    m_LightProbeTetrahedron = index;
}

void Renderer::UpdateTransformInfo()
{
    Transform* transform = GetTransform();
    TransformInfo& info = m_TransformInfo;
    if (m_TransformDirty)
    {
        info.invScale = 1.0f;
        if (transform != nullptr)
            info.transformType = transform->CalculateLocalToWorld(info.worldMatrix);
        else
        {
            info.worldMatrix.SetIdentity();
            info.transformType = 0;
        }
    }
    if (m_BoundsDirty)
        UpdateLocalAABB();
    info.worldAABB = TransformAABB(info.localAABB, info.worldMatrix);
    if (info.transformType != 0 && transform != nullptr)
    {
        Matrix4x4f scaleMatrix;
        float uniformScale = 1.0f;
        const uint8_t kind = transform->CalculateRenderMatrices(info.worldMatrix, scaleMatrix, uniformScale);
        info.transformType = kind;
        info.invScale = uniformScale != 0.0f ? 1.0f / uniformScale : 1.0f;
        if ((kind & 2) != 0)
        {
            UpdateLocalAABB();
            info.localAABB = TransformAABB(info.localAABB, scaleMatrix);
        }
    }
}

Vector3f Renderer::GetLightProbePosition(const Vector3f& fallback) const
{
    if (Transform* anchor = m_LightProbeAnchor.Get())
        return anchor->GetPosition();
    return fallback;
}

// Materials and subsets.

PPtr<Material> Renderer::GetMaterial(int index) const
{
    if (index < 0 || static_cast<size_t>(index) >= m_Materials.Size())
        return PPtr<Material>();
    return m_Materials[static_cast<size_t>(index)];
}

void Renderer::SetMaterialCount(int count)
{
    if (count < 0 || static_cast<size_t>(count) == m_Materials.Size())
        return;
    m_Materials.ResizeInitialized(static_cast<size_t>(count), PPtr<Material>());
    FixSubsetIndices();
    BoundsChanged();
}

void Renderer::SetMaterial(PPtr<Material> material, int index)
{
    if (index < 0 || static_cast<size_t>(index) >= m_Materials.Size())
        return;
    m_Materials[static_cast<size_t>(index)] = material;
}

void Renderer::FixSubsetIndices()
{
    const size_t count = m_Materials.Size();
    if (!m_SubsetIndices.Empty() && m_SubsetIndices.Size() != count)
    {
        const size_t old = m_SubsetIndices.Size();
        m_SubsetIndices.ResizeInitialized(count, 0);
        for (size_t i = old; i < count; ++i)
            m_SubsetIndices[i] = static_cast<uint32_t>(i);
    }
    BoundsChanged();
}

void Renderer::SetSubsetIndex(int index, int value)
{
    if (m_SubsetIndices.Empty())
    {
        m_SubsetIndices.ResizeInitialized(m_Materials.Size(), 0);
        for (size_t i = 0; i < m_SubsetIndices.Size(); ++i)
            m_SubsetIndices[i] = static_cast<uint32_t>(i);
    }
    if (index >= 0 && static_cast<size_t>(index) < m_SubsetIndices.Size())
        m_SubsetIndices[static_cast<size_t>(index)] = static_cast<uint32_t>(value);
    BoundsChanged();
}

int Renderer::GetSubsetIndex(int index) const
{
    if (m_SubsetIndices.Empty())
        return index;
    if (index < 0 || static_cast<size_t>(index) >= m_SubsetIndices.Size())
        return index;
    return static_cast<int>(m_SubsetIndices[static_cast<size_t>(index)]);
}

void Renderer::ClearSubsetIndices()
{
    m_SubsetIndices.Clear();
    BoundsChanged();
}

Material* Renderer::GetMaterialInstance(int index, bool quiet)
{
    if (index < 0)
        return nullptr;
    Material* material = static_cast<size_t>(index) < m_Materials.Size() ? m_Materials[static_cast<size_t>(index)].Get()
                                                                         : nullptr;
    Material* copy = Material::GetInstantiatedMaterial(material, this, quiet);
    if (copy != material)
    {
        const int count = GetMaterialCount();
        SetMaterialCount(count > index + 1 ? count : index + 1);
        m_Materials[static_cast<size_t>(index)] = copy;
    }
    return copy;
}

// Custom properties.

RendererPropertyBlock& Renderer::GetPropertyBlock()
{
    if (m_PropertyBlock == nullptr)
    {
        m_PropertyBlock = ORVEL_NEW(RendererPropertyBlock, kMemRenderer)();
        m_CustomProperties = m_PropertyBlock;
    }
    return *m_PropertyBlock;
}

void Renderer::ClearPropertyBlock()
{
    ORVEL_DELETE(m_PropertyBlock, kMemRenderer);
    m_PropertyBlock = nullptr;
    m_CustomProperties = nullptr;
    ComputeCustomPropertiesHash();
}

// Sorting.

void Renderer::UpdateSortingKey()
{
    Orvel::TagManager* tags = Orvel::FindTagManager();
    m_SortingLayerIndex = tags != nullptr ? static_cast<uint16_t>(tags->GetSortingLayerValueFromUniqueID(m_SortingLayerID)) : 0;
    m_SortingKey = static_cast<int32_t>(static_cast<uint32_t>(static_cast<uint16_t>(m_SortingOrder)) << 16 | m_SortingLayerIndex);
}

void Renderer::SetSortingLayerID(uint32_t id)
{
    if (id == m_SortingLayerID)
        return;
    m_SortingLayerID = id;
    UpdateSortingKey();
}

uint32_t Renderer::GetSortingLayerID() const
{
    if (m_SortingLayerIndex == 0)
        return 0;
    Orvel::TagManager* tags = Orvel::FindTagManager();
    if (tags == nullptr)
        return 0;
    const int64_t index = static_cast<int64_t>(static_cast<int16_t>(m_SortingLayerIndex)) + tags->GetDefaultSortingLayerIndex();
    if (index < 0 || index >= static_cast<int64_t>(tags->GetSortingLayers().size()))
        return 0;
    return tags->GetSortingLayers()[static_cast<size_t>(index)].uniqueID;
}

void Renderer::SetSortingLayerName(const std::string& name)
{
    Orvel::TagManager* tags = Orvel::FindTagManager();
    if (tags == nullptr)
        return;
    const int64_t index = static_cast<int64_t>(tags->GetSortingLayerValueFromName(name)) + tags->GetDefaultSortingLayerIndex();
    uint32_t id = 0;
    if (index >= 0 && index < static_cast<int64_t>(tags->GetSortingLayers().size()))
        id = tags->GetSortingLayers()[static_cast<size_t>(index)].uniqueID;
    SetSortingLayerID(id);
}

void Renderer::SetSortingOrder(int16_t order)
{
    if (order == m_SortingOrder)
        return;
    m_SortingOrder = order;
    UpdateSortingKey();
}
