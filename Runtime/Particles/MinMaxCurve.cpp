#include "Runtime/Particles/MinMaxCurve.h"

#include <algorithm>
#include <cmath>
#include <limits>

namespace
{
// The value of a curve's first key; 0 for a curve without keys.
float MinMaxFirstKeyValue(const AnimationCurve& curve) { return curve.GetKeyCount() > 0 ? curve.GetKey(0).value : 0.0f; }

// Includes the values at the extrema and ends of the curve's segments.
void MinMaxIncludeCurveRange(const AnimationCurve& curve, float& lo, float& hi)
{
    const int keys = curve.GetKeyCount();
    if (keys == 0)
        return;
    const auto include = [&](float v) {
        if (std::isnan(v))
            return;
        lo = std::min(lo, v);
        hi = std::max(hi, v);
    };
    include(curve.GetKey(0).value);
    for (int i = 0; i + 1 < keys; ++i)
    {
        AnimationCurve::Cache cache;
        curve.CalculateSegmentCache(i, i + 1, cache);
        const float a = cache.coeff[0], b = cache.coeff[1], c = cache.coeff[2], d = cache.coeff[3];
        const float length = curve.GetKey(i + 1).time - curve.GetKey(i).time;
        const auto at = [&](float x) { return d + x * (c + x * (b + x * a)); };
        float roots[2];
        int count = 0;
        if (std::fabs(3.0f * a) < 1e-5f)
        {
            if (std::fabs(2.0f * b) > 1e-5f)
                roots[count++] = -c / (2.0f * b);
        }
        else
        {
            const float discriminant = 4.0f * b * b - 12.0f * a * c;
            if (discriminant >= 0.0f)
            {
                const float root = std::sqrt(discriminant);
                roots[count++] = (-2.0f * b + root) / (6.0f * a);
                roots[count++] = (-2.0f * b - root) / (6.0f * a);
            }
        }
        for (int r = 0; r < count; ++r)
            if (roots[r] >= 0.0f && roots[r] <= length)
                include(at(roots[r]));
        include(curve.GetKey(i + 1).value);
    }
}

template <class Query>
std::pair<float, float> MinMaxCombineRanges(const MinMaxCurve& curve, Query&& query)
{
    std::pair<float, float> range;
    if (curve.isOptimized)
    {
        range = query(curve.polyMax);
        if (curve.UsesMinCurve())
        {
            const std::pair<float, float> other = query(curve.polyMin);
            range = {std::min(range.first, other.first), std::max(range.second, other.second)};
        }
        return range;
    }
    MultiSegmentPolynomialCurve form;
    form.BuildCurve(curve.maxCurve, curve.scalar);
    range = query(form);
    if (curve.UsesMinCurve())
    {
        form.BuildCurve(curve.minCurve, curve.scalar);
        const std::pair<float, float> other = query(form);
        range = {std::min(range.first, other.first), std::max(range.second, other.second)};
    }
    return range;
}
} // namespace

AnimationCurve MakeConstantParticleCurve(float value)
{
    AnimationCurve curve;
    const Keyframe keys[2] = {Keyframe(0.0f, value), Keyframe(1.0f, value)};
    curve.Assign(keys, keys + 2);
    curve.SetPreInfinity(AnimationCurve::kClamp);
    curve.SetPostInfinity(AnimationCurve::kClamp);
    return curve;
}

MinMaxCurve::MinMaxCurve()
    : scalar(1.0f), minMaxState(kMinMaxScalar), isOptimized(false), maxCurve(MakeConstantParticleCurve(1.0f)),
      minCurve(MakeConstantParticleCurve(0.0f))
{
    BuildOptimized();
}

float MinMaxCurve::EvaluateSlow(float t, float random) const
{
    float v = maxCurve.EvaluateUncached(t) * scalar;
    if (minMaxState == kMinMaxRandomBetweenCurves)
        v = random * v + (1.0f - random) * minCurve.EvaluateUncached(t) * scalar;
    return v;
}

MinMaxCurveAt MinMaxCurve::At(float t) const
{
    switch (minMaxState)
    {
    case kMinMaxScalar: return {scalar, scalar, false};
    case kMinMaxRandomBetweenScalars:
        return {scalar * MinMaxFirstKeyValue(minCurve), scalar * MinMaxFirstKeyValue(maxCurve), true};
    case kMinMaxRandomBetweenCurves:
        if (isOptimized)
            return {polyMin.Evaluate(t), polyMax.Evaluate(t), true};
        return {minCurve.EvaluateUncached(t) * scalar, maxCurve.EvaluateUncached(t) * scalar, true};
    default:
        return {0.0f, isOptimized ? polyMax.Evaluate(t) : maxCurve.EvaluateUncached(t) * scalar, false};
    }
}

float MinMaxCurve::FirstKeyValue(const AnimationCurve& curve) { return MinMaxFirstKeyValue(curve); }

bool MinMaxCurve::BuildOptimized()
{
    const bool max = polyMax.BuildOptimizedCurve(maxCurve, scalar);
    const bool min = polyMin.BuildOptimizedCurve(UsesMinCurve() ? minCurve : maxCurve, scalar);
    return max && min;
}

bool MinMaxCurve::IsMultiSegmentCompatible() const
{
    if (!MultiSegmentPolynomialCurve::IsValidCurve(maxCurve))
        return false;
    return !UsesMinCurve() || MultiSegmentPolynomialCurve::IsValidCurve(minCurve);
}

MinMaxScalarRange MinMaxCurve::GetScalarRange() const
{
    float lo = std::numeric_limits<float>::infinity(), hi = -std::numeric_limits<float>::infinity();
    MinMaxIncludeCurveRange(maxCurve, lo, hi);
    if (UsesMinCurve())
        MinMaxIncludeCurveRange(minCurve, lo, hi);
    const float a = lo * scalar, b = hi * scalar;
    return {std::min(a, b), std::max(a, b), hi};
}

std::pair<float, float> MinMaxCurve::GetIntegralRange() const
{
    return MinMaxCombineRanges(*this, [](const auto& form) { return form.GetIntegralRange(); });
}

std::pair<float, float> MinMaxCurve::GetDoubleIntegralRange() const
{
    return MinMaxCombineRanges(*this, [](const auto& form) { return form.GetDoubleIntegralRange(); });
}

std::pair<float, float> GetSpeedRangeScaleOffset(float rangeMin, float rangeMax)
{
    const float scale = 1.0f / (rangeMax - rangeMin);
    return {scale, -rangeMin * scale};
}
