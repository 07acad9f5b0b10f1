// Meshes: re-laying out 65,535 vertices from half to float against memcpy of the same bytes (the floor), and a
// mesh's device-buffer refill of 65,535 vertices on llvmpipe against one bare glBufferData of the same bytes.
#include <benchmark/benchmark.h>

#include <cstring>
#include <memory>
#include <vector>

#include "Platform/GL/GLFunctions.h"
#include "Runtime/GfxDevice/GLES20/GfxDeviceGLES20.h"
#include "Runtime/GfxDevice/GfxDeviceSetup.h"
#include "Runtime/Meshes/Mesh.h"
#include "Runtime/Meshes/VertexData.h"
#include "Tests/Support/EngineTestStart.h"

namespace
{
const uint32_t kVertices = 65535;
const uint32_t kChannels = 1u << kShaderChannelVertex | 1u << kShaderChannelNormal | 1u << kShaderChannelTexCoord0 |
                           1u << kShaderChannelTangent;

// Half formats to float formats: the vertices move and widen.
void BM_VertexResize_HalfToFloat(benchmark::State& state)
{
    VertexData half;
    half.Resize(kVertices, kChannels, SingleStreamLayout, HalfFormats);
    std::memset(half.GetDataPtr(), 0x3C, half.GetDataSize());
    for (auto _ : state)
    {
        state.PauseTiming();
        VertexData data;
        data.Resize(kVertices, kChannels, SingleStreamLayout, HalfFormats);
        std::memcpy(data.GetDataPtr(), half.GetDataPtr(), half.GetDataSize());
        state.ResumeTiming();
        data.Resize(kVertices, kChannels, SingleStreamLayout, FullFloatFormats);
        benchmark::DoNotOptimize(data.GetDataPtr());
    }
    VertexData full;
    full.ComputeLayout(kChannels, kVertices, SingleStreamLayout, FullFloatFormats);
    state.SetBytesProcessed(int64_t(state.iterations()) * full.GetDataSize());
}
BENCHMARK(BM_VertexResize_HalfToFloat)->Unit(benchmark::kMicrosecond);

// The floor: copying the float layout's bytes.
void BM_VertexResize_MemcpyFloor(benchmark::State& state)
{
    VertexData full;
    full.ComputeLayout(kChannels, kVertices, SingleStreamLayout, FullFloatFormats);
    std::vector<uint8_t> source(full.GetDataSize(), 1), destination(full.GetDataSize());
    for (auto _ : state)
    {
        std::memcpy(destination.data(), source.data(), source.size());
        benchmark::DoNotOptimize(destination.data());
        benchmark::ClobberMemory();
    }
    state.SetBytesProcessed(int64_t(state.iterations()) * int64_t(source.size()));
}
BENCHMARK(BM_VertexResize_MemcpyFloor)->Unit(benchmark::kMicrosecond);

struct MeshBenchDevice
{
    std::unique_ptr<GfxDeviceGLES20> device;
    explicit MeshBenchDevice(benchmark::State& state)
        : device(GfxDeviceGLES20::Create(kGfxRendererOpenGLES20, 64, 64))
    {
        if (device == nullptr)
            state.SkipWithError("no OpenGL ES context");
        else
            SetGfxDevice(device.get());
    }
    ~MeshBenchDevice()
    {
        if (device != nullptr)
            SetGfxDevice(nullptr);
    }
};

// Position, normal and uv of 65,535 vertices with triangles over them; each iteration moves the vertices and
// asks for the buffer again, which refills it.
void BM_MeshRefill_GetSharedVBO(benchmark::State& state)
{
    MeshBenchDevice bench(state);
    if (bench.device == nullptr)
        return;
    Mesh* mesh = static_cast<Mesh*>(Object::CreateObjectByClassID(Mesh::kClassID, 0, kMemGeometry,
                                                                  kCreateObjectDefault));
    std::vector<Vector3f> positions(kVertices), normals(kVertices, Vector3f(0, 0, 1));
    std::vector<Vector2f> uv(kVertices);
    for (uint32_t v = 0; v < kVertices; ++v)
        positions[v] = Vector3f(float(v % 256), float(v / 256), 0);
    mesh->SetVertices(positions.data(), kVertices);
    mesh->SetNormals(normals.data(), kVertices);
    mesh->SetUV(0, uv.data(), kVertices);
    std::vector<uint32_t> indices;
    for (uint32_t v = 0; v + 2 < kVertices; v += 3)
        indices.insert(indices.end(), {v, v + 1, v + 2});
    mesh->SetTriangles(indices.data(), uint32_t(indices.size()), 0);
    const uint32_t mask = mesh->GetAvailableChannels();
    mesh->GetSharedVBO(mask);
    for (auto _ : state)
    {
        mesh->SetChannelsDirty(1u << kShaderChannelVertex, false);
        benchmark::DoNotOptimize(mesh->GetSharedVBO(mask));
        GetGL().glFinish();
    }
    state.SetBytesProcessed(int64_t(state.iterations()) * mesh->GetVertexData().GetDataSize());
    DeleteObjectImmediately(mesh);
}
BENCHMARK(BM_MeshRefill_GetSharedVBO)->Unit(benchmark::kMicrosecond);

// The same bytes through one bare glBufferData.
void BM_MeshRefill_BareBufferData(benchmark::State& state)
{
    MeshBenchDevice bench(state);
    if (bench.device == nullptr)
        return;
    const size_t bytes = size_t(kVertices) * 32;
    std::vector<uint8_t> data(bytes, 1);
    const GLFunctions& gl = GetGL();
    GLuint buffer = 0;
    gl.glGenBuffers(1, &buffer);
    gl.glBindBuffer(GL_ARRAY_BUFFER, buffer);
    for (auto _ : state)
    {
        gl.glBufferData(GL_ARRAY_BUFFER, GLsizeiptr(bytes), data.data(), GL_STATIC_DRAW);
        gl.glFinish();
    }
    gl.glBindBuffer(GL_ARRAY_BUFFER, 0);
    gl.glDeleteBuffers(1, &buffer);
    state.SetBytesProcessed(int64_t(state.iterations()) * int64_t(bytes));
}
BENCHMARK(BM_MeshRefill_BareBufferData)->Unit(benchmark::kMicrosecond);
} // namespace

int main(int argc, char** argv)
{
    InitializeThreadMemory();
    StartEngineForTests();
    benchmark::Initialize(&argc, argv);
    if (benchmark::ReportUnrecognizedArguments(argc, argv))
        return 1;
    benchmark::RunSpecifiedBenchmarks();
    benchmark::Shutdown();
    StopEngineForTests();
    return 0;
}
