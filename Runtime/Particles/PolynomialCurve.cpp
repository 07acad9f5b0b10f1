#include "Runtime/Particles/PolynomialCurve.h"

#include <algorithm>
#include <cmath>
#include <limits>

namespace
{
constexpr float kPolynomialKeyTimeTolerance = 1e-4f;

float PolynomialCubic(const float* s, float x) { return s[3] + x * (s[2] + x * (s[1] + x * s[0])); }

void PolynomialSegmentOf(const AnimationCurve& curve, int lhs, float out[4])
{
    AnimationCurve::Cache cache;
    curve.CalculateSegmentCache(lhs, lhs + 1, cache);
    for (int i = 0; i < 4; ++i)
        out[i] = cache.coeff[i];
}

struct PolynomialRange
{
    float lo = 0.0f, hi = 0.0f;
    void Include(float v)
    {
        if (std::isnan(v))
            return;
        lo = std::min(lo, v);
        hi = std::max(hi, v);
    }
    std::pair<float, float> Get() const { return {lo, hi}; }
};

// Includes the integral at the roots of one plain segment that lie inside it, and at its end.
template <class Integrated>
void PolynomialIncludeSegment(PolynomialRange& range, const float* plain, float start, float end,
                              const Integrated& integrated)
{
    double roots[3];
    const int count = ParticleCurveCubicRoots(plain[0], plain[1], plain[2], plain[3], roots);
    const double length = double(end) - double(start);
    for (int i = 0; i < count; ++i)
        if (roots[i] >= 0.0 && roots[i] <= length)
            range.Include(integrated(start + float(roots[i])));
    range.Include(integrated(end));
}

template <class Curve>
std::pair<float, float> PolynomialSampledDoubleIntegralRange(const Curve& integrated)
{
    PolynomialRange range;
    float t = 0.0f;
    for (int i = 0; i < 20; ++i)
    {
        t += 0.05f;
        range.Include(integrated.EvaluateDoubleIntegrated(t));
    }
    return range.Get();
}
} // namespace

int ParticleCurveCubicRoots(double a, double b, double c, double d, double roots[3])
{
    if (std::fabs(a) < 1e-4)
    {
        if (std::fabs(b) < 1e-5)
        {
            if (std::fabs(c) <= 1e-5)
                return 0;
            roots[0] = -d / c;
            return 1;
        }
        const double discriminant = c * c - 4.0 * b * d;
        if (discriminant < 0.0)
            return 0;
        const double root = std::sqrt(discriminant);
        roots[0] = (-c + root) / (2.0 * b);
        roots[1] = (-c - root) / (2.0 * b);
        return 2;
    }
    // One real root of the depressed cubic y^3 + p y + q (x = y - b / 3a).
    const double B = b / a, C = c / a, D = d / a;
    const double p = C - B * B / 3.0;
    const double q = 2.0 * B * B * B / 27.0 - B * C / 3.0 + D;
    const double discriminant = q * q / 4.0 + p * p * p / 27.0;
    double y;
    if (discriminant >= 0.0)
    {
        const double root = std::sqrt(discriminant);
        y = std::cbrt(-q / 2.0 + root) + std::cbrt(-q / 2.0 - root);
    }
    else
    {
        const double m = 2.0 * std::sqrt(-p / 3.0);
        const double argument = std::clamp(3.0 * q / (p * m), -1.0, 1.0);
        y = m * std::cos(std::acos(argument) / 3.0);
    }
    const double r = y - B / 3.0;
    roots[0] = r;
    // What is left after dividing out (x - r): a x^2 + (r a + b) x + (r b + c + r^2 a).
    const double qa = a, qb = r * a + b, qc = r * b + c + r * r * a;
    const double rest = qb * qb - 4.0 * qa * qc;
    if (rest < 0.0)
        return 1;
    const double root = std::sqrt(rest);
    roots[1] = (-qb + root) / (2.0 * qa);
    roots[2] = (-qb - root) / (2.0 * qa);
    return 3;
}

PolynomialCurve::PolynomialCurve() : segments{}, timeValue(1.0f), integralAtBoundary(0.0f) {}

bool PolynomialCurve::IsValidCurve(const AnimationCurve& curve)
{
    const int keys = curve.GetKeyCount();
    if (keys > 3)
        return false;
    if (keys < 2)
        return true;
    return std::fabs(curve.GetKey(0).time) <= kPolynomialKeyTimeTolerance &&
           std::fabs(curve.GetKey(keys - 1).time - 1.0f) <= kPolynomialKeyTimeTolerance;
}

