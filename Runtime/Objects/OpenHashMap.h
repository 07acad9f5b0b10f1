#pragma once
// Open-addressing hash map from an integer key to a pointer-sized value. Probing walks
// triangular offsets; erased entries become "deleted" buckets that later insertions reuse; the
// bucket count is a power of two, at least 32, grown at half load and shrunk below a fifth.
// Two key values are reserved (empty and deleted) and are never stored as live keys.
#include <cstddef>
#include <cstdint>
#include <utility>

#include "Runtime/Memory/MemoryMacros.h"

// Robert Jenkins' 32-bit integer hash over the low 32 bits of the key.
inline uint32_t HashInstanceID(uint32_t a)
{
    a = (a + 0x7ed55d16u) + (a << 12);
    a = (a ^ 0xc761c23cu) ^ (a >> 19);
    a = (a + 0x165667b1u) + (a << 5);
    a = (a + 0xd3a2646cu) ^ (a << 9);
    a = (a + 0xfd7046c5u) + (a << 3);
    a = (a ^ 0xb55a4f09u) ^ (a >> 16);
    return a;
}

template <class Key, class Value>
class OpenHashMap
{
    static_assert(sizeof(Value) <= sizeof(void*), "values are pointer-sized");

public:
    struct Bucket
    {
        Key key;
        Value value;
    };

    enum
    {
        kMinBuckets = 32
    };

    class iterator
    {
    public:
        iterator() = default;
        iterator(const OpenHashMap* map, Bucket* bucket) : m_Map(map), m_Bucket(bucket) { SkipEmptyBuckets(); }
        // An iterator at a bucket known to be live (or at the end): no skipping needed.
        iterator(const OpenHashMap* map, Bucket* bucket, bool) : m_Map(map), m_Bucket(bucket) {}
        Bucket& operator*() const { return *m_Bucket; }
        Bucket* operator->() const { return m_Bucket; }
        iterator& operator++()
        {
            ++m_Bucket;
            SkipEmptyBuckets();
            return *this;
        }
        bool operator==(const iterator& other) const { return m_Bucket == other.m_Bucket; }
        bool operator!=(const iterator& other) const { return m_Bucket != other.m_Bucket; }

        // Moves to the next bucket that holds a live entry (or to the end).
        void SkipEmptyBuckets()
        {
            Bucket* end = m_Map->m_Buckets + m_Map->m_BucketCount;
            while (m_Bucket != end && !m_Map->IsLive(*m_Bucket))
                ++m_Bucket;
        }

    private:
        const OpenHashMap* m_Map = nullptr;
        Bucket* m_Bucket = nullptr;
    };

    OpenHashMap(Key emptyKey, Key deletedKey, size_t minimumBuckets = kMinBuckets, MemLabelId label = kMemSTL)
        : m_DeletedCount(0), m_UseDeleted(true), m_UseEmpty(true), m_DeletedEntry{deletedKey, Value()},
          m_EmptyEntry{emptyKey, Value()}, m_Buckets(nullptr), m_BucketCount(0), m_ElementCount(0),
          m_ShrinkThreshold(0), m_EnlargeThreshold(0), m_ConsiderShrink(false), m_Label(label)
    {
        Rebuild(SizeFor(minimumBuckets, 0));
    }
    ~OpenHashMap() { ORVEL_FREE(m_Label, m_Buckets); }
    OpenHashMap(const OpenHashMap&) = delete;
    OpenHashMap& operator=(const OpenHashMap&) = delete;

    iterator begin() { return iterator(this, m_Buckets); }
    iterator end() { return iterator(this, m_Buckets + m_BucketCount, true); }

    size_t size() const { return m_ElementCount - m_DeletedCount; }
    bool empty() const { return size() == 0; }
    size_t bucket_count() const { return m_BucketCount; }
    size_t element_count() const { return m_ElementCount; }
    size_t deleted_count() const { return m_DeletedCount; }

    iterator Find(Key key)
    {
        Bucket* bucket = FindBucket(key);
        return bucket != nullptr ? iterator(this, bucket, true) : end();
    }

