// The geometry of one particle renderer's draw: the drawn particles gathered, their render data computed and
// sorted, the per-draw parameters (size limit, quad axes, normal bending, sheet), then quads in chunks or meshes.
#include <algorithm>
#include <cmath>
#include <cstring>

#include "Runtime/GfxDevice/GfxDevice.h"
#include "Runtime/GfxDevice/GfxDeviceSetup.h"
#include "Runtime/GfxDevice/VBO.h"
#include "Runtime/Memory/MemoryMacros.h"
#include "Runtime/Particles/Modules/LookModules.h"
#include "Runtime/Particles/ParticleRenderParams.h"
#include "Runtime/Particles/ParticleSystem.h"
#include "Runtime/Particles/ParticleSystemRenderer.h"
#include "Runtime/Particles/ParticleSystemRendererWalks.h"
#include "Runtime/Rendering/Camera.h"
#include "Runtime/Rendering/RenderManager.h"

namespace
{
// The draw's temporary memory, freed on every way out.
struct GeometryScratch
{
    ParticleRenderData data;
    void* combinedBlock = nullptr;
    ~GeometryScratch()
    {
        ORVEL_FREE(kMemParticles, data.colors);
        ORVEL_FREE(kMemParticles, data.sizes);
        ORVEL_FREE(kMemParticles, data.sheetIndices);
        ORVEL_FREE(kMemParticles, combinedBlock);
    }
};

Vector3f NormalizeOrZero(const Vector3f& v)
{
    const float length = Magnitude(v);
    return length > 0.00001f ? v / length : Vector3f(0.0f, 0.0f, 0.0f);
}

void FillRenderParams(ParticleRenderParams& params, const ParticleSystemRenderer& renderer, ParticleSystem& system,
                      Camera& camera, const Matrix4x4f& V, const Matrix4x4f& inverseV, bool hasSheetFrames)
{
    params.viewMatrix = V;
    params.cameraVelocityView = V.MultiplyVector3(camera.GetVelocity());
    params.renderer = &renderer;
    for (int j = 0; j < ParticleSystemRenderer::kMaxMeshes; ++j)
    {
        const bool used = j < renderer.GetCachedMeshCount();
        params.meshIndices[j] = used ? renderer.GetCachedMeshIndices(j).Data() : nullptr;
        params.meshIndexCounts[j] = used ? uint32_t(renderer.GetCachedMeshIndices(j).Size()) : 0;
    }
    int tilesX = 1, tilesY = 1;
    system.GetNumTiles(tilesX, tilesY);
    params.tilesX = tilesX < 1 ? 1 : tilesX;
    params.tilesY = tilesY < 1 ? 1 : tilesY;
    params.totalFrames = float(int64_t(params.tilesX) * int64_t(params.tilesY));
    params.invTilesX = 1.0f / float(params.tilesX);
    params.invTilesY = 1.0f / float(params.tilesY);
    params.hasSheetFrames = hasSheetFrames;

    const float farWidth = camera.CalculateFarPlaneWorldSpaceLength() * renderer.GetMaxParticleSize();
    if (camera.GetOrthographic())
    {
        params.maxSizeConst = farWidth;
        params.maxSizeSlope = 0.0f;
    }
    else
    {
        params.maxSizeConst = 0.0f;
        params.maxSizeSlope = camera.GetFar() != 0.0f ? -farWidth / camera.GetFar() : 0.0f;
    }

    const int mode = renderer.GetRenderMode();
    Vector3f xAxisWorld(-1.0f, 0.0f, 0.0f), yAxisWorld(0.0f, 0.0f, 1.0f);
    if (mode == kRenderVertical)
    {
        yAxisWorld = Vector3f(0.0f, 1.0f, 0.0f);
        xAxisWorld = NormalizeOrZero(Cross(Vector3f(0.0f, 1.0f, 0.0f), V.GetAxisZ()));
    }
    params.xAxis = V.MultiplyVector3(xAxisWorld);
    params.yAxis = V.MultiplyVector3(yAxisWorld);

    const float angle = renderer.GetNormalDirection() * 1.5707964f;
    params.normalBend = std::cos(angle) * (mode == kRenderBillboard ? 0.70710677f : 1.0f);
    Vector3f direction(0.0f, 0.0f, 1.0f);
    if (mode == kRenderHorizontal || mode == kRenderVertical)
        direction = V.MultiplyVector3(NormalizeOrZero(Cross(params.xAxis, params.yAxis)));
    params.baseNormal = inverseV.MultiplyVector3(direction) * std::sin(angle);
}

template <class T>
T* AllocateRenderArray(size_t count)
{
    return static_cast<T*>(ORVEL_MALLOC_NULL(kMemParticles, count * sizeof(T)));
}
} // namespace

