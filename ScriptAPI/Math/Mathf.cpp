#include "ScriptAPI/Math/Mathf.h"

#include <cmath>
#include <limits>

#include "Platform/Bcl/Math.h"
#include "Platform/Managed/Arithmetic.h"
#include "Platform/Managed/Exception.h"
#include "Platform/Managed/Runtime.h"
#include "ScriptAPI/Time.h"

namespace OrvelEngine
{
ORVEL_DEFINE_CLASS(Mathf, System::Object, "OrvelEngine.dll", "OrvelEngine", "Mathf")
{
    c.Sealed();
}

namespace
{
// Nearest integer, halves to the even neighbour, in double precision.
// Non-negative values: half up, then a tie (only below 2^52, so the cast is exact) to the even neighbour.
double RoundNonNegativeHalfToEven(double f)
{
    double r = std::floor(f + 0.5);
    if (r - f == 0.5 && (static_cast<int64_t>(r) & 1) != 0)
        r -= 1.0;
    return r;
}

// Negative values mirror the positive ones (a result of zero keeps its minus sign); either zero gives +0.
double RoundHalfToEven(float value)
{
    const double f = value;
    if (f == 0.0)
        return 0.0;
    return f < 0.0 ? -RoundNonNegativeHalfToEven(-f) : RoundNonNegativeHalfToEven(f);
}

float SmallestOf(managed::Array<float>* values, bool largest)
{
    managed::NullCheck(values);
    int32_t count = values->get_Length();
    if (count == 0)
        return 0.0f;
    float result = (*values)[0];
    for (int32_t i = 1; i < count; ++i)
    {
        float value = (*values)[i];
        if (largest ? value > result : value < result)
            result = value;
    }
    return result;
}
} // namespace

float Mathf::Sin(float f) { return static_cast<float>(std::sin(static_cast<double>(f))); }
float Mathf::Cos(float f) { return static_cast<float>(std::cos(static_cast<double>(f))); }
float Mathf::Tan(float f) { return static_cast<float>(std::tan(static_cast<double>(f))); }
float Mathf::Asin(float f) { return static_cast<float>(std::asin(static_cast<double>(f))); }
float Mathf::Atan(float f) { return static_cast<float>(std::atan(static_cast<double>(f))); }
float Mathf::Atan2(float y, float x) { return static_cast<float>(std::atan2(static_cast<double>(y), static_cast<double>(x))); }
float Mathf::Sqrt(float f) { return std::sqrt(f); }
float Mathf::Abs(float f) { return std::fabs(f); }

int32_t Mathf::Abs(int32_t value)
{
    // Negated in unsigned arithmetic: the most negative value wraps to itself.
    return value < 0 ? static_cast<int32_t>(0u - static_cast<uint32_t>(value)) : value;
}

float Mathf::Min(float a, float b) { return a < b ? a : b; }
int32_t Mathf::Min(int32_t a, int32_t b) { return a < b ? a : b; }
float Mathf::Min(managed::Array<float>* values) { return SmallestOf(values, false); }
float Mathf::Max(float a, float b) { return a > b ? a : b; }
int32_t Mathf::Max(int32_t a, int32_t b) { return a > b ? a : b; }
float Mathf::Max(managed::Array<float>* values) { return SmallestOf(values, true); }
float Mathf::Pow(float f, float p) { return static_cast<float>(std::pow(static_cast<double>(f), static_cast<double>(p))); }
float Mathf::Log(float f, float p) { return static_cast<float>(System::Math::Log(f, p)); }
float Mathf::Log(float f) { return static_cast<float>(std::log(static_cast<double>(f))); }
float Mathf::Ceil(float f) { return std::ceil(f); }
float Mathf::Floor(float f) { return std::floor(f); }
float Mathf::Round(float f) { return static_cast<float>(RoundHalfToEven(f)); }
int32_t Mathf::CeilToInt(float f) { return managed::ConvToInt32(std::ceil(f)); }
int32_t Mathf::FloorToInt(float f) { return managed::ConvToInt32(std::floor(f)); }
int32_t Mathf::RoundToInt(float f) { return managed::ConvToInt32(RoundHalfToEven(f)); }
float Mathf::Sign(float f) { return f < 0.0f ? -1.0f : 1.0f; }

float Mathf::Clamp(float value, float min, float max)
{
    if (value < min)
        return min;
    return value > max ? max : value;
}

int32_t Mathf::Clamp(int32_t value, int32_t min, int32_t max)
{
    if (value < min)
        return min;
    return value > max ? max : value;
}

float Mathf::Clamp01(float t) { return t < 0.0f ? 0.0f : Min(t, 1.0f); }
float Mathf::Lerp(float a, float b, float t) { return a + (b - a) * Clamp01(t); }

float Mathf::MoveTowards(float current, float target, float maxDelta)
{
    if (Abs(target - current) <= maxDelta)
        return target;
    return current + Sign(target - current) * maxDelta;
}

float Mathf::SmoothStep(float from, float to, float t)
{
    t = Clamp01(t);
    t = -2.0f * t * t * t + 3.0f * t * t;
    return to * t + from * (1.0f - t);
}

bool Mathf::Approximately(float a, float b)
{
    // Near zero the bound is eight times the smallest normal float.
    return Abs(b - a) < Max(1e-6f * Max(Abs(a), Abs(b)), 9.403955e-38f);
}

float Mathf::SmoothDamp(float current, float target, float& velocity, float smoothTime)
{
    return SmoothDamp(current, target, velocity, smoothTime, std::numeric_limits<float>::infinity(),
                      Time::get_deltaTime());
}

float Mathf::SmoothDamp(float current, float target, float& velocity, float smoothTime, float maxSpeed,
                        float deltaTime)
{
    smoothTime = Max(0.0001f, smoothTime);
    float omega = 2.0f / smoothTime;
    float x = omega * deltaTime;
    float decay = 1.0f / (((x + 1.0f) + 0.48f * x * x) + 0.235f * x * x * x);
    float change = current - target;
    float goal = target;
    float maxChange = maxSpeed * smoothTime;
    if (change < -maxChange)
        change = -maxChange;
    else if (change > maxChange)
        change = maxChange;
    target = current - change;
    float temp = (velocity + omega * change) * deltaTime;
    float output = target + (change + temp) * decay;
    if ((goal - current > 0.0f) == (output > goal))
    {
        output = goal;
        // The step reached the goal: at rest there. A zero frame time would make this 0 / 0 and
        // poison every later call with NaN.
        velocity = deltaTime != 0.0f ? (output - goal) / deltaTime : 0.0f;
    }
    else
    {
        velocity = (velocity - omega * temp) * decay;
    }
    return output;
}

float Mathf::SmoothDampAngle(float current, float target, float& velocity, float smoothTime)
{
    return SmoothDampAngle(current, target, velocity, smoothTime, std::numeric_limits<float>::infinity(),
                           Time::get_deltaTime());
}

float Mathf::SmoothDampAngle(float current, float target, float& velocity, float smoothTime, float maxSpeed,
                             float deltaTime)
{
    target = current + DeltaAngle(current, target);
    return SmoothDamp(current, target, velocity, smoothTime, maxSpeed, deltaTime);
}

float Mathf::Repeat(float t, float length) { return t - Floor(t / length) * length; }

float Mathf::InverseLerp(float from, float to, float value)
{
    if (from < to)
    {
        if (value < from)
            return 0.0f;
        if (value > to)
            return 1.0f;
        return (value - from) / (to - from);
    }
    if (from > to)
    {
        if (value < to)
            return 1.0f;
        if (value > from)
            return 0.0f;
        return 1.0f - (value - to) / (from - to);
    }
    return 0.0f;  // equal ends, or a NaN end
}

float Mathf::DeltaAngle(float current, float target)
{
    float delta = Repeat(target - current, 360.0f);
    return delta > 180.0f ? delta - 360.0f : delta;
}
} // namespace OrvelEngine
