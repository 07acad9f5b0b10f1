// Particle renderers on llvmpipe (OpenGL ES 2.0 device): ten queued renderers of 200 particles each drawn as one
// batch (one locked buffer, one draw call) against the same ten drawn one by one. Counters: draw calls per
// frame; the time is per frame, with the driver finished each frame.
#include <benchmark/benchmark.h>

#include "Bench/BenchMain.h"

#include <memory>
#include <vector>

#include "Platform/GL/GLFunctions.h"
#include "Runtime/GfxDevice/DrawBatcher.h"
#include "Runtime/GfxDevice/GLES20/GfxDeviceGLES20.h"
#include "Runtime/GfxDevice/GfxDeviceSetup.h"
#include "Runtime/GfxDevice/VertexChannels.h"
#include "Runtime/Objects/Object.h"
#include "Runtime/Particles/ParticleSystem.h"
#include "Runtime/Particles/ParticleSystemRenderer.h"
#include "Runtime/Rendering/Camera.h"
#include "Runtime/Rendering/RenderManager.h"
#include "Runtime/Scene/GameObject.h"
#include "Runtime/Scene/Transform.h"
#include "Tests/Support/EngineTestStart.h"

namespace
{
constexpr int kBatchBenchRenderers = 10;
constexpr size_t kBatchBenchParticles = 200;

template <class T>
T* BatchBenchCreate()
{
    T* object = static_cast<T*>(Object::CreateObjectByClassID(T::kClassID, 0, kMemBaseObject, kCreateObjectDefault));
    object->Reset();
    return object;
}

// A game object with a system of particles in front of the view and its renderer.
ParticleSystemRenderer* BatchBenchRenderer(int index)
{
    Orvel::GameObject* gameObject = BatchBenchCreate<Orvel::GameObject>();
    gameObject->AttachComponent(*BatchBenchCreate<Orvel::Transform>());
    gameObject->SetActive(true);
    auto* system = BatchBenchCreate<ParticleSystem>();
    auto* renderer = BatchBenchCreate<ParticleSystemRenderer>();
    gameObject->AttachComponent(*system);
    gameObject->AttachComponent(*renderer);
    system->GetSettings().moveWithTransform = false;
    ParticleBuffer& buffer = system->GetParticles();
    buffer.SetParticleCount(kBatchBenchParticles);
    for (size_t i = 0; i < kBatchBenchParticles; ++i)
    {
        buffer.position[i] = Vector3f(float(i % 20) * 0.1f - 1.0f, float(index) * 0.2f - 1.0f, -5.0f);
        buffer.velocity[i] = buffer.animatedVelocity[i] = Vector3f(0, 0, 0);
        buffer.rotation[i] = 0.0f;
        buffer.size[i] = 0.05f;
        buffer.color[i] = ColorRGBA32(255, 200, 64, 255);
        buffer.lifetime[i] = buffer.startLifetime[i] = 1.0f;
        buffer.randomSeed[i] = uint32_t(i);
    }
    return renderer;
}

void RunParticleFrames(benchmark::State& state, bool batched)
{
    StartEngineForTests();
    std::unique_ptr<GfxDeviceGLES20> device(GfxDeviceGLES20::Create(kGfxRendererOpenGLES20, 128, 128));
    if (device == nullptr)
    {
        state.SkipWithError("no OpenGL ES context");
        return;
    }
    Matrix4x4f identity;
    identity.SetIdentity();
    device->SetProjectionMatrix(identity.GetPtr());
    device->SetViewMatrix(identity.GetPtr());
    device->SetViewport(0, 0, 128, 128);
    SetGfxDevice(device.get());
    Orvel::GameObject* cameraObject = BatchBenchCreate<Orvel::GameObject>();
    cameraObject->AttachComponent(*BatchBenchCreate<Orvel::Transform>());
    Camera* camera = BatchBenchCreate<Camera>();
    cameraObject->AttachComponent(*camera);
    GetRenderManager().SetCurrentCamera(camera);
    VertexChannelBinding binding;
    binding.Bind(kShaderChannelVertex, 1);
    binding.Bind(kShaderChannelColor, 2);
    binding.Bind(kShaderChannelTexCoord0, 5);
    std::vector<DrawBatchEntry> entries;
    for (int i = 0; i < kBatchBenchRenderers; ++i)
        entries.push_back(DrawBatchEntry{identity, BatchBenchRenderer(i), 0, 0});
    int drawCalls = 0;
    for (auto _ : state)
    {
        device->GetLiveStats().ResetCounters();
        if (batched)
            ParticleSystemRenderer::PrepareBatch(entries.data(), int(entries.size()), binding);
        else
            for (const DrawBatchEntry& entry : entries)
                entry.renderer->Render(0, binding);
        GetGL().glFinish();
        drawCalls = device->GetLiveStats().drawCalls;
    }
    state.counters["drawCalls"] = drawCalls;
    GetRenderManager().SetCurrentCamera(nullptr);
    SetGfxDevice(nullptr);
}

void BM_TenParticleRenderersInOneBatch(benchmark::State& state) { RunParticleFrames(state, true); }
void BM_TenParticleRenderersDrawnAlone(benchmark::State& state) { RunParticleFrames(state, false); }
} // namespace

BENCHMARK(BM_TenParticleRenderersInOneBatch)->Unit(benchmark::kMicrosecond);
BENCHMARK(BM_TenParticleRenderersDrawnAlone)->Unit(benchmark::kMicrosecond);

ORVEL_BENCHMARK_MAIN();
