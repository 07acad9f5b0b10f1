#include "Runtime/Particles/ParticleSystemRenderer.h"

#include "Runtime/GfxDevice/DrawBatcher.h"
#include "Runtime/Objects/ObjectSerialize.h"
#include "Runtime/Particles/ParticleSystem.h"
#include "Runtime/Particles/Modules/ParticleSystemModule.h"
#include "Runtime/Scene/GameObject.h"

ParticleSystemRenderer::ParticleSystemRenderer(MemLabelId label, ObjectCreationMode mode)
    : Renderer(kRendererParticleSystem, label, mode), m_RenderMode(kRenderBillboard), m_SortMode(kSortNone),
      m_MaxParticleSize(0.5f), m_CameraVelocityScale(0.0f), m_VelocityScale(0.0f), m_LengthScale(2.0f),
      m_SortingFudge(0.0f), m_NormalDirection(1.0f), m_LocalAABB(Vector3f(0, 0, 0), Vector3f(0, 0, 0))
{
    SetVisible(false);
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

void ParticleSystemRenderer::Render(int, const VertexChannelBinding&) {}

void ParticleSystemRenderer::PrepareBatch(const DrawBatchEntry*, int, const VertexChannelBinding&) {}

Mesh* ParticleSystemRenderer::GetMesh(int slot) const
{
    if (slot < 0 || slot >= kMaxMeshes || m_Meshes[slot].IsNull())
        return nullptr;
    return m_Meshes[slot].Get();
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
// The batcher's table holds the particle drawer from start-up on.
[[maybe_unused]] const bool s_DrawerRegistered = (DrawBatcher::SetDrawer(kRendererParticleSystem, &ParticleSystemRenderer::PrepareBatch), true);
} // namespace
