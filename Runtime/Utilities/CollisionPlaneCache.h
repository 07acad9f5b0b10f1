#pragma once
// Remembers what a world-collision ray cast found for a coarse voxel cell and a coarse ray direction,
// so the particle collision module can skip most casts. Cells are four times taller than wide; the
// direction is reduced to its dominant axis and sign. Open addressing over a power-of-two table that is
// kept at most half full; entries are never removed.
#include <cstddef>
#include <cstdint>

#include "Runtime/Math/Plane.h"

class CollisionPlaneCache
{
public:
    CollisionPlaneCache(); // 32 empty buckets
    ~CollisionPlaneCache();
    CollisionPlaneCache(const CollisionPlaneCache&) = delete;
    CollisionPlaneCache& operator=(const CollisionPlaneCache&) = delete;

    // Adds the entry or overwrites the record and integers of the entry with the same key. False (and
    // nothing stored) only for the one key value that marks empty buckets.
    bool Insert(const Vector3f& position, const Vector3f& direction, const Plane& record, int a, int b,
                float cellSize);
    // True and the stored values when the key is present.
    bool Find(const Vector3f& position, const Vector3f& direction, Plane& outRecord, int& outA, int& outB,
              float cellSize) const;

    size_t GetEntryCount() const { return m_EntryCount; }
    size_t GetBucketCount() const { return m_BucketCount; }

    // The hash of the position's cell combined with the direction code.
    static uint64_t ComputeKey(const Vector3f& position, const Vector3f& direction, float cellSize);
    // The key of empty buckets (the hash of the cell (2147483647, 2147483647, 2147483647)).
    static uint64_t GetEmptyKey();

private:
    struct Entry
    {
        uint64_t key;
        Plane record;
        int a;
        int b;
    };

    void GrowForOneMore();
    void Rehash(size_t bucketCount);
    // The bucket holding the key, or the empty bucket where it would go.
    size_t FindBucket(const Entry* buckets, size_t bucketCount, uint64_t key) const;

    Entry* m_Buckets;
    size_t m_BucketCount;
    size_t m_EntryCount;
};
