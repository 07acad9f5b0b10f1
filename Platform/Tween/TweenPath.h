#pragma once
// A path through points, straight or curved (uniform Catmull-Rom; open paths double their end points,
// closed paths wrap), with an arc-length table so that motion can follow distance, not the curve
// parameter.
#include <cstddef>
#include <vector>

#include "Platform/Tween/TweenVector.h"

namespace tween
{
enum class PathShape : int
{
    Straight = 0,
    Curved = 1,
};

class TweenPath
{
public:
    TweenPath() = default;
    TweenPath(std::vector<Vec3> points, PathShape shape, bool closed);

    // Points on the path, the closing point of a closed path included.
    size_t PointCount() const { return points_.size(); }
    const Vec3& Point(size_t index) const { return points_[index]; }
    float Length() const { return cumulative_.empty() ? 0.0f : cumulative_.back(); }
    // Arc length from the start to point `index` (0 when out of range).
    float DistanceAt(size_t index) const;
    // The point at an arc length, clamped to the path (the only point for a one-point path).
    Vec3 PointAtDistance(float distance) const;
    // The same point, found from `sample`, the table entry the caller's last look-up ended on (it is updated): a
    // tween moves a little each step, so the entry is most often the same one or the next.
    Vec3 PointAtDistance(float distance, size_t& sample) const;

    // Moves every point; lengths stay.
    void Shift(Vec3 offset);
    // Replaces the flagged coordinates (AxisFlags) of every point by `value`'s and remeasures.
    void LockAxes(int flags, Vec3 value);

    static constexpr int kSamplesPerSegment = 64;

private:
    void Measure();
    Vec3 Evaluate(size_t segment, float u) const;
    // The first table entry at or beyond the distance, as a binary search over the whole table finds it.
    size_t SampleReaching(float distance, size_t hint) const;
    Vec3 PointInSample(size_t sample, float distance) const;
    Vec3 Control(std::ptrdiff_t index) const;

    std::vector<Vec3> points_;
    PathShape shape_ = PathShape::Curved;
    bool closed_ = false;
    // Arc length at each sample: segment s, step k at entry s * kSamplesPerSegment + k.
    std::vector<float> cumulative_;
};

// One Catmull-Rom evaluation through b and c (a and d the neighbours), u in 0..1.
Vec3 CatmullRom(Vec3 a, Vec3 b, Vec3 c, Vec3 d, float u);
} // namespace tween
