#include "Runtime/Particles/ParticleRandom.h"

namespace
{
uint32_t s_ParticleRandomSeedCounter = 4919;
} // namespace

uint32_t GenerateUniqueRandomSeed() { return ++s_ParticleRandomSeedCounter; }

uint32_t GetLastUniqueRandomSeed() { return s_ParticleRandomSeedCounter; }
