#pragma once
// The stored forms of the modules that change how particles look when drawn: colour over lifetime and by
// speed, size and rotation over lifetime and by speed, and the texture sheet animation.
#include <cstddef>
#include <cstdint>

#include "Runtime/Particles/MinMaxCurve.h"
#include "Runtime/Particles/MinMaxGradient.h"
#include "Runtime/Particles/Modules/ParticleSystemModule.h"

class ParticleBuffer;
struct ParticleSystemSettings;
struct ParticleSystemState;

// The type-tree flag of the by-speed size range.
constexpr uint32_t kParticleSpeedRangeFlags = 0x200000;

class ColorModule : public ParticleSystemModule
{
public:
    ColorModule() : ParticleSystemModule(false) {}

    MinMaxGradient gradient;

    // Multiplies the render colours [first, end) by the gradient at each particle's normalised age.
    void UpdateColors(const ParticleBuffer& buffer, uint32_t* colors, size_t first, size_t end) const;

    static const char* GetTypeString() { return "ColorModule"; }
    static constexpr bool kMightContainPPtr = false;
    template <class TransferFunction>
    void Transfer(TransferFunction& transfer)
    {
        TransferEnabled(transfer);
        transfer.Transfer(gradient, "gradient");
    }
};

class ColorBySpeedModule : public ParticleSystemModule
{
public:
    ColorBySpeedModule() : ParticleSystemModule(false) {}

    MinMaxGradient gradient;
    ParticleRange range = {0.0f, 1.0f};

    // range.x at most range.y - 0.001.
    void CheckConsistency();
    // Multiplies the render colours [first, end) by the gradient at each particle's speed within the range.
    void UpdateColors(const ParticleBuffer& buffer, uint32_t* colors, size_t first, size_t end) const;

    static const char* GetTypeString() { return "ColorBySpeedModule"; }
    static constexpr bool kMightContainPPtr = false;
    template <class TransferFunction>
    void Transfer(TransferFunction& transfer)
    {
        TransferEnabled(transfer);
        transfer.Transfer(gradient, "gradient");
        transfer.Transfer(range, "range");
    }
};

// Size and rotation over lifetime: one curve each.
template <const char* (*TypeName)()>
class ParticleCurveModule : public ParticleSystemModule
{
public:
    ParticleCurveModule() : ParticleSystemModule(false) {}

    MinMaxCurve curve;

    static const char* GetTypeString() { return TypeName(); }
    static constexpr bool kMightContainPPtr = false;
    template <class TransferFunction>
    void Transfer(TransferFunction& transfer)
    {
        TransferEnabled(transfer);
        transfer.Transfer(curve, "curve");
    }
};

// Size and rotation by speed: one curve over a speed range.
template <const char* (*TypeName)()>
class ParticleSpeedCurveModule : public ParticleCurveModule<TypeName>
{
public:
    ParticleRange range = {0.0f, 1.0f};

    template <class TransferFunction>
    void Transfer(TransferFunction& transfer)
    {
        ParticleCurveModule<TypeName>::Transfer(transfer);
        transfer.Transfer(range, "range", kParticleSpeedRangeFlags);
    }
};

inline const char* SizeModuleTypeName() { return "SizeModule"; }
inline const char* RotationModuleTypeName() { return "RotationModule"; }
inline const char* SizeBySpeedModuleTypeName() { return "SizeBySpeedModule"; }
inline const char* RotationBySpeedModuleTypeName() { return "RotationBySpeedModule"; }

// The size modules scale the render sizes (a value not above 0 gives size 0); the rotation modules add to the
// step's rotational speed, when the particles have one.
class SizeModule : public ParticleCurveModule<&SizeModuleTypeName>
{
public:
    void UpdateSizes(const ParticleBuffer& buffer, float* sizes, size_t first, size_t end) const;
};
class RotationModule : public ParticleCurveModule<&RotationModuleTypeName>
{
public:
    void Update(const ParticleSystemSettings& settings, const ParticleSystemState& state, ParticleBuffer& buffer,
                size_t first, size_t end) const;
    // The rotation gathered over each particle's age in closed form, added to its rotation.
    void UpdateProcedural(const ParticleSystemState& state, ParticleBuffer& buffer) const;
};
class SizeBySpeedModule : public ParticleSpeedCurveModule<&SizeBySpeedModuleTypeName>
{
public:
    // The lower end moves: range.x at most range.y - 0.001.
    void CheckConsistency();
    void UpdateSizes(const ParticleBuffer& buffer, float* sizes, size_t first, size_t end) const;
};
class RotationBySpeedModule : public ParticleSpeedCurveModule<&RotationBySpeedModuleTypeName>
{
public:
    // The upper end moves: range.y at least range.x + 0.001.
    void CheckConsistency();
    void Update(const ParticleSystemSettings& settings, const ParticleSystemState& state, ParticleBuffer& buffer,
                size_t first, size_t end) const;
};

class UVModule : public ParticleSystemModule
{
public:
    UVModule() : ParticleSystemModule(false) {}

    MinMaxCurve frameOverTime;
    int32_t tilesX = 1;
    int32_t tilesY = 1;
    int32_t animationType = 0;
    int32_t rowIndex = 0;
    float cycles = 1.0f;
    bool randomRow = true;

    void GetNumTiles(int& outX, int& outY) const
    {
        outX = tilesX;
        outY = tilesY;
    }
    // The sheet positions in [0, 1) of particles [first, end): the curve over the normalised age, repeated
    // cycles times, across the whole sheet or inside one row.
    void UpdateFrames(const ParticleBuffer& buffer, float* positions, size_t first, size_t end) const;
    // Type 0 or 1; tiles below 2 become 1; cycles a whole number, at least 1; the row inside the sheet; the
    // frame scalar into [0, 1].
    void CheckConsistency();

    static const char* GetTypeString() { return "UVModule"; }
    static constexpr bool kMightContainPPtr = false;
    template <class TransferFunction>
    void Transfer(TransferFunction& transfer)
    {
        TransferEnabled(transfer);
        transfer.Transfer(frameOverTime, "frameOverTime");
        transfer.Transfer(tilesX, "tilesX");
        transfer.Transfer(tilesY, "tilesY");
        transfer.Transfer(animationType, "animationType");
        transfer.Transfer(rowIndex, "rowIndex");
        transfer.Transfer(cycles, "cycles");
        transfer.Transfer(randomRow, "randomRow");
        transfer.Align();
    }
};
