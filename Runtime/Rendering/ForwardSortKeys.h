#pragma once
// The packed forward sort keys, made for every pass key of a queue. Inline: the loop that builds a queue's keys
// makes each one in place without a call.
#include <cstdint>
#include <cstring>

#include "Runtime/Rendering/RenderQueues.h"
#include "Runtime/Shaders/Material.h"
#include "Runtime/Shaders/Shader.h"

namespace ForwardSortKeyFields
{
inline int32_t MaterialID(const QueueEntry& e) { return e.material != nullptr ? e.material->GetInstanceID() : 0; }
inline int32_t ShaderID(const QueueEntry& e) { return e.shader != nullptr ? e.shader->GetInstanceID() : 0; }
// Each field mapped so that unsigned order is the field's order, in a 16- or 32-bit slot.
inline uint64_t Signed16(int16_t value) { return uint16_t(value) ^ 0x8000u; }
inline uint64_t Signed32(int32_t value) { return uint32_t(value) ^ 0x80000000u; }
inline uint64_t Float32(float value)
{
    value += 0.0f; // -0 and +0 tie
    uint32_t bits;
    std::memcpy(&bits, &value, sizeof bits);
    return (bits & 0x80000000u) != 0 ? ~bits : bits ^ 0x80000000u;
}
// The fields every forward order starts with (CompareSorting), in the top 48 bits.
inline uint64_t SortingBits(const QueueEntry& e)
{
    return Signed16(e.sortingLayer) << 48 | Signed16(e.sortingOrder) << 32 | Signed16(e.renderQueue) << 16;
}
inline uint64_t NotFirstPass(PassKey key) { return key.IsFirstPass() ? 0 : 1; }
// The material index counts only between unbatched entries; by then both batch keys are equal, so a batched
// entry's is zero.
inline uint64_t MaterialIndexBits(const QueueEntry& e)
{
    return e.staticBatchKey == 0 ? Signed16(e.materialIndex) : 0;
}
inline uint64_t DescendingBatchKey(const QueueEntry& e) { return ~Signed32(e.staticBatchKey) & 0xFFFFFFFFu; }
// The opaque orders' last word: pass, distance (descending), distance order (descending).
inline uint64_t PassNearestFirstBits(const QueueEntry& e, PassKey key)
{
    return uint64_t(key.PassIndex()) << 48 | (~Float32(e.sortDistance) & 0xFFFFFFFFu) << 16 | uint16_t(~e.distanceSortOrder);
}
} // namespace ForwardSortKeyFields

// Written in place; comparing two keys gives the order of ForwardOpaqueLess.
inline void MakeForwardOpaqueSortKey(const QueueEntry& e, PassKey key, PassSortKey& sort)
{
    using namespace ForwardSortKeyFields;
    // Layer, order, queue, first pass; lightmap, batch key (descending), material index; shader, material; pass,
    // distance (descending), distance order (descending).
    sort.words[0] = SortingBits(e) | NotFirstPass(key);
    sort.words[1] = uint64_t(e.lightmapIndex) << 48 | DescendingBatchKey(e) << 16 | MaterialIndexBits(e);
    sort.words[2] = Signed32(ShaderID(e)) << 32 | Signed32(MaterialID(e));
    sort.words[3] = PassNearestFirstBits(e, key);
    sort.key = key;
}

// Written in place; comparing two keys gives the order of ForwardTransparentLess.
inline void MakeForwardTransparentSortKey(const QueueEntry& e, PassKey key, PassSortKey& sort)
{
    using namespace ForwardSortKeyFields;
    // Layer, order, queue, distance, distance order, first pass, lightmap, batch key (descending), material
    // index, shader, material, pass.
    const uint64_t distance = Float32(e.sortDistance);
    const uint64_t shader = Signed32(ShaderID(e));
    sort.words[0] = SortingBits(e) | distance >> 16;
    sort.words[1] = (distance & 0xFFFF) << 48 | uint64_t(e.distanceSortOrder) << 32 | NotFirstPass(key) << 16 |
                    e.lightmapIndex;
    sort.words[2] = DescendingBatchKey(e) << 32 | MaterialIndexBits(e) << 16 | shader >> 16;
    sort.words[3] = (shader & 0xFFFF) << 48 | Signed32(MaterialID(e)) << 16 | uint64_t(key.PassIndex());
    sort.key = key;
}
