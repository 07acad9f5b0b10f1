#include "Runtime/Particles/Legacy/ParticleRenderer.h"

#include <cstdio>

#include "Runtime/Math/Quaternion.h"
#include "Runtime/Memory/MemoryMacros.h"
#include "Runtime/Objects/ObjectSerialize.h"
#include "Runtime/Particles/Legacy/ParticleEmitter.h"
#include "Runtime/Scene/GameObject.h"
#include "Runtime/Scene/Transform.h"
#include "Runtime/Utilities/Log.h"

namespace
{
constexpr uint32_t kLegacyRendererFieldFlags = 0x800;

// The stored texture sheet.
struct StoredUVAnimation
{
    int32_t xTile = 1, yTile = 1;
    float cycles = 1.0f;

    static const char* GetTypeString() { return "UVAnimation"; }
    static constexpr bool kMightContainPPtr = false;
    template <class TransferFunction>
    void Transfer(TransferFunction& transfer)
    {
        transfer.Transfer(xTile, "x Tile", kLegacyRendererFieldFlags);
        transfer.Transfer(yTile, "y Tile", kLegacyRendererFieldFlags);
        transfer.Transfer(cycles, "cycles", kLegacyRendererFieldFlags);
    }
};

ParticleEmitter* RendererEmitter(const ParticleRenderer& renderer)
{
    return renderer.QueryComponent<ParticleEmitter>();
}
} // namespace

ParticleRenderer::ParticleRenderer(MemLabelId label, ObjectCreationMode mode)
    : Renderer(kRendererLegacyParticle, label, mode), m_StretchParticles(kLegacyBillboard), m_LengthScale(2.0f),
      m_VelocityScale(0.0f), m_MaxParticleSize(0.25f), m_XTile(1), m_YTile(1), m_Cycles(1.0f),
      m_CameraVelocityScale(0.0f), m_UVFrameCount(0), m_UVFrames(nullptr)
{
    SetVisible(false);
}

ParticleRenderer::~ParticleRenderer() { FreeUVFrames(); }

void ParticleRenderer::FreeUVFrames()
{
    if (m_UVFrames != nullptr)
        ORVEL_FREE(kMemParticles, m_UVFrames);
    m_UVFrames = nullptr;
    m_UVFrameCount = 0;
}

void ParticleRenderer::Reset()
{
    Super::Reset();
    m_StretchParticles = kLegacyBillboard;
    m_LengthScale = 2.0f;
    m_VelocityScale = 0.0f;
    m_MaxParticleSize = 0.25f;
    m_XTile = m_YTile = 1;
    m_Cycles = 1.0f;
    m_CameraVelocityScale = 0.0f;
}

void ParticleRenderer::CheckConsistency()
{
    Super::CheckConsistency();
    if (!(m_MaxParticleSize >= 0.0f))
        m_MaxParticleSize = 0.0f;
    if (m_XTile < 2)
        m_XTile = 1;
    if (m_YTile < 2)
        m_YTile = 1;
    if (!(m_Cycles >= 0.0f))
        m_Cycles = 0.0f;
}

void ParticleRenderer::FinishLoad(int32_t mode)
{
    Super::FinishLoad(mode);
    GenerateUVFrames();
}

void ParticleRenderer::GenerateUVFrames()
{
    if (m_XTile < 1)
        m_XTile = 1;
    if (m_YTile < 1)
        m_YTile = 1;
    FreeUVFrames();
    const uint64_t n = uint64_t(m_XTile) * uint64_t(m_YTile);
    if (n > kMaxUVFrames)
    {
        char message[160];
        std::snprintf(message, sizeof(message),
                      "The particle renderer's texture sheet of %d x %d frames exceeds %u frames; one frame is used",
                      int(m_XTile), int(m_YTile), unsigned(kMaxUVFrames));
        LogMessage(message, 0, "", __LINE__, LogModeWarning, GetInstanceID());
        m_XTile = m_YTile = 1;
        return;
    }
    if (n <= 1)
        return;
    void* memory = ORVEL_MALLOC_ALIGNED(kMemParticles, size_t(n) * sizeof(float[4]), 16);
    if (memory == nullptr)
        return;
    m_UVFrames = static_cast<float(*)[4]>(memory);
    m_UVFrameCount = static_cast<uint32_t>(n);
    const float w = 1.0f / float(m_XTile), h = 1.0f / float(m_YTile);
    for (uint32_t i = 0; i < m_UVFrameCount; ++i)
    {
        m_UVFrames[i][0] = float(i % uint32_t(m_XTile)) / float(m_XTile);
        m_UVFrames[i][1] = 1.0f - h - float(i / uint32_t(m_XTile)) / float(m_YTile);
        m_UVFrames[i][2] = w;
        m_UVFrames[i][3] = h;
    }
}

