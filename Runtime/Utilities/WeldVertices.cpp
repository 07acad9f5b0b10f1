#include "Runtime/Utilities/WeldVertices.h"

#include <cstring>

#include "Runtime/Memory/MemoryMacros.h"

namespace
{
constexpr size_t kMaxWeldVertices = 65536;

uint32_t Bits(float value)
{
    uint32_t bits;
    memcpy(&bits, &value, sizeof(bits));
    return bits;
}
} // namespace

bool WeldVertices(DynamicArray<Vector3f>& positions, DynamicArray<uint16_t>& indices, DynamicArray<uint16_t>& remap)
{
    const size_t n = positions.Size();
    if (n > kMaxWeldVertices)
        return false;
    for (size_t i = 0; i < indices.Size(); i++)
        if (indices[i] >= n)
            return false;
    size_t buckets = 1;
    while (buckets < n)
        buckets <<= 1;
    int32_t* table = static_cast<int32_t*>(
        MallocWithLabel((buckets + n + 1) * sizeof(int32_t), 16, kMemTempAlloc, kAllocateOptionReturnNullOnFailure, "", __LINE__));
    if (table == nullptr || !remap.ResizeUninitialized(n))
    {
        if (table != nullptr)
            FreeWithLabel(table, kMemTempAlloc);
        return false;
    }
    int32_t* heads = table;
    int32_t* links = table + buckets;
    for (size_t b = 0; b < buckets; b++)
        heads[b] = -1;

    size_t kept = 0;
    for (size_t i = 0; i < n; i++)
    {
        const Vector3f p = positions[i];
        const uint32_t e = (Bits(p.x) + 11u * Bits(p.y) - 17u * Bits(p.z)) & 0x7FFFFFFFu;
        const uint32_t h = e ^ (e >> 12) ^ (e >> 22);
        const size_t bucket = h & (buckets - 1);
        int32_t k = heads[bucket];
        while (k >= 0)
        {
            const Vector3f& q = positions[static_cast<size_t>(k)];
            if (q.x == p.x && q.y == p.y && q.z == p.z)
                break;
            k = links[k];
        }
        if (k >= 0)
        {
            remap[i] = static_cast<uint16_t>(k);
            continue;
        }
        positions[kept] = p;
        remap[i] = static_cast<uint16_t>(kept);
        links[kept] = heads[bucket];
        heads[bucket] = static_cast<int32_t>(kept);
        kept++;
    }
    FreeWithLabel(table, kMemTempAlloc);
    if (kept == n)
        return false;
    positions.ResizeUninitialized(kept);
    for (size_t i = 0; i < indices.Size(); i++)
        indices[i] = remap[indices[i]];
    return true;
}
