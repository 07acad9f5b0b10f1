#include "Runtime/Physics2D/Collision2DPairTable.h"

#include <cstddef>
#include <cstring>

#include "Runtime/Physics2D/Collider2D.h"

namespace
{
const Collider2D* const kErasedPointer = reinterpret_cast<const Collider2D*>(~uintptr_t(0));
} // namespace

Collision2DKey MakeCollision2DKey(const Collider2D* a, const Collider2D* b)
{
    const int32_t idA = a != nullptr ? a->GetInstanceID() : 0;
    const int32_t idB = b != nullptr ? b->GetInstanceID() : 0;
    if (idB < idA)
        return Collision2DKey{b, a, idB, idA};
    return Collision2DKey{a, b, idA, idB};
}

uint32_t HashCollision2DKey(int32_t firstID, int32_t secondID)
{
    const uint32_t a = static_cast<uint32_t>(firstID);
    const uint32_t b = static_cast<uint32_t>(secondID);
    uint32_t h = a * 4097u + 2127912214u;
    h = h ^ b ^ (h >> 19) ^ 3345072700u;
    h = h * 33u;
    h = ((h + 374761393u) << 9) ^ (h - 369570787u);
    return h;
}

Collision2DPairTable::Collision2DPairTable() : m_Live(0), m_Erased(0), m_ErasedSinceInsert(false)
{
    m_Buckets.resize(kMinimumBuckets);
    std::memset(static_cast<void*>(m_Buckets.data()), 0, m_Buckets.size() * sizeof(Bucket));
}

bool Collision2DPairTable::IsEmpty(const Bucket& bucket)
{
    return bucket.key.first == nullptr && bucket.key.second == nullptr;
}

bool Collision2DPairTable::IsErased(const Bucket& bucket)
{
    return bucket.key.first == kErasedPointer && bucket.key.second == kErasedPointer;
}

Collision2DRecord* Collision2DPairTable::Find(const Collision2DKey& key)
{
    const uint32_t mask = GetBucketCount() - 1;
    uint32_t index = HashCollision2DKey(key.firstID, key.secondID) & mask;
    for (uint32_t probe = 1; probe <= GetBucketCount(); probe++)
    {
        Bucket& bucket = m_Buckets[index];
        if (IsEmpty(bucket))
            return nullptr;
        if (!IsErased(bucket) && bucket.key.first == key.first && bucket.key.second == key.second)
            return &bucket.record;
        index = (index + probe) & mask;
    }
    return nullptr;
}

Collision2DRecord* Collision2DPairTable::Insert(const Collision2DKey& key)
{
    if (m_ErasedSinceInsert)
        ShrinkAfterErasures();
    m_ErasedSinceInsert = false;
    if (m_Live + m_Erased + 1 > GetBucketCount() / 2)
    {
        uint32_t count = kMinimumBuckets;
        while (count / 2 <= m_Live + 1)
            count *= 2;
        Rebuild(count);
    }
    const uint32_t mask = GetBucketCount() - 1;
    uint32_t index = HashCollision2DKey(key.firstID, key.secondID) & mask;
    Bucket* target = nullptr;
    for (uint32_t probe = 1; probe <= GetBucketCount(); probe++)
    {
        Bucket& bucket = m_Buckets[index];
        if (IsErased(bucket) && target == nullptr)
            target = &bucket;
        if (IsEmpty(bucket))
        {
            if (target == nullptr)
                target = &bucket;
            break;
        }
        index = (index + probe) & mask;
    }
    if (target == nullptr)
        return nullptr; // not reached: the table is never more than half used
    if (IsErased(*target))
        m_Erased--;
    std::memset(static_cast<void*>(target), 0, sizeof(Bucket));
    target->key = key;
    m_Live++;
    return &target->record;
}

void Collision2DPairTable::Erase(Collision2DRecord* record)
{
    if (record == nullptr)
        return;
    Bucket* bucket = reinterpret_cast<Bucket*>(reinterpret_cast<char*>(record) - offsetof(Bucket, record));
    if (bucket < m_Buckets.data() || bucket >= m_Buckets.data() + m_Buckets.size() || !IsLive(*bucket))
        return;
    std::memset(static_cast<void*>(bucket), 0, sizeof(Bucket));
    bucket->key.first = kErasedPointer;
    bucket->key.second = kErasedPointer;
    m_Live--;
    m_Erased++;
    m_ErasedSinceInsert = true;
}

void Collision2DPairTable::Clear()
{
    m_Live = 0;
    m_Erased = 0;
    m_ErasedSinceInsert = false;
    std::vector<Bucket> fresh(kMinimumBuckets);
    std::memset(static_cast<void*>(fresh.data()), 0, fresh.size() * sizeof(Bucket));
    m_Buckets.swap(fresh);
}

void Collision2DPairTable::ShrinkAfterErasures()
{
    uint32_t count = GetBucketCount();
    if (count <= kMinimumBuckets || m_Live * 5 >= count)
        return;
    count /= 2;
    while (count > kMinimumBuckets && m_Live * 5 < count)
        count /= 2;
    Rebuild(count);
}

void Collision2DPairTable::Rebuild(uint32_t bucketCount)
{
    std::vector<Bucket> old(bucketCount);
    std::memset(static_cast<void*>(old.data()), 0, old.size() * sizeof(Bucket));
    old.swap(m_Buckets);
    m_Live = 0;
    m_Erased = 0;
    const uint32_t mask = bucketCount - 1;
    for (const Bucket& bucket : old)
    {
        if (!IsLive(bucket))
            continue;
        uint32_t index = HashCollision2DKey(bucket.key.firstID, bucket.key.secondID) & mask;
        for (uint32_t probe = 1; !IsEmpty(m_Buckets[index]); probe++)
            index = (index + probe) & mask;
        m_Buckets[index] = bucket;
        m_Live++;
    }
}
