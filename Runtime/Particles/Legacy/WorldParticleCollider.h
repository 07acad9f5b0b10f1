#pragma once
// The component (class 76) that bounces the particles of the legacy emitter on its game object off the physics
// world: one ray along each moving particle's last step, a damped reflection on a hit, an optional message to
// both game objects, an energy loss, and removal of the spent or too slow.
#include <cstdint>

#include "Runtime/Particles/Legacy/LegacyParticle.h"
#include "Runtime/Scene/Component.h"

class WorldParticleCollider : public Orvel::Component
{
    REGISTER_DERIVED_CLASS(WorldParticleCollider, Orvel::Component, 76)
    DECLARE_OBJECT_SERIALIZE()
public:
    WorldParticleCollider(MemLabelId label, ObjectCreationMode mode);

    void Reset() override;
    void UpdateParticleCollider(ParticleArray& particles, ParticleEmitterInfo& info, float deltaTime);

    float m_BounceFactor;
    float m_CollisionEnergyLoss;
    uint32_t m_CollidesWith;
    bool m_SendCollisionMessage;
    float m_MinKillVelocity;

private:
    void SendCollisionMessages(int32_t colliderInstanceID);
};
