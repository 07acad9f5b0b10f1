#include "Runtime/Utilities/CollisionPlaneCache.h"

#include <climits>
#include <cmath>

#include "Runtime/Memory/MemoryMacros.h"
#include "Runtime/Utilities/Hash.h"

namespace
{
constexpr size_t kMinBucketCount = 32;
constexpr uint64_t kCellSeed = 0xdeadbeef186726feULL;

// floor(v) as a cell coordinate, saturating: NaN gives 0, values beyond the int32 range give its ends.
int32_t FloorToCell(float v)
{
    const float f = std::floor(v);
    if (std::isnan(f))
        return 0;
    if (f >= 2147483648.0F)
        return INT32_MAX;
    if (f < -2147483648.0F)
        return INT32_MIN;
    return static_cast<int32_t>(f);
}

uint64_t HashCell(int32_t x, int32_t y, int32_t z)
{
    // Twelve bytes, each coordinate little-endian, whatever the machine's byte order.
    unsigned char bytes[12];
    const int32_t cell[3] = {x, y, z};
    for (int i = 0; i < 3; ++i)
    {
        const uint32_t value = static_cast<uint32_t>(cell[i]);
        for (int b = 0; b < 4; ++b)
            bytes[i * 4 + b] = static_cast<unsigned char>(value >> (8 * b));
    }
    return MurmurHash64A(bytes, sizeof(bytes), kCellSeed);
}

// 0/1 x, 2/3 y, 4/5 z: the axis of the largest absolute component, odd unless that component is > 0.
uint64_t DirectionCode(const Vector3f& d)
{
    const float ax = std::fabs(d.x), ay = std::fabs(d.y), az = std::fabs(d.z);
    int axis;
    if (ay <= ax && az <= ax)
        axis = 0;
    else if (ay >= az)
        axis = 1;
    else
        axis = 2;
    return static_cast<uint64_t>(axis * 2 + (d[axis] > 0.0F ? 0 : 1));
}
} // namespace

uint64_t CollisionPlaneCache::GetEmptyKey()
{
    static const uint64_t empty = HashCell(INT32_MAX, INT32_MAX, INT32_MAX);
    return empty;
}

uint64_t CollisionPlaneCache::ComputeKey(const Vector3f& position, const Vector3f& direction, float cellSize)
{
    const int32_t x = FloorToCell(position.x / cellSize);
    const int32_t y = FloorToCell(position.y / (4.0F * cellSize));
    const int32_t z = FloorToCell(position.z / cellSize);
    return HashCell(x, y, z) ^ DirectionCode(direction);
}

CollisionPlaneCache::CollisionPlaneCache() : m_Buckets(nullptr), m_BucketCount(0), m_EntryCount(0)
{
    Rehash(kMinBucketCount);
}

CollisionPlaneCache::~CollisionPlaneCache()
{
    ORVEL_FREE(kMemSTL, m_Buckets);
}

size_t CollisionPlaneCache::FindBucket(const Entry* buckets, size_t bucketCount, uint64_t key) const
{
    const uint64_t empty = GetEmptyKey();
    const size_t mask = bucketCount - 1;
    size_t index = static_cast<size_t>(key >> 32) & mask;
    // Steps 1, 2, 3, ... visit every bucket of a power-of-two table; the table is never full.
    for (size_t step = 1; buckets[index].key != key && buckets[index].key != empty; ++step)
        index = (index + step) & mask;
    return index;
}

void CollisionPlaneCache::Rehash(size_t bucketCount)
{
    Entry* buckets = static_cast<Entry*>(ORVEL_MALLOC(kMemSTL, bucketCount * sizeof(Entry)));
    const uint64_t empty = GetEmptyKey();
    for (size_t i = 0; i < bucketCount; ++i)
        buckets[i].key = empty;
    for (size_t i = 0; i < m_BucketCount; ++i)
        if (m_Buckets[i].key != empty)
            buckets[FindBucket(buckets, bucketCount, m_Buckets[i].key)] = m_Buckets[i];
    ORVEL_FREE(kMemSTL, m_Buckets);
    m_Buckets = buckets;
    m_BucketCount = bucketCount;
}

void CollisionPlaneCache::GrowForOneMore()
{
    const size_t needed = m_EntryCount + 1;
    if (needed <= m_BucketCount / 2)
        return;
    size_t bucketCount = kMinBucketCount;
    while (!(needed < bucketCount / 2))
        bucketCount *= 2;
    Rehash(bucketCount);
}

bool CollisionPlaneCache::Insert(const Vector3f& position, const Vector3f& direction, const Plane& record, int a,
                                 int b, float cellSize)
{
    const uint64_t key = ComputeKey(position, direction, cellSize);
    // That key value marks empty buckets; storing it would make the entry invisible.
    if (key == GetEmptyKey())
        return false;
    GrowForOneMore();
    Entry& entry = m_Buckets[FindBucket(m_Buckets, m_BucketCount, key)];
    if (entry.key != key)
    {
        entry.key = key;
        ++m_EntryCount;
    }
    entry.record = record;
    entry.a = a;
    entry.b = b;
    return true;
}

bool CollisionPlaneCache::Find(const Vector3f& position, const Vector3f& direction, Plane& outRecord, int& outA,
                               int& outB, float cellSize) const
{
    const uint64_t key = ComputeKey(position, direction, cellSize);
    if (key == GetEmptyKey())
        return false;
    const Entry& entry = m_Buckets[FindBucket(m_Buckets, m_BucketCount, key)];
    if (entry.key != key)
        return false;
    outRecord = entry.record;
    outA = entry.a;
    outB = entry.b;
    return true;
}
