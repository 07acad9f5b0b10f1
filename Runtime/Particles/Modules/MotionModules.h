#pragma once
// The stored forms of the modules that move particles after birth: velocity over lifetime, the velocity
// limit, force over lifetime and the wind zones' external force, and what each does to a step's particles.
#include <cstddef>

#include "Runtime/Particles/MinMaxCurve.h"
#include "Runtime/Particles/Modules/ParticleSystemModule.h"
#include "Runtime/Particles/ParticleRandom.h"

class MinMaxBox;
class ParticleBuffer;
struct Matrix4x4f;
struct ParticleSystemSettings;
struct ParticleSystemState;

// One curve per axis, "x", "y" and "z".
struct ParticleAxisCurves
{
    MinMaxCurve x, y, z;

    template <class TransferFunction>
    void TransferAxes(TransferFunction& transfer)
    {
        transfer.Transfer(x, "x");
        transfer.Transfer(y, "y");
        transfer.Transfer(z, "z");
    }
    bool AreMultiSegmentCompatible() const
    {
        return x.IsMultiSegmentCompatible() && y.IsMultiSegmentCompatible() && z.IsMultiSegmentCompatible();
    }
};

class VelocityModule : public ParticleSystemModule, public ParticleAxisCurves
{
public:
    VelocityModule() : ParticleSystemModule(false) {}

    bool inWorldSpace = false;

    // Adds the curves' velocity to animatedVelocity of particles [first, end).
    void Update(const ParticleSystemSettings& settings, const ParticleSystemState& state, ParticleBuffer& buffer,
                size_t first, size_t end) const;
    // Every particle moved by the curves' integral over its age, and given the curves' velocity at that age.
    void UpdateProcedural(const ParticleSystemSettings& settings, const ParticleSystemState& state,
                          ParticleBuffer& buffer) const;
    // The box of displacements the curves make within lifetime seconds.
    void CalculateProceduralBounds(MinMaxBox& bounds, const Matrix4x4f& localToWorld, float lifetime) const;

    static const char* GetTypeString() { return "VelocityModule"; }
    static constexpr bool kMightContainPPtr = false;
    template <class TransferFunction>
    void Transfer(TransferFunction& transfer)
    {
        TransferEnabled(transfer);
        TransferAxes(transfer);
        transfer.Transfer(inWorldSpace, "inWorldSpace");
        transfer.Align();
    }
};

class ClampVelocityModule : public ParticleSystemModule, public ParticleAxisCurves
{
public:
    ClampVelocityModule() : ParticleSystemModule(false) {}

    MinMaxCurve magnitude;
    bool inWorldSpace = false;
    bool separateAxis = false;
    float dampen = 1.0f;

    // Dampen into [0, 1]; the limits' scalars at least 0 (NaN takes the defaults).
    void CheckConsistency();
    // Pulls velocity of particles [first, end) towards the limits by dampen, once per call.
    void Update(const ParticleSystemSettings& settings, const ParticleSystemState& state, ParticleBuffer& buffer,
                size_t first, size_t end) const;

    static const char* GetTypeString() { return "ClampVelocityModule"; }
    static constexpr bool kMightContainPPtr = false;
    template <class TransferFunction>
    void Transfer(TransferFunction& transfer)
    {
        TransferEnabled(transfer);
        TransferAxes(transfer);
        transfer.Transfer(magnitude, "magnitude");
        transfer.Transfer(separateAxis, "separateAxis");
        transfer.Transfer(inWorldSpace, "inWorldSpace");
        transfer.Align();
        transfer.Transfer(dampen, "dampen");
    }
};

class ForceModule : public ParticleSystemModule, public ParticleAxisCurves
{
public:
    ForceModule() : ParticleSystemModule(false), randomizer(0) {}

    bool inWorldSpace = false;
    bool randomizePerFrame = false;
    // New values every step when randomizePerFrame is on; not stored.
    Rand randomizer;

    // Adds force times dt to velocity of particles [first, end).
    void Update(const ParticleSystemSettings& settings, const ParticleSystemState& state, ParticleBuffer& buffer,
                size_t first, size_t end, float dt);
    void UpdateProcedural(const ParticleSystemSettings& settings, const ParticleSystemState& state,
                          ParticleBuffer& buffer) const;
    void CalculateProceduralBounds(MinMaxBox& bounds, const Matrix4x4f& localToWorld, float lifetime) const;

    static const char* GetTypeString() { return "ForceModule"; }
    static constexpr bool kMightContainPPtr = false;
    template <class TransferFunction>
    void Transfer(TransferFunction& transfer)
    {
        TransferEnabled(transfer);
        TransferAxes(transfer);
        transfer.Transfer(inWorldSpace, "inWorldSpace");
        transfer.Transfer(randomizePerFrame, "randomizePerFrame");
        transfer.Align();
    }
};

class ExternalForcesModule : public ParticleSystemModule
{
public:
    ExternalForcesModule() : ParticleSystemModule(false) {}

    float multiplier = 1.0f;

    // The scene's wind zones sampled once for the frame (main thread).
    static void AllocateCache(const ParticleSystemSettings& settings, ParticleSystemState& state);
    static void FreeCache(ParticleSystemState& state);
    // The sampled wind added to velocity of particles [first, end).
    void Update(const ParticleSystemSettings& settings, const ParticleSystemState& state, ParticleBuffer& buffer,
                size_t first, size_t end, float dt) const;

    static const char* GetTypeString() { return "ExternalForcesModule"; }
    static constexpr bool kMightContainPPtr = false;
    template <class TransferFunction>
    void Transfer(TransferFunction& transfer)
    {
        TransferEnabled(transfer);
        transfer.Transfer(multiplier, "multiplier");
    }
};
