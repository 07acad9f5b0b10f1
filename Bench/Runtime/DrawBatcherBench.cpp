// Dynamic batching on llvmpipe (OpenGL ES 2.0 device): a frame of 1,000 small sprites handed to the batcher with
// a sprite drawer (one chunk, one draw call) against the same 1,000 sprites each drawn on its own. Counters:
// draw calls per frame; the time is per frame, with the driver finished each frame.
#include <benchmark/benchmark.h>

#include "Bench/BenchMain.h"

#include <memory>
#include <vector>

#include "Platform/GL/GLFunctions.h"
#include "Runtime/GfxDevice/GLES20/GfxDeviceGLES20.h"
#include "Runtime/GfxDevice/GfxDeviceSetup.h"
#include "Runtime/GfxDevice/VBO.h"
#include "Runtime/Meshes/VertexTransforms.h"
#include "Tests/Runtime/GfxDevice/DrawBatcherTestSupport.h"

namespace
{
const int kSprites = 1000;
const uint32_t kMask = 1u << kShaderChannelVertex | 1u << kShaderChannelColor | 1u << kShaderChannelTexCoord0;
const uint16_t kTwoTriangles[6] = {0, 1, 2, 0, 2, 3};
const float kUnit[16] = {1, 0, 0, 0, 0, 1, 0, 0, 0, 0, 1, 0, 0, 0, 0, 1};
// Position and uv of a 0.04 x 0.04 square.
const float kSquare[4][5] = {{0, 0, 0, 0, 0}, {0.04f, 0, 0, 1, 0}, {0.04f, 0.04f, 0, 1, 1}, {0, 0.04f, 0, 0, 1}};

const VertexChannelBinding& SpriteBinding()
{
    static const VertexChannelBinding binding = [] {
        VertexChannelBinding b;
        b.Bind(kShaderChannelVertex, 1);
        b.Bind(kShaderChannelColor, 2);
        b.Bind(kShaderChannelTexCoord0, 5);
        return b;
    }();
    return binding;
}

// Drawn alone: untransformed vertices through the shared chunk, placed by the device matrix.
void DrawSpriteAlone(uint32_t color)
{
    DynamicVBO& chunk = GetGfxDevice().GetSharedDynamicBuffer();
    void* vertices = nullptr;
    void* indices = nullptr;
    if (!chunk.ReserveChunk(kMask, 4, 6, 0, &vertices, &indices))
        return;
    TransformSpriteVertices(static_cast<uint8_t*>(vertices), kUnit, sizeof(kSquare),
                            reinterpret_cast<const uint8_t*>(kSquare), color, false, false);
    std::copy(kTwoTriangles, kTwoTriangles + 6, static_cast<uint16_t*>(indices));
    chunk.CommitChunk(4, 6);
    chunk.DrawCommittedChunk(SpriteBinding());
}

void DrawSpritesBatched(const DrawBatchEntry* entries, int count, const VertexChannelBinding& binding)
{
    GfxDevice& device = GetGfxDevice();
    if (!device.BeginChunkBatch(binding, kMask, uint32_t(count) * 4, uint32_t(count) * 6, 0))
        return;
    for (int i = 0; i < count; ++i)
        device.AddSpriteToChunkBatch(entries[i].transform.GetPtr(), kSquare, 4, kTwoTriangles, 6, 0xFF40C0FFu);
    device.DrawChunkBatch(0);
}

void RunFrames(benchmark::State& state, BatchDrawFunction drawer)
{
    std::unique_ptr<GfxDeviceGLES20> device(GfxDeviceGLES20::Create(kGfxRendererOpenGLES20, 128, 128));
    if (device == nullptr)
    {
        state.SkipWithError("no OpenGL ES context");
        return;
    }
    device->SetProjectionMatrix(kUnit);
    device->SetViewMatrix(kUnit);
    device->SetViewport(0, 0, 128, 128);
    SetGfxDevice(device.get());
    ScopedBatchDrawer scoped(kRendererSprite, drawer);
    std::vector<std::unique_ptr<BatchTestRenderer>> sprites;
    std::vector<Matrix4x4f> transforms(kSprites);
    for (int i = 0; i < kSprites; ++i)
    {
        sprites.emplace_back(new BatchTestRenderer(kRendererSprite, [](int) { DrawSpriteAlone(0xFF40C0FFu); }));
        transforms[i].SetIdentity();
        transforms[i].GetPtr()[12] = float(i % 40) / 20.0f - 1.0f;
        transforms[i].GetPtr()[13] = float(i / 40) / 12.5f - 1.0f;
    }
    DrawBatcher batcher;
    int drawCalls = 0;
    for (auto _ : state)
    {
        device->GetLiveStats().ResetCounters();
        for (int i = 0; i < kSprites; ++i)
            batcher.Add(sprites[i].get(), 0, SpriteBinding(), transforms[i], 0);
        batcher.Flush();
        GetGL().glFinish();
        drawCalls = device->GetLiveStats().drawCalls;
    }
    state.counters["drawCalls"] = drawCalls;
    SetGfxDevice(nullptr);
}

void BM_ThousandSpritesThroughTheBatcher(benchmark::State& state) { RunFrames(state, &DrawSpritesBatched); }
void BM_ThousandSpritesDrawnAlone(benchmark::State& state) { RunFrames(state, nullptr); }
} // namespace

BENCHMARK(BM_ThousandSpritesThroughTheBatcher)->Unit(benchmark::kMicrosecond);
BENCHMARK(BM_ThousandSpritesDrawnAlone)->Unit(benchmark::kMicrosecond);

ORVEL_BENCHMARK_MAIN();
