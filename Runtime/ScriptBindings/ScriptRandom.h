#pragma once
// The script random generator: xorshift128 over four 32-bit words. The process has one, seeded from the
// calendar clock when the bindings load; only the Random bindings draw from it, on the main thread, so it
// has no lock. Its numbers are part of the script API: the formulas below must not change.
#include <cstdint>

#include "Runtime/Math/Vector2.h"
#include "Runtime/Math/Vector3.h"

class ScriptRandom
{
public:
    explicit ScriptRandom(uint32_t seed) { SetSeed(seed); }

    // x = seed, then each next word is 1812433253 * previous + 1 (modulo 2^32).
    void SetSeed(uint32_t seed);
    // One step: the new w.
    uint32_t Next()
    {
        const uint32_t t = m_X ^ (m_X << 11);
        m_X = m_Y;
        m_Y = m_Z;
        m_Z = m_W;
        m_W = m_W ^ (m_W >> 19) ^ t ^ (t >> 8);
        return m_W;
    }
    // The low 23 bits scaled to [0, 1], both ends included.
    static float UnitFloat(uint32_t n) { return static_cast<float>(n & 0x7FFFFFu) * kUnitScale; }
    // u = 0 gives max, u = 1 gives min.
    static float RangedFloat(float u, float min, float max) { return u * min + (1.0f - u) * max; }

    float GetFloat() { return UnitFloat(Next()); }
    float Range(float min, float max) { return RangedFloat(GetFloat(), min, max); }
    // min <= result < max, or max < result <= min; min (without a step) when they are equal.
    int32_t RangeInt(int32_t min, int32_t max);
    Vector3f OnUnitSphere();
    Vector3f InsideUnitSphere();
    Vector2f InsideUnitCircle();

    uint32_t GetX() const { return m_X; }
    uint32_t GetW() const { return m_W; }

    // The float nearest to 1/8388607, the one just above 2^-23: 0x7FFFFF of them round to exactly 1.
    static constexpr float kUnitScale = 0x1.000002p-23f;

private:
    uint32_t m_X, m_Y, m_Z, m_W;
};

// The process's generator.
ScriptRandom& GetScriptRandom();
// Reseeds the process's generator (tests, and a player run that asks for the same numbers every time): no
// script call sets the seed.
void SetScriptRandomSeed(uint32_t seed);
