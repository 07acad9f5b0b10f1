#include "Runtime/Rendering/Skybox.h"

#include <cstring>

#include "Runtime/GfxDevice/GfxDevice.h"
#include "Runtime/GfxDevice/GfxDeviceSetup.h"
#include "Runtime/GfxDevice/VBO.h"
#include "Runtime/Objects/ObjectSerialize.h"
#include "Runtime/Rendering/Camera.h"
#include "Runtime/Rendering/DeviceMatrices.h"

IMPLEMENT_OBJECT_CLASS(Skybox)
IMPLEMENT_OBJECT_SERIALIZE(Skybox)

Skybox::Skybox(MemLabelId label, ObjectCreationMode mode) : Behaviour(label, mode) {}

void Skybox::Reset()
{
    Super::Reset();
    m_CustomSkybox = nullptr;
}

Orvel::Material* Skybox::GetMaterial() const { return m_CustomSkybox.Get(); }

void Skybox::SetMaterial(Orvel::Material* material) { m_CustomSkybox = material; }

template <class TransferFunction>
void Skybox::Transfer(TransferFunction& transfer)
{
    Super::Transfer(transfer);
    transfer.Transfer(m_CustomSkybox, "m_CustomSkybox", 0x800);
}

namespace
{
struct SkyVertex
{
    float x, y, z;
    float u, v;
};

// Four vertices a face, faces +z, -z, +x, -x, +y, -y.
const SkyVertex kSkyCube[24] = {
    {-1, 1, 1, 0, 1},   {1, 1, 1, 1, 1},    {1, -1, 1, 1, 0},   {-1, -1, 1, 0, 0},
    {1, 1, -1, 0, 1},   {-1, 1, -1, 1, 1},  {-1, -1, -1, 1, 0}, {1, -1, -1, 0, 0},
    {1, 1, 1, 0, 1},    {1, 1, -1, 1, 1},   {1, -1, -1, 1, 0},  {1, -1, 1, 0, 0},
    {-1, 1, -1, 0, 1},  {-1, 1, 1, 1, 1},   {-1, -1, 1, 1, 0},  {-1, -1, -1, 0, 0},
    {-1, 1, -1, 0, 1},  {1, 1, -1, 1, 1},   {1, 1, 1, 1, 0},    {-1, 1, 1, 0, 0},
    {-1, -1, 1, 0, 1},  {1, -1, 1, 1, 1},   {1, -1, -1, 1, 0},  {-1, -1, -1, 0, 0},
};

// Position and first texture coordinate.
constexpr uint32_t kSkyChannelMask = (1u << 0) | (1u << 3);
constexpr int kSixSidedPassCount = 6;

// The far plane pushed to infinity; the depth row a hair short of it, so nothing of the sky is clipped there.
void MakeFarPlaneInfinite(Matrix4x4f& projection, float nearPlane)
{
    projection.Get(2, 2) = -0.999999f;
    projection.Get(2, 3) = -1.999999f * nearPlane;
    projection.Get(3, 2) = -1.0f;
}

void DrawSixSided(GfxDevice& device, Orvel::Material& material)
{
    DynamicVBO& buffer = device.GetSharedDynamicBuffer();
    for (int face = 0; face < kSixSidedPassCount; ++face)
    {
        void* vertices = nullptr;
        // No chunk: the sky ends for this frame.
        if (!buffer.ReserveChunk(kSkyChannelMask, 4, 0, kPrimitiveQuads, &vertices, nullptr) || vertices == nullptr)
            return;
        std::memcpy(vertices, &kSkyCube[face * 4], 4 * sizeof(SkyVertex));
        buffer.CommitChunk(4, 0);
        if (const VertexChannelBinding* channels = material.SetPass(face))
            buffer.DrawCommittedChunk(*channels);
    }
}

void DrawCubeMapped(GfxDevice& device, Orvel::Material& material)
{
    const int passes = material.GetPassCount();
    for (int pass = 0; pass < passes; ++pass)
    {
        if (material.SetPass(pass) == nullptr)
            continue;
        device.ImmBegin(kPrimitiveQuads);
        for (const SkyVertex& vertex : kSkyCube)
        {
            // The direction is the cube map's coordinate on every unit.
            device.ImmSetTexCoordAll(vertex.x, vertex.y, vertex.z);
            device.ImmAddVertex(vertex.x, vertex.y, vertex.z);
        }
        device.ImmEnd();
    }
}
} // namespace

float SkyboxHalfSize(float farClip) { return farClip * 10.0f; }

float SkyboxNearPlane(float nearClip) { return nearClip * 0.01f; }

void DrawSkybox(Orvel::Material* material, const Camera& camera)
{
    if (material == nullptr || !IsGfxDeviceCreated())
        return;
    GfxDevice& device = GetGfxDevice();
    SavedDeviceMatrices saved(device);
    const float halfSize = SkyboxHalfSize(camera.GetFar());
    const float nearPlane = SkyboxNearPlane(camera.GetNear());

    Matrix4x4f world;
    world.SetScale(Vector3f(halfSize, halfSize, halfSize));
    const Vector3f position = camera.GetPosition();
    world.Get(0, 3) = position.x;
    world.Get(1, 3) = position.y;
    world.Get(2, 3) = position.z;

    Matrix4x4f projection;
    if (camera.GetOrthographic())
        projection.SetIdentity();
    else
        camera.GetProjectionForNearPlane(projection, nearPlane);
    MakeFarPlaneInfinite(projection, nearPlane);
    device.SetWorldMatrix(world.GetPtr());
    device.SetProjectionMatrix(projection.GetPtr());

    if (material->GetPassCount() == kSixSidedPassCount)
        DrawSixSided(device, *material);
    else
        DrawCubeMapped(device, *material);
}
