#include "Runtime/Meshes/MeshRenderer.h"

#include <algorithm>
#include <cmath>

#include "Runtime/GfxDevice/GfxDevice.h"
#include "Runtime/GfxDevice/GfxDeviceSetup.h"
#include "Runtime/GfxDevice/VertexChannels.h"
#include "Runtime/Meshes/MeshDraw.h"
#include "Runtime/Objects/MessageIdentifiers.h"
#include "Runtime/Objects/ObjectSerialize.h"
#include "Runtime/Scene/MessageHandlerTable.h"
#include "Runtime/Scene/Transform.h"
#include "Runtime/Shaders/RendererPropertyBlock.h"

namespace
{
// Scale matrices closer than this in every element reuse the copy.
constexpr float kMeshRendererScaleEpsilon = 0.00001f;
// Runtime copies are neither saved nor shown (hide flags 13).
constexpr uint32_t kMeshRendererCopyHideFlags = 13;
// The transform-kind bit of a non-uniform scale.
constexpr int kMeshRendererNonUniformScale = 2;

bool MeshRendererSameScale(const Matrix4x4f& a, const Matrix4x4f& b)
{
    for (int i = 0; i < 16; ++i)
        if (!(std::fabs(a[i] - b[i]) < kMeshRendererScaleEpsilon))
            return false;
    return true;
}
} // namespace

MeshRenderer::MeshRenderer(MemLabelId label, ObjectCreationMode mode)
    : Renderer(kRendererMesh, label, mode), m_MeshNode(this), m_CachedMesh(nullptr), m_MeshID(0),
      m_ScaledMesh(nullptr), m_ScaleDirty(true), m_MeshModified(false)
{
    m_ScaledMatrix.SetIdentity();
}

MeshRenderer::~MeshRenderer()
{
    FreeScaledMesh();
    m_MeshNode.Unlink();
}

void MeshRenderer::InitializeClass()
{
    RegisterMessageMethod<MeshRenderer, &MeshRenderer::TransformChanged>(kOnTransformChanged, 0);
    RegisterMessageMethod<MeshRenderer, &MeshRenderer::MeshBoundsChanged>(kOnDidModifyMeshBounds);
    RegisterMessageMethod<MeshRenderer, &MeshRenderer::MeshDeleted>(kOnDidModifyMeshDelete);
    RegisterMessageMethod<MeshRenderer, &MeshRenderer::MeshChanged>(kOnDidModifyMesh);
}

void MeshRenderer::TransformChanged(MessageData& data)
{
    const int32_t mask = data.type == MessageIdentifier::kIntParameter ? data.data.intValue : 0;
    if ((mask & Orvel::kScaleChanged) != 0)
        m_ScaleDirty = true;
    SetTransformDirty();
}

void MeshRenderer::MeshBoundsChanged() { SetTransformDirty(); }

// The mesh unlinks every node of its list itself while it goes.
void MeshRenderer::MeshDeleted() { m_CachedMesh = nullptr; }

void MeshRenderer::MeshChanged()
{
    m_MeshModified = true;
    m_ScaleDirty = true;
    SetTransformDirty();
}

void MeshRenderer::FinishLoad(int32_t mode)
{
    Renderer::FinishLoad(mode);
    UpdateCachedMesh();
}

void MeshRenderer::Deactivate(int32_t operation)
{
    Renderer::Deactivate(operation);
    FreeScaledMesh();
}

void MeshRenderer::SetSubsetIndex(int index, int value)
{
    Renderer::SetSubsetIndex(index, value);
    FreeScaledMesh();
}

void MeshRenderer::FreeScaledMesh()
{
    if (m_ScaledMesh == nullptr)
        return;
    Mesh* copy = m_ScaledMesh;
    m_ScaledMesh = nullptr;
    DeleteObjectImmediately(copy);
    m_ScaleDirty = false;
}

void MeshRenderer::SetSharedMesh(int32_t meshID)
{
    m_MeshID = meshID;
    UpdateCachedMesh();
}

void MeshRenderer::UpdateCachedMesh()
{
    Mesh* mesh = m_MeshID != 0 ? PPtr<Mesh>(m_MeshID).Get() : nullptr;
    if (mesh == m_CachedMesh)
        return;
    // A renderer given another mesh is no longer part of a static batch.
    if (m_CachedMesh != nullptr)
        ClearSubsetIndices();
    m_ScaleDirty = true;
    m_MeshModified = true;
    m_CachedMesh = mesh;
    SetTransformDirty();
    m_MeshNode.Unlink();
    if (mesh != nullptr)
        mesh->AddUser(m_MeshNode);
}

