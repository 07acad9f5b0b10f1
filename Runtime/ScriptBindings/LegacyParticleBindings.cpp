// The native bodies behind the script-side legacy ParticleEmitter and ParticleAnimator. The legacy components
// run on the main thread only, so nothing is waited for.
#include "Runtime/Mono/ScriptingStartup.h"
#include "Runtime/Particles/Legacy/ParticleAnimator.h"
#include "Runtime/Particles/Legacy/ParticleEmitter.h"
#include "Runtime/ScriptBindings/BindingConversions.h"

namespace
{
void ParticleEmitter_Set_Emit(ScriptingObjectPtr self, bool value) { GetNativeOrThrow<ParticleEmitter>(self)->SetEmit(value); }

int32_t ParticleEmitter_Get_ParticleCount(ScriptingObjectPtr self)
{
    return GetNativeOrThrow<ParticleEmitter>(self)->GetParticleCount();
}

void ParticleAnimator_Set_Autodestruct(ScriptingObjectPtr self, bool value)
{
    GetNativeOrThrow<ParticleAnimator>(self)->SetAutodestruct(value);
}

void RegisterLegacyParticleBindings()
{
    RegisterInternalCall("OrvelEngine.ParticleEmitter::set_emit", &ParticleEmitter_Set_Emit);
    RegisterInternalCall("OrvelEngine.ParticleEmitter::get_particleCount", &ParticleEmitter_Get_ParticleCount);
    RegisterInternalCall("OrvelEngine.ParticleAnimator::set_autodestruct", &ParticleAnimator_Set_Autodestruct);
}

const bool s_LegacyParticleBindingsAdded = [] {
    AddInternalCallRegistration(&RegisterLegacyParticleBindings);
    return true;
}();
} // namespace
