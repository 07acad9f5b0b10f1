#include <cmath>
#include <cstring>
#include <limits>

#include "Runtime/Memory/MemoryMacros.h"
#include "Runtime/Particles/Legacy/LegacyParticle.h"

ParticleArray::~ParticleArray()
{
    if (m_Data != nullptr)
        ORVEL_FREE(kMemParticles, m_Data);
}

bool ParticleArray::reserve(size_t n)
{
    if (n <= m_Capacity)
        return true;
    void* grown = ORVEL_MALLOC_ALIGNED(kMemParticles, n * sizeof(Particle), 16);
    if (grown == nullptr)
        return false;
    if (m_Size > 0)
        std::memcpy(grown, m_Data, m_Size * sizeof(Particle));
    if (m_Data != nullptr)
        ORVEL_FREE(kMemParticles, m_Data);
    m_Data = static_cast<Particle*>(grown);
    m_Capacity = n;
    return true;
}

bool ParticleArray::resize(size_t n)
{
    if (n > m_Capacity && !reserve(n))
        return false;
    if (n > m_Size)
        std::memset(static_cast<void*>(m_Data + m_Size), 0, (n - m_Size) * sizeof(Particle));
    m_Size = n;
    return true;
}

void ParticleArray::RemoveSwapLast(size_t i)
{
    if (i >= m_Size)
        return;
    m_Data[i] = m_Data[m_Size - 1];
    --m_Size;
}

void ParticleEmitterInfo::ResetBounds()
{
    const float inf = std::numeric_limits<float>::infinity();
    aabbMin = Vector3f(inf, inf, inf);
    aabbMax = Vector3f(-inf, -inf, -inf);
}

void ParticleEmitterInfo::Encapsulate(const Vector3f& p)
{
    aabbMin = Vector3f(std::fmin(aabbMin.x, p.x), std::fmin(aabbMin.y, p.y), std::fmin(aabbMin.z, p.z));
    aabbMax = Vector3f(std::fmax(aabbMax.x, p.x), std::fmax(aabbMax.y, p.y), std::fmax(aabbMax.z, p.z));
}

uint32_t LegacyFloatToCount(float value, uint32_t limit)
{
    if (!(value > 0.0f))
        return 0;
    if (value >= static_cast<float>(limit))
        return limit;
    return static_cast<uint32_t>(value);
}

namespace
{
Rand s_LegacyEmissionRand(5), s_LegacyEllipsoidRand(3), s_LegacyMeshRand(4), s_LegacyAnimatorRand(2);
} // namespace

Rand& LegacyEmissionRand() { return s_LegacyEmissionRand; }
Rand& LegacyEllipsoidRand() { return s_LegacyEllipsoidRand; }
Rand& LegacyMeshRand() { return s_LegacyMeshRand; }
Rand& LegacyAnimatorRand() { return s_LegacyAnimatorRand; }

void ReseedLegacyParticleGenerators()
{
    s_LegacyEmissionRand.SetSeed(5);
    s_LegacyEllipsoidRand.SetSeed(3);
    s_LegacyMeshRand.SetSeed(4);
    s_LegacyAnimatorRand.SetSeed(2);
}
