// The four-bone packed skinning kernel with normals and tangents over 65,536 vertices, beside the memory floor
// (a copy of the 112 bytes each vertex moves: 40 read, 32 of influences, 40 written) and a plain scalar loop of
// the same arithmetic; and the skinning-matrix product of 64 bones beside a plain scalar triple loop. Read the
// ratios within one run. Counters: bytes per second (kernel and floor), matrices per second.
#include <benchmark/benchmark.h>

#include <cstring>
#include <random>
#include <vector>

#include "Runtime/Math/MatrixKernels.h"
#include "Runtime/Meshes/SkinningKernels.h"

namespace
{
constexpr int kBenchVertices = 65536;
constexpr int kBenchBones = 64;
constexpr size_t kBenchVertexBytes = 40, kBenchInfluenceBytes = 32;

struct SkinBenchData
{
    std::vector<float> bones, vertices, output;
    std::vector<uint8_t> influences;
    SkinBenchData()
        : bones(kBenchBones * 16), vertices(kBenchVertices * 10), output(kBenchVertices * 10),
          influences(kBenchVertices * kBenchInfluenceBytes)
    {
        std::mt19937 random(5);
        std::uniform_real_distribution<float> value(-1.0f, 1.0f);
        std::uniform_int_distribution<uint32_t> bone(0, kBenchBones - 1);
        for (float& f : bones)
            f = value(random);
        for (float& f : vertices)
            f = value(random);
        for (int v = 0; v < kBenchVertices; ++v)
        {
            const float weights[4] = {0.4f, 0.3f, 0.2f, 0.1f};
            const uint32_t indices[4] = {bone(random), bone(random), bone(random), bone(random)};
            memcpy(influences.data() + v * kBenchInfluenceBytes, weights, 16);
            memcpy(influences.data() + v * kBenchInfluenceBytes + 16, indices, 16);
        }
    }
};

SkinBenchData& BenchData()
{
    static SkinBenchData data;
    return data;
}

// The same blend and transforms, one float at a time.
void ScalarSkin4(const float* bones, const float* in, const uint8_t* influences, float* out, int count)
{
    for (int v = 0; v < count; ++v, in += 10, out += 10, influences += kBenchInfluenceBytes)
    {
        float w[4];
        uint32_t idx[4];
        memcpy(w, influences, 16);
        memcpy(idx, influences + 16, 16);
        float b[16];
        for (int e = 0; e < 16; ++e)
            b[e] = w[0] * bones[idx[0] * 16 + e] + w[1] * bones[idx[1] * 16 + e] + w[2] * bones[idx[2] * 16 + e] +
                   w[3] * bones[idx[3] * 16 + e];
        for (int r = 0; r < 3; ++r)
        {
            out[r] = b[r] * in[0] + b[4 + r] * in[1] + b[8 + r] * in[2] + b[12 + r];
            out[3 + r] = b[r] * in[3] + b[4 + r] * in[4] + b[8 + r] * in[5];
            out[6 + r] = b[r] * in[6] + b[4 + r] * in[7] + b[8 + r] * in[8];
        }
        out[9] = in[9];
    }
}

void BM_SkinPackedNormalsTangents4Bones(benchmark::State& state)
{
    SkinBenchData& d = BenchData();
    for (auto _ : state)
    {
        SkinPackedNormalsTangents4Bones(d.bones.data(), d.vertices.data(), d.vertices.data() + d.vertices.size(),
                                        d.influences.data(), d.output.data());
        benchmark::DoNotOptimize(d.output.data());
        benchmark::ClobberMemory();
    }
    state.SetBytesProcessed(int64_t(state.iterations()) * kBenchVertices * 112);
}

void BM_SkinScalarLoop4Bones(benchmark::State& state)
{
    SkinBenchData& d = BenchData();
    for (auto _ : state)
    {
        ScalarSkin4(d.bones.data(), d.vertices.data(), d.influences.data(), d.output.data(), kBenchVertices);
        benchmark::DoNotOptimize(d.output.data());
        benchmark::ClobberMemory();
    }
    state.SetBytesProcessed(int64_t(state.iterations()) * kBenchVertices * 112);
}

// The floor: the bytes a vertex moves, copied (vertices and influences read, vertices written).
void BM_SkinMemoryFloor(benchmark::State& state)
{
    SkinBenchData& d = BenchData();
    std::vector<uint8_t> sink(kBenchVertices * kBenchInfluenceBytes);
    for (auto _ : state)
    {
        memcpy(d.output.data(), d.vertices.data(), kBenchVertices * kBenchVertexBytes);
        memcpy(sink.data(), d.influences.data(), sink.size());
        benchmark::DoNotOptimize(d.output.data());
        benchmark::DoNotOptimize(sink.data());
        benchmark::ClobberMemory();
    }
    state.SetBytesProcessed(int64_t(state.iterations()) * kBenchVertices * 112);
}

void ScalarProduct(const float* a, const float* b, float* out)
{
    for (int c = 0; c < 4; ++c)
        for (int r = 0; r < 4; ++r)
        {
            float sum = 0.0f;
            for (int k = 0; k < 4; ++k)
                sum += a[k * 4 + r] * b[c * 4 + k];
            out[c * 4 + r] = sum;
        }
}

void BM_MatrixMultiplyArrayWithBase4x4(benchmark::State& state)
{
    SkinBenchData& d = BenchData();
    std::vector<float> out(kBenchBones * 16);
    for (auto _ : state)
    {
        MatrixMultiplyArrayWithBase4x4(d.bones.data(), d.bones.data(), d.vertices.data(), out.data(), kBenchBones);
        benchmark::DoNotOptimize(out.data());
        benchmark::ClobberMemory();
    }
    state.SetItemsProcessed(int64_t(state.iterations()) * kBenchBones);
}

void BM_MatrixScalarTripleLoopWithBase(benchmark::State& state)
{
    SkinBenchData& d = BenchData();
    std::vector<float> out(kBenchBones * 16);
    for (auto _ : state)
    {
        for (int i = 0; i < kBenchBones; ++i)
        {
            float baseA[16];
            ScalarProduct(d.bones.data(), d.bones.data() + i * 16, baseA);
            ScalarProduct(baseA, d.vertices.data() + i * 16, out.data() + i * 16);
        }
        benchmark::DoNotOptimize(out.data());
        benchmark::ClobberMemory();
    }
    state.SetItemsProcessed(int64_t(state.iterations()) * kBenchBones);
}
} // namespace

BENCHMARK(BM_SkinPackedNormalsTangents4Bones);
BENCHMARK(BM_SkinScalarLoop4Bones);
BENCHMARK(BM_SkinMemoryFloor);
BENCHMARK(BM_MatrixMultiplyArrayWithBase4x4);
BENCHMARK(BM_MatrixScalarTripleLoopWithBase);

BENCHMARK_MAIN();
