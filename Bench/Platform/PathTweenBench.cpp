// The path-tween layer: a full table of fish (200 movers' tweens) stepped one frame against the floor of 200
// curve evaluations and position writes in a bare loop; the arc-length table of a 20-point curved path
// against the same number of bare Catmull-Rom samples.
#include <cmath>
#include <memory>
#include <vector>

#include "Bench/BenchMain.h"
#include "Platform/Tween/TweenManager.h"

namespace
{
using tween::Vec3;

constexpr int kFish = 200;
constexpr int kCurvePoints = 20;

std::vector<Vec3> BenchPath(int count, float seed)
{
    std::vector<Vec3> points;
    for (int i = 0; i < count; ++i)
        points.push_back({static_cast<float>(i) * 3.0f, std::sin(seed + static_cast<float>(i)) * 4.0f,
                          std::cos(seed * 0.5f + static_cast<float>(i)) * 2.0f});
    return points;
}

// A transform stand-in: one position written per step.
class BenchTarget : public tween::TweenTarget
{
public:
    explicit BenchTarget(Vec3* slot) : slot_(slot) {}
    Vec3 Read() override { return *slot_; }
    void Write(Vec3 value, const Vec3*) override { *slot_ = value; }

private:
    Vec3* slot_;
};

void BM_FishTableFrame(benchmark::State& state)
{
    std::vector<Vec3> transforms(kFish);
    tween::TweenManager manager;
    for (int i = 0; i < kFish; ++i)
    {
        tween::PathTweenSettings settings;
        settings.speedBased = true;
        settings.relative = true;
        settings.loops = -1;
        auto path = tween::TweenPath(BenchPath(6, static_cast<float>(i)), tween::PathShape::Curved, false);
        auto fish = std::make_shared<tween::PathTween>(i, "position", std::move(path), 5.0f, settings,
                                                       std::make_unique<BenchTarget>(&transforms[i]));
        fish->UsePartialPath(1, 2);
        manager.Add(fish);
    }
    for (auto _ : state)
    {
        manager.Update(0.016f);
        benchmark::DoNotOptimize(transforms.data());
    }
    state.SetItemsProcessed(state.iterations() * kFish);
}
BENCHMARK(BM_FishTableFrame);

void BM_FishTableFloor(benchmark::State& state)
{
    std::vector<Vec3> transforms(kFish);
    std::vector<std::vector<Vec3>> paths;
    for (int i = 0; i < kFish; ++i)
        paths.push_back(BenchPath(6, static_cast<float>(i)));
    float u = 0.0f;
    for (auto _ : state)
    {
        u = u >= 1.0f ? 0.0f : u + 0.001f;
        for (int i = 0; i < kFish; ++i)
        {
            const auto& p = paths[static_cast<size_t>(i)];
            transforms[static_cast<size_t>(i)] = tween::CatmullRom(p[0], p[1], p[2], p[3], u);
        }
        benchmark::DoNotOptimize(transforms.data());
    }
    state.SetItemsProcessed(state.iterations() * kFish);
}
BENCHMARK(BM_FishTableFloor);

void BM_ArcLengthTable(benchmark::State& state)
{
    const std::vector<Vec3> points = BenchPath(kCurvePoints, 1.0f);
    for (auto _ : state)
    {
        tween::TweenPath path(points, tween::PathShape::Curved, false);
        benchmark::DoNotOptimize(path.Length());
    }
}
BENCHMARK(BM_ArcLengthTable);

void BM_ArcLengthFloor(benchmark::State& state)
{
    const std::vector<Vec3> points = BenchPath(kCurvePoints, 1.0f);
    const int samples = (kCurvePoints - 1) * tween::TweenPath::kSamplesPerSegment;
    for (auto _ : state)
    {
        float sum = 0.0f;
        for (int k = 0; k < samples; ++k)
        {
            const size_t s = static_cast<size_t>(k / tween::TweenPath::kSamplesPerSegment);
            const size_t a = s == 0 ? 0 : s - 1;
            const size_t d = s + 2 < points.size() ? s + 2 : points.size() - 1;
            const Vec3 v = tween::CatmullRom(points[a], points[s], points[s + 1], points[d],
                                             static_cast<float>(k % tween::TweenPath::kSamplesPerSegment) /
                                                 tween::TweenPath::kSamplesPerSegment);
            sum += v.x;
        }
        benchmark::DoNotOptimize(sum);
    }
}
BENCHMARK(BM_ArcLengthFloor);
} // namespace

ORVEL_BENCHMARK_MAIN();
