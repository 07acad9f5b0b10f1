#include "Runtime/Particles/ParticleSystemRenderer.h"

#include "Runtime/GfxDevice/DrawBatcher.h"
#include "Runtime/GfxDevice/GfxDeviceSetup.h"
#include "Runtime/Geometry/TriangleStrips.h"
#include "Runtime/Math/Quaternion.h"
#include "Runtime/Objects/MessageIdentifiers.h"
#include "Runtime/Objects/ObjectSerialize.h"
#include "Runtime/Particles/ParticleSystem.h"
#include "Runtime/Particles/Modules/ParticleSystemModule.h"
#include "Runtime/Scene/GameObject.h"
#include "Runtime/Scene/MessageHandlerTable.h"
#include "Runtime/Scene/Transform.h"

ParticleSystemRenderer::ParticleSystemRenderer(MemLabelId label, ObjectCreationMode mode)
    : Renderer(kRendererParticleSystem, label, mode), m_RenderMode(kRenderBillboard), m_SortMode(kSortNone),
      m_MaxParticleSize(0.5f), m_CameraVelocityScale(0.0f), m_VelocityScale(0.0f), m_LengthScale(2.0f),
      m_SortingFudge(0.0f), m_NormalDirection(1.0f), m_CachedMesh{},
      m_CachedMeshIndices{DynamicArray<uint16_t>(kMemParticles), DynamicArray<uint16_t>(kMemParticles),
                          DynamicArray<uint16_t>(kMemParticles), DynamicArray<uint16_t>(kMemParticles)},
      m_LocalAABB(Vector3f(0, 0, 0), Vector3f(0, 0, 0))
{
    for (Mesh::UserNode& node : m_MeshUserNode)
        node.owner = this;
    SetVisible(false);
}

ParticleSystemRenderer::~ParticleSystemRenderer()
{
    for (int i = 0; i < kMaxMeshes; ++i)
    {
        m_CachedMeshIndices[i].Clear();
        m_MeshUserNode[i].Unlink();
    }
}

void ParticleSystemRenderer::InitializeClass()
{
    RegisterMessageMethod<ParticleSystemRenderer, &ParticleSystemRenderer::OnMeshDeleted>(kOnDidModifyMeshDelete,
                                                                                         Mesh::kClassID);
}

void ParticleSystemRenderer::Reset()
{
    Super::Reset();
    m_RenderMode = kRenderBillboard;
    m_SortMode = kSortNone;
    m_MaxParticleSize = 0.5f;
    m_CameraVelocityScale = 0.0f;
    m_VelocityScale = 0.0f;
    m_LengthScale = 2.0f;
    m_SortingFudge = 0.0f;
    m_NormalDirection = 1.0f;
    for (PPtr<Mesh>& mesh : m_Meshes)
        mesh = PPtr<Mesh>();
    m_LocalAABB = AABB(Vector3f(0, 0, 0), Vector3f(0, 0, 0));
}

void ParticleSystemRenderer::CheckConsistency()
{
    Super::CheckConsistency();
    m_MaxParticleSize = ParticleAtLeast(m_MaxParticleSize, 0.0f, 0.5f);
    m_NormalDirection = ParticleClamp(m_NormalDirection, 0.0f, 1.0f, 1.0f);
    // The generators and the sort know only these modes.
    if (m_RenderMode < kRenderBillboard || m_RenderMode > kRenderMesh)
        m_RenderMode = kRenderBillboard;
    if (m_SortMode < kSortNone || m_SortMode > kSortOldestFirst)
        m_SortMode = kSortNone;
}

void ParticleSystemRenderer::FinishLoad(int32_t mode)
{
    Super::FinishLoad(mode);
    UpdateCachedMeshes();
}

void ParticleSystemRenderer::BecameVisible()
{
    Super::BecameVisible();
    if (ParticleSystem* system = QueryComponent<ParticleSystem>())
        system->RendererBecameVisible();
}

void ParticleSystemRenderer::BecameInvisible()
{
    Super::BecameInvisible();
    ParticleSystem* system = QueryComponent<ParticleSystem>();
    if (system != nullptr && GetSceneHandle() != -1)
        system->RendererBecameInvisible();
}

void ParticleSystemRenderer::UpdateLocalAABB() { m_TransformInfo.localAABB = m_LocalAABB; }

void ParticleSystemRenderer::UpdateTransformInfo()
{
    Super::UpdateTransformInfo();
    // The particles are simulated without the transform's scale, so the bounds take none either.
    Vector3f position(0, 0, 0);
    Quaternionf rotation = Quaternionf::identity();
    if (Orvel::Transform* transform = GetTransform())
        transform->GetPositionAndRotation(position, rotation);
    Matrix4x4f placement;
    placement.SetTR(position, rotation);
    m_TransformInfo.worldAABB = TransformAABB(m_LocalAABB, placement);
}