bool ParticleSystemRenderer::GenerateGeometry(ParticleSystem& system, ParticleSystemRenderer& renderer,
                                              const VertexChannelBinding& binding, void* destination, size_t n)
{
    GfxDevice& device = GetGfxDevice();
    Matrix4x4f V;
    V.CopyFrom(device.GetViewMatrix());
    const int mode = renderer.GetRenderMode();
    const bool meshMode = mode == kRenderMesh;
    Camera* camera = GetRenderManager().GetCurrentCamera();
    if (camera == nullptr || mode < kRenderBillboard || mode > kRenderMesh)
        return false;

    GeometryScratch scratch;
    ParticleBuffer& own = system.GetParticles();
    ParticleBuffer combined;
    ParticleBuffer* buffer = &own;
    size_t count = own.GetParticleCount();
    if (count < n)
    {
        if (meshMode)
            combined.SetUsesAxisOfRotation();
        scratch.combinedBlock = ORVEL_MALLOC_NULL(kMemParticles, n * ParticleBuffer::GetBytesPerParticle());
        if (scratch.combinedBlock == nullptr)
            return false;
        combined.BindExternalMemory(scratch.combinedBlock, n);
        if (meshMode)
            std::fill(combined.axisOfRotation.begin(), combined.axisOfRotation.end(), Vector3f(0.0f, 1.0f, 0.0f));
        buffer = &combined;
        count = n;
    }
    if (count == 0)
        return false;
    if (meshMode)
        EnableAxisOfRotationForRendering(system);

    Matrix4x4f S;
    S.SetIdentity();
    if (buffer == &own && system.GetSettings().moveWithTransform)
        S = GetParticleSystemPlacement(system);

    ParticleRenderData& data = scratch.data;
    data.count = count;
    data.colors = AllocateRenderArray<uint32_t>(count);
    data.sizes = AllocateRenderArray<float>(count);
    if (data.colors == nullptr || data.sizes == nullptr)
        return false;
    const int sortMode = renderer.GetSortMode();
    if (buffer == &combined)
    {
        GatherRenderedParticles(system, combined, data, meshMode);
        if (sortMode != kSortNone)
            SortParticles(V, combined, sortMode, &data, true);
    }
    else
    {
        if (system.GetUVModule().enabled)
        {
            data.sheetIndices = AllocateRenderArray<float>(count);
            if (data.sheetIndices == nullptr)
                return false;
        }
        if (sortMode != kSortNone)
        {
            Matrix4x4f K;
            MultiplyMatrices3x4f(V, S, K);
            SortParticles(K, own, sortMode, nullptr, false);
        }
        system.ComputeRenderData(own, data, 0, count);
    }

    Matrix4x4f inverseV;
    if (!InvertMatrixAffine(V, inverseV))
        inverseV.SetIdentity();
    ParticleRenderParams params;
    FillRenderParams(params, renderer, system, *camera, V, inverseV, data.sheetIndices != nullptr);
    Matrix4x4f M;
    MultiplyMatrices4x4f(V, S, M);

    if (meshMode)
    {
        DrawMeshParticles(*buffer, data, params, renderer, S, binding);
        return true;
    }
    ParticleStretchSettings stretch;
    stretch.cameraVelocityScale = renderer.GetCameraVelocityScale();
    stretch.velocityScale = renderer.GetVelocityScale();
    stretch.lengthScale = renderer.GetLengthScale();
    if (destination != nullptr)
    {
        WriteQuadsForMode(mode, static_cast<ParticleQuadVertex*>(destination), params, stretch, *buffer, data, 0,
                          count, M, inverseV);
        return true;
    }
    DynamicVBO& chunks = device.GetSharedDynamicBuffer();
    Matrix4x4f identity;
    identity.SetIdentity();
    for (size_t first = 0; first < count;)
    {
        const size_t c = std::min(count - first, kMaxParticlesPerBatch);
        void* vertices = nullptr;
        void* indices = nullptr;
        if (!chunks.ReserveChunk(kParticleQuadChannels, uint32_t(c * 4), 0, kPrimitiveQuads, &vertices, &indices) ||
            vertices == nullptr)
            break;
        WriteQuadsForMode(mode, static_cast<ParticleQuadVertex*>(vertices), params, stretch, *buffer, data, first,
                          first + c, M, inverseV);
        chunks.CommitChunk(uint32_t(c * 4), 0);
        device.SetViewMatrix(identity.GetPtr());
        chunks.DrawCommittedChunk(binding);
        device.SetViewMatrix(V.GetPtr());
        first += c;
    }
    return true;
}
