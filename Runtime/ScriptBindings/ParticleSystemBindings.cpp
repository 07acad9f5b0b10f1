// The native bodies behind the script-side ParticleSystem and ParticleSystemRenderer. The particle update jobs
// of the frame may be running on the workers: a system is read or changed only after the raising conversion
// (a missing system raises before any wait) and the wait for those jobs. The renderer's length scale is the
// main thread's alone and is stored without the wait.
#include "Runtime/Mono/ScriptingStartup.h"
#include "Runtime/Particles/ParticleScriptCalls.h"
#include "Runtime/Particles/ParticleSystem.h"
#include "Runtime/Particles/ParticleSystemRenderer.h"
#include "Runtime/ScriptBindings/BindingConversions.h"

namespace
{
namespace particlecalls = particlescriptcalls;

float ParticleSystem_Get_StartDelay(ScriptingObjectPtr self)
{
    return particlecalls::GetStartDelay(*GetNativeOrThrow<ParticleSystem>(self));
}

bool ParticleSystem_Get_IsPlaying(ScriptingObjectPtr self) { return particlecalls::IsPlaying(*GetNativeOrThrow<ParticleSystem>(self)); }

float ParticleSystem_Get_StartSize(ScriptingObjectPtr self)
{
    return particlecalls::GetStartSize(*GetNativeOrThrow<ParticleSystem>(self));
}

void ParticleSystem_Set_StartSize(ScriptingObjectPtr self, float value)
{
    particlecalls::SetStartSize(*GetNativeOrThrow<ParticleSystem>(self), value);
}

void ParticleSystem_Internal_Play(ScriptingObjectPtr self) { particlecalls::Play(*GetNativeOrThrow<ParticleSystem>(self)); }

void ParticleSystem_Internal_Clear(ScriptingObjectPtr self) { particlecalls::Clear(*GetNativeOrThrow<ParticleSystem>(self)); }

bool ParticleSystem_Internal_IsAlive(ScriptingObjectPtr self) { return particlecalls::IsAlive(*GetNativeOrThrow<ParticleSystem>(self)); }

void ParticleSystemRenderer_Set_LengthScale(ScriptingObjectPtr self, float value)
{
    GetNativeOrThrow<ParticleSystemRenderer>(self)->SetLengthScale(value);
}

void RegisterParticleSystemBindings()
{
    RegisterInternalCall("OrvelEngine.ParticleSystem::get_startDelay", &ParticleSystem_Get_StartDelay);
    RegisterInternalCall("OrvelEngine.ParticleSystem::get_isPlaying", &ParticleSystem_Get_IsPlaying);
    RegisterInternalCall("OrvelEngine.ParticleSystem::get_startSize", &ParticleSystem_Get_StartSize);
    RegisterInternalCall("OrvelEngine.ParticleSystem::set_startSize", &ParticleSystem_Set_StartSize);
    RegisterInternalCall("OrvelEngine.ParticleSystem::Internal_Play", &ParticleSystem_Internal_Play);
    RegisterInternalCall("OrvelEngine.ParticleSystem::Internal_Clear", &ParticleSystem_Internal_Clear);
    RegisterInternalCall("OrvelEngine.ParticleSystem::Internal_IsAlive", &ParticleSystem_Internal_IsAlive);
    RegisterInternalCall("OrvelEngine.ParticleSystemRenderer::set_lengthScale", &ParticleSystemRenderer_Set_LengthScale);
}

const bool s_ParticleSystemBindingsAdded = [] {
    AddInternalCallRegistration(&RegisterParticleSystemBindings);
    return true;
}();
} // namespace