void ParticleSystemRenderer::UpdateRenderer()
{
    if (QueryComponent<ParticleSystem>() != nullptr)
    {
        SetVisible(true);
        BoundsChanged();
    }
    else
        UpdateListMembership(false);
    Super::UpdateRenderer();
}

Mesh* ParticleSystemRenderer::GetMesh(int slot) const
{
    if (slot < 0 || slot >= kMaxMeshes || m_Meshes[slot].IsNull())
        return nullptr;
    return m_Meshes[slot].Get();
}

int ParticleSystemRenderer::GetCachedMeshCount() const
{
    int count = 0;
    while (count < kMaxMeshes && m_CachedMesh[count] != nullptr)
        ++count;
    return count;
}

void ParticleSystemRenderer::UpdateCachedMeshes()
{
    int packed = 0;
    for (int slot = 0; slot < kMaxMeshes; ++slot)
    {
        m_CachedMesh[slot] = nullptr;
        m_MeshUserNode[slot].Unlink();
    }
    for (int slot = 0; slot < kMaxMeshes; ++slot)
    {
        Mesh* mesh = GetMesh(slot);
        if (mesh == nullptr || mesh->GetSubMeshCount() != 1)
            continue;
        const int i = packed++;
        m_CachedMesh[i] = mesh;
        DynamicArray<uint16_t>& copy = m_CachedMeshIndices[i];
        copy.Clear();
        const SubMesh& subMesh = mesh->GetSubMesh(0);
        const uint16_t* indices = mesh->GetSubMeshIndexPointer(0);
        if (indices != nullptr && subMesh.topology == kTopologyTriangles)
            copy.Assign(indices, indices + subMesh.indexCount);
        else if (indices != nullptr && subMesh.topology == kTopologyTriangleStrip)
        {
            const int triangles = CountTrianglesInStrip(indices, int(subMesh.indexCount));
            if (copy.ResizeUninitialized(size_t(triangles) * 3))
                StripsToTriangles(indices, int(subMesh.indexCount), copy.Data());
        }
        mesh->AddUser(m_MeshUserNode[i]);
    }
}

void ParticleSystemRenderer::OnMeshDeleted(MessageData& data)
{
    for (int i = 0; i < kMaxMeshes; ++i)
        if (m_CachedMesh[i] != nullptr && static_cast<Object*>(m_CachedMesh[i]) == data.data.object)
        {
            m_CachedMesh[i] = nullptr;
            m_MeshUserNode[i].Unlink();
        }
}

void ParticleSystemRenderer::SetLocalAABB(const AABB& aabb)
{
    m_LocalAABB = aabb;
    UpdateListMembership(true);
}

template <class TransferFunction>
void ParticleSystemRenderer::Transfer(TransferFunction& transfer)
{
    static const char* const kMeshNames[kMaxMeshes] = {"m_Mesh", "m_Mesh1", "m_Mesh2", "m_Mesh3"};
    Super::Transfer(transfer);
    transfer.Transfer(m_RenderMode, "m_RenderMode");
    transfer.Transfer(m_MaxParticleSize, "m_MaxParticleSize");
    transfer.Transfer(m_CameraVelocityScale, "m_CameraVelocityScale");
    transfer.Transfer(m_VelocityScale, "m_VelocityScale");
    transfer.Transfer(m_LengthScale, "m_LengthScale");
    transfer.Transfer(m_SortingFudge, "m_SortingFudge");
    transfer.Transfer(m_NormalDirection, "m_NormalDirection");
    transfer.Transfer(m_SortMode, "m_SortMode");
    for (int i = 0; i < kMaxMeshes; ++i)
        transfer.Transfer(m_Meshes[i], kMeshNames[i]);
}

IMPLEMENT_OBJECT_CLASS(ParticleSystemRenderer)
IMPLEMENT_OBJECT_SERIALIZE(ParticleSystemRenderer)

namespace
{
int ParticleRendererMode(const BaseRenderer& renderer)
{
    return static_cast<const ParticleSystemRenderer&>(renderer).GetRenderMode();
}

// The batcher's table holds the particle drawer and the mode query from start-up on.
[[maybe_unused]] const bool s_DrawerRegistered =
    (DrawBatcher::SetDrawer(kRendererParticleSystem, &ParticleSystemRenderer::PrepareBatch),
     DrawBatcher::SetParticleRenderModeQuery(&ParticleRendererMode), true);
} // namespace
