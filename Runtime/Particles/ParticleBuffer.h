#pragma once
// A particle system's live particles: one growable array per attribute, all of the particle count. Optional
// arrays (rotation axis, rotational speed, the birth sub-emitters' remainders) cost nothing while off and are
// sized to the count when switched on. Capacity never shrinks; a particle dies by taking the last one's place.
#include <cstddef>
#include <cstdint>

#include "Runtime/Math/ColorRGBA32.h"
#include "Runtime/Math/Vector3.h"
#include "Runtime/Particles/ParticleCollisionEvents.h"
#include "Runtime/Utilities/DynamicArray.h"

class ParticleBuffer
{
public:
    static constexpr int kMaxEmitAccumulators = 2;

    ParticleBuffer();

    size_t GetParticleCount() const { return position.Size(); }
    // Sizes every present array to n (new entries uninitialised). A growth the allocator refuses keeps the old
    // count, logs once for this buffer and answers false.
    bool SetParticleCount(size_t n);
    // Room for n particles in every present array, the count unchanged; false (nothing lost) when it cannot grow.
    bool Reserve(size_t n);
    // Copies every present attribute of src onto dst.
    void CopyParticle(size_t dst, size_t src);
    void SwapParticles(size_t a, size_t b);
    // Copies all of source's particles into this buffer from dstIndex on (this buffer is already sized).
    void CopyFrom(const ParticleBuffer& source, size_t dstIndex, bool withAxisOfRotation, bool withAccumulators);

    bool UsesAxisOfRotation() const { return m_UsesAxisOfRotation; }
    bool UsesRotationalSpeed() const { return m_UsesRotationalSpeed; }
    int GetNumEmitAccumulators() const { return m_NumEmitAccumulators; }
    // Fills (0, 1, 0) over the current count.
    void SetUsesAxisOfRotation();
    // Zeroes over the current count.
    void SetUsesRotationalSpeed();
    // Arrays from the current number up to n are sized and zeroed; n is clamped to 0 .. 2.
    void SetNumEmitAccumulators(int n);
    // Switching off releases both event arrays.
    void SetUsesCollisionEvents(bool uses);
    bool GetUsesCollisionEvents() const { return m_UsesCollisionEvents; }

    // The bytes of one particle with every array present, laid out in one block.
    static constexpr size_t GetBytesPerParticle() { return 3 * 12 + 7 * 4 + 12 + kMaxEmitAccumulators * 4; }
    // Points every present array into a caller-owned block of n particles, array after array: position,
    // velocity, animated velocity, rotation, rotational speed (when used), size, colour, seed, lifetime, start
    // lifetime, rotation axis (when used), then the accumulators in use.
    void BindExternalMemory(void* block, size_t n);

    DynamicArray<Vector3f> position;
    DynamicArray<Vector3f> velocity;
    DynamicArray<Vector3f> animatedVelocity;
    DynamicArray<Vector3f> axisOfRotation;
    DynamicArray<float> rotation;
    DynamicArray<float> rotationalSpeed;
    DynamicArray<float> size;
    DynamicArray<ColorRGBA32> color;
    DynamicArray<uint32_t> randomSeed;
    DynamicArray<float> lifetime;
    DynamicArray<float> startLifetime;
    DynamicArray<float> emitAccumulator[kMaxEmitAccumulators];

    ParticleCollisionEvents collisionEvents;

private:
    template <class Visit>
    void ForEachPresentArray(Visit&& visit);

    bool m_UsesAxisOfRotation;
    bool m_UsesRotationalSpeed;
    bool m_UsesCollisionEvents;
    bool m_LoggedGrowthFailure;
    int m_NumEmitAccumulators;
};

// What the renderer draws of particles [from, to): colours and sizes after the colour and size modules, and the
// texture-sheet frame of each (absent until the sheet module first runs).
struct ParticleRenderData
{
    uint32_t* colors = nullptr;
    float* sizes = nullptr;
    float* sheetIndices = nullptr;
    size_t count = 0;

    void Swap(size_t a, size_t b);
};
