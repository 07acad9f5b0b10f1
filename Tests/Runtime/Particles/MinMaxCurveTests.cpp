#include <gtest/gtest.h>

#include <random>
#include <vector>

#include "Runtime/Particles/MinMaxCurve.h"
#include "Runtime/Particles/MinMaxGradient.h"

namespace
{
AnimationCurve CurveTestKeys(const std::vector<Keyframe>& keys)
{
    AnimationCurve curve;
    curve.Assign(keys.data(), keys.data() + keys.size());
    curve.SetPreInfinity(AnimationCurve::kClamp);
    curve.SetPostInfinity(AnimationCurve::kClamp);
    return curve;
}

AnimationCurve CurveTestRandom(std::mt19937& source, int keyCount)
{
    std::uniform_real_distribution<float> value(-3.0f, 3.0f);
    std::vector<Keyframe> keys;
    for (int i = 0; i < keyCount; ++i)
    {
        const float time = i == 0 ? 0.0f : (i == keyCount - 1 ? 1.0f : 0.2f + 0.6f * (value(source) + 3.0f) / 6.0f);
        keys.emplace_back(time, value(source), value(source), value(source));
    }
    return CurveTestKeys(keys);
}

// Simpson's rule over [0, t].
template <class F>
double CurveTestIntegral(F&& f, double t)
{
    const int steps = 400;
    const double h = t / steps;
    double sum = f(0.0) + f(t);
    for (int i = 1; i < steps; ++i)
        sum += f(i * h) * (i % 2 ? 4.0 : 2.0);
    return sum * h / 3.0;
}
} // namespace

TEST(MinMaxCurve, PolynomialFormsEqualTheAnimationCurveOnRandomTwoAndThreeKeyCurves)
{
    std::mt19937 source(7);
    for (int round = 0; round < 200; ++round)
    {
        AnimationCurve curve = CurveTestRandom(source, 2 + round % 2);
        PolynomialCurve poly;
        ASSERT_TRUE(poly.BuildOptimizedCurve(curve, 1.0f));
        MultiSegmentPolynomialCurve multi;
        ASSERT_TRUE(multi.BuildCurve(curve, 1.0f));
        for (float t = 0.0f; t <= 1.0f; t += 0.0625f)
        {
            const float expected = curve.EvaluateUncached(t);
            ASSERT_NEAR(poly.Evaluate(t), expected, 1e-5f * std::max(1.0f, std::fabs(expected))) << round << " " << t;
            ASSERT_NEAR(multi.Evaluate(t), expected, 1e-5f * std::max(1.0f, std::fabs(expected))) << round << " " << t;
        }
    }
}

TEST(MinMaxCurve, IntegralFormsEqualNumericIntegration)
{
    std::mt19937 source(11);
    for (int round = 0; round < 50; ++round)
    {
        AnimationCurve curve = CurveTestRandom(source, 2 + round % 2);
        PolynomialCurve plain;
        ASSERT_TRUE(plain.BuildOptimizedCurve(curve, 2.0f));
        PolynomialCurve once = plain, twice = plain;
        once.Integrate();
        twice.DoubleIntegrate();
        MultiSegmentPolynomialCurve multiPlain;
        ASSERT_TRUE(multiPlain.BuildCurve(curve, 2.0f));
        MultiSegmentPolynomialCurve multiOnce = multiPlain, multiTwice = multiPlain;
        multiOnce.Integrate();
        multiTwice.DoubleIntegrate();
        const auto f = [&](double t) { return double(plain.Evaluate(float(t))); };
        for (float t : {0.1f, 0.5f, 0.77f, 1.0f})
        {
            const double integral = CurveTestIntegral(f, t);
            const double doubleIntegral = CurveTestIntegral([&](double s) { return CurveTestIntegral(f, s); }, t);
            EXPECT_NEAR(once.EvaluateIntegrated(t), integral, 1e-3);
            EXPECT_NEAR(multiOnce.EvaluateIntegrated(t), integral, 1e-3);
            EXPECT_NEAR(twice.EvaluateDoubleIntegrated(t), doubleIntegral, 1e-3);
            EXPECT_NEAR(multiTwice.EvaluateDoubleIntegrated(t), doubleIntegral, 1e-3);
        }
    }
}

