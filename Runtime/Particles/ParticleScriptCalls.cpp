#include "Runtime/Particles/ParticleScriptCalls.h"

#include "Runtime/Particles/ParticleSystem.h"

namespace particlescriptcalls
{
float GetStartDelay(ParticleSystem& system)
{
    ParticleSystem::SyncJobs();
    return system.GetStartDelay();
}

bool IsPlaying(ParticleSystem& system)
{
    ParticleSystem::SyncJobs();
    return system.IsPlaying();
}

float GetStartSize(ParticleSystem& system)
{
    ParticleSystem::SyncJobs();
    return system.GetStartSize();
}

void SetStartSize(ParticleSystem& system, float size)
{
    ParticleSystem::SyncJobs();
    system.SetStartSize(size);
}

void Play(ParticleSystem& system)
{
    ParticleSystem::SyncJobs();
    system.Play(true);
}

void Clear(ParticleSystem& system)
{
    ParticleSystem::SyncJobs();
    system.Clear(true);
}

bool IsAlive(ParticleSystem& system)
{
    ParticleSystem::SyncJobs();
    return system.IsAlive();
}
} // namespace particlescriptcalls
