#pragma once
// OrvelEngine.Mathf: the scripts' float library. Single precision throughout, except that the
// trigonometric, power and logarithm functions and the rounding to nearest widen to double.
// Conversions to int saturate (NaN gives 0); the int forms wrap as the managed language does.
#include <cstdint>

#include "Platform/Managed/Array.h"
#include "Platform/Managed/ClassBuilder.h"
#include "Platform/Managed/Declarations.h"

namespace OrvelEngine
{
class Mathf : public System::Object
{
    ORVEL_CLASS(Mathf)
public:
    static constexpr float Deg2Rad = 0.017453292f;
    static constexpr float Rad2Deg = 57.29578f;
    // A vector is divided by its length only above this length.
    static constexpr float kNormalizeEpsilon = 1e-5f;
    // The vectors' == holds below this squared distance (1e-5 squared in single precision).
    static constexpr float kEqualityEpsilon = 9.9999994e-11f;

    static float Sin(float f);
    ORVEL_EXPOSE(Sin);
    static float Cos(float f);
    ORVEL_EXPOSE(Cos);
    static float Tan(float f);
    ORVEL_EXPOSE(Tan);
    static float Asin(float f);
    ORVEL_EXPOSE(Asin);
    static float Atan(float f);
    ORVEL_EXPOSE(Atan);
    static float Atan2(float y, float x);
    ORVEL_EXPOSE(Atan2);
    static float Sqrt(float f);
    ORVEL_EXPOSE(Sqrt);
    static float Abs(float f);
    ORVEL_EXPOSE_AS(Abs, float (*)(float));
    static int32_t Abs(int32_t value);  // int.MinValue maps to itself
    static float Min(float a, float b);
    ORVEL_EXPOSE_AS(Min, float (*)(float, float));
    static int32_t Min(int32_t a, int32_t b);
    static float Min(managed::Array<float>* values);  // 0 when empty; NullReferenceException for null
    static float Max(float a, float b);
    ORVEL_EXPOSE_AS(Max, float (*)(float, float));
    static int32_t Max(int32_t a, int32_t b);
    static float Max(managed::Array<float>* values);
    static float Pow(float f, float p);
    ORVEL_EXPOSE(Pow);
    static float Log(float f, float p);
    ORVEL_EXPOSE_AS(Log, float (*)(float, float));
    static float Log(float f);
    static float Ceil(float f);
    ORVEL_EXPOSE(Ceil);
    static float Floor(float f);
    ORVEL_EXPOSE(Floor);
    static float Round(float f);  // halves to even
    ORVEL_EXPOSE(Round);
    static int32_t CeilToInt(float f);
    ORVEL_EXPOSE(CeilToInt);
    static int32_t FloorToInt(float f);
    ORVEL_EXPOSE(FloorToInt);
    static int32_t RoundToInt(float f);
    ORVEL_EXPOSE(RoundToInt);
    static float Sign(float f);  // 1 for 0, -0 and NaN
    ORVEL_EXPOSE(Sign);
    static float Clamp(float value, float min, float max);
    ORVEL_EXPOSE_AS(Clamp, float (*)(float, float, float));
    static int32_t Clamp(int32_t value, int32_t min, int32_t max);
    static float Clamp01(float t);
    ORVEL_EXPOSE(Clamp01);
    static float Lerp(float a, float b, float t);
    ORVEL_EXPOSE(Lerp);
    static float MoveTowards(float current, float target, float maxDelta);
    ORVEL_EXPOSE(MoveTowards);
    static float SmoothStep(float from, float to, float t);
    ORVEL_EXPOSE(SmoothStep);
    static bool Approximately(float a, float b);
    ORVEL_EXPOSE(Approximately);
    // The short forms take an unbounded speed and the frame time.
    static float SmoothDamp(float current, float target, float& velocity, float smoothTime);
    static float SmoothDamp(float current, float target, float& velocity, float smoothTime, float maxSpeed,
                            float deltaTime);
    ORVEL_EXPOSE_AS(SmoothDamp, float (*)(float, float, float&, float, float, float));
    static float SmoothDampAngle(float current, float target, float& velocity, float smoothTime);
    static float SmoothDampAngle(float current, float target, float& velocity, float smoothTime, float maxSpeed,
                                 float deltaTime);
    ORVEL_EXPOSE_AS(SmoothDampAngle, float (*)(float, float, float&, float, float, float));
    static float Repeat(float t, float length);
    ORVEL_EXPOSE(Repeat);
    static float InverseLerp(float from, float to, float value);
    ORVEL_EXPOSE(InverseLerp);
    static float DeltaAngle(float current, float target);
    ORVEL_EXPOSE(DeltaAngle);
};
} // namespace OrvelEngine