TEST(MinMaxCurve, EvaluationByMode)
{
    const MinMaxCurve plain;
    EXPECT_EQ(plain.Evaluate(0.3f, 0.9f), 1.0f);
    MinMaxCurve scalars;
    scalars.minMaxState = kMinMaxRandomBetweenScalars;
    scalars.scalar = 0.5f;
    scalars.minCurve = MakeConstantParticleCurve(2.0f);
    scalars.maxCurve = MakeConstantParticleCurve(4.0f);
    EXPECT_FLOAT_EQ(scalars.Evaluate(0.5f, 0.0f), 1.0f);
    EXPECT_FLOAT_EQ(scalars.Evaluate(0.5f, 0.75f), 1.75f);
    // Two curves without polynomial forms: the animation curves, scaled and blended.
    MinMaxCurve curves;
    curves.minMaxState = kMinMaxRandomBetweenCurves;
    curves.scalar = 2.0f;
    curves.maxCurve = CurveTestKeys({Keyframe(0.0f, 0.0f, 1.0f, 1.0f), Keyframe(1.0f, 1.0f, 1.0f, 1.0f)});
    curves.minCurve = MakeConstantParticleCurve(0.0f);
    EXPECT_NEAR(curves.Evaluate(0.5f, 0.5f), 0.5f, 1e-6f);
    curves.isOptimized = curves.BuildOptimized();
    EXPECT_TRUE(curves.isOptimized);
    EXPECT_NEAR(curves.Evaluate(0.5f, 0.5f), 0.5f, 1e-6f);
}

TEST(MinMaxCurve, PolynomialEligibility)
{
    PolynomialCurve poly;
    EXPECT_TRUE(poly.BuildOptimizedCurve(CurveTestKeys({Keyframe(0.0f, 1.0f), Keyframe(0.3f, 2.0f), Keyframe(1.0f, 0.0f)}), 1.0f));
    EXPECT_FLOAT_EQ(poly.timeValue, 0.3f);
    EXPECT_TRUE(poly.BuildOptimizedCurve(CurveTestKeys({Keyframe(0.0f, 1.0f), Keyframe(1.0f, 0.0f)}), 1.0f));
    EXPECT_FLOAT_EQ(poly.timeValue, 1.0f);
    EXPECT_FALSE(poly.BuildOptimizedCurve(CurveTestKeys({Keyframe(0.01f, 1.0f), Keyframe(1.0f, 0.0f)}), 1.0f));
    EXPECT_FALSE(poly.BuildOptimizedCurve(CurveTestKeys({Keyframe(0.0f, 1.0f), Keyframe(0.99f, 0.0f)}), 1.0f));
    EXPECT_TRUE(poly.BuildOptimizedCurve(CurveTestKeys({Keyframe(0.00005f, 1.0f), Keyframe(0.99995f, 0.0f)}), 1.0f));
    EXPECT_FALSE(poly.BuildOptimizedCurve(
        CurveTestKeys({Keyframe(0.0f, 1.0f), Keyframe(0.3f, 2.0f), Keyframe(0.6f, 2.0f), Keyframe(1.0f, 0.0f)}), 1.0f));
}

TEST(MinMaxCurve, NineKeysAreMultiSegmentCompatibleTenAreNot)
{
    const auto keys = [](int count) {
        std::vector<Keyframe> out;
        for (int i = 0; i < count; ++i)
            out.emplace_back(float(i) / float(count - 1), float(i));
        return CurveTestKeys(out);
    };
    MinMaxCurve curve;
    curve.minMaxState = kMinMaxCurve;
    curve.maxCurve = keys(9);
    EXPECT_TRUE(curve.IsMultiSegmentCompatible());
    curve.maxCurve = keys(10);
    EXPECT_FALSE(curve.IsMultiSegmentCompatible());
    // A curve starting late needs a leading segment: eight keys then make nine segments.
    curve.maxCurve = CurveTestKeys({Keyframe(0.1f, 0.0f), Keyframe(0.2f, 1.0f), Keyframe(0.3f, 0.0f), Keyframe(0.4f, 1.0f),
                                    Keyframe(0.5f, 0.0f), Keyframe(0.6f, 1.0f), Keyframe(0.7f, 0.0f), Keyframe(1.0f, 1.0f)});
    EXPECT_TRUE(curve.IsMultiSegmentCompatible());
    curve.maxCurve.AddKey(Keyframe(0.8f, 0.5f));
    EXPECT_FALSE(curve.IsMultiSegmentCompatible());
}

TEST(MinMaxCurve, RangesOfAConstantOne)
{
    MinMaxCurve curve;
    curve.isOptimized = curve.BuildOptimized();
    const std::pair<float, float> integral = curve.GetIntegralRange();
    EXPECT_FLOAT_EQ(integral.first, 0.0f);
    EXPECT_FLOAT_EQ(integral.second, 1.0f);
    const std::pair<float, float> doubleIntegral = curve.GetDoubleIntegralRange();
    EXPECT_FLOAT_EQ(doubleIntegral.first, 0.0f);
    EXPECT_NEAR(doubleIntegral.second, 0.5f, 1e-5f);
    // The same from the multi-segment forms.
    curve.isOptimized = false;
    EXPECT_NEAR(curve.GetIntegralRange().second, 1.0f, 1e-6f);
    EXPECT_NEAR(curve.GetDoubleIntegralRange().second, 0.5f, 1e-5f);
    const MinMaxScalarRange scalar = curve.GetScalarRange();
    EXPECT_EQ(scalar.min, 1.0f);
    EXPECT_EQ(scalar.max, 1.0f);
}

