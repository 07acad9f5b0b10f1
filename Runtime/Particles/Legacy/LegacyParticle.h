#pragma once
// The legacy particle record, the emitter's array of them and the record the emitter shares each frame with
// its animator, collider and renderer; the ranged draw and the four generators of the legacy components.
#include <cstddef>
#include <cstdint>

#include "Runtime/Math/Vector3.h"
#include "Runtime/Particles/ParticleRandom.h"

struct Particle
{
    Vector3f position;
    Vector3f velocity;
    float size;
    float rotation;
    float angularVelocity;
    float energy;
    float startEnergy;
    uint32_t color; // red in the lowest byte
};

// Contiguous particles, 16-byte aligned under the particles' label. Capacity never shrinks; a removal copies
// the last record over the removed one.
class ParticleArray
{
public:
    static constexpr size_t kMaxParticles = 16250;

    ParticleArray() = default;
    ParticleArray(const ParticleArray&) = delete;
    ParticleArray& operator=(const ParticleArray&) = delete;
    ~ParticleArray();

    size_t size() const { return m_Size; }
    bool empty() const { return m_Size == 0; }
    size_t capacity() const { return m_Capacity; }
    Particle& operator[](size_t i) { return m_Data[i]; }
    const Particle& operator[](size_t i) const { return m_Data[i]; }
    Particle* data() { return m_Data; }
    // Grows the storage to at least n records; false when the memory is refused.
    bool reserve(size_t n);
    // New records are all-zero; never beyond the capacity it can reserve.
    bool resize(size_t n);
    void clear() { m_Size = 0; }
    void RemoveSwapLast(size_t i);

private:
    Particle* m_Data = nullptr;
    size_t m_Size = 0;
    size_t m_Capacity = 0;
};

struct ParticleEmitterInfo
{
    Vector3f aabbMin, aabbMax;
    float maxParticleSize = 0.1f;
    float maxEmitterParticleSize = 0.1f;
    float maxEnergy = 3.0f;
    bool useWorldSpace = true;
    bool hasEmitted = false;
    bool isEmitting = false;

    ParticleEmitterInfo() { ResetBounds(); }
    void ResetBounds();
    void Encapsulate(const Vector3f& p);
    bool HasBounds() const { return aabbMin.x <= aabbMax.x; }
};

// a·t + b·(1 − t) with t the closed draw: t = 0 gives b.
inline float RangedRandom(Rand& r, float a, float b)
{
    const float t = r.GetFloatClosed();
    return a * t + b * (1.0f - t);
}

// Float to count with every input defined: NaN and negatives give 0, values above the limit give the limit.
uint32_t LegacyFloatToCount(float value, uint32_t limit);

// The generators: emission counts (seed 5), ellipsoids (3), meshes (4), animators (2).
Rand& LegacyEmissionRand();
Rand& LegacyEllipsoidRand();
Rand& LegacyMeshRand();
Rand& LegacyAnimatorRand();
// Puts all four back to their seeds (start-up and after every level load).
void ReseedLegacyParticleGenerators();

constexpr float kLegacyTwoPi = 6.2831855f;