    // The live bucket holding the key, or null. A lookup needs no deleted-bucket bookkeeping: a
    // deleted bucket never holds a live key, so the walk just passes over it.
    Bucket* FindBucket(Key key) const
    {
        if (m_ElementCount == m_DeletedCount || IsReservedKey(key))
            return nullptr;
        const size_t mask = m_BucketCount - 1;
        size_t index = FirstBucket(key, mask);
        for (size_t probe = 1;; probe++)
        {
            Bucket* bucket = m_Buckets + index;
            if (bucket->key == key)
                return bucket;
            if (bucket->key == m_EmptyEntry.key)
                return nullptr;
            index = (index + probe) & mask;
        }
    }

    // Inserts without growing; an existing entry of the key is kept, never overwritten.
    // The reserved keys are refused: the result is (end, false).
    std::pair<iterator, bool> InsertNoResize(Key key, Value value)
    {
        if (IsReservedKey(key))
            return std::make_pair(end(), false);
        Position position = FindPosition(key);
        if (position.found)
            return std::make_pair(MakeIterator(position.bucket), false);
        Bucket& bucket = m_Buckets[position.bucket];
        if (m_UseDeleted && m_DeletedCount != 0 && bucket.key == m_DeletedEntry.key)
            m_DeletedCount--;
        else
            m_ElementCount++;
        bucket.key = key;
        bucket.value = value;
        return std::make_pair(MakeIterator(position.bucket), true);
    }

    std::pair<iterator, bool> Insert(Key key, Value value)
    {
        if (IsReservedKey(key))
            return std::make_pair(end(), false);
        ResizeDelta(1, 0);
        return InsertNoResize(key, value);
    }

    bool Erase(Key key)
    {
        iterator it = Find(key);
        if (it == end())
            return false;
        EraseAt(it);
        return true;
    }

    void EraseAt(iterator it)
    {
        *it = m_DeletedEntry;
        m_DeletedCount++;
        m_ConsiderShrink = true;
    }

    // Makes room for delta more elements (and at least minimumBuckets buckets), shrinking first
    // when an erase happened and the live count fell below the shrink threshold.
    void ResizeDelta(size_t delta, size_t minimumBuckets)
    {
        if (m_ConsiderShrink)
        {
            size_t live = m_ElementCount - m_DeletedCount;
            if (live < m_ShrinkThreshold && m_BucketCount > kMinBuckets)
            {
                size_t size = m_BucketCount / 2;
                while (size > kMinBuckets && static_cast<double>(live) < static_cast<double>(size) * 0.2)
                    size /= 2;
                Rebuild(size);
            }
            m_ConsiderShrink = false;
        }
        if (minimumBuckets < m_BucketCount && m_ElementCount + delta <= m_EnlargeThreshold)
            return;
        if (m_BucketCount >= SizeFor(minimumBuckets, m_ElementCount + delta))
            return;
        Rebuild(SizeFor(minimumBuckets, m_ElementCount + delta - m_DeletedCount));
    }

    void ClearToMinimum()
    {
        if (m_Buckets != nullptr)
            ORVEL_FREE(m_Label, m_Buckets);
        m_Buckets = nullptr;
        m_BucketCount = 0;
        Rebuild(kMinBuckets);
    }

    void Swap(OpenHashMap& other)
    {
        std::swap(m_DeletedCount, other.m_DeletedCount);
        std::swap(m_UseDeleted, other.m_UseDeleted);
        std::swap(m_UseEmpty, other.m_UseEmpty);
        std::swap(m_DeletedEntry, other.m_DeletedEntry);
        std::swap(m_EmptyEntry, other.m_EmptyEntry);
        std::swap(m_Buckets, other.m_Buckets);
        std::swap(m_BucketCount, other.m_BucketCount);
        std::swap(m_ElementCount, other.m_ElementCount);
        std::swap(m_ShrinkThreshold, other.m_ShrinkThreshold);
        std::swap(m_EnlargeThreshold, other.m_EnlargeThreshold);
        std::swap(m_ConsiderShrink, other.m_ConsiderShrink);
        std::swap(m_Label, other.m_Label);
    }

