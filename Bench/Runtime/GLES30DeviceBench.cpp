// The OpenGL ES 3.0 device on llvmpipe: 10,000 draws of a small mesh alternating two cached states, against
// the ES 2.0 device and against raw OpenGL ES sending the whole state per draw; and a data-buffer pool
// acquire/release cycle against generating, filling and deleting a GL buffer of the same size.
#include <benchmark/benchmark.h>

#include "Bench/BenchMain.h"
#include "Bench/StaticPositionMesh.h"
#include "Bench/RawGLStates.h"

#include <memory>
#include <string>
#include <vector>

#include "Platform/GL/GLFunctions.h"
#include "Runtime/GfxDevice/GLES20/GfxDeviceGLES20.h"
#include "Runtime/GfxDevice/GLES30/DataBufferPoolGLES30.h"
#include "Runtime/GfxDevice/GLES30/GfxDeviceGLES30.h"
#include "Runtime/GfxDevice/VBO.h"
#include "Runtime/Memory/MemoryMacros.h"
#include "Tests/Support/GLTestProgram.h"

namespace
{
const int kDraws = 10000;
const int kPoolBytes = 16384;

void Identity(GfxDeviceGLES& device)
{
    static const float identity[16] = {1, 0, 0, 0, 0, 1, 0, 0, 0, 0, 1, 0, 0, 0, 0, 1};
    device.SetProjectionMatrix(identity);
    device.SetViewMatrix(identity);
    device.SetViewport(0, 0, 64, 64);
}

std::unique_ptr<GfxDeviceGLES> MakeDevice(bool gles3)
{
    std::unique_ptr<GfxDeviceGLES> device;
    if (gles3)
        device.reset(GfxDeviceGLES30::Create(64, 64));
    else
        device.reset(GfxDeviceGLES20::Create(kGfxRendererOpenGLES20, 64, 64));
    if (device != nullptr)
        Identity(*device);
    return device;
}

// One small triangle, position only.
const float kTriangle[3][3] = {{-0.1f, -0.1f, 0}, {0.1f, -0.1f, 0}, {0, 0.1f, 0}};
const uint16_t kTriangleIndices[3] = {0, 1, 2};

void DeviceDraws(benchmark::State& state, bool gles3)
{
    std::unique_ptr<GfxDeviceGLES> device = MakeDevice(gles3);
    if (device == nullptr)
    {
        state.SkipWithError("no OpenGL ES context");
        return;
    }
    GfxBlendState opaque, alpha;
    alpha.srcBlend = 5;
    alpha.dstBlend = 10;
    GfxDepthState write, read;
    read.depthWrite = 0;
    const DeviceBlendState* blend[2] = {device->GetBlendState(opaque), device->GetBlendState(alpha)};
    const DeviceDepthState* depth[2] = {device->GetDepthState(write), device->GetDepthState(read)};

    VBO* mesh = NewStaticPositionMesh(*device, kTriangle, 3, kTriangleIndices, 3);
    VertexChannelBinding binding;
    binding.Bind(kShaderChannelVertex, 1);
    for (auto _ : state)
    {
        for (int i = 0; i < kDraws; ++i)
        {
            device->SetBlendState(blend[i & 1], 0);
            device->SetDepthState(depth[i & 1]);
            mesh->DrawRange(binding, 0, 3, kPrimitiveTriangles, 0, 3);
        }
        glFinish();
    }
    device->DeleteVertexBuffer(mesh);
    state.SetItemsProcessed(state.iterations() * kDraws);
}

void BM_Draws_GLES30Device(benchmark::State& state) { DeviceDraws(state, true); }
BENCHMARK(BM_Draws_GLES30Device)->Unit(benchmark::kMillisecond);

void BM_Draws_GLES20Device(benchmark::State& state) { DeviceDraws(state, false); }
BENCHMARK(BM_Draws_GLES20Device)->Unit(benchmark::kMillisecond);

// Without a cache every draw sends its whole state.
void BM_Draws_RawGL(benchmark::State& state)
{
    std::unique_ptr<GfxDeviceGLES> device = MakeDevice(true); // for the context only
    if (device == nullptr)
    {
        state.SkipWithError("no OpenGL ES context");
        return;
    }
    std::string log;
    GLuint program = LinkTestProgram("attribute vec4 p; void main() { gl_Position = p; }",
                                     "void main() { gl_FragColor = vec4(1.0); }", log, {"p"});
    GLuint buffers[2];
    glGenBuffers(2, buffers);
    glBindBuffer(GL_ARRAY_BUFFER, buffers[0]);
    glBufferData(GL_ARRAY_BUFFER, sizeof(kTriangle), kTriangle, GL_STATIC_DRAW);
    glBindBuffer(GL_ELEMENT_ARRAY_BUFFER, buffers[1]);
    glBufferData(GL_ELEMENT_ARRAY_BUFFER, sizeof(kTriangleIndices), kTriangleIndices, GL_STATIC_DRAW);
    glUseProgram(program);
    glEnableVertexAttribArray(0);
    glVertexAttribPointer(0, 3, GL_FLOAT, GL_FALSE, 12, nullptr);
    for (auto _ : state)
    {
        for (int i = 0; i < kDraws; ++i)
        {
            SendWholeStateGL((i & 1) != 0);
            glDrawElements(GL_TRIANGLES, 3, GL_UNSIGNED_SHORT, nullptr);
        }
        glFinish();
    }
    glDisableVertexAttribArray(0);
    glBindBuffer(GL_ARRAY_BUFFER, 0);
    glBindBuffer(GL_ELEMENT_ARRAY_BUFFER, 0);
    glDeleteBuffers(2, buffers);
    glUseProgram(0);
    glDeleteProgram(program);
    state.SetItemsProcessed(state.iterations() * kDraws);
}
BENCHMARK(BM_Draws_RawGL)->Unit(benchmark::kMillisecond);

// A buffer written and released without a draw reading it: the pool hands the same buffer back at once.
void BM_BufferCycle_Pool(benchmark::State& state)
{
    std::unique_ptr<GfxDeviceGLES> device = MakeDevice(true); // for the context only
    if (device == nullptr)
    {
        state.SkipWithError("no OpenGL ES context");
        return;
    }
    std::vector<uint8_t> bytes(kPoolBytes, 7);
    DataBufferPoolGLES30& pool = GetDataBufferPool();
    // A buffer's last-use stamp starts at frame 0, so in the pool's first two frames every release waits.
    pool.NextFrame();
    pool.NextFrame();
    for (auto _ : state)
    {
        DataBufferGLES30* buffer = pool.Acquire(kPoolBytes, kDataBufferDynamicVertex);
        buffer->Update(0, kPoolBytes, bytes.data());
        buffer->Release();
    }
    pool.Clear();
    glFinish();
}
BENCHMARK(BM_BufferCycle_Pool);

void BM_BufferCycle_GenDelete(benchmark::State& state)
{
    std::unique_ptr<GfxDeviceGLES> device = MakeDevice(true); // for the context only
    if (device == nullptr)
    {
        state.SkipWithError("no OpenGL ES context");
        return;
    }
    std::vector<uint8_t> bytes(kPoolBytes, 7);
    for (auto _ : state)
    {
        GLuint name = 0;
        glGenBuffers(1, &name);
        glBindBuffer(GL_ARRAY_BUFFER, name);
        glBufferData(GL_ARRAY_BUFFER, kPoolBytes, bytes.data(), GL_DYNAMIC_DRAW);
        glBindBuffer(GL_ARRAY_BUFFER, 0);
        glDeleteBuffers(1, &name);
    }
    glFinish();
}
BENCHMARK(BM_BufferCycle_GenDelete);

// What the pool's whole-buffer update of a kept buffer costs by itself: glBufferSubData into one buffer.
void BM_BufferCycle_RawSubData(benchmark::State& state)
{
    std::unique_ptr<GfxDeviceGLES> device = MakeDevice(true); // for the context only
    if (device == nullptr)
    {
        state.SkipWithError("no OpenGL ES context");
        return;
    }
    std::vector<uint8_t> bytes(kPoolBytes, 7);
    GLuint name = 0;
    glGenBuffers(1, &name);
    glBindBuffer(GL_ARRAY_BUFFER, name);
    glBufferData(GL_ARRAY_BUFFER, kPoolBytes, nullptr, GL_DYNAMIC_DRAW);
    for (auto _ : state)
        glBufferSubData(GL_ARRAY_BUFFER, 0, kPoolBytes, bytes.data());
    glBindBuffer(GL_ARRAY_BUFFER, 0);
    glDeleteBuffers(1, &name);
    glFinish();
}
BENCHMARK(BM_BufferCycle_RawSubData);
} // namespace

ORVEL_BENCHMARK_MAIN()
