#pragma once
// The packed vertex-lit sort keys, made for every pass key of a queue. The vertex-lit orders are the forward
// ones without the shader and with the batch key ascending.
#include "Runtime/Rendering/ForwardSortKeys.h"

// Written in place; comparing two keys gives the order of VertexLitOpaqueLess.
inline void MakeVertexLitOpaqueSortKey(const QueueEntry& e, PassKey key, PassSortKey& sort)
{
    using namespace ForwardSortKeyFields;
    // Layer, order, queue, first pass; lightmap, batch key, material index; material; pass, distance
    // (descending), distance order (descending).
    sort.words[0] = SortingBits(e) | NotFirstPass(key);
    sort.words[1] = uint64_t(e.lightmapIndex) << 48 | Signed32(e.staticBatchKey) << 16 | MaterialIndexBits(e);
    sort.words[2] = Signed32(MaterialID(e));
    sort.words[3] = PassNearestFirstBits(e, key);
    sort.key = key;
}

// Written in place; comparing two keys gives the order of VertexLitTransparentLess.
inline void MakeVertexLitTransparentSortKey(const QueueEntry& e, PassKey key, PassSortKey& sort)
{
    using namespace ForwardSortKeyFields;
    // Layer, order, queue, distance, distance order, first pass, lightmap, batch key, material index, material,
    // pass.
    const uint64_t distance = Float32(e.sortDistance);
    sort.words[0] = SortingBits(e) | distance >> 16;
    sort.words[1] = (distance & 0xFFFF) << 48 | uint64_t(e.distanceSortOrder) << 32 | NotFirstPass(key) << 16 |
                    e.lightmapIndex;
    sort.words[2] = Signed32(e.staticBatchKey) << 32 | MaterialIndexBits(e) << 16;
    sort.words[3] = Signed32(MaterialID(e)) << 16 | uint64_t(key.PassIndex());
    sort.key = key;
}
