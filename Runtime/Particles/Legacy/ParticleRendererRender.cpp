// Drawing a legacy renderer: the view matrix and camera facts of the draw, the sort of sorted billboards, one
// dynamic-buffer chunk for all quads and one draw with the view matrix set to identity.
#include <cmath>

#include "Runtime/GfxDevice/GfxDevice.h"
#include "Runtime/GfxDevice/GfxDeviceSetup.h"
#include "Runtime/GfxDevice/VBO.h"
#include "Runtime/Math/Quaternion.h"
#include "Runtime/Particles/Legacy/ParticleEmitter.h"
#include "Runtime/Particles/Legacy/ParticleRenderer.h"
#include "Runtime/Rendering/Camera.h"
#include "Runtime/Rendering/RenderManager.h"
#include "Runtime/Scene/GameObject.h"
#include "Runtime/Scene/Transform.h"
#include "Runtime/Shaders/RendererPropertyBlock.h"

namespace
{
constexpr uint32_t kLegacyQuadChannels = 15;
} // namespace

bool ParticleRenderer::FillQuadSettings(const ParticleEmitter& emitter, LegacyQuadSettings& s)
{
    Camera* camera = GetRenderManager().GetCurrentCamera();
    if (camera == nullptr || !IsGfxDeviceCreated())
        return false;
    GfxDevice& device = GetGfxDevice();
    Matrix4x4f deviceView;
    deviceView.CopyFrom(device.GetViewMatrix());
    Vector3f position(0, 0, 0);
    Quaternionf rotation = Quaternionf::identity();
    if (Orvel::Transform* transform = GetTransform())
        transform->GetPositionAndRotation(position, rotation);
    s.cameraVelocity = camera->GetVelocity();
    if (emitter.GetInfo().useWorldSpace)
        s.view = deviceView;
    else
    {
        Matrix4x4f placement;
        placement.SetTR(position, rotation);
        s.view = deviceView * placement;
        s.cameraVelocity = RotateVectorByQuat(Inverse(rotation), s.cameraVelocity);
    }
    s.mode = m_StretchParticles;
    s.axisA = Vector3f(1, 0, 0);
    s.axisB = Vector3f(0, 0, 1);
    if (m_StretchParticles == kLegacyVerticalBillboard)
    {
        Quaternionf cameraRotation = Quaternionf::identity();
        if (Orvel::GameObject* cameraObject = camera->GetGameObjectPtr())
            if (Orvel::Transform* cameraTransform = cameraObject->GetTransform())
                cameraRotation = cameraTransform->GetRotation();
        const Vector3f f = RotateVectorByQuat(cameraRotation, Vector3f(0, 0, 1));
        const Vector3f a(f.z, 0, -f.x);
        const float length = Magnitude(a);
        s.axisA = length > 0.00001f ? a / length : Vector3f(0, 0, 0);
        s.axisB = Vector3f(0, 1, 0);
    }
    s.limitWidth = camera->CalculateFarPlaneWorldSpaceLength() * m_MaxParticleSize;
    s.orthographic = camera->GetOrthographic();
    s.farClip = camera->GetFar();
    s.lengthScale = m_LengthScale;
    s.velocityScale = m_VelocityScale;
    s.cameraVelocityScale = m_CameraVelocityScale;
    s.uvFrames = m_UVFrames;
    s.uvFrameCount = m_UVFrameCount;
    s.cycles = m_Cycles;
    return true;
}

void ParticleRenderer::Render(int, const VertexChannelBinding& channels)
{
    ParticleEmitter* emitter = QueryComponent<ParticleEmitter>();
    if (emitter == nullptr || emitter->GetParticles().empty())
        return;
    LegacyQuadSettings settings;
    if (!FillQuadSettings(*emitter, settings))
        return;
    ParticleArray& particles = emitter->GetParticles();
    if (m_StretchParticles == kLegacySortedBillboard)
        SortLegacyParticlesByDepth(particles, settings.view);

    GfxDevice& device = GetGfxDevice();
    DynamicVBO& chunks = device.GetSharedDynamicBuffer();
    const uint32_t vertexCount = static_cast<uint32_t>(particles.size() * 4);
    void* locked = nullptr;
    void* indices = nullptr;
    if (!chunks.ReserveChunk(kLegacyQuadChannels, vertexCount, 0, kPrimitiveQuads, &locked, &indices) || locked == nullptr)
        return;
    WriteLegacyParticleQuads(particles, settings, static_cast<LegacyParticleVertex*>(locked));
    chunks.CommitChunk(vertexCount, 0);

    Matrix4x4f saved;
    saved.CopyFrom(device.GetViewMatrix());
    Matrix4x4f identity;
    identity.SetIdentity();
    device.SetViewMatrix(identity.GetPtr());
    if (const RendererPropertyBlock* block = GetCustomProperties())
        device.SetPerRendererProperties(block->GetView());
    chunks.DrawCommittedChunk(channels);
    device.SetViewMatrix(saved.GetPtr());
}
