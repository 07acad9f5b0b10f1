#pragma once
// Fast forms of animation curves for particles: a two-segment cubic for curves of up to three keys spanning
// 0..1, and a cubic of up to eight segments for the closed-form integrals; both with their first and second
// integral forms and the ranges of those integrals over [0, 1].
#include <utility>

#include "Runtime/Math/AnimationCurve.h"

struct PolynomialCurve
{
    // Segment i: a, b, c, d of a t^3 + b t^2 + c t + d; segment 1 runs in t - timeValue.
    float segments[2][4];
    float timeValue;
    float integralAtBoundary;

    PolynomialCurve();
    // At most three keys, and with two or three the first within 1e-4 of 0 and the last within 1e-4 of 1.
    static bool IsValidCurve(const AnimationCurve& curve);
    // False (leaving a zero curve) for a curve that does not fit.
    bool BuildOptimizedCurve(const AnimationCurve& curve, float scale);
    float Evaluate(float t) const
    {
        const float* s = t > timeValue ? segments[1] : segments[0];
        const float x = t > timeValue ? t - timeValue : t;
        return s[3] + x * (s[2] + x * (s[1] + x * s[0]));
    }

    // Turn this into its integral (or double-integral) form; evaluate the forms with the matching call.
    void Integrate();
    void DoubleIntegrate();
    float EvaluateIntegrated(float t) const;
    float EvaluateDoubleIntegrated(float t) const;

    // The range of the integral over [0, 1], on a curve in its plain form (this curve is not changed).
    std::pair<float, float> GetIntegralRange() const;
    // The range of the double integral, sampled at 0.05 steps.
    std::pair<float, float> GetDoubleIntegralRange() const;
};

struct MultiSegmentPolynomialCurve
{
    static constexpr int kMaxSegments = 8;
    float segments[kMaxSegments][4];
    float integrationCache[kMaxSegments];
    float doubleIntegrationCache[kMaxSegments];
    float segmentEnd[kMaxSegments];
    int segmentCount;

    MultiSegmentPolynomialCurve();
    // (keys - 1) + [first key time != 0] + [last key time != 1] is at most eight (no keys fits).
    static bool IsValidCurve(const AnimationCurve& curve);
    bool BuildCurve(const AnimationCurve& curve, float scale);
    float Evaluate(float t) const;

    void Integrate();
    void DoubleIntegrate();
    // 1 beyond every segment.
    float EvaluateIntegrated(float t) const;
    float EvaluateDoubleIntegrated(float t) const;

    std::pair<float, float> GetIntegralRange() const;
    std::pair<float, float> GetDoubleIntegralRange() const;

    float SegmentStart(int i) const { return i == 0 ? 0.0f : segmentEnd[i - 1]; }
};

// The real roots of a x^3 + b x^2 + c x + d, by Cardano's formula for the cubic; answers their number (0 to 3).
int ParticleCurveCubicRoots(double a, double b, double c, double d, double roots[3]);
