#pragma once
// The legacy emitter (class 88, abstract): it owns the particles, emits them at its rate or in one shot, and each
// frame drives the animator, the world collider and the renderer of its game object in that order. The shapes
// (ellipsoid, mesh) place the new particles. Listed emitters are updated once a frame in the order they joined.
#include <cstdint>

#include "Runtime/Math/Matrix3x3.h"
#include "Runtime/Particles/Legacy/LegacyParticle.h"
#include "Runtime/Scene/Component.h"

class ParticleEmitter : public Orvel::Component
{
    REGISTER_DERIVED_ABSTRACT_CLASS(ParticleEmitter, Orvel::Component, 88)
    DECLARE_OBJECT_SERIALIZE()
public:
    ParticleEmitter(MemLabelId label, ObjectCreationMode mode);
    ~ParticleEmitter() override;

    void Reset() override;
    void FinishLoad(int32_t mode) override;
    void Deactivate(int32_t operation) override;

    // Every listed emitter's frame, earliest-joined first; an emitter may leave the list during the walk.
    static void UpdateAllEmitters(float deltaTime);
    static int CountListedEmitters();

    void UpdateParticleSystem(float deltaTime);
    void TimedEmit(float deltaTime);
    void Emit(uint32_t count, float invDeltaTime);
    void CalcInitialVelocity(float invDeltaTime, Vector3f& initialVelocity, Matrix3x3f& emitterRotation);
    // The shape initialises the records from firstIndex to the end and extends the bounds with each.
    virtual void SetupParticles(ParticleArray& particles, const Vector3f& initialVelocity,
                                const Matrix3x3f& emitterRotation, int firstIndex) = 0;

    void ResetEmitterPos();
    void UpdateManagerState(bool active);
    void SetEmit(bool emit);
    bool GetEmit() const { return m_Emit; }
    void ClearParticles();
    bool IsListed() const { return m_Listed; }

    ParticleArray& GetParticles() { return m_Particles; }
    const ParticleArray& GetParticles() const { return m_Particles; }
    ParticleEmitterInfo& GetInfo() { return m_Info; }
    const ParticleEmitterInfo& GetInfo() const { return m_Info; }
    int32_t GetParticleCount() const { return static_cast<int32_t>(m_Particles.size()); }

    // The steps every shape shares, drawn from its generator.
    void InitParticleEnergy(Rand& r, Particle& p, float deltaTime) const;
    void PlaceParticle(Rand& r, Particle& p, const Vector3f& initialVelocity, float deltaTime) const;
    void AddRandomVelocity(Rand& r, Particle& p, const Matrix3x3f& emitterRotation) const;
    void InitRotationAndSpin(Rand& r, Particle& p) const;
    void FinishParticle(Rand& r, Particle& p) const;

    bool m_Enabled;
    bool m_Emit;
    float minSize, maxSize;
    float minEnergy, maxEnergy;
    float minEmission, maxEmission;
    Vector3f worldVelocity, localVelocity, rndVelocity;
    float emitterVelocityScale;
    Vector3f tangentVelocity;
    float angularVelocity, rndAngularVelocity;
    bool rndRotation;
    bool useWorldSpace;
    bool m_OneShot;

    Vector3f emitterPosition, previousEmitterPosition;
    float emissionRemainder;
    bool firstFrame;

private:
    void Link();
    void Unlink();

    ParticleArray m_Particles;
    ParticleEmitterInfo m_Info;
    ParticleEmitter* m_Prev;
    ParticleEmitter* m_Next;
    bool m_Listed;
};
