#pragma once
// OrvelEngine.ParticleEmitter and OrvelEngine.ParticleAnimator: scripts switch a legacy emitter's emission,
// count its live particles and arm its animator to destroy the game object once the particles are gone.
#include <cstdint>

#include "Platform/Managed/ClassBuilder.h"
#include "ScriptAPI/Component.h"

namespace OrvelEngine
{
class ParticleEmitter : public Component
{
    ORVEL_CLASS(ParticleEmitter)
public:
    // Off: no new particles; the live ones age on.
    void set_emit(bool value);
    ORVEL_EXPOSE(set_emit);
    int32_t get_particleCount();
    ORVEL_EXPOSE(get_particleCount);
};

class ParticleAnimator : public Component
{
    ORVEL_CLASS(ParticleAnimator)
public:
    void set_autodestruct(bool value);
    ORVEL_EXPOSE(set_autodestruct);
};
} // namespace OrvelEngine