    bool IsReservedKey(Key key) const { return key == m_EmptyEntry.key || key == m_DeletedEntry.key; }

private:
    struct Position
    {
        size_t bucket;
        bool found;
    };

    iterator MakeIterator(size_t bucket) { return iterator(this, m_Buckets + bucket, true); }

    bool IsLive(const Bucket& bucket) const
    {
        if (bucket.key == m_EmptyEntry.key)
            return false;
        return !(m_UseDeleted && m_DeletedCount != 0 && bucket.key == m_DeletedEntry.key);
    }

    static size_t FirstBucket(Key key, size_t mask)
    {
        return HashInstanceID(static_cast<uint32_t>(static_cast<uint64_t>(key))) & mask;
    }

    // Walks the probe sequence to the key or to the first empty bucket; the insert position is
    // the first deleted bucket met on the way, or else that empty bucket.
    Position FindPosition(Key key) const
    {
        const size_t mask = m_BucketCount - 1;
        const bool skipDeleted = m_UseDeleted && m_DeletedCount != 0;
        size_t bucket = FirstBucket(key, mask);
        size_t freeBucket = SIZE_MAX;
        for (size_t probe = 1;; probe++)
        {
            const Key stored = m_Buckets[bucket].key;
            if (stored == m_EmptyEntry.key)
                return Position{freeBucket != SIZE_MAX ? freeBucket : bucket, false};
            if (skipDeleted && stored == m_DeletedEntry.key)
            {
                if (freeBucket == SIZE_MAX)
                    freeBucket = bucket;
            }
            else if (stored == key)
                return Position{bucket, true};
            bucket = (bucket + probe) & mask;
        }
    }

    // The smallest power of two, at least 32 and at least minimumBuckets, that holds count
    // elements below half load.
    static size_t SizeFor(size_t minimumBuckets, size_t count)
    {
        size_t size = kMinBuckets;
        while (size < minimumBuckets || static_cast<double>(count) >= static_cast<double>(size) * 0.5)
        {
            if (size > (SIZE_MAX >> 2))
                break;
            size *= 2;
        }
        return size;
    }

    void Rebuild(size_t size)
    {
        Bucket* buckets = static_cast<Bucket*>(ORVEL_MALLOC(m_Label, size * sizeof(Bucket)));
        for (size_t i = 0; i < size; i++)
            buckets[i] = m_EmptyEntry;
        size_t live = 0;
        const size_t mask = size - 1;
        for (size_t i = 0; i < m_BucketCount; i++)
        {
            const Bucket& old = m_Buckets[i];
            if (old.key == m_EmptyEntry.key || (m_UseDeleted && old.key == m_DeletedEntry.key))
                continue;
            size_t bucket = FirstBucket(old.key, mask);
            for (size_t probe = 1; buckets[bucket].key != m_EmptyEntry.key; probe++)
                bucket = (bucket + probe) & mask;
            buckets[bucket] = old;
            live++;
        }
        if (m_Buckets != nullptr)
            ORVEL_FREE(m_Label, m_Buckets);
        m_Buckets = buckets;
        m_BucketCount = size;
        m_ElementCount = live;
        m_DeletedCount = 0;
        m_ShrinkThreshold = static_cast<size_t>(static_cast<double>(size) * 0.2);
        m_EnlargeThreshold = static_cast<size_t>(static_cast<double>(size) * 0.5);
        m_ConsiderShrink = false;
    }

    size_t m_DeletedCount;
    bool m_UseDeleted;
    bool m_UseEmpty;
    Bucket m_DeletedEntry;
    Bucket m_EmptyEntry;
    Bucket* m_Buckets;
    size_t m_BucketCount;
    size_t m_ElementCount;
    size_t m_ShrinkThreshold;
    size_t m_EnlargeThreshold;
    bool m_ConsiderShrink;
    MemLabelId m_Label;
};
