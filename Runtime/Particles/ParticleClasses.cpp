// The particle classes' registration: the system (198) and its renderer (199), and the frame's particle update
// in the player loop's slots.
#include "Runtime/Objects/LibraryClassRegistration.h"
#include "Runtime/Objects/ObjectDefines.h"
#include "Runtime/Particles/ParticleSystem.h"
#include "Runtime/Particles/ParticleSystemRenderer.h"
#include "Runtime/Player/EngineStartupSlots.h"
#include "Runtime/Player/PlayerLoopHooks.h"

namespace
{
void RegisterParticleClasses()
{
    REGISTER_CLASS_CALLBACKS(ParticleSystem, &ParticleSystem::InitializeClass, nullptr, nullptr);
    REGISTER_CLASS_CALLBACKS(ParticleSystemRenderer, &ParticleSystemRenderer::InitializeClass, nullptr, nullptr);
    GetPlayerLoopSlots().beginParticleUpdate = &ParticleSystem::BeginUpdateAll;
    GetPlayerLoopSlots().endParticleUpdate = &ParticleSystem::EndUpdateAll;
    EngineStartupSlots& startup = GetEngineStartupSlots();
    startup.beginParticleUpdate = &ParticleSystem::BeginUpdateAll;
    startup.endParticleUpdate = &ParticleSystem::EndUpdateAll;
    startup.completeParticleJobs = &ParticleSystem::SyncJobs;
}
} // namespace

ORVEL_REGISTER_LIBRARY_CLASSES(RegisterParticleClasses);
