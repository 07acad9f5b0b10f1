// Curves, frustum culling and the collision plane cache, each beside the plain way of doing the same
// work, so the ratio between the two is what to read.
#include <benchmark/benchmark.h>

#include <algorithm>
#include <malloc.h>
#include <random>
#include <unordered_map>
#include <vector>

#include "Runtime/Math/AABB.h"
#include "Runtime/Math/AnimationCurve.h"
#include "Runtime/Math/Intersection.h"
#include "Runtime/Math/Matrix4x4.h"
#include "Runtime/Math/Plane.h"
#include "Runtime/Utilities/CollisionPlaneCache.h"

namespace
{
// ---- curves ----

AnimationCurve MakeCurve(int keyCount)
{
    std::mt19937 random(3);
    std::uniform_real_distribution<float> value(-1.0F, 1.0F);
    AnimationCurve curve;
    for (int i = 0; i < keyCount; ++i)
        curve.AddKey(Keyframe(static_cast<float>(i), value(random), value(random), value(random)));
    curve.SetPostInfinity(AnimationCurve::kRepeat);
    return curve;
}

// Per-frame use: small steps forward through the keys, starting over at the end. Random: any time in
// the key range. Both stay inside the keys, where all three forms do the same work.
std::vector<float> MakeTimes(bool sequential, float length)
{
    std::vector<float> times(4096);
    std::mt19937 random(5);
    std::uniform_real_distribution<float> any(0.0F, length);
    float t = 0.0F;
    for (float& time : times)
    {
        time = sequential ? t : any(random);
        t += 1.0F / 60.0F;
        if (t >= length)
            t -= length;
    }
    return times;
}

// The plain way: binary search for the segment, then the Hermite basis.
float UpperBoundHermite(const std::vector<Keyframe>& keys, float time)
{
    auto upper = std::upper_bound(keys.begin(), keys.end(), time,
                                  [](float t, const Keyframe& k) { return t < k.time; });
    if (upper == keys.begin())
        return keys.front().value;
    if (upper == keys.end())
        return keys.back().value;
    const Keyframe& left = *(upper - 1);
    const Keyframe& right = *upper;
    const float dx = right.time - left.time;
    const float s = (time - left.time) / dx;
    const float s2 = s * s, s3 = s2 * s;
    return left.value * (2 * s3 - 3 * s2 + 1) + dx * left.outSlope * (s3 - 2 * s2 + s) +
           dx * right.inSlope * (s3 - s2) + right.value * (3 * s2 - 2 * s3);
}

void CurveArgs(benchmark::internal::Benchmark* b)
{
    for (int sequential : {1, 0})
        b->Args({16, sequential});
}

// One form of evaluation over the times; range(0) keys, range(1) sequential (1) or random (0) times.
template <class Evaluator>
void BM_Curve(benchmark::State& state, Evaluator evaluate)
{
    AnimationCurve curve = MakeCurve(static_cast<int>(state.range(0)));
    std::vector<Keyframe> keys;
    for (int i = 0; i < curve.GetKeyCount(); ++i)
        keys.push_back(curve.GetKey(i));
    const std::vector<float> times = MakeTimes(state.range(1) != 0, static_cast<float>(state.range(0) - 1));
    for (auto _ : state)
        for (float t : times)
            benchmark::DoNotOptimize(evaluate(curve, keys, t));
    state.SetItemsProcessed(state.iterations() * static_cast<int64_t>(times.size()));
}
BENCHMARK_CAPTURE(BM_Curve, EvaluateCached,
                  [](AnimationCurve& c, const std::vector<Keyframe>&, float t) { return c.Evaluate(t); })
    ->Apply(CurveArgs);
BENCHMARK_CAPTURE(BM_Curve, EvaluateUncached,
                  [](AnimationCurve& c, const std::vector<Keyframe>&, float t) { return c.EvaluateUncached(t); })
    ->Apply(CurveArgs);
BENCHMARK_CAPTURE(BM_Curve, UpperBoundHermite,
                  [](AnimationCurve&, const std::vector<Keyframe>& keys, float t) { return UpperBoundHermite(keys, t); })
    ->Apply(CurveArgs);

// ---- frustum culling ----

// Left, right, bottom, top, near, far planes of a world-to-clip matrix, normalised, pointing inward.
void ExtractFrustumPlanes(const Matrix4x4f& m, Plane planes[6])
{
    for (int i = 0; i < 6; ++i)
    {
        const int row = i / 2;
        const float sign = (i % 2 == 0) ? 1.0F : -1.0F;
        Vector3f normal(m.Get(3, 0) + sign * m.Get(row, 0), m.Get(3, 1) + sign * m.Get(row, 1),
                        m.Get(3, 2) + sign * m.Get(row, 2));
        const float d = m.Get(3, 3) + sign * m.Get(row, 3);
        const float length = Magnitude(normal);
        planes[i] = Plane(normal / length, d / length);
    }
}

struct CullingScene
{
    Plane planes[6];
    std::vector<AABB> boxes;
    CullingScene()
    {
        Matrix4x4f projection;
        projection.SetPerspective(60.0F, 1.5F, 0.3F, 500.0F);
        ExtractFrustumPlanes(projection, planes);
        std::mt19937 random(11);
        std::uniform_real_distribution<float> xy(-300.0F, 300.0F);
        std::uniform_real_distribution<float> z(-600.0F, 50.0F);
        std::uniform_real_distribution<float> size(0.5F, 10.0F);
        boxes.resize(10000);
        for (AABB& box : boxes)
            box = AABB(Vector3f(xy(random), xy(random), z(random)), Vector3f(size(random), size(random), size(random)));
    }
};

// The eight-corner form: a box is outside when all its corners are behind one plane.
bool IntersectAABBFrustumCorners(const AABB& box, const Plane* planes)
{
    Vector3f corners[8];
    box.GetCorners(corners);
    for (int p = 0; p < 6; ++p)
    {
        int behind = 0;
        for (const Vector3f& corner : corners)
            behind += planes[p].GetDistanceToPoint(corner) < 0.0F ? 1 : 0;
        if (behind == 8)
            return false;
    }
    return true;
}

template <bool (*Test)(const AABB&, const Plane*)>
void BM_FrustumBoxes(benchmark::State& state)
{
    static const CullingScene scene;
    int visible = 0;
    for (auto _ : state)
    {
        visible = 0;
        for (const AABB& box : scene.boxes)
            visible += Test(box, scene.planes) ? 1 : 0;
        benchmark::DoNotOptimize(visible);
    }
    state.counters["visible"] = visible;
    state.SetItemsProcessed(state.iterations() * static_cast<int64_t>(scene.boxes.size()));
}
BENCHMARK_TEMPLATE(BM_FrustumBoxes, IntersectAABBFrustum)->Name("BM_FrustumBoxes");
BENCHMARK_TEMPLATE(BM_FrustumBoxes, IntersectAABBFrustumCorners)->Name("BM_FrustumBoxesEightCorners");

// ---- collision plane cache ----

constexpr float kCellSize = 0.5F;

std::vector<Vector3f> CachePositions(size_t count)
{
    std::vector<Vector3f> positions(count);
    std::mt19937 random(13);
    std::uniform_real_distribution<float> coordinate(-200.0F, 200.0F);
    for (Vector3f& p : positions)
        p = Vector3f(coordinate(random), coordinate(random), coordinate(random));
    return positions;
}

struct CacheRecord
{
    Plane record;
    int a;
    int b;
};

const Vector3f kRayDirection(0.2F, -1.0F, 0.1F);

void BM_CollisionCacheInsertFind(benchmark::State& state)
{
    const std::vector<Vector3f> positions = CachePositions(static_cast<size_t>(state.range(0)));
    for (auto _ : state)
    {
        CollisionPlaneCache cache;
        for (size_t i = 0; i < positions.size(); ++i)
            cache.Insert(positions[i], kRayDirection, Plane(0, 1, 0, 1), static_cast<int>(i), 0, kCellSize);
        Plane record;
        int a, b, found = 0;
        for (const Vector3f& p : positions)
            found += cache.Find(p, kRayDirection, record, a, b, kCellSize) ? 1 : 0;
        benchmark::DoNotOptimize(found);
    }
    state.SetItemsProcessed(state.iterations() * state.range(0) * 2);
}
BENCHMARK(BM_CollisionCacheInsertFind)->Arg(1024)->Arg(16384);

void BM_UnorderedMapInsertFind(benchmark::State& state)
{
    const std::vector<Vector3f> positions = CachePositions(static_cast<size_t>(state.range(0)));
    for (auto _ : state)
    {
        std::unordered_map<uint64_t, CacheRecord> map;
        for (size_t i = 0; i < positions.size(); ++i)
            map[CollisionPlaneCache::ComputeKey(positions[i], kRayDirection, kCellSize)] =
                CacheRecord{Plane(0, 1, 0, 1), static_cast<int>(i), 0};
        int found = 0;
        for (const Vector3f& p : positions)
            found += map.find(CollisionPlaneCache::ComputeKey(p, kRayDirection, kCellSize)) != map.end() ? 1 : 0;
        benchmark::DoNotOptimize(found);
    }
    state.SetItemsProcessed(state.iterations() * state.range(0) * 2);
}
BENCHMARK(BM_UnorderedMapInsertFind)->Arg(1024)->Arg(16384);

// Lookups only, in a cache filled once (the per-frame case).
void BM_CollisionCacheFind(benchmark::State& state)
{
    const std::vector<Vector3f> positions = CachePositions(static_cast<size_t>(state.range(0)));
    CollisionPlaneCache cache;
    for (size_t i = 0; i < positions.size(); ++i)
        cache.Insert(positions[i], kRayDirection, Plane(0, 1, 0, 1), static_cast<int>(i), 0, kCellSize);
    for (auto _ : state)
    {
        Plane record;
        int a, b, found = 0;
        for (const Vector3f& p : positions)
            found += cache.Find(p, kRayDirection, record, a, b, kCellSize) ? 1 : 0;
        benchmark::DoNotOptimize(found);
    }
    state.SetItemsProcessed(state.iterations() * state.range(0));
}
BENCHMARK(BM_CollisionCacheFind)->Arg(16384);

void BM_UnorderedMapFind(benchmark::State& state)
{
    const std::vector<Vector3f> positions = CachePositions(static_cast<size_t>(state.range(0)));
    std::unordered_map<uint64_t, CacheRecord> map;
    for (size_t i = 0; i < positions.size(); ++i)
        map[CollisionPlaneCache::ComputeKey(positions[i], kRayDirection, kCellSize)] =
            CacheRecord{Plane(0, 1, 0, 1), static_cast<int>(i), 0};
    for (auto _ : state)
    {
        int found = 0;
        for (const Vector3f& p : positions)
        {
            auto it = map.find(CollisionPlaneCache::ComputeKey(p, kRayDirection, kCellSize));
            found += it != map.end() ? it->second.a & 1 : 0;
        }
        benchmark::DoNotOptimize(found);
    }
    state.SetItemsProcessed(state.iterations() * state.range(0));
}
BENCHMARK(BM_UnorderedMapFind)->Arg(16384);
} // namespace

int main(int argc, char** argv)
{
    // Keep large blocks on the reused heap, as the engine's own heap does, instead of fresh pages from the
    // system for every new table: otherwise first-touch page faults of each new cache dominate the figure.
    mallopt(M_MMAP_THRESHOLD, 64 << 20);
    mallopt(M_TRIM_THRESHOLD, 128 << 20);
    benchmark::Initialize(&argc, argv);
    if (benchmark::ReportUnrecognizedArguments(argc, argv))
        return 1;
    benchmark::RunSpecifiedBenchmarks();
    benchmark::Shutdown();
    return 0;
}
