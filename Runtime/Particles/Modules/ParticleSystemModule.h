#pragma once
// The base of the particle system's sixteen modules, and the conventions they share: "enabled" first in
// every stored form, then alignment to 4; clamps that catch NaN; float-to-integer conversions that saturate.
#include <cmath>
#include <cstdint>
#include <limits>

class ParticleSystemModule
{
public:
    explicit ParticleSystemModule(bool enabledByDefault) : enabled(enabledByDefault) {}
    virtual ~ParticleSystemModule() = default;

    bool enabled;

protected:
    template <class TransferFunction>
    void TransferEnabled(TransferFunction& transfer)
    {
        transfer.Transfer(enabled, "enabled");
        transfer.Align();
    }
};

// v clamped to [lo, hi]; NaN becomes nanValue.
inline float ParticleClamp(float v, float lo, float hi, float nanValue)
{
    if (std::isnan(v))
        return nanValue;
    return v < lo ? lo : (v > hi ? hi : v);
}
inline float ParticleAtLeast(float v, float lo, float nanValue)
{
    return ParticleClamp(v, lo, std::numeric_limits<float>::infinity(), nanValue);
}

// Truncation toward zero, saturating at the type's limits; NaN gives 0.
template <class Integer>
Integer ParticleFloatToInt(double v)
{
    if (!(v == v))
        return 0;
    if (v <= double(std::numeric_limits<Integer>::min()))
        return std::numeric_limits<Integer>::min();
    if (v >= double(std::numeric_limits<Integer>::max()))
        return std::numeric_limits<Integer>::max();
    return static_cast<Integer>(v);
}

// Two floats stored as "Vector2f" ("x", "y").
struct ParticleRange
{
    float x, y;

    static const char* GetTypeString() { return "Vector2f"; }
    static constexpr bool kMightContainPPtr = false;
    template <class TransferFunction>
    void Transfer(TransferFunction& transfer)
    {
        transfer.Transfer(x, "x");
        transfer.Transfer(y, "y");
    }
};
