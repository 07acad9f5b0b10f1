#include "Toolkits/HashTween/HashTweenEasing.h"

#include <cmath>

#include "Platform/Managed/EnumNames.h"

namespace HashTweenKit
{
ORVEL_DEFINE_ENUM(EaseType, "Assembly-CSharp-firstpass.dll", "", "HashTween/EaseType");
namespace
{
// More names than one registration line takes.
const managed::EnumNamesRegistrar s_EaseTypeNames(
    managed::ClassOf<EaseType>(),
    {
        {"QuadraticIn", 0},
        {"QuadraticOut", 1},
        {"QuadraticInOut", 2},
        {"CubicIn", 3},
        {"CubicOut", 4},
        {"CubicInOut", 5},
        {"QuarticIn", 6},
        {"QuarticOut", 7},
        {"QuarticInOut", 8},
        {"QuinticIn", 9},
        {"QuinticOut", 10},
        {"QuinticInOut", 11},
        {"SineIn", 12},
        {"SineOut", 13},
        {"SineInOut", 14},
        {"ExponentialIn", 15},
        {"ExponentialOut", 16},
        {"ExponentialInOut", 17},
        {"CircularIn", 18},
        {"CircularOut", 19},
        {"CircularInOut", 20},
        {"Linear", 21},
        {"Spring", 22},
        {"BounceIn", 23},
        {"BounceOut", 24},
        {"BounceInOut", 25},
        {"BackIn", 26},
        {"BackOut", 27},
        {"BackInOut", 28},
        {"ElasticIn", 29},
        {"ElasticOut", 30},
        {"ElasticInOut", 31},
        {"Punch", 32},
    },
    false);
} // namespace

namespace
{
// Constants as the curves store them, in single precision.
constexpr float kEasingPi = 3.1415927f;
constexpr float kEasingHalfPi = 1.5707964f;
constexpr float kEasingTwoPi = 6.2831855f;
constexpr float kEasingElasticPeriod = 0.3f;
constexpr float kEasingElasticShift = 0.075f;
constexpr float kEasingBack = 1.70158f;
constexpr float kEasingBackPlusOne = 2.70158f;
constexpr float kEasingBackInOut = 2.5949094f;
constexpr float kEasingBackInOutPlusOne = 3.5949094f;

float EasingPow2(float x)
{
    return std::exp2(x);
}

// The bounce shape over 0 .. 1.
float EasingBounceShape(float x)
{
    if (x < 0.36363637f)
        return 7.5625f * x * x;
    if (x < 0.72727275f)
    {
        float u = x - 0.54545456f;
        return 7.5625f * u * u + 0.75f;
    }
    if (static_cast<double>(x) < 0.9090909090909091)
    {
        float u = x - 0.8181818f;
        return 7.5625f * u * u + 0.9375f;
    }
    float u = x - 0.95454544f;
    return 7.5625f * u * u + 0.984375f;
}

float EasingClamp01(float v)
{
    return v < 0.0f ? 0.0f : (v > 1.0f ? 1.0f : v);
}

float EaseQuadraticIn(float s, float e, float v)
{
    return (e - s) * v * v + s;
}
float EaseQuadraticOut(float s, float e, float v)
{
    return -(e - s) * v * (v - 2.0f) + s;
}
float EaseQuadraticInOut(float s, float e, float v)
{
    float c = e - s, w = v * 2.0f;
    if (w < 1.0f)
        return c / 2.0f * w * w + s;
    float u = w - 1.0f;
    return -c / 2.0f * (u * (u - 2.0f) - 1.0f) + s;
}
float EaseCubicIn(float s, float e, float v)
{
    return (e - s) * v * v * v + s;
}
float EaseCubicOut(float s, float e, float v)
{
    float u = v - 1.0f;
    return (e - s) * (u * u * u + 1.0f) + s;
}
float EaseCubicInOut(float s, float e, float v)
{
    float c = e - s, w = v * 2.0f;
    if (w < 1.0f)
        return c / 2.0f * w * w * w + s;
    float u = w - 2.0f;
    return c / 2.0f * (u * u * u + 2.0f) + s;
}
float EaseQuarticIn(float s, float e, float v)
{
    return (e - s) * v * v * v * v + s;
}
float EaseQuarticOut(float s, float e, float v)
{
    float u = v - 1.0f;
    return -(e - s) * (u * u * u * u - 1.0f) + s;
}
float EaseQuarticInOut(float s, float e, float v)
{
    float c = e - s, w = v * 2.0f;
    if (w < 1.0f)
        return c / 2.0f * w * w * w * w + s;
    float u = w - 2.0f;
    return -c / 2.0f * (u * u * u * u - 2.0f) + s;
}
float EaseQuinticIn(float s, float e, float v)
{
    return (e - s) * v * v * v * v * v + s;
}
float EaseQuinticOut(float s, float e, float v)
{
    float u = v - 1.0f;
    return (e - s) * (u * u * u * u * u + 1.0f) + s;
}
float EaseQuinticInOut(float s, float e, float v)
{
    float c = e - s, w = v * 2.0f;
    if (w < 1.0f)
        return c / 2.0f * w * w * w * w * w + s;
    float u = w - 2.0f;
    return c / 2.0f * (u * u * u * u * u + 2.0f) + s;
}
float EaseSineIn(float s, float e, float v)
{
    float c = e - s;
    return -c * std::cos(v * kEasingHalfPi) + c + s;
}
float EaseSineOut(float s, float e, float v)
{
    return (e - s) * std::sin(v * kEasingHalfPi) + s;
}
float EaseSineInOut(float s, float e, float v)
{
    return -(e - s) / 2.0f * (std::cos(kEasingPi * v) - 1.0f) + s;
}
float EaseExponentialIn(float s, float e, float v)
{
    return (e - s) * EasingPow2(10.0f * (v - 1.0f)) + s;
}
float EaseExponentialOut(float s, float e, float v)
{
    return (e - s) * (1.0f - EasingPow2(-10.0f * v)) + s;
}
float EaseExponentialInOut(float s, float e, float v)
{
    float c = e - s, w = v * 2.0f;
    if (w < 1.0f)
        return c / 2.0f * EasingPow2(10.0f * (w - 1.0f)) + s;
    return c / 2.0f * (2.0f - EasingPow2(-10.0f * (w - 1.0f))) + s;
}
float EaseCircularIn(float s, float e, float v)
{
    return -(e - s) * (std::sqrt(1.0f - v * v) - 1.0f) + s;
}
float EaseCircularOut(float s, float e, float v)
{
    float u = v - 1.0f;
    return (e - s) * std::sqrt(1.0f - u * u) + s;
}
float EaseCircularInOut(float s, float e, float v)
{
    float c = e - s, w = v * 2.0f;
    if (w < 1.0f)
        return -c / 2.0f * (std::sqrt(1.0f - w * w) - 1.0f) + s;
    float u = w - 2.0f;
    return c / 2.0f * (std::sqrt(1.0f - u * u) + 1.0f) + s;
}
float EaseLinear(float s, float e, float v)
{
    return s + (e - s) * EasingClamp01(v);
}
float EaseSpring(float s, float e, float v)
{
    float t = EasingClamp01(v);
    float f = (std::sin(t * kEasingPi * (0.2f + 2.5f * t * t * t)) * std::pow(1.0f - t, 2.2f) + t) *
              (1.0f + 1.2f * (1.0f - t));
    return s + (e - s) * f;
}
float EaseBounceOut(float s, float e, float v)
{
    return EasingBounceShape(v) * (e - s) + s;
}
float EaseBounceIn(float s, float e, float v)
{
    float c = e - s;
    return c - EasingBounceShape(1.0f - v) * c + s;
}
float EaseBounceInOut(float s, float e, float v)
{
    float c = e - s, w = v * 2.0f;
    if (v < 0.5f)
        return (c - EasingBounceShape(1.0f - w) * c) * 0.5f + s;
    return EasingBounceShape(w - 1.0f) * c * 0.5f + c * 0.5f + s;
}
float EaseBackIn(float s, float e, float v)
{
    return (e - s) * v * v * (kEasingBackPlusOne * v - kEasingBack) + s;
}
float EaseBackOut(float s, float e, float v)
{
    float u = v - 1.0f;
    return (e - s) * (u * u * (kEasingBackPlusOne * u + kEasingBack) + 1.0f) + s;
}
float EaseBackInOut(float s, float e, float v)
{
    float c = e - s, w = v * 2.0f;
    if (w < 1.0f)
        return c / 2.0f * (w * w * (kEasingBackInOutPlusOne * w - kEasingBackInOut)) + s;
    float u = w - 2.0f;
    return c / 2.0f * (u * u * (kEasingBackInOutPlusOne * u + kEasingBackInOut) + 2.0f) + s;
}
float EasingElasticWave(float x)
{
    return std::sin((x - kEasingElasticShift) * kEasingTwoPi / kEasingElasticPeriod);
}
float EaseElasticIn(float s, float e, float v)
{
    if (v == 0.0f)
        return s;
    if (v == 1.0f)
        return e;
    return -(e - s) * EasingPow2(10.0f * (v - 1.0f)) * EasingElasticWave(v - 1.0f) + s;
}
float EaseElasticOut(float s, float e, float v)
{
    if (v == 0.0f)
        return s;
    if (v == 1.0f)
        return e;
    float c = e - s;
    return c * EasingPow2(-10.0f * v) * EasingElasticWave(v) + c + s;
}
float EaseElasticInOut(float s, float e, float v)
{
    float c = e - s, w = v * 2.0f;
    if (v == 0.0f)
        return s;
    if (w == 2.0f)
        return e;
    if (w < 1.0f)
        return -0.5f * c * EasingPow2(10.0f * (w - 1.0f)) * EasingElasticWave(w - 1.0f) + s;
    return c * EasingPow2(-10.0f * (w - 1.0f)) * EasingElasticWave(w - 1.0f) * 0.5f + c + s;
}

// Indexed by ease type value.
constexpr EasingFunction kEasingTable[] = {
    EaseQuadraticIn,  EaseQuadraticOut, EaseQuadraticInOut,   EaseCubicIn,      EaseCubicOut,      EaseCubicInOut,
    EaseQuarticIn,    EaseQuarticOut,   EaseQuarticInOut,     EaseQuinticIn,    EaseQuinticOut,    EaseQuinticInOut,
    EaseSineIn,       EaseSineOut,      EaseSineInOut,        EaseExponentialIn, EaseExponentialOut, EaseExponentialInOut,
    EaseCircularIn,   EaseCircularOut,  EaseCircularInOut,    EaseLinear,       EaseSpring,        EaseBounceIn,
    EaseBounceOut,    EaseBounceInOut,  EaseBackIn,           EaseBackOut,      EaseBackInOut,     EaseElasticIn,
    EaseElasticOut,   EaseElasticInOut,
};
static_assert(sizeof(kEasingTable) / sizeof(kEasingTable[0]) == 32);
} // namespace

EasingFunction EasingFor(EaseType type)
{
    auto index = static_cast<int32_t>(type);
    if (index < 0 || index >= 32)
        return nullptr;
    return kEasingTable[index];
}
} // namespace HashTweenKit
