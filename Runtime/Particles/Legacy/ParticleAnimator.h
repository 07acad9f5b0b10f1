#pragma once
// The component (class 12) that ages, colours, moves, grows and spins the particles of the legacy emitter on its
// game object and removes the dead ones; when armed it destroys its game object once the particles are gone.
#include <cstdint>

#include "Runtime/Particles/Legacy/LegacyParticle.h"
#include "Runtime/Scene/Component.h"

class ParticleAnimator : public Orvel::Component
{
    REGISTER_DERIVED_CLASS(ParticleAnimator, Orvel::Component, 12)
    DECLARE_OBJECT_SERIALIZE()
public:
    ParticleAnimator(MemLabelId label, ObjectCreationMode mode);

    void Reset() override;

    void UpdateAnimator(ParticleArray& particles, ParticleEmitterInfo& info, float deltaTime);
    bool ShouldAutodestruct(const ParticleEmitterInfo& info) const;
    void UpdateParticles(ParticleArray& particles, ParticleEmitterInfo& info, float deltaTime);

    // The script property: 1 for true (a state of 2 goes back to 1), 0 for false.
    void SetAutodestruct(bool on) { autodestruct = on ? 1 : 0; }
    bool GetAutodestruct() const { return autodestruct != 0; }

    bool doesAnimateColor;
    uint32_t colorAnimation[5];
    Vector3f worldRotationAxis, localRotationAxis;
    float sizeGrow;
    Vector3f rndForce, force;
    float damping;
    bool stopSimulation;
    int autodestruct; // 0 off, 1 armed, 2 armed with particles seen
};
