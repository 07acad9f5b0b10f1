// System.Math and the engine-style float helpers.
#include "Platform/Bcl/Math.h"

#include <cfloat>
#include <cmath>
#include <string>

#include "Platform/Bcl/Exceptions.h"
#include "Platform/Managed/Arithmetic.h"

namespace System
{
ORVEL_DEFINE_ENUM(MidpointRounding, "mscorlib.dll", "System", "MidpointRounding");

ORVEL_DEFINE_CLASS(Math, Object, "mscorlib.dll", "System", "Math")
{
    c.Abstract().Sealed();
}

namespace
{
[[noreturn]] void RaiseNegateMinimum()
{
    managed::RaiseWithMessage(OverflowException::Class(),
                              "Negating the minimum value of a twos complement number is invalid.");
}

double RoundAwayFromZero(double value)
{
    double whole;
    double fraction = std::modf(value, &whole);
    if (std::fabs(fraction) >= 0.5)
        whole += fraction < 0 ? -1.0 : 1.0;
    return whole;
}

void CheckDigits(int32_t digits)
{
    if (digits < 0 || digits > 15)
        bcl::RaiseArgumentOutOfRange("digits", "Rounding digits must be between 0 and 15, inclusive.");
}

void CheckMode(MidpointRounding mode)
{
    if (mode != MidpointRounding::ToEven && mode != MidpointRounding::AwayFromZero)
    {
        std::string message = "The value '" + std::to_string(static_cast<int32_t>(mode)) +
                              "' is not valid for this usage of the type MidpointRounding.";
        bcl::RaiseArgument(message.c_str(), "mode");
    }
}
} // namespace

int32_t Math::Abs(int32_t value)
{
    if (value == INT32_MIN)
        RaiseNegateMinimum();
    return value < 0 ? -value : value;
}
int64_t Math::Abs(int64_t value)
{
    if (value == INT64_MIN)
        RaiseNegateMinimum();
    return value < 0 ? -value : value;
}
double Math::Abs(double value) { return std::fabs(value); }
float Math::Abs(float value) { return std::fabs(value); }
double Math::Max(double a, double b) { return std::isnan(a) || std::isnan(b) ? NAN : (a > b ? a : b); }
double Math::Min(double a, double b) { return std::isnan(a) || std::isnan(b) ? NAN : (a < b ? a : b); }
float Math::Max(float a, float b) { return std::isnan(a) || std::isnan(b) ? NAN : (a > b ? a : b); }
float Math::Min(float a, float b) { return std::isnan(a) || std::isnan(b) ? NAN : (a < b ? a : b); }

int32_t Math::Sign(double value)
{
    if (std::isnan(value))
        managed::RaiseWithMessage(ArithmeticException::Class(), "Function does not accept floating point Not-a-Number values.");
    return value > 0 ? 1 : (value < 0 ? -1 : 0);
}

double Math::Round(double value) { return std::nearbyint(value); }
double Math::Round(double value, int32_t digits) { return Round(value, digits, MidpointRounding::ToEven); }
double Math::Round(double value, MidpointRounding mode) { return Round(value, 0, mode); }
double Math::Round(double value, int32_t digits, MidpointRounding mode)
{
    CheckDigits(digits);
    CheckMode(mode);
    if (std::fabs(value) >= 1e16)
        return value;  // no fraction left to round
    double power = std::pow(10.0, digits);
    double scaled = value * power;
    scaled = mode == MidpointRounding::ToEven ? std::nearbyint(scaled) : RoundAwayFromZero(scaled);
    return scaled / power;
}

double Math::Floor(double value) { return std::floor(value); }
double Math::Ceiling(double value) { return std::ceil(value); }
double Math::Truncate(double value) { return std::trunc(value); }
double Math::Sqrt(double value) { return std::sqrt(value); }
double Math::Pow(double x, double y) { return std::pow(x, y); }
double Math::Exp(double value) { return std::exp(value); }
double Math::Log(double value) { return std::log(value); }
double Math::Log(double value, double newBase)
{
    if (std::isnan(value) || std::isnan(newBase) || newBase == 1.0 || (value != 1.0 && (newBase == 0.0 || std::isinf(newBase))))
        return NAN;
    return std::log(value) / std::log(newBase);
}
double Math::Log10(double value) { return std::log10(value); }
double Math::Sin(double value) { return std::sin(value); }
double Math::Cos(double value) { return std::cos(value); }
double Math::Tan(double value) { return std::tan(value); }
double Math::Asin(double value) { return std::asin(value); }
double Math::Acos(double value) { return std::acos(value); }
double Math::Atan(double value) { return std::atan(value); }
double Math::Atan2(double y, double x) { return std::atan2(y, x); }

int32_t Math::DivRem(int32_t a, int32_t b, int32_t& remainder)
{
    remainder = managed::Rem(a, b);
    return managed::Div(a, b);
}
} // namespace System

namespace bcl
{
float Clamp(float value, float min, float max) { return value < min ? min : (value > max ? max : value); }
int32_t Clamp(int32_t value, int32_t min, int32_t max) { return value < min ? min : (value > max ? max : value); }
float Clamp01(float value) { return Clamp(value, 0.0f, 1.0f); }
float Lerp(float a, float b, float t) { return a + (b - a) * Clamp01(t); }
float LerpUnclamped(float a, float b, float t) { return a + (b - a) * t; }
float InverseLerp(float a, float b, float value) { return a != b ? Clamp01((value - a) / (b - a)) : 0.0f; }
float Repeat(float t, float length) { return t - std::floor(t / length) * length; }
float PingPong(float t, float length)
{
    t = Repeat(t, length * 2.0f);
    return length - std::fabs(t - length);
}
float MoveTowards(float current, float target, float maxDelta)
{
    if (std::fabs(target - current) <= maxDelta)
        return target;
    return current + SignOf(target - current) * maxDelta;
}
float DeltaAngle(float current, float target)
{
    float delta = Repeat(target - current, 360.0f);
    if (delta > 180.0f)
        delta -= 360.0f;
    return delta;
}
float SmoothStep(float from, float to, float t)
{
    t = Clamp01(t);
    t = -2.0f * t * t * t + 3.0f * t * t;
    return to * t + from * (1.0f - t);
}
bool Approximately(float a, float b)
{
    float largest = std::fmax(std::fabs(a), std::fabs(b));
    return std::fabs(b - a) < std::fmax(1e-6f * largest, FLT_MIN * 8.0f);
}
float SignOf(float value) { return value >= 0.0f ? 1.0f : -1.0f; }
int32_t RoundToInt(float value) { return managed::ConvToInt32(std::nearbyint(static_cast<double>(value))); }
int32_t FloorToInt(float value) { return managed::ConvToInt32(std::floor(static_cast<double>(value))); }
int32_t CeilToInt(float value) { return managed::ConvToInt32(std::ceil(static_cast<double>(value))); }
} // namespace bcl
