// The particle classes' registration: the system (198) and its renderer (199).
#include "Runtime/Objects/LibraryClassRegistration.h"
#include "Runtime/Objects/ObjectDefines.h"
#include "Runtime/Particles/ParticleSystem.h"
#include "Runtime/Particles/ParticleSystemRenderer.h"

namespace
{
void RegisterParticleClasses()
{
    REGISTER_CLASS_CALLBACKS(ParticleSystem, nullptr, nullptr, nullptr);
    REGISTER_CLASS_CALLBACKS(ParticleSystemRenderer, nullptr, nullptr, nullptr);
}
} // namespace

ORVEL_REGISTER_LIBRARY_CLASSES(RegisterParticleClasses);
