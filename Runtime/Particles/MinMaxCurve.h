#pragma once
// A particle property over normalised time: a constant, a curve, or a random blend between two curves or two
// constants, with the polynomial forms that make evaluation a few multiply-adds and the ranges the bounds use.
#include <cstdint>
#include <utility>

#include "Runtime/Math/AnimationCurve.h"
#include "Runtime/Particles/PolynomialCurve.h"

enum MinMaxCurveState : int16_t
{
    kMinMaxScalar = 0,
    kMinMaxCurve = 1,
    kMinMaxRandomBetweenCurves = 2,
    kMinMaxRandomBetweenScalars = 3,
};

// Both default curves clamp outside their keys.
AnimationCurve MakeConstantParticleCurve(float value);

struct MinMaxScalarRange
{
    float min, max, rawMax;
};

// A curve's two limits at one time: values for any blend at that time, equal to MinMaxCurve::Evaluate's.
struct MinMaxCurveAt
{
    float lower, upper;
    bool blends;

    float Get(float random) const { return blends ? (1.0f - random) * lower + random * upper : upper; }
};

class MinMaxCurve
{
public:
    PolynomialCurve polyMax;
    PolynomialCurve polyMin;
    float scalar;
    int16_t minMaxState;
    bool isOptimized;
    AnimationCurve maxCurve;
    AnimationCurve minCurve;

    // Constant 1: maxCurve keys (0, 1) and (1, 1), minCurve (0, 0) and (1, 0); not optimized.
    MinMaxCurve();

    // t is the normalised time, random in [0, 1) the blend between the lower and the upper limit. A single curve
    // in polynomial form is its upper form alone (the blend of a form with itself).
    float Evaluate(float t, float random) const
    {
        switch (minMaxState)
        {
        case kMinMaxScalar: return scalar;
        case kMinMaxRandomBetweenScalars:
            return (1.0f - random) * (scalar * FirstKeyValue(minCurve)) + random * (scalar * FirstKeyValue(maxCurve));
        case kMinMaxRandomBetweenCurves:
            if (isOptimized)
                return (1.0f - random) * polyMin.Evaluate(t) + random * polyMax.Evaluate(t);
            return EvaluateSlow(t, random);
        default: return isOptimized ? polyMax.Evaluate(t) : EvaluateSlow(t, random);
        }
    }
    // The limits at t, for evaluating many blends at one time.
    MinMaxCurveAt At(float t) const;
    bool UsesMinCurve() const { return minMaxState == kMinMaxRandomBetweenCurves || minMaxState == kMinMaxRandomBetweenScalars; }
    // Rebuilds both polynomial forms for the current scalar; true when both fit. isOptimized is left alone.
    bool BuildOptimized();
    bool IsMultiSegmentCompatible() const;

    // Smallest and largest value over the keys and the segments' extrema, times the scalar.
    MinMaxScalarRange GetScalarRange() const;
    std::pair<float, float> GetIntegralRange() const;
    std::pair<float, float> GetDoubleIntegralRange() const;

    static const char* GetTypeString() { return "MinMaxCurve"; }
    static constexpr bool kMightContainPPtr = false;
    template <class TransferFunction>
    void Transfer(TransferFunction& transfer)
    {
        transfer.Transfer(scalar, "scalar");
        transfer.Transfer(maxCurve, "maxCurve");
        transfer.Transfer(minCurve, "minCurve");
        transfer.Transfer(minMaxState, "minMaxState");
        transfer.Align();
        if (transfer.IsReading())
            isOptimized = BuildOptimized();
    }

private:
    // The animation curves themselves, for curves without polynomial forms.
    float EvaluateSlow(float t, float random) const;
    // 0 for a curve without keys.
    static float FirstKeyValue(const AnimationCurve& curve);
};

// Maps a speed onto curve time as speed * scale + offset: range.x to 0, range.y to 1.
std::pair<float, float> GetSpeedRangeScaleOffset(float rangeMin, float rangeMax);