bool PolynomialCurve::BuildOptimizedCurve(const AnimationCurve& curve, float scale)
{
    *this = PolynomialCurve();
    if (!IsValidCurve(curve))
        return false;
    const int keys = curve.GetKeyCount();
    if (keys == 1)
    {
        segments[0][3] = segments[1][3] = curve.GetKey(0).value;
    }
    else if (keys >= 2)
    {
        float candidate[2] = {1.0f, 1.0f};
        for (int i = 0; i < 2; ++i)
        {
            if (i + 1 < keys)
            {
                PolynomialSegmentOf(curve, i, segments[i]);
                candidate[i] = curve.GetKey(i).time;
            }
            else
            {
                std::copy(segments[0], segments[0] + 4, segments[i]);
            }
        }
        timeValue = candidate[1];
    }
    for (auto& segment : segments)
        for (float& coefficient : segment)
            coefficient *= scale;
    return true;
}

void PolynomialCurve::Integrate()
{
    for (auto& s : segments)
    {
        s[0] /= 4.0f;
        s[1] /= 3.0f;
        s[2] /= 2.0f;
    }
}

void PolynomialCurve::DoubleIntegrate()
{
    const float e = timeValue;
    const float* s0 = segments[0];
    integralAtBoundary = e * (s0[3] + e * (s0[2] / 2.0f + e * (s0[1] / 3.0f + s0[0] / 4.0f * e)));
    for (auto& s : segments)
    {
        s[0] /= 20.0f;
        s[1] /= 12.0f;
        s[2] /= 6.0f;
        s[3] /= 2.0f;
    }
}

float PolynomialCurve::EvaluateIntegrated(float t) const
{
    const float u = std::min(t, timeValue), x = std::max(t - timeValue, 0.0f);
    return u * PolynomialCubic(segments[0], u) + x * PolynomialCubic(segments[1], x);
}

float PolynomialCurve::EvaluateDoubleIntegrated(float t) const
{
    const float u = std::min(t, timeValue), x = std::max(t - timeValue, 0.0f);
    return x * integralAtBoundary + u * u * PolynomialCubic(segments[0], u) + x * x * PolynomialCubic(segments[1], x);
}

std::pair<float, float> PolynomialCurve::GetIntegralRange() const
{
    PolynomialCurve integrated = *this;
    integrated.Integrate();
    const auto at = [&integrated](float t) { return integrated.EvaluateIntegrated(t); };
    PolynomialRange range;
    const float boundary = std::clamp(timeValue, 0.0f, 1.0f);
    PolynomialIncludeSegment(range, segments[0], 0.0f, boundary, at);
    PolynomialIncludeSegment(range, segments[1], boundary, 1.0f, at);
    return range.Get();
}

std::pair<float, float> PolynomialCurve::GetDoubleIntegralRange() const
{
    PolynomialCurve integrated = *this;
    integrated.DoubleIntegrate();
    return PolynomialSampledDoubleIntegralRange(integrated);
}

MultiSegmentPolynomialCurve::MultiSegmentPolynomialCurve()
    : segments{}, integrationCache{}, doubleIntegrationCache{}, segmentEnd{}, segmentCount(1)
{
    segmentEnd[0] = 1.01f;
}

bool MultiSegmentPolynomialCurve::IsValidCurve(const AnimationCurve& curve)
{
    const int keys = curve.GetKeyCount();
    if (keys == 0)
        return true;
    const int needed = (keys - 1) + (curve.GetKey(0).time != 0.0f ? 1 : 0) + (curve.GetKey(keys - 1).time != 1.0f ? 1 : 0);
    return needed <= kMaxSegments;
}