void ParticleRenderer::UpdateRenderer()
{
    if (ParticleEmitter* emitter = RendererEmitter(*this))
    {
        const bool visible = !emitter->GetParticles().empty();
        SetVisible(visible);
        if (visible)
            BoundsChanged();
    }
    else
        UpdateListMembership(false);
    Super::UpdateRenderer();
}

void ParticleRenderer::AdjustBoundsForStretch(const ParticleEmitter& emitter, Vector3f& min, Vector3f& max) const
{
    const ParticleArray& particles = emitter.GetParticles();
    for (size_t i = 0; i < particles.size(); ++i)
    {
        const Particle& p = particles[i];
        const float speedSquared = SqrMagnitude(p.velocity);
        if (!(speedSquared > 0.00001f))
            continue;
        const float k = m_VelocityScale + m_LengthScale * p.size / std::sqrt(speedSquared);
        const Vector3f tail = p.position - p.velocity * k;
        min = Min(min, tail);
        max = Max(max, tail);
    }
}

void ParticleRenderer::UpdateTransformInfo()
{
    TransformInfo& info = m_TransformInfo;
    Orvel::Transform* transform = GetTransform();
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
    ParticleEmitter* emitter = RendererEmitter(*this);
    if (emitter == nullptr || !emitter->GetInfo().HasBounds())
    {
        info.localAABB = AABB(Vector3f(0, 0, 0), Vector3f(0, 0, 0));
        info.worldAABB = info.localAABB;
        return;
    }
    const ParticleEmitterInfo& particleInfo = emitter->GetInfo();
    Vector3f min = particleInfo.aabbMin, max = particleInfo.aabbMax;
    if (m_StretchParticles == kLegacyStretched)
        AdjustBoundsForStretch(*emitter, min, max);
    const float e = particleInfo.maxEmitterParticleSize * 0.70710677f;
    min -= Vector3f(e, e, e);
    max += Vector3f(e, e, e);
    AABB box;
    box.SetCenterAndExtent((min + max) * 0.5f, (max - min) * 0.5f);
    Vector3f position(0, 0, 0);
    Quaternionf rotation = Quaternionf::identity();
    if (transform != nullptr)
        transform->GetPositionAndRotation(position, rotation);
    Matrix4x4f placement;
    if (particleInfo.useWorldSpace)
    {
        info.worldAABB = box;
        placement.SetTRInverse(position, rotation);
        info.localAABB = TransformAABB(box, placement);
    }
    else
    {
        info.localAABB = box;
        placement.SetTR(position, rotation);
        info.worldAABB = TransformAABB(box, placement);
    }
}

template <class TransferFunction>
void ParticleRenderer::Transfer(TransferFunction& transfer)
{
    Super::Transfer(transfer);
    transfer.SetVersion(2);
    transfer.Transfer(m_CameraVelocityScale, "m_CameraVelocityScale");
    transfer.Transfer(m_StretchParticles, "m_StretchParticles", kLegacyRendererFieldFlags);
    transfer.Transfer(m_LengthScale, "m_LengthScale", kLegacyRendererFieldFlags);
    transfer.Transfer(m_VelocityScale, "m_VelocityScale");
    transfer.Transfer(m_MaxParticleSize, "m_MaxParticleSize");
    StoredUVAnimation sheet;
    sheet.xTile = m_XTile;
    sheet.yTile = m_YTile;
    sheet.cycles = m_Cycles;
    transfer.Transfer(sheet, "UV Animation");
    m_XTile = sheet.xTile;
    m_YTile = sheet.yTile;
    m_Cycles = sheet.cycles;
}

IMPLEMENT_OBJECT_CLASS(ParticleRenderer)
IMPLEMENT_OBJECT_SERIALIZE(ParticleRenderer)
