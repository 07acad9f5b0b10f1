// Batch point transforms and general 4x4 inversion, each beside the same work done by a reference math
// library, so the ratio between the two is what to read.
#include <benchmark/benchmark.h>

#include <glm/glm.hpp>
#include <glm/gtc/type_ptr.hpp>
#include <random>
#include <vector>

#include "Runtime/Math/Matrix4x4.h"
#include "Runtime/Math/Quaternion.h"
#include "Runtime/Math/TransformPoints.h"

namespace
{
Matrix4x4f SomeMatrix()
{
    Matrix4x4f m;
    m.SetTRS(Vector3f(5, -3, 2), Normalize(Quaternionf(0.2F, 0.4F, -0.1F, 0.9F)), Vector3f(2, 0.5F, -1));
    return m;
}

// Fills count floats with values from [-range, range], the same sequence for every run.
void FillRandom(float* data, size_t count, float range, unsigned seed)
{
    std::mt19937 random(seed);
    std::uniform_real_distribution<float> value(-range, range);
    for (size_t i = 0; i < count; ++i)
        data[i] = value(random);
}

std::vector<Vector3f> RandomPoints(size_t count)
{
    std::vector<Vector3f> points(count);
    FillRandom(points.data()->GetPtr(), count * 3, 100.0F, 7);
    return points;
}

// A pool of general (projective, non-affine) matrices so that pivoting does real work.
std::vector<Matrix4x4f> RandomMatrices(size_t count)
{
    std::vector<Matrix4x4f> matrices(count);
    FillRandom(matrices.data()->m_Data, count * 16, 10.0F, 11);
    return matrices;
}

void BM_TransformPoints(benchmark::State& state)
{
    const Matrix4x4f m = SomeMatrix();
    const std::vector<Vector3f> in = RandomPoints(static_cast<size_t>(state.range(0)));
    std::vector<Vector3f> out(in.size());
    for (auto _ : state)
    {
        TransformPoints(m, in.data(), out.data(), in.size());
        benchmark::DoNotOptimize(out.data());
        benchmark::ClobberMemory();
    }
    state.SetItemsProcessed(state.iterations() * state.range(0));
}

void BM_TransformPointsReference(benchmark::State& state)
{
    const glm::mat4 m = glm::make_mat4(SomeMatrix().m_Data);
    const std::vector<Vector3f> points = RandomPoints(static_cast<size_t>(state.range(0)));
    std::vector<glm::vec3> in(points.size()), out(points.size());
    for (size_t i = 0; i < points.size(); ++i)
        in[i] = glm::vec3(points[i].x, points[i].y, points[i].z);
    for (auto _ : state)
    {
        for (size_t i = 0; i < in.size(); ++i)
            out[i] = glm::vec3(m * glm::vec4(in[i], 1.0F));
        benchmark::DoNotOptimize(out.data());
        benchmark::ClobberMemory();
    }
    state.SetItemsProcessed(state.iterations() * state.range(0));
}

constexpr size_t kMatrixPool = 1024;

void BM_InvertMatrixGeneral(benchmark::State& state)
{
    const std::vector<Matrix4x4f> in = RandomMatrices(kMatrixPool);
    std::vector<Matrix4x4f> out(kMatrixPool);
    for (auto _ : state)
    {
        for (size_t i = 0; i < kMatrixPool; ++i)
            benchmark::DoNotOptimize(InvertMatrixGeneral(in[i], out[i]));
        benchmark::ClobberMemory();
    }
    state.SetItemsProcessed(state.iterations() * kMatrixPool);
}

void BM_InvertMatrixGeneralReference(benchmark::State& state)
{
    const std::vector<Matrix4x4f> matrices = RandomMatrices(kMatrixPool);
    std::vector<glm::mat4> in(kMatrixPool), out(kMatrixPool);
    for (size_t i = 0; i < kMatrixPool; ++i)
        in[i] = glm::make_mat4(matrices[i].m_Data);
    for (auto _ : state)
    {
        for (size_t i = 0; i < kMatrixPool; ++i)
            out[i] = glm::inverse(in[i]);
        benchmark::DoNotOptimize(out.data());
        benchmark::ClobberMemory();
    }
    state.SetItemsProcessed(state.iterations() * kMatrixPool);
}
} // namespace

BENCHMARK(BM_TransformPoints)->Arg(64)->Arg(4096)->Arg(65536);
BENCHMARK(BM_TransformPointsReference)->Arg(64)->Arg(4096)->Arg(65536);
BENCHMARK(BM_InvertMatrixGeneral);
BENCHMARK(BM_InvertMatrixGeneralReference);

BENCHMARK_MAIN();
