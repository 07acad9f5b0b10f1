// The device base's hot paths against the plain forms: the texture map against std::unordered_map, texture
// ids against a bare atomic counter, the vertex copy against memcpy, and a counted call through the OpenGL ES
// layer against the driver's function called directly.
#include <benchmark/benchmark.h>

#include "Bench/BenchMain.h"

#include <GLES2/gl2.h>

#include <atomic>
#include <cstring>
#include <unordered_map>
#include <vector>

#include "Platform/GL/GLFunctions.h"
#include "Runtime/Memory/MemoryMacros.h"
#include "Tests/Support/EglTestContext.h"
#include "Tests/Support/RecordingGfxDevice.h"

namespace
{
const int kTextureCount = 4096;

// Ids spread like the device's: counted up from 11.
TextureID IdOf(int i) { return TextureID(11 + i); }

void BM_TextureMapInsert_Device(benchmark::State& state)
{
    RecordingGfxDevice device;
    uint64_t handle = 1;
    for (auto _ : state)
        for (int i = 0; i < kTextureCount; ++i)
            device.RegisterNativeTexture(IdOf(i), handle++);
    state.SetItemsProcessed(state.iterations() * kTextureCount);
}
BENCHMARK(BM_TextureMapInsert_Device);

void BM_TextureMapInsert_UnorderedMap(benchmark::State& state)
{
    std::unordered_map<uint64_t, uint64_t> map;
    uint64_t handle = 1;
    for (auto _ : state)
        for (int i = 0; i < kTextureCount; ++i)
            map[IdOf(i)] = handle++;
    state.SetItemsProcessed(state.iterations() * kTextureCount);
}
BENCHMARK(BM_TextureMapInsert_UnorderedMap);

void BM_TextureMapLookup_Device(benchmark::State& state)
{
    RecordingGfxDevice device;
    for (int i = 0; i < kTextureCount; ++i)
        device.RegisterNativeTexture(IdOf(i), uint64_t(i) + 1);
    for (auto _ : state)
    {
        uint64_t sum = 0, handle = 0;
        for (int i = 0; i < kTextureCount; ++i)
            if (GfxDevice::FindNativeTexture(IdOf(i), handle))
                sum += handle;
        benchmark::DoNotOptimize(sum);
    }
    state.SetItemsProcessed(state.iterations() * kTextureCount);
}
BENCHMARK(BM_TextureMapLookup_Device);

void BM_TextureMapLookup_UnorderedMap(benchmark::State& state)
{
    std::unordered_map<uint64_t, uint64_t> map;
    for (int i = 0; i < kTextureCount; ++i)
        map[IdOf(i)] = uint64_t(i) + 1;
    for (auto _ : state)
    {
        uint64_t sum = 0;
        for (int i = 0; i < kTextureCount; ++i)
        {
            auto found = map.find(IdOf(i));
            if (found != map.end())
                sum += found->second;
        }
        benchmark::DoNotOptimize(sum);
    }
    state.SetItemsProcessed(state.iterations() * kTextureCount);
}
BENCHMARK(BM_TextureMapLookup_UnorderedMap);

void BM_NewTextureId_Device(benchmark::State& state)
{
    RecordingGfxDevice device;
    GfxDevice& base = device;
    for (auto _ : state)
        benchmark::DoNotOptimize(base.NewTextureId());
}
BENCHMARK(BM_NewTextureId_Device);

void BM_NewTextureId_AtomicFetchAdd(benchmark::State& state)
{
    static std::atomic<uint32_t> counter{10};
    for (auto _ : state)
        benchmark::DoNotOptimize(counter.fetch_add(1, std::memory_order_seq_cst) + 1);
}
BENCHMARK(BM_NewTextureId_AtomicFetchAdd);

const uint32_t kVertexCount = 65535;
const uint32_t kStride = 32; // position, normal, one texture coordinate

void BM_KeepVertexCopy65535_Buffer(benchmark::State& state)
{
    std::vector<uint8_t> bytes(size_t(kVertexCount) * kStride, 7);
    VertexBufferData data;
    data.vertexCount = kVertexCount;
    data.streams[0] = {1u | 2u | 8u, 0, kStride};
    data.channels[0] = {0, 0, 0, 3};
    data.channels[1] = {0, 12, 0, 3};
    data.channels[3] = {0, 24, 0, 2};
    data.data = bytes.data();
    data.dataSize = bytes.size();
    RecordingVBO buffer;
    buffer.SetStreamMode(0, VBO::kStreamModeDynamic);
    for (auto _ : state)
    {
        benchmark::DoNotOptimize(buffer.KeepVertexCopy(data, 1u << VBO::kStreamModeDynamic));
        benchmark::ClobberMemory();
    }
    state.SetBytesProcessed(state.iterations() * int64_t(bytes.size()));
}
BENCHMARK(BM_KeepVertexCopy65535_Buffer);

void BM_KeepVertexCopy65535_Memcpy(benchmark::State& state)
{
    std::vector<uint8_t> bytes(size_t(kVertexCount) * kStride, 7);
    std::vector<uint8_t> copy(bytes.size());
    for (auto _ : state)
    {
        memcpy(copy.data(), bytes.data(), bytes.size());
        benchmark::ClobberMemory();
    }
    state.SetBytesProcessed(state.iterations() * int64_t(bytes.size()));
}
BENCHMARK(BM_KeepVertexCopy65535_Memcpy);

// False, the benchmark skipped, when no context came up.
bool HasContext(benchmark::State& state, const EglTestContext& context)
{
    if (!context.IsValid())
        state.SkipWithError(("no OpenGL ES context: " + context.GetError()).c_str());
    return context.IsValid();
}

void BM_GLCall_CountedThroughLayer(benchmark::State& state)
{
    EglTestContext context(2);
    if (!HasContext(state, context))
        return;
    SetGLCallCounting(true);
    const GLFunctions& gl = GetGL();
    for (auto _ : state)
        benchmark::DoNotOptimize(gl.glIsEnabled(GL_BLEND));
    SetGLCallCounting(false);
}
BENCHMARK(BM_GLCall_CountedThroughLayer);

void BM_GLCall_Direct(benchmark::State& state)
{
    EglTestContext context(2);
    if (!HasContext(state, context))
        return;
    for (auto _ : state)
        benchmark::DoNotOptimize(glIsEnabled(GL_BLEND));
}
BENCHMARK(BM_GLCall_Direct);
} // namespace

ORVEL_BENCHMARK_MAIN()
