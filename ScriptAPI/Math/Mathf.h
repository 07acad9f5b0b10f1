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
    static float Cos(float f);
    static float Tan(float f);
    static float Asin(float f);
    static float Atan(float f);
    static float Atan2(float y, float x);
    static float Sqrt(float f);
    static float Abs(float f);
    static int32_t Abs(int32_t value);  // int.MinValue maps to itself
    static float Min(float a, float b);
    static int32_t Min(int32_t a, int32_t b);
    static float Min(managed::Array<float>* values);  // 0 when empty; NullReferenceException for null
    static float Max(float a, float b);
    static int32_t Max(int32_t a, int32_t b);
    static float Max(managed::Array<float>* values);
    static float Pow(float f, float p);
    static float Log(float f, float p);
    static float Log(float f);
    static float Ceil(float f);
    static float Floor(float f);
    static float Round(float f);  // halves to even
    static int32_t CeilToInt(float f);
    static int32_t FloorToInt(float f);
    static int32_t RoundToInt(float f);
    static float Sign(float f);  // 1 for 0, -0 and NaN
    static float Clamp(float value, float min, float max);
    static int32_t Clamp(int32_t value, int32_t min, int32_t max);
    static float Clamp01(float t);
    static float Lerp(float a, float b, float t);
    static float MoveTowards(float current, float target, float maxDelta);
    static float SmoothStep(float from, float to, float t);
    static bool Approximately(float a, float b);
    // The short forms take an unbounded speed and the frame time.
    static float SmoothDamp(float current, float target, float& velocity, float smoothTime);
    static float SmoothDamp(float current, float target, float& velocity, float smoothTime, float maxSpeed,
                            float deltaTime);
    static float SmoothDampAngle(float current, float target, float& velocity, float smoothTime);
    static float SmoothDampAngle(float current, float target, float& velocity, float smoothTime, float maxSpeed,
                                 float deltaTime);
    static float Repeat(float t, float length);
    static float InverseLerp(float from, float to, float value);
    static float DeltaAngle(float current, float target);
};
} // namespace OrvelEngine
