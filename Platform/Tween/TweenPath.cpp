#include "Platform/Tween/TweenPath.h"

#include <algorithm>
#include <cmath>

namespace tween
{
Vec3 CatmullRom(Vec3 a, Vec3 b, Vec3 c, Vec3 d, float u)
{
    const float u2 = u * u;
    const float u3 = u2 * u;
    const auto axis = [&](float pa, float pb, float pc, float pd) {
        return 0.5f * ((-pa + 3.0f * pb - 3.0f * pc + pd) * u3 + (2.0f * pa - 5.0f * pb + 4.0f * pc - pd) * u2 +
                       (-pa + pc) * u + 2.0f * pb);
    };
    return {axis(a.x, b.x, c.x, d.x), axis(a.y, b.y, c.y, d.y), axis(a.z, b.z, c.z, d.z)};
}

TweenPath::TweenPath(std::vector<Vec3> points, PathShape shape, bool closed)
    : points_(std::move(points)), shape_(shape), closed_(closed && points_.size() >= 2)
{
    if (closed_)
        points_.push_back(points_.front());
    Measure();
}

Vec3 TweenPath::Control(std::ptrdiff_t index) const
{
    const auto count = static_cast<std::ptrdiff_t>(points_.size());
    if (index < 0)
        return closed_ ? points_[static_cast<size_t>(count - 2)] : points_.front();
    if (index >= count)
        return closed_ ? points_[1] : points_.back();
    return points_[static_cast<size_t>(index)];
}

Vec3 TweenPath::Evaluate(size_t segment, float u) const
{
    const Vec3 b = points_[segment];
    const Vec3 c = points_[segment + 1];
    if (shape_ == PathShape::Straight)
        return b + (c - b) * u;
    const auto s = static_cast<std::ptrdiff_t>(segment);
    return CatmullRom(Control(s - 1), b, c, Control(s + 2), u);
}

void TweenPath::Measure()
{
    cumulative_.clear();
    if (points_.size() < 2)
        return;
    const size_t segments = points_.size() - 1;
    cumulative_.reserve(segments * kSamplesPerSegment + 1);
    cumulative_.push_back(0.0f);
    float total = 0.0f;
    for (size_t s = 0; s < segments; ++s)
    {
        Vec3 previous = points_[s];
        for (int k = 1; k <= kSamplesPerSegment; ++k)
        {
            const Vec3 current = Evaluate(s, static_cast<float>(k) / kSamplesPerSegment);
            total += Distance(previous, current);
            cumulative_.push_back(total);
            previous = current;
        }
    }
}

float TweenPath::DistanceAt(size_t index) const
{
    if (cumulative_.empty() || index >= points_.size())
        return 0.0f;
    return cumulative_[index * kSamplesPerSegment];
}

Vec3 TweenPath::PointAtDistance(float distance) const
{
    size_t sample = 0;
    return PointAtDistance(distance, sample);
}

Vec3 TweenPath::PointAtDistance(float distance, size_t& sample) const
{
    if (points_.empty())
        return {};
    if (cumulative_.empty())
        return points_.front();
    const float length = cumulative_.back();
    if (!(distance > 0.0f))
        return points_.front();
    if (distance >= length)
        return points_.back();
    // The distance lies inside the table (0 < distance < length), so the entry exists and is not the first. A
    // table that is not finite is not ordered: only the whole search says which entry it gives.
    const auto first = cumulative_.begin();
    const size_t reached = std::isfinite(length)
                               ? SampleReaching(distance, sample)
                               : static_cast<size_t>(std::lower_bound(first, cumulative_.end(), distance) - first);
    sample = std::max<size_t>(1, reached);
    return PointInSample(sample, distance);
}

size_t TweenPath::SampleReaching(float distance, size_t hint) const
{
    // A short walk from the hint, then a search of the rest: the table never decreases, so the walk stops on the
    // same entry the search would.
    constexpr int kWalk = 4;
    const auto first = cumulative_.begin();
    size_t at = hint < cumulative_.size() ? hint : 0;
    if (cumulative_[at] < distance)
    {
        for (int k = 0; k < kWalk && at + 1 < cumulative_.size(); ++k)
            if (cumulative_[++at] >= distance)
                return at;
        const auto rest = first + static_cast<std::ptrdiff_t>(at) + 1;
        return static_cast<size_t>(std::lower_bound(rest, cumulative_.end(), distance) - first);
    }
    for (int k = 0; k < kWalk; ++k)
    {
        if (at == 0 || cumulative_[at - 1] < distance)
            return at;
        --at;
    }
    return static_cast<size_t>(std::lower_bound(first, first + static_cast<std::ptrdiff_t>(at), distance) - first);
}

// The curve parameter is interpolated inside the step that ends at the sample.
Vec3 TweenPath::PointInSample(size_t sample, float distance) const
{
    const float before = cumulative_[sample - 1];
    const float step = cumulative_[sample] - before;
    const float within = step > 0.0f ? (distance - before) / step : 0.0f;
    const size_t segment = (sample - 1) / kSamplesPerSegment;
    const float u = (static_cast<float>((sample - 1) % kSamplesPerSegment) + within) / kSamplesPerSegment;
    return Evaluate(segment, u);
}

void TweenPath::Shift(Vec3 offset)
{
    for (Vec3& p : points_)
        p = p + offset;
}

void TweenPath::LockAxes(int flags, Vec3 value)
{
    for (Vec3& p : points_)
    {
        if (flags & kAxisX)
            p.x = value.x;
        if (flags & kAxisY)
            p.y = value.y;
        if (flags & kAxisZ)
            p.z = value.z;
    }
    Measure();
}
} // namespace tween
