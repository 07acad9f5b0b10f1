// The humanoid runtime's hot math: the local-to-global pass over 60 nodes, against a bare scalar loop of
// the same 59 compositions over flat arrays (the floor); and the muscle-to-rotation conversion of the 52
// body muscles through swing-twist axes, against a bare loop of 52 quaternion normalisations (the floor) and
// against the same conversion written plainly over flat arrays (the fair floor).
#include <benchmark/benchmark.h>

#include <algorithm>
#include <cmath>
#include <vector>

#include "Bench/BenchMain.h"
#include "Runtime/Animation/Torsade/MuscleSpace.h"
#include "Runtime/Animation/Torsade/PoseChains.h"

namespace
{
using namespace Torsade;

constexpr uint32_t kNodes = 60;
constexpr uint32_t kMuscles = 52;

// A branching skeleton (each node's parent about half its index away), every node with axes.
struct BenchSkeleton
{
    std::vector<Node> nodes;
    std::vector<uint32_t> ids;
    std::vector<Axes> axes;
    std::vector<xform> localX, globalX;
    Skeleton skeleton;
    SkeletonPose local, global;

    explicit BenchSkeleton(uint32_t count) : nodes(count), ids(count), axes(count), localX(count), globalX(count)
    {
        for (uint32_t i = 0; i < count; ++i)
        {
            nodes[i].m_ParentId = i == 0 ? -1 : int32_t(i - 1 - i / 3);
            nodes[i].m_AxesId = int32_t(i);
            ids[i] = i;
            axes[i].m_Type = 1;
            axes[i].m_Limit.m_Min = float4(-1.0f, -0.8f, -0.6f, 0.0f);
            axes[i].m_Limit.m_Max = float4(1.0f, 0.8f, 0.6f, 0.0f);
            const float angle = 0.05f * float(i);
            localX[i].t = float4(0.1f, 0.02f * float(i % 5), 0.0f, 0.0f);
            localX[i].q = float4(0.0f, std::sin(angle), 0.0f, std::cos(angle));
        }
        skeleton.m_Count = count;
        skeleton.m_Node.Set(nodes.data());
        skeleton.m_ID.Set(ids.data());
        skeleton.m_AxesArray.size = count;
        skeleton.m_AxesArray.data.Set(axes.data());
        local.m_X.size = global.m_X.size = count;
        local.m_X.data.Set(localX.data());
        global.m_X.data.Set(globalX.data());
    }
};

void BM_PoseToGlobal60(benchmark::State& state)
{
    BenchSkeleton rig(kNodes);
    for (auto _ : state)
    {
        PoseToGlobal(rig.skeleton, rig.local, rig.global);
        benchmark::DoNotOptimize(rig.globalX.data());
        benchmark::ClobberMemory();
    }
    state.SetItemsProcessed(int64_t(state.iterations()) * (kNodes - 1));
}
BENCHMARK(BM_PoseToGlobal60);

// The same 59 compositions written plainly over structures of floats: rotate, scale, multiply, one exact
// square root per normalisation.
struct Flat
{
    float t[3], q[4], s[3];
};

void BM_ScalarCompositions59_Floor(benchmark::State& state)
{
    BenchSkeleton rig(kNodes);
    std::vector<Flat> local(kNodes), global(kNodes);
    std::vector<int32_t> parents(kNodes);
    for (uint32_t i = 0; i < kNodes; ++i)
    {
        const xform& x = rig.localX[i];
        local[i] = Flat{{x.t.x, x.t.y, x.t.z}, {x.q.x, x.q.y, x.q.z, x.q.w}, {x.s.x, x.s.y, x.s.z}};
        parents[i] = rig.nodes[i].m_ParentId;
    }
    for (auto _ : state)
    {
        global[0] = local[0];
        for (uint32_t i = 1; i < kNodes; ++i)
        {
            const Flat& p = global[size_t(parents[i])];
            const Flat& c = local[i];
            Flat& g = global[i];
            const float v[3] = {p.s[0] * c.t[0], p.s[1] * c.t[1], p.s[2] * c.t[2]};
            const float* q = p.q;
            // v + 2 w (u × v) + 2 u × (u × v)
            const float cx = q[1] * v[2] - q[2] * v[1], cy = q[2] * v[0] - q[0] * v[2], cz = q[0] * v[1] - q[1] * v[0];
            const float dx = q[1] * cz - q[2] * cy, dy = q[2] * cx - q[0] * cz, dz = q[0] * cy - q[1] * cx;
            g.t[0] = p.t[0] + v[0] + 2.0f * (q[3] * cx + dx);
            g.t[1] = p.t[1] + v[1] + 2.0f * (q[3] * cy + dy);
            g.t[2] = p.t[2] + v[2] + 2.0f * (q[3] * cz + dz);
            const float* b = c.q;
            float r[4] = {q[3] * b[0] + q[0] * b[3] + q[1] * b[2] - q[2] * b[1],
                          q[3] * b[1] - q[0] * b[2] + q[1] * b[3] + q[2] * b[0],
                          q[3] * b[2] + q[0] * b[1] - q[1] * b[0] + q[2] * b[3],
                          q[3] * b[3] - q[0] * b[0] - q[1] * b[1] - q[2] * b[2]};
            const float inverse = 1.0f / std::sqrt(r[0] * r[0] + r[1] * r[1] + r[2] * r[2] + r[3] * r[3]);
            for (int k = 0; k < 4; ++k)
                g.q[k] = r[k] * inverse;
            for (int k = 0; k < 3; ++k)
                g.s[k] = p.s[k] * c.s[k];
        }
        benchmark::DoNotOptimize(global.data());
        benchmark::ClobberMemory();
    }
    state.SetItemsProcessed(int64_t(state.iterations()) * (kNodes - 1));
}
BENCHMARK(BM_ScalarCompositions59_Floor);

void BM_MuscleToRotation52(benchmark::State& state)
{
    BenchSkeleton rig(kMuscles);
    std::vector<float4> muscles(kMuscles);
    for (uint32_t i = 0; i < kMuscles; ++i)
        muscles[i] = float4(0.3f * std::sin(float(i)), 0.5f * std::cos(float(i)), -0.2f, 0.0f);
    for (auto _ : state)
    {
        for (uint32_t i = 0; i < kMuscles; ++i)
            MuscleToRotation(rig.skeleton, rig.local, muscles[i], int32_t(i));
        benchmark::DoNotOptimize(rig.localX.data());
        benchmark::ClobberMemory();
    }
    state.SetItemsProcessed(int64_t(state.iterations()) * kMuscles);
}
BENCHMARK(BM_MuscleToRotation52);

void BM_QuaternionNormalize52_Floor(benchmark::State& state)
{
    std::vector<float> q(4 * kMuscles), out(4 * kMuscles);
    for (uint32_t i = 0; i < 4 * kMuscles; ++i)
        q[i] = 0.1f + 0.01f * float(i % 17);
    for (auto _ : state)
    {
        for (uint32_t i = 0; i < kMuscles; ++i)
        {
            const float* v = &q[4 * i];
            const float inverse = 1.0f / std::sqrt(v[0] * v[0] + v[1] * v[1] + v[2] * v[2] + v[3] * v[3]);
            for (int k = 0; k < 4; ++k)
                out[4 * i + k] = v[k] * inverse;
        }
        benchmark::DoNotOptimize(out.data());
        benchmark::ClobberMemory();
    }
    state.SetItemsProcessed(int64_t(state.iterations()) * kMuscles);
}
BENCHMARK(BM_QuaternionNormalize52_Floor);

// The fair floor: the conversion itself written plainly over flat arrays, the least the swing-twist form asks of
// every muscle: each of its three values scaled by its limit, a tangent of the half angle (the same rational
// form), the swing-twist quaternion normalised and turned into the node's frame by two products. The
// normalisations above do a fifth of that.
void BM_SwingTwistPlain52_Floor(benchmark::State& state)
{
    struct Flat
    {
        float minimum[3], maximum[3], sign[3], pre[4], post[4];
    };
    std::vector<Flat> nodes(kMuscles);
    std::vector<float> muscles(3 * kMuscles), out(4 * kMuscles);
    for (uint32_t i = 0; i < kMuscles; ++i)
    {
        nodes[i] = Flat{{-1.0f, -0.8f, -0.6f}, {1.0f, 0.8f, 0.6f}, {1.0f, 1.0f, 1.0f}, {0, 0, 0, 1}, {0, 0, 0, 1}};
        muscles[3 * i] = 0.3f * std::sin(float(i));
        muscles[3 * i + 1] = 0.5f * std::cos(float(i));
        muscles[3 * i + 2] = -0.2f;
    }
    const auto tanHalf = [](float y) {
        y = std::clamp(y, -1.57079542f, 1.57079732f);
        const float y2 = y * y;
        return (y - 0.0957823023f * y2 * y) / (1.0f - 0.429116189f * y2 + 0.00970993657f * y2 * y2);
    };
    const auto mul = [](const float* a, const float* b, float* r) {
        r[0] = a[3] * b[0] + a[0] * b[3] + a[1] * b[2] - a[2] * b[1];
        r[1] = a[3] * b[1] - a[0] * b[2] + a[1] * b[3] + a[2] * b[0];
        r[2] = a[3] * b[2] + a[0] * b[1] - a[1] * b[0] + a[2] * b[3];
        r[3] = a[3] * b[3] - a[0] * b[0] - a[1] * b[1] - a[2] * b[2];
    };
    for (auto _ : state)
    {
        for (uint32_t i = 0; i < kMuscles; ++i)
        {
            const Flat& n = nodes[i];
            float t[3];
            for (int k = 0; k < 3; ++k)
            {
                const float m = muscles[3 * i + uint32_t(k)];
                t[k] = tanHalf((m < 0.0f ? -m * n.minimum[k] : m * n.maximum[k]) * 0.5f) * n.sign[k];
            }
            float q[4] = {t[0], t[1] + t[2] * t[0], t[2] - t[1] * t[0], 1.0f};
            const float inverse = 1.0f / std::sqrt(q[0] * q[0] + q[1] * q[1] + q[2] * q[2] + q[3] * q[3]);
            for (float& v : q)
                v *= inverse;
            const float post[4] = {-n.post[0], -n.post[1], -n.post[2], n.post[3]};
            float turned[4];
            mul(n.pre, q, turned);
            mul(turned, post, &out[4 * i]);
        }
        benchmark::DoNotOptimize(out.data());
        benchmark::ClobberMemory();
    }
    state.SetItemsProcessed(int64_t(state.iterations()) * kMuscles);
}
BENCHMARK(BM_SwingTwistPlain52_Floor);
} // namespace

ORVEL_BENCHMARK_MAIN();
