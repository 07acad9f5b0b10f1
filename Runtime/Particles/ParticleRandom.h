#pragma once
// The particles' random numbers: a xorshift-128 generator with one named draw for each particle kind, the
// per-particle value a module derives from a particle's seed and its own salt, and the process-wide counter
// that hands out seeds to systems stored without one.
#include <cstdint>

struct Rand
{
    uint32_t x, y, z, w;

    explicit Rand(uint32_t seed = 0) { SetSeed(seed); }

    // Each word is the previous one times 1812433253 plus 1 (modulo 2^32).
    void SetSeed(uint32_t seed)
    {
        x = seed;
        y = x * 1812433253u + 1u;
        z = y * 1812433253u + 1u;
        w = z * 1812433253u + 1u;
    }

    uint32_t Get()
    {
        const uint32_t t = x ^ (x << 11);
        x = y;
        y = z;
        z = w;
        w = w ^ (w >> 19) ^ t ^ (t >> 8);
        return w;
    }

    // The particle systems' draw: the low 23 bits times 2^-23, in [0, 1).
    static float ToFloat(uint32_t draw) { return static_cast<float>(draw & 0x7FFFFFu) * (1.0f / 8388608.0f); }
    float GetFloat() { return ToFloat(Get()); }
    // The legacy particles' draw: the low 23 bits times the float nearest 1/8388607, in [0, 1] with both ends.
    float GetFloatClosed() { return static_cast<float>(Get() & 0x7FFFFFu) * (1.0f / 8388607.0f); }
};

// The first draw of a generator seeded with seed + salt (modulo 2^32), and its GetFloat. Only x and w of the
// seeding reach the first value, so it costs a few operations.
inline uint32_t ParticleRandomDraw(uint32_t seed, uint32_t salt)
{
    const uint32_t x = seed + salt;
    const uint32_t w = x * 1790253981u + 1900727103u;
    const uint32_t t = x ^ (x << 11);
    return w ^ (w >> 19) ^ t ^ (t >> 8);
}
inline float ParticleRandom01(uint32_t seed, uint32_t salt) { return Rand::ToFloat(ParticleRandomDraw(seed, salt)); }
// The 8-bit weight a gradient blend takes from the same draw: bits 15 to 22.
inline uint32_t ParticleRandomWeight(uint32_t seed, uint32_t salt) { return (ParticleRandomDraw(seed, salt) >> 15) & 0xFFu; }

// The next automatic seed: a main-thread counter that starts at 4919 and is raised before use, so the first
// seed is 4920.
uint32_t GenerateUniqueRandomSeed();
// The seed handed out last (4919 before the first).
uint32_t GetLastUniqueRandomSeed();
