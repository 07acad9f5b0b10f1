#pragma once
// System.Math with the class library's rules (banker's rounding by default, OverflowException
// for Abs(MinValue), ArithmeticException for the sign of NaN, NaN winning Max and Min), and the
// float helpers script code uses in the engine's Mathf style (clamped lerp, Repeat, PingPong,
// MoveTowards, rounding to integers through the runtime's defined conversions).
#include <cstdint>

#include "Platform/Managed/ClassBuilder.h"

namespace System
{
enum class MidpointRounding : int32_t
{
    ToEven = 0,
    AwayFromZero = 1,
};
ORVEL_DECLARE_ENUM(MidpointRounding);

class Math : public Object
{
    ORVEL_CLASS(Math)
public:
    static constexpr double PI = 3.14159265358979323846;
    static constexpr double E = 2.7182818284590452354;

    static int32_t Abs(int32_t value);
    ORVEL_EXPOSE_AS(Abs, double (*)(double));
    static int64_t Abs(int64_t value);
    static double Abs(double value);
    static float Abs(float value);
    static int32_t Max(int32_t a, int32_t b) { return a > b ? a : b; }
    ORVEL_EXPOSE_AS(Max, double (*)(double, double));
    static int32_t Min(int32_t a, int32_t b) { return a < b ? a : b; }
    ORVEL_EXPOSE_AS(Min, double (*)(double, double));
    static int64_t Max(int64_t a, int64_t b) { return a > b ? a : b; }
    static int64_t Min(int64_t a, int64_t b) { return a < b ? a : b; }
    static double Max(double a, double b);
    static double Min(double a, double b);
    static float Max(float a, float b);
    static float Min(float a, float b);
    static int32_t Sign(int32_t value) { return value > 0 ? 1 : (value < 0 ? -1 : 0); }
    static int32_t Sign(double value);  // ArithmeticException for NaN
    static double Round(double value);  // to even
    ORVEL_EXPOSE_AS(Round, double (*)(double));
    static double Round(double value, int32_t digits);
    static double Round(double value, MidpointRounding mode);
    static double Round(double value, int32_t digits, MidpointRounding mode);
    static double Floor(double value);
    ORVEL_EXPOSE(Floor);
    static double Ceiling(double value);
    ORVEL_EXPOSE(Ceiling);
    static double Truncate(double value);
    static double Sqrt(double value);
    ORVEL_EXPOSE(Sqrt);
    static double Pow(double x, double y);
    ORVEL_EXPOSE(Pow);
    static double Exp(double value);
    static double Log(double value);
    static double Log(double value, double newBase);
    static double Log10(double value);
    static double Sin(double value);
    static double Cos(double value);
    static double Tan(double value);
    static double Asin(double value);
    static double Acos(double value);
    static double Atan(double value);
    static double Atan2(double y, double x);
    static int32_t DivRem(int32_t a, int32_t b, int32_t& remainder);
};
} // namespace System

namespace bcl
{
// Engine-style float helpers.
float Clamp(float value, float min, float max);
int32_t Clamp(int32_t value, int32_t min, int32_t max);
float Clamp01(float value);
float Lerp(float a, float b, float t);  // t clamped to [0, 1]
float LerpUnclamped(float a, float b, float t);
float InverseLerp(float a, float b, float value);  // 0 when a == b
float Repeat(float t, float length);
float PingPong(float t, float length);
float MoveTowards(float current, float target, float maxDelta);
float DeltaAngle(float current, float target);  // in (-180, 180]
float SmoothStep(float from, float to, float t);
bool Approximately(float a, float b);
float SignOf(float value);  // 1 for zero and positive numbers, -1 below
int32_t RoundToInt(float value);  // to even, then the runtime's conversion
int32_t FloorToInt(float value);
int32_t CeilToInt(float value);
} // namespace bcl
