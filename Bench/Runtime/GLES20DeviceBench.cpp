// The OpenGL ES 2.0 device on llvmpipe against raw OpenGL ES: state applies behind the device's cache
// (state objects compared by pointer) against the full set of GL state calls per draw, and 2,000
// immediate-mode quads against one client-array glDrawArrays of the same triangles.
#include <benchmark/benchmark.h>

#include "Bench/BenchMain.h"
#include "Bench/RawGLStates.h"

#include <memory>
#include <string>
#include <vector>

#include "Platform/GL/GLFunctions.h"
#include "Runtime/GfxDevice/GLES20/GfxDeviceGLES20.h"
#include "Runtime/Memory/AllocationCounter.h"
#include "Runtime/Memory/MemoryMacros.h"
#include "Tests/Support/GLTestProgram.h"

namespace
{
const int kDraws = 10000;
const int kQuads = 2000;

std::unique_ptr<GfxDeviceGLES20> MakeDevice()
{
    std::unique_ptr<GfxDeviceGLES20> device(GfxDeviceGLES20::Create(kGfxRendererOpenGLES20, 64, 64));
    if (device != nullptr)
    {
        static const float identity[16] = {1, 0, 0, 0, 0, 1, 0, 0, 0, 0, 1, 0, 0, 0, 0, 1};
        device->SetProjectionMatrix(identity);
        device->SetViewMatrix(identity);
        device->SetViewport(0, 0, 64, 64);
    }
    return device;
}

struct TwoStates
{
    const DeviceBlendState* blend[2];
    const DeviceDepthState* depth[2];
    const DeviceRasterState* raster[2];
};

TwoStates MakeStates(GfxDeviceGLES20& device)
{
    GfxBlendState opaque, alpha;
    alpha.srcBlend = 5;
    alpha.dstBlend = 10;
    GfxDepthState write, read;
    read.depthWrite = 0;
    GfxRasterState back, none;
    none.cullMode = 0;
    return {{device.GetBlendState(opaque), device.GetBlendState(alpha)},
            {device.GetDepthState(write), device.GetDepthState(read)},
            {device.GetRasterState(back), device.GetRasterState(none)}};
}

void BM_AlternatingStates_Device(benchmark::State& state)
{
    std::unique_ptr<GfxDeviceGLES20> device = MakeDevice();
    if (device == nullptr)
    {
        state.SkipWithError("no OpenGL ES context");
        return;
    }
    TwoStates states = MakeStates(*device);
    for (auto _ : state)
        for (int i = 0; i < kDraws; ++i)
        {
            int k = i & 1;
            device->SetBlendState(states.blend[k], 0);
            device->SetDepthState(states.depth[k]);
            device->SetRasterState(states.raster[k]);
        }
    state.SetItemsProcessed(state.iterations() * kDraws);
}
BENCHMARK(BM_AlternatingStates_Device);

// Without a cache every draw sends its whole state.
void BM_AlternatingStates_RawGL(benchmark::State& state)
{
    std::unique_ptr<GfxDeviceGLES20> device = MakeDevice(); // for the context only
    if (device == nullptr)
    {
        state.SkipWithError("no OpenGL ES context");
        return;
    }
    for (auto _ : state)
        for (int i = 0; i < kDraws; ++i)
            SendWholeStateGL((i & 1) != 0);
    state.SetItemsProcessed(state.iterations() * kDraws);
}
BENCHMARK(BM_AlternatingStates_RawGL);

void BM_ImmediateQuads_Device(benchmark::State& state)
{
    std::unique_ptr<GfxDeviceGLES20> device = MakeDevice();
    if (device == nullptr)
    {
        state.SkipWithError("no OpenGL ES context");
        return;
    }
    auto frame = [&device] {
        device->ImmBegin(2);
        for (int q = 0; q < kQuads; ++q)
        {
            float x = float(q % 50) / 25.0f - 1.0f, y = float(q / 50) / 20.0f - 1.0f;
            device->ImmAddVertex(x, y, 0);
            device->ImmAddVertex(x + 0.02f, y, 0);
            device->ImmAddVertex(x + 0.02f, y + 0.02f, 0);
            device->ImmAddVertex(x, y + 0.02f, 0);
        }
        device->ImmEnd();
    };
    // Warm: the driver compiles its programs at the first draw (with this process's allocator).
    frame();
    glFinish();
    uint64_t requests = 0;
    for (auto _ : state)
    {
        const uint64_t before = GetThreadAllocationRequestCount();
        frame();
        requests += GetThreadAllocationRequestCount() - before;
        glFinish();
    }
    // The engine's allocation requests of the batches (the gathered vertices keep their storage).
    state.counters["allocations_per_quad"] = benchmark::Counter(double(requests) / double(state.iterations() * kQuads));
    state.SetItemsProcessed(state.iterations() * kQuads);
}
BENCHMARK(BM_ImmediateQuads_Device);

void BM_ImmediateQuads_RawClientArray(benchmark::State& state)
{
    std::unique_ptr<GfxDeviceGLES20> device = MakeDevice(); // for the context only
    if (device == nullptr)
    {
        state.SkipWithError("no OpenGL ES context");
        return;
    }
    std::string log;
    GLuint program = LinkTestProgram("attribute vec4 p; void main() { gl_Position = p; }",
                                     "void main() { gl_FragColor = vec4(1.0); }", log, {"p"});
    std::vector<float> vertices;
    vertices.reserve(size_t(kQuads) * 6 * 3);
    for (int q = 0; q < kQuads; ++q)
    {
        float x = float(q % 50) / 25.0f - 1.0f, y = float(q / 50) / 20.0f - 1.0f;
        const float corners[6][2] = {{x + 0.02f, y}, {x + 0.02f, y + 0.02f}, {x, y},
                                     {x + 0.02f, y + 0.02f}, {x, y + 0.02f}, {x, y}};
        for (const auto& c : corners)
            vertices.insert(vertices.end(), {c[0], c[1], 0.0f});
    }
    glUseProgram(program);
    glBindBuffer(GL_ARRAY_BUFFER, 0);
    glEnableVertexAttribArray(0);
    glVertexAttribPointer(0, 3, GL_FLOAT, GL_FALSE, 12, vertices.data());
    for (auto _ : state)
    {
        glDrawArrays(GL_TRIANGLES, 0, GLsizei(kQuads * 6));
        glFinish();
    }
    glDisableVertexAttribArray(0);
    glUseProgram(0);
    glDeleteProgram(program);
    state.SetItemsProcessed(state.iterations() * kQuads);
}
BENCHMARK(BM_ImmediateQuads_RawClientArray);
} // namespace

ORVEL_BENCHMARK_MAIN()