Mesh* MeshRenderer::GetMeshForRendering()
{
    if (m_CachedMesh == nullptr)
        return nullptr;
    if (!m_ScaleDirty || IsStaticallyBatched())
        return m_ScaledMesh != nullptr ? m_ScaledMesh : m_CachedMesh;
    m_ScaleDirty = false;
    Orvel::Transform* transform = GetTransform();
    Matrix4x4f unscaled, scale;
    float uniformScale = 1.0f;
    const int kind = transform != nullptr ? transform->CalculateRenderMatrices(unscaled, scale, uniformScale) : 0;
    if ((kind & kMeshRendererNonUniformScale) == 0 || m_CachedMesh->GetVertexData().GetDataPtr() == nullptr)
    {
        FreeScaledMesh();
        m_MeshModified = false;
        return m_CachedMesh;
    }
    if (m_ScaledMesh != nullptr && !m_MeshModified && MeshRendererSameScale(m_ScaledMatrix, scale))
        return m_ScaledMesh;
    if (m_ScaledMesh == nullptr)
    {
        m_ScaledMesh = static_cast<Mesh*>(
            Object::CreateObjectByClassID(Mesh::kClassID, 0, kMemGeometry, kCreateObjectDefault));
        m_ScaledMesh->Reset();
        m_ScaledMesh->FinishLoad(4);
        m_ScaledMesh->SetHideFlags(kMeshRendererCopyHideFlags);
    }
    m_MeshModified = false;
    m_ScaledMatrix = scale;
    m_ScaledMesh->CopyTransformed(*m_CachedMesh, scale);
    return m_ScaledMesh;
}

void MeshRenderer::UpdateLocalAABB()
{
    AABB& out = m_TransformInfo.localAABB;
    out = AABB(Vector3f(0, 0, 0), Vector3f(0, 0, 0));
    if (m_CachedMesh == nullptr)
        return;
    if (!IsStaticallyBatched())
    {
        out = m_CachedMesh->GetBounds();
        return;
    }
    // Subset indices the static batcher would not make (past the submeshes, or past the list) are ignored.
    const DynamicArray<uint32_t>& subsets = GetSubsetIndices();
    const uint32_t subMeshCount = m_CachedMesh->GetSubMeshCount();
    const size_t slots = std::min<size_t>(size_t(std::max(GetMaterialCount(), 0)), subsets.Size());
    if (slots == 1)
    {
        if (subsets[0] < subMeshCount)
            out = m_CachedMesh->GetSubMesh(subsets[0]).localAABB;
        return;
    }
    MinMaxBox box;
    for (size_t i = 0; i < slots; ++i)
    {
        if (subsets[i] >= subMeshCount)
            continue;
        const AABB& part = m_CachedMesh->GetSubMesh(subsets[i]).localAABB;
        box.Encapsulate(part.GetCenter() + part.GetExtent());
        box.Encapsulate(part.GetCenter() - part.GetExtent());
    }
    if (box.IsValid())
        out = box.ToAABB();
}

void MeshRenderer::Render(int subsetIndex, const VertexChannelBinding& channels)
{
    Mesh* mesh = GetMeshForRendering();
    if (mesh == nullptr)
        return;
    if (const RendererPropertyBlock* block = GetCustomProperties())
        GetGfxDevice().SetPerRendererProperties(block->GetView());
    DrawMeshRaw(channels, *mesh, subsetIndex);
}

int MeshRenderer::GetStaticBatchKey() const
{
    return m_CachedMesh != nullptr && IsStaticallyBatched() ? m_CachedMesh->GetInstanceID() : 0;
}

int MeshRenderer::GetMeshKey() const { return m_CachedMesh != nullptr ? int(m_CachedMesh->GetMeshID()) : 0; }

template <class TransferFunction>
void MeshRenderer::Transfer(TransferFunction& transfer)
{
    Super::Transfer(transfer);
}

IMPLEMENT_OBJECT_CLASS(MeshRenderer)
IMPLEMENT_OBJECT_SERIALIZE(MeshRenderer)
