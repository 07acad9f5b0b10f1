// The legacy particle classes' registration: emitters (88 with the shapes 15 and 87), animator (12), renderer (26)
// and world collider (76); the frame's legacy update in the player loop's slots, the mesh filter's emitter hand-off
// and the generators' reseed after every level load.
#include "Runtime/Meshes/MeshFilter.h"
#include "Runtime/Objects/GlobalCallbacks.h"
#include "Runtime/Objects/LibraryClassRegistration.h"
#include "Runtime/Objects/ObjectDefines.h"
#include "Runtime/Particles/Legacy/EllipsoidParticleEmitter.h"
#include "Runtime/Particles/Legacy/MeshParticleEmitter.h"
#include "Runtime/Particles/Legacy/ParticleAnimator.h"
#include "Runtime/Particles/Legacy/ParticleRenderer.h"
#include "Runtime/Particles/Legacy/WorldParticleCollider.h"
#include "Runtime/Particles/ParticleSystem.h"
#include "Runtime/Player/EngineStartupSlots.h"
#include "Runtime/Player/PlayerLoopHooks.h"

namespace
{
void InitializeLegacyEmitterClass()
{
    ReseedLegacyParticleGenerators();
    // One callback reseeds all four generators; the list has few slots.
    GetGlobalCallbacks()[kDidLoadLevelCallbacks].Register(&ReseedLegacyParticleGenerators);
}

void CleanupLegacyEmitterClass() { GetGlobalCallbacks()[kDidLoadLevelCallbacks].Unregister(&ReseedLegacyParticleGenerators); }

int32_t LegacyEmitterMesh(Orvel::Component& emitter)
{
    return static_cast<MeshParticleEmitter&>(emitter).GetMesh().GetInstanceID();
}

void SetLegacyEmitterMesh(Orvel::Component& emitter, int32_t meshID)
{
    static_cast<MeshParticleEmitter&>(emitter).SetMesh(PPtr<Mesh>(meshID));
}

void RegisterLegacyParticleClasses()
{
    REGISTER_CLASS_CALLBACKS(ParticleEmitter, &InitializeLegacyEmitterClass, nullptr, &CleanupLegacyEmitterClass);
    REGISTER_CLASS_CALLBACKS(EllipsoidParticleEmitter, nullptr, nullptr, nullptr);
    REGISTER_CLASS_CALLBACKS(MeshParticleEmitter, nullptr, nullptr, nullptr);
    REGISTER_CLASS_CALLBACKS(ParticleAnimator, nullptr, nullptr, nullptr);
    REGISTER_CLASS_CALLBACKS(ParticleRenderer, nullptr, nullptr, nullptr);
    REGISTER_CLASS_CALLBACKS(WorldParticleCollider, nullptr, nullptr, nullptr);
    GetPlayerLoopSlots().updateLegacyParticles = &ParticleSystem::UpdateLegacyParticleSystems;
    GetEngineStartupSlots().updateLegacyParticles = &ParticleSystem::UpdateLegacyParticleSystems;
    MeshFilter::SetEmitterMeshFunctions(&LegacyEmitterMesh, &SetLegacyEmitterMesh);
}
} // namespace

ORVEL_REGISTER_LIBRARY_CLASSES(RegisterLegacyParticleClasses);
