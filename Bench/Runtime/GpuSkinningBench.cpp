// Skinning 10,000 vertices of four bones each (position, normal, tangent) on llvmpipe through transform
// feedback on the OpenGL ES 3.0 device, against a plain scalar loop on the CPU of the same machine.
#include <benchmark/benchmark.h>

#include "Bench/BenchMain.h"

#include <cmath>
#include <cstring>
#include <memory>
#include <vector>

#include "Platform/GL/GLFunctions.h"
#include "Runtime/GfxDevice/GLES30/GfxDeviceGLES30.h"
#include "Runtime/GfxDevice/GPUSkinningInfo.h"
#include "Runtime/GfxDevice/VBO.h"

namespace
{
const int kVertices = 10000, kBones = 32, kFloats = 10; // position, normal, tangent

struct Influence
{
    float weights[4];
    int32_t indices[4];
};

struct SkinSource
{
    std::vector<float> vertices;
    std::vector<Influence> influences;
    std::vector<float> bones;

    SkinSource()
    {
        for (int v = 0; v < kVertices; ++v)
        {
            const float x = float(v % 100) / 50 - 1, y = float(v / 100) / 50 - 1;
            vertices.insert(vertices.end(), {x, y, 0.5f, 0, 0, 1, 1, 0, 0, 1});
            influences.push_back({{0.4f, 0.3f, 0.2f, 0.1f},
                                  {v % kBones, (v + 1) % kBones, (v + 7) % kBones, (v + 13) % kBones}});
        }
        for (int b = 0; b < kBones; ++b)
        {
            const float c = std::cos(0.1f * float(b)), s = std::sin(0.1f * float(b));
            const float m[16] = {c, s, 0, 0, -s, c, 0, 0, 0, 0, 1, 0, 0.01f * float(b), 0, 0, 1};
            bones.insert(bones.end(), m, m + 16);
        }
    }
};

void Transform(const float* m, const float* p, float w, float* out)
{
    for (int row = 0; row < 3; ++row)
        out[row] = m[row] * p[0] + m[4 + row] * p[1] + m[8 + row] * p[2] + m[12 + row] * w;
}

void Normalize(float* d)
{
    const float length = std::sqrt(d[0] * d[0] + d[1] * d[1] + d[2] * d[2]);
    for (int i = 0; i < 3; ++i)
        d[i] /= length;
}

void ScalarSkinning(benchmark::State& state)
{
    const SkinSource source;
    std::vector<float> out(size_t(kVertices) * kFloats);
    for (auto _ : state)
    {
        for (int v = 0; v < kVertices; ++v)
        {
            float m[16] = {};
            const Influence& influence = source.influences[size_t(v)];
            for (int b = 0; b < 4; ++b)
                for (int i = 0; i < 16; ++i)
                    m[i] += source.bones[size_t(influence.indices[b]) * 16 + i] * influence.weights[b];
            const float* in = &source.vertices[size_t(v) * kFloats];
            float* result = &out[size_t(v) * kFloats];
            Transform(m, in, 1, result);
            Transform(m, in + 3, 0, result + 3);
            Normalize(result + 3);
            Transform(m, in + 6, 0, result + 6);
            Normalize(result + 6);
            result[9] = in[9];
        }
        benchmark::DoNotOptimize(out.data());
        benchmark::ClobberMemory();
    }
    state.SetItemsProcessed(state.iterations() * kVertices);
}

void TransformFeedbackSkinning(benchmark::State& state)
{
    std::unique_ptr<GfxDeviceGLES30> device(GfxDeviceGLES30::Create(64, 64));
    GPUSkinningInfo* info = device != nullptr ? device->NewGpuSkinning() : nullptr;
    if (info == nullptr)
    {
        state.SkipWithError("no OpenGL ES 3.0 transform feedback");
        return;
    }
    const SkinSource source;
    VBO* destination = device->NewVertexBuffer();
    VertexBufferData data;
    data.channels[kShaderChannelVertex] = {0, 0, 0, 3};
    data.channels[kShaderChannelNormal] = {0, 12, 0, 3};
    data.channels[kShaderChannelTangent] = {0, 24, 0, 4};
    data.streams[0] = {1u << kShaderChannelVertex | 1u << kShaderChannelNormal | 1u << kShaderChannelTangent, 0,
                       kFloats * 4};
    data.vertexCount = kVertices;
    destination->SetStreamMode(0, VBO::kStreamModeDynamic);
    destination->SetVertexData(data);
    info->SetChannelMap(1u << 0 | 1u << 1 | 1u << 5);
    info->SetBonesPerVertex(4);
    info->SetStride(kFloats * 4);
    info->SetVertexCount(kVertices);
    info->SetDestination(destination);
    device->SetGpuSkinSource(info, source.vertices.data(), source.influences.data(), true);
    for (auto _ : state)
    {
        device->SetGpuSkinBones(info, kBones, source.bones.data());
        device->RunGpuSkinning(info, true);
        GetGL().glFinish(); // the skinning is done when the GPU is
        device->EndFrame();
        device->BeginFrame();
    }
    state.SetItemsProcessed(state.iterations() * kVertices);
    device->DeleteGpuSkinning(info);
    device->DeleteVertexBuffer(destination);
}
} // namespace

BENCHMARK(ScalarSkinning)->Unit(benchmark::kMicrosecond);
BENCHMARK(TransformFeedbackSkinning)->Unit(benchmark::kMicrosecond);

ORVEL_BENCHMARK_MAIN();
