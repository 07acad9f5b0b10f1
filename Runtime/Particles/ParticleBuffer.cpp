#include "Runtime/Particles/ParticleBuffer.h"

#include <algorithm>
#include <cstring>
#include <utility>

#include "Runtime/Utilities/Log.h"

ParticleBuffer::ParticleBuffer()
    : position(kMemParticles), velocity(kMemParticles), animatedVelocity(kMemParticles), axisOfRotation(kMemParticles),
      rotation(kMemParticles), rotationalSpeed(kMemParticles), size(kMemParticles), color(kMemParticles),
      randomSeed(kMemParticles), lifetime(kMemParticles), startLifetime(kMemParticles),
      emitAccumulator{DynamicArray<float>(kMemParticles), DynamicArray<float>(kMemParticles)},
      m_UsesAxisOfRotation(false), m_UsesRotationalSpeed(false), m_UsesCollisionEvents(false),
      m_LoggedGrowthFailure(false), m_NumEmitAccumulators(0)
{
}

template <class Visit>
void ParticleBuffer::ForEachPresentArray(Visit&& visit)
{
    visit(position);
    visit(velocity);
    visit(animatedVelocity);
    visit(rotation);
    if (m_UsesRotationalSpeed)
        visit(rotationalSpeed);
    visit(size);
    visit(color);
    visit(randomSeed);
    visit(lifetime);
    visit(startLifetime);
    if (m_UsesAxisOfRotation)
        visit(axisOfRotation);
    for (int i = 0; i < m_NumEmitAccumulators; ++i)
        visit(emitAccumulator[i]);
}

bool ParticleBuffer::Reserve(size_t n)
{
    bool reserved = true;
    ForEachPresentArray([&](auto& array) { reserved = reserved && array.Reserve(n); });
    return reserved;
}

bool ParticleBuffer::SetParticleCount(size_t n)
{
    if (!Reserve(n))
    {
        if (!m_LoggedGrowthFailure)
            ErrorString("Particle storage could not grow; the particle count stays as it was.");
        m_LoggedGrowthFailure = true;
        return false;
    }
    ForEachPresentArray([&](auto& array) { array.ResizeUninitialized(n); });
    return true;
}

void ParticleBuffer::CopyParticle(size_t dst, size_t src)
{
    ForEachPresentArray([&](auto& array) { array[dst] = array[src]; });
}

void ParticleBuffer::SwapParticles(size_t a, size_t b)
{
    ForEachPresentArray([&](auto& array) { std::swap(array[a], array[b]); });
}

namespace
{
template <class T>
void ParticleBufferCopyArray(DynamicArray<T>& to, const DynamicArray<T>& from, size_t at, size_t count)
{
    if (count != 0)
        memcpy(static_cast<void*>(to.Data() + at), from.Data(), count * sizeof(T));
}
} // namespace

void ParticleBuffer::CopyFrom(const ParticleBuffer& source, size_t dstIndex, bool withAxisOfRotation,
                              bool withAccumulators)
{
    const size_t n = source.GetParticleCount();
    if (n == 0 || dstIndex > GetParticleCount() || n > GetParticleCount() - dstIndex)
        return;
    ParticleBufferCopyArray(position, source.position, dstIndex, n);
    ParticleBufferCopyArray(velocity, source.velocity, dstIndex, n);
    ParticleBufferCopyArray(animatedVelocity, source.animatedVelocity, dstIndex, n);
    ParticleBufferCopyArray(rotation, source.rotation, dstIndex, n);
    if (m_UsesRotationalSpeed && source.m_UsesRotationalSpeed)
        ParticleBufferCopyArray(rotationalSpeed, source.rotationalSpeed, dstIndex, n);
    ParticleBufferCopyArray(size, source.size, dstIndex, n);
    ParticleBufferCopyArray(color, source.color, dstIndex, n);
    ParticleBufferCopyArray(randomSeed, source.randomSeed, dstIndex, n);
    ParticleBufferCopyArray(lifetime, source.lifetime, dstIndex, n);
    ParticleBufferCopyArray(startLifetime, source.startLifetime, dstIndex, n);
    if (withAxisOfRotation && m_UsesAxisOfRotation && source.m_UsesAxisOfRotation)
        ParticleBufferCopyArray(axisOfRotation, source.axisOfRotation, dstIndex, n);
    if (withAccumulators)
        for (int i = 0; i < std::min(m_NumEmitAccumulators, source.m_NumEmitAccumulators); ++i)
            ParticleBufferCopyArray(emitAccumulator[i], source.emitAccumulator[i], dstIndex, n);
}

void ParticleBuffer::SetUsesAxisOfRotation()
{
    m_UsesAxisOfRotation = true;
    axisOfRotation.ResizeInitialized(GetParticleCount(), Vector3f(0.0f, 1.0f, 0.0f));
    std::fill(axisOfRotation.begin(), axisOfRotation.end(), Vector3f(0.0f, 1.0f, 0.0f));
}

void ParticleBuffer::SetUsesRotationalSpeed()
{
    m_UsesRotationalSpeed = true;
    rotationalSpeed.ResizeInitialized(GetParticleCount(), 0.0f);
    std::fill(rotationalSpeed.begin(), rotationalSpeed.end(), 0.0f);
}

void ParticleBuffer::SetNumEmitAccumulators(int n)
{
    n = std::clamp(n, 0, kMaxEmitAccumulators);
    for (int i = m_NumEmitAccumulators; i < n; ++i)
    {
        emitAccumulator[i].ResizeInitialized(GetParticleCount(), 0.0f);
        std::fill(emitAccumulator[i].begin(), emitAccumulator[i].end(), 0.0f);
    }
    m_NumEmitAccumulators = n;
}

void ParticleBuffer::SetUsesCollisionEvents(bool uses)
{
    if (m_UsesCollisionEvents && !uses)
        collisionEvents.Clear();
    m_UsesCollisionEvents = uses;
}

void ParticleBuffer::BindExternalMemory(void* block, size_t n)
{
    char* cursor = static_cast<char*>(block);
    ForEachPresentArray([&](auto& array) {
        using Element = std::remove_reference_t<decltype(array[0])>;
        array.AssignExternal(reinterpret_cast<Element*>(cursor), n);
        cursor += n * sizeof(Element);
    });
}

void ParticleRenderData::Swap(size_t a, size_t b)
{
    std::swap(colors[a], colors[b]);
    std::swap(sizes[a], sizes[b]);
    if (sheetIndices != nullptr)
        std::swap(sheetIndices[a], sheetIndices[b]);
}
