#include "Runtime/ScriptBindings/ScriptRandom.h"

#include <cmath>
#include <ctime>

namespace
{
constexpr float kTwoPi = 6.2831855f;

ScriptRandom& ProcessRandom()
{
    // Seeded once, from the clock: two runs started in the same second draw the same numbers.
    static ScriptRandom s_Random(static_cast<uint32_t>(time(nullptr)));
    return s_Random;
}

// Seeds when the bindings load, before any script runs.
[[maybe_unused]] const bool s_ScriptRandomSeeded = (ProcessRandom(), true);
} // namespace

void ScriptRandom::SetSeed(uint32_t seed)
{
    m_X = seed;
    m_Y = 1812433253u * m_X + 1u;
    m_Z = 1812433253u * m_Y + 1u;
    m_W = 1812433253u * m_Z + 1u;
}

int32_t ScriptRandom::RangeInt(int32_t min, int32_t max)
{
    // In unsigned arithmetic: max - min and min +/- the remainder overflow int for wide ranges, and the
    // wrapped results are the ones the narrow ranges give.
    const uint32_t low = static_cast<uint32_t>(min);
    const uint32_t high = static_cast<uint32_t>(max);
    if (min == max)
        return min;
    const uint32_t n = Next();
    if (min < max)
    {
        const uint32_t span = high - low;
        return static_cast<int32_t>(low + (span != 0 ? n % span : n));
    }
    const uint32_t span = low - high;
    return static_cast<int32_t>(low - (span != 0 ? n % span : n));
}

Vector3f ScriptRandom::OnUnitSphere()
{
    const float z = 1.0f - 2.0f * GetFloat();
    const float angle = RangedFloat(GetFloat(), 0.0f, kTwoPi);
    const float r = std::sqrt(1.0f - z * z);
    return Vector3f(r * std::cos(angle), r * std::sin(angle), z);
}

Vector3f ScriptRandom::InsideUnitSphere()
{
    const Vector3f direction = OnUnitSphere();
    const float radius = std::pow(GetFloat(), 0.33333334f);
    return Vector3f(direction.x * radius, direction.y * radius, direction.z * radius);
}

Vector2f ScriptRandom::InsideUnitCircle()
{
    const float angle = RangedFloat(GetFloat(), 0.0f, kTwoPi);
    const float radius = std::pow(RangedFloat(GetFloat(), 0.0f, 1.0f), 0.5f);
    return Vector2f(radius * std::cos(angle), radius * std::sin(angle));
}

ScriptRandom& GetScriptRandom() { return ProcessRandom(); }

void SetScriptRandomSeed(uint32_t seed) { ProcessRandom().SetSeed(seed); }
