#pragma once
// The legacy emitter (class 15) that places new particles inside an ellipsoid around the emitter, optionally
// only in a shell towards its surface, with a tangent velocity about its axes.
#include "Runtime/Particles/Legacy/ParticleEmitter.h"

class EllipsoidParticleEmitter : public ParticleEmitter
{
    REGISTER_DERIVED_CLASS(EllipsoidParticleEmitter, ParticleEmitter, 15)
    DECLARE_OBJECT_SERIALIZE()
public:
    EllipsoidParticleEmitter(MemLabelId label, ObjectCreationMode mode);

    void Reset() override;
    void SetupParticles(ParticleArray& particles, const Vector3f& initialVelocity, const Matrix3x3f& emitterRotation,
                        int firstIndex) override;

    Vector3f m_Ellipsoid;
    float m_MinEmitterRange;

private:
    void SetupParticle(Particle& p, const Vector3f& initialVelocity, const Matrix3x3f& emitterRotation,
                       float deltaTime);
};