bool MultiSegmentPolynomialCurve::BuildCurve(const AnimationCurve& curve, float scale)
{
    *this = MultiSegmentPolynomialCurve();
    if (!IsValidCurve(curve))
        return false;
    const int keys = curve.GetKeyCount();
    if (keys == 0)
        return true;
    if (keys == 1)
    {
        segments[0][3] = curve.GetKey(0).value * scale;
        return true;
    }
    segmentCount = 0;
    const auto append = [this](const float coefficients[4], float end) {
        std::copy(coefficients, coefficients + 4, segments[segmentCount]);
        segmentEnd[segmentCount++] = end;
    };
    if (curve.GetKey(0).time != 0.0f)
    {
        const float constant[4] = {0.0f, 0.0f, 0.0f, curve.GetKey(0).value};
        append(constant, curve.GetKey(0).time);
    }
    for (int i = 0; i + 1 < keys; ++i)
    {
        float cubic[4];
        PolynomialSegmentOf(curve, i, cubic);
        append(cubic, curve.GetKey(i + 1).time);
    }
    if (curve.GetKey(keys - 1).time != 1.0f)
    {
        const float constant[4] = {0.0f, 0.0f, 0.0f, curve.GetKey(keys - 1).value};
        append(constant, 1.0f);
    }
    segmentEnd[segmentCount - 1] = 1.01f;
    for (int i = 0; i < segmentCount; ++i)
        for (float& coefficient : segments[i])
            coefficient *= scale;
    return true;
}

float MultiSegmentPolynomialCurve::Evaluate(float t) const
{
    for (int i = 0; i < segmentCount; ++i)
        if (t <= segmentEnd[i])
            return PolynomialCubic(segments[i], t - SegmentStart(i));
    return PolynomialCubic(segments[segmentCount - 1], t - SegmentStart(segmentCount - 1));
}

void MultiSegmentPolynomialCurve::Integrate()
{
    float sum = 0.0f;
    for (int i = 0; i < segmentCount; ++i)
    {
        float* s = segments[i];
        integrationCache[i] = sum;
        const float length = segmentEnd[i] - SegmentStart(i);
        sum += length * (s[3] + length * (s[2] / 2.0f + length * (s[1] / 3.0f + length * s[0] / 4.0f)));
        s[0] /= 4.0f;
        s[1] /= 3.0f;
        s[2] /= 2.0f;
    }
}

void MultiSegmentPolynomialCurve::DoubleIntegrate()
{
    // The first integral's values at the segment starts come from the plain coefficients.
    float sum = 0.0f;
    for (int i = 0; i < segmentCount; ++i)
    {
        const float* s = segments[i];
        integrationCache[i] = sum;
        const float length = segmentEnd[i] - SegmentStart(i);
        sum += length * (s[3] + length * (s[2] / 2.0f + length * (s[1] / 3.0f + length * s[0] / 4.0f)));
    }
    float doubleSum = 0.0f;
    for (int i = 0; i < segmentCount; ++i)
    {
        float* s = segments[i];
        s[0] /= 20.0f;
        s[1] /= 12.0f;
        s[2] /= 6.0f;
        s[3] /= 2.0f;
        doubleIntegrationCache[i] = doubleSum;
        const float length = std::max(segmentEnd[i] - SegmentStart(i), 0.0f);
        doubleSum += length * integrationCache[i] + length * length * PolynomialCubic(s, length);
    }
}

float MultiSegmentPolynomialCurve::EvaluateIntegrated(float t) const
{
    for (int i = 0; i < segmentCount; ++i)
        if (t <= segmentEnd[i])
        {
            const float x = t - SegmentStart(i);
            return integrationCache[i] + x * PolynomialCubic(segments[i], x);
        }
    return 1.0f;
}

float MultiSegmentPolynomialCurve::EvaluateDoubleIntegrated(float t) const
{
    for (int i = 0; i < segmentCount; ++i)
        if (t <= segmentEnd[i])
        {
            const float x = t - SegmentStart(i);
            return doubleIntegrationCache[i] + x * integrationCache[i] + x * x * PolynomialCubic(segments[i], x);
        }
    return 1.0f;
}

std::pair<float, float> MultiSegmentPolynomialCurve::GetIntegralRange() const
{
    MultiSegmentPolynomialCurve integrated = *this;
    integrated.Integrate();
    const auto at = [&integrated](float t) { return integrated.EvaluateIntegrated(t); };
    PolynomialRange range;
    for (int i = 0; i < segmentCount; ++i)
    {
        const float start = std::min(SegmentStart(i), 1.0f), end = std::min(segmentEnd[i], 1.0f);
        PolynomialIncludeSegment(range, segments[i], start, end, at);
    }
    return range.Get();
}

std::pair<float, float> MultiSegmentPolynomialCurve::GetDoubleIntegralRange() const
{
    MultiSegmentPolynomialCurve integrated = *this;
    integrated.DoubleIntegrate();
    return PolynomialSampledDoubleIntegralRange(integrated);
}
