#include "ScriptAPI/ParticleEmitter.h"

#include "Platform/Managed/InternalCalls.h"

namespace OrvelEngine
{
ORVEL_DEFINE_CLASS(ParticleEmitter, Component, "OrvelEngine.dll", "OrvelEngine", "ParticleEmitter") {}
ORVEL_DEFINE_CLASS(ParticleAnimator, Component, "OrvelEngine.dll", "OrvelEngine", "ParticleAnimator") {}

void ParticleEmitter::set_emit(bool value)
{
    ORVEL_ICALL(void (*)(ParticleEmitter*, bool), "OrvelEngine.ParticleEmitter::set_emit(System.Boolean)")(this, value);
}

int32_t ParticleEmitter::get_particleCount()
{
    return ORVEL_ICALL(int32_t (*)(ParticleEmitter*), "OrvelEngine.ParticleEmitter::get_particleCount()")(this);
}

void ParticleAnimator::set_autodestruct(bool value)
{
    ORVEL_ICALL(void (*)(ParticleAnimator*, bool), "OrvelEngine.ParticleAnimator::set_autodestruct(System.Boolean)")(
        this, value);
}
} // namespace OrvelEngine
