#pragma once
// The pair records of touching 2D colliders, kept in an open-addressing hash table keyed by the two colliders
// in instance-ID order. Probing steps by 1, 2, 3, ...; erasing leaves a mark; the table grows when used
// buckets would pass half and shrinks after erasures; a walk visits the buckets in index order, which fixes
// the order in which pairs are reported.
#include <cstdint>
#include <vector>

#include "Runtime/Math/Vector2.h"

class Collider2D;
class Rigidbody2D;

enum Collision2DState : int32_t
{
    kCollision2DDead = 0,
    kCollision2DEnter = 1,
    kCollision2DExit = 2,
    kCollision2DStay = 3,
    kCollision2DRebuilt = 4,
};

// One pair of colliders while they touch; a queued copy is what the messages carry.
struct Collision2DRecord
{
    Rigidbody2D* rigidbodyA;
    Rigidbody2D* rigidbodyB;
    Collider2D* colliderA;
    Collider2D* colliderB;
    int32_t pointCount;
    int32_t touchingContacts;
    Vector2f normal;
    Vector2f points[2];
    float separations[2];
    Vector2f relativeVelocity;
    int32_t state;
    bool swap;
    bool trigger;
    bool reported;
};

struct Collision2DKey
{
    const Collider2D* first;
    const Collider2D* second;
    int32_t firstID;
    int32_t secondID;
};

// The key of two colliders: the one with the lower instance ID first.
Collision2DKey MakeCollision2DKey(const Collider2D* a, const Collider2D* b);
// The bucket-independent hash of the two instance IDs (32-bit unsigned arithmetic).
uint32_t HashCollision2DKey(int32_t firstID, int32_t secondID);

class Collision2DPairTable
{
public:
    static constexpr uint32_t kMinimumBuckets = 32;

    Collision2DPairTable();

    Collision2DRecord* Find(const Collision2DKey& key);
    // A zeroed record for a key that is not in the table.
    Collision2DRecord* Insert(const Collision2DKey& key);
    void Erase(Collision2DRecord* record);
    void Clear();

    // Visits live records in bucket order; the visit may erase the record it is given, nothing else.
    template <class Visit>
    void Walk(Visit visit)
    {
        for (Bucket& bucket : m_Buckets)
            if (IsLive(bucket))
                visit(bucket.key, bucket.record);
    }

    uint32_t GetBucketCount() const { return static_cast<uint32_t>(m_Buckets.size()); }
    uint32_t GetLiveCount() const { return m_Live; }
    uint32_t GetErasedCount() const { return m_Erased; }

private:
    struct Bucket
    {
        Collision2DKey key;
        Collision2DRecord record;
    };

    static bool IsEmpty(const Bucket& bucket);
    static bool IsErased(const Bucket& bucket);
    static bool IsLive(const Bucket& bucket) { return !IsEmpty(bucket) && !IsErased(bucket); }
    void Rebuild(uint32_t bucketCount);
    void ShrinkAfterErasures();

    std::vector<Bucket> m_Buckets;
    uint32_t m_Live;
    uint32_t m_Erased;
    bool m_ErasedSinceInsert;
};
