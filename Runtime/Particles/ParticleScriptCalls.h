#pragma once
// What the script calls of a particle system do once the script object is converted: each first waits for the
// frame's particle jobs (folding their results in), then reads or changes the system. Main thread only.
class ParticleSystem;

namespace particlescriptcalls
{
float GetStartDelay(ParticleSystem& system);
bool IsPlaying(ParticleSystem& system);
float GetStartSize(ParticleSystem& system);
void SetStartSize(ParticleSystem& system, float size);
// Prewarming allowed; an inactive game object plays nothing.
void Play(ParticleSystem& system);
// With the bounds brought up to date.
void Clear(ParticleSystem& system);
bool IsAlive(ParticleSystem& system);
} // namespace particlescriptcalls
