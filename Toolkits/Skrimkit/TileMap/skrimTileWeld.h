#pragma once
// What both collider builders do to a chunk's points and index groups: weld points that compare equal within a
// tolerance, and drop every pair of groups (triangles or edges) that use the same indices, whatever their order.
#include <algorithm>
#include <array>
#include <cstddef>
#include <cstdint>
#include <numeric>
#include <vector>

#include "Platform/Managed/Array.h"

namespace Skrimkit
{
namespace tileweld
{
// The welded points; every index is renumbered to its point's entry (an index outside the points becomes 0).
// `compare` gives -1, 0 or 1. It sorts with a stable merge sort: a tolerance comparison is not a strict weak order,
// which an introsort may not be given.
template <typename P, typename Compare>
managed::Ref<managed::Array<P>> WeldPoints(managed::Array<P>* vertices, managed::Array<int32_t>* indices, Compare compare)
{
    managed::NullCheck(vertices);
    managed::NullCheck(indices);
    const int32_t n = vertices->get_Length();
    std::vector<P> points(static_cast<size_t>(n));
    for (int32_t i = 0; i < n; ++i)
        points[size_t(i)] = (*vertices)[i];
    std::vector<int32_t> order(static_cast<size_t>(n));
    std::iota(order.begin(), order.end(), 0);
    std::stable_sort(order.begin(), order.end(),
                     [&](int32_t a, int32_t b) { return compare(points[size_t(a)], points[size_t(b)]) < 0; });
    std::vector<int32_t> remap(static_cast<size_t>(n), 0);
    std::vector<P> welded;
    welded.reserve(size_t(n));
    for (int32_t k = 0; k < n; ++k)
    {
        const P& p = points[size_t(order[size_t(k)])];
        if (welded.empty() || compare(p, welded.back()) != 0)
            welded.push_back(p);
        remap[size_t(order[size_t(k)])] = int32_t(welded.size()) - 1;
    }
    for (int32_t j = 0; j < indices->get_Length(); ++j)
    {
        const int32_t index = (*indices)[j];
        (*indices)[j] = index >= 0 && index < n ? remap[size_t(index)] : 0;
    }
    managed::Ref<managed::Array<P>> out = managed::Array<P>::New(int32_t(welded.size()));
    for (size_t i = 0; i < welded.size(); ++i)
        (*out)[int32_t(i)] = welded[i];
    return out;
}

// The groups of N indices that no other group shares: groups are sorted by their indices in ascending order, and
// a group equal to the next is dropped with it; the others keep their own order.
template <size_t N>
managed::Ref<managed::Array<int32_t>> RemoveSharedGroups(managed::Array<int32_t>* indices)
{
    managed::NullCheck(indices);
    const int32_t count = indices->get_Length() / int32_t(N);
    std::vector<std::array<int32_t, N>> keys(static_cast<size_t>(count));
    for (int32_t g = 0; g < count; ++g)
    {
        for (size_t j = 0; j < N; ++j)
            keys[size_t(g)][j] = (*indices)[g * int32_t(N) + int32_t(j)];
        std::sort(keys[size_t(g)].begin(), keys[size_t(g)].end());
    }
    std::vector<int32_t> order(static_cast<size_t>(count));
    std::iota(order.begin(), order.end(), 0);
    std::stable_sort(order.begin(), order.end(), [&keys](int32_t a, int32_t b) { return keys[size_t(a)] < keys[size_t(b)]; });
    std::vector<int32_t> kept;
    kept.reserve(size_t(indices->get_Length()));
    for (int32_t k = 0; k < count; ++k)
    {
        const int32_t g = order[size_t(k)];
        if (k + 1 < count && keys[size_t(g)] == keys[size_t(order[size_t(k + 1)])])
        {
            ++k;  // both sides of what two neighbours share go
            continue;
        }
        for (size_t j = 0; j < N; ++j)
            kept.push_back((*indices)[g * int32_t(N) + int32_t(j)]);
    }
    managed::Ref<managed::Array<int32_t>> out = managed::Array<int32_t>::New(int32_t(kept.size()));
    for (size_t i = 0; i < kept.size(); ++i)
        (*out)[int32_t(i)] = kept[i];
    return out;
}
} // namespace tileweld
} // namespace Skrimkit