TEST(MinMaxCurve, IntegralRangeFindsTheTurnOfACurveThatCrossesZero)
{
    // Value 1 - 2t: the integral t - t^2 peaks at 0.25 at t = 0.5 and is back at 0 at t = 1.
    MinMaxCurve curve;
    curve.minMaxState = kMinMaxCurve;
    curve.maxCurve = CurveTestKeys({Keyframe(0.0f, 1.0f, -2.0f, -2.0f), Keyframe(1.0f, -1.0f, -2.0f, -2.0f)});
    curve.isOptimized = curve.BuildOptimized();
    ASSERT_TRUE(curve.isOptimized);
    const std::pair<float, float> range = curve.GetIntegralRange();
    EXPECT_NEAR(range.first, 0.0f, 1e-6f);
    EXPECT_NEAR(range.second, 0.25f, 1e-6f);
    const MinMaxScalarRange scalar = curve.GetScalarRange();
    EXPECT_FLOAT_EQ(scalar.min, -1.0f);
    EXPECT_FLOAT_EQ(scalar.max, 1.0f);
}

TEST(MinMaxCurve, CubicRootsByCardano)
{
    double roots[3];
    // (x - 1)(x - 2)(x - 3).
    ASSERT_EQ(ParticleCurveCubicRoots(1.0, -6.0, 11.0, -6.0, roots), 3);
    std::sort(roots, roots + 3);
    EXPECT_NEAR(roots[0], 1.0, 1e-9);
    EXPECT_NEAR(roots[1], 2.0, 1e-9);
    EXPECT_NEAR(roots[2], 3.0, 1e-9);
    // x^3 + x + 1: one real root.
    ASSERT_GE(ParticleCurveCubicRoots(1.0, 0.0, 1.0, 1.0, roots), 1);
    EXPECT_NEAR(roots[0] * roots[0] * roots[0] + roots[0] + 1.0, 0.0, 1e-9);
    // Below the cubic threshold: the quadratic, then the line, then nothing.
    EXPECT_EQ(ParticleCurveCubicRoots(0.0, 1.0, 0.0, -4.0, roots), 2);
    EXPECT_EQ(ParticleCurveCubicRoots(0.0, 0.0, 2.0, -1.0, roots), 1);
    EXPECT_DOUBLE_EQ(roots[0], 0.5);
    EXPECT_EQ(ParticleCurveCubicRoots(0.0, 0.0, 0.0, 1.0, roots), 0);
}

TEST(MinMaxCurve, SpeedRangeScaleAndOffset)
{
    const std::pair<float, float> so = GetSpeedRangeScaleOffset(2.0f, 10.0f);
    EXPECT_FLOAT_EQ(6.0f * so.first + so.second, 0.5f);
    EXPECT_FLOAT_EQ(2.0f * so.first + so.second, 0.0f);
}

TEST(MinMaxGradient, FixedPointEvaluationByMode)
{
    MinMaxGradient gradient;
    gradient.maxColor = ColorRGBA32(200, 100, 50, 255);
    gradient.minColor = ColorRGBA32(0, 0, 0, 0);
    OptimizedMinMaxGradient optimized;
    gradient.InitializeOptimized(optimized);
    EXPECT_EQ(ColorRGBA32::FromUInt32(optimized.Evaluate(0, 0)), gradient.maxColor);
    gradient.minMaxState = kMinMaxGradientRandomBetweenColors;
    gradient.InitializeOptimized(optimized);
    EXPECT_EQ(ColorRGBA32::FromUInt32(optimized.Evaluate(0, 0)), ColorRGBA32(0, 0, 0, 0));
    EXPECT_EQ(ColorRGBA32::FromUInt32(optimized.Evaluate(0, 128)), ColorRGBA32(100, 50, 25, 127));
    // A gradient from red to blue: its ends, and the middle half way.
    gradient.minMaxState = kMinMaxGradientGradient;
    gradient.maxGradient.m_Keys[0] = ColorRGBA32(255, 0, 0, 255);
    gradient.maxGradient.m_Keys[1] = ColorRGBA32(0, 0, 255, 255);
    gradient.InitializeOptimized(optimized);
    EXPECT_EQ(ColorRGBA32::FromUInt32(optimized.Evaluate(0, 0)), ColorRGBA32(255, 0, 0, 255));
    EXPECT_EQ(ColorRGBA32::FromUInt32(optimized.Evaluate(0xFFFF, 0)), ColorRGBA32(0, 0, 255, 255));
    const ColorRGBA32 middle = ColorRGBA32::FromUInt32(optimized.Evaluate(0x8000, 0));
    EXPECT_NEAR(middle.r, 127, 1);
    EXPECT_NEAR(middle.b, 127, 1);
}
