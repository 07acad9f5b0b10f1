#include "Runtime/Geometry/TriangleStrips.h"

#include "Runtime/Meshes/TriStripBuilder.h"

namespace
{
// Calls emit(a, b, c) for each non-degenerate triangle, with the winding of its position in the strip.
template <class Emit>
void ForEachStripTriangle(const uint16_t* strip, int count, Emit emit)
{
    for (int j = 0; j + 2 < count; ++j)
    {
        const uint16_t a = strip[j], b = strip[j + 1], c = strip[j + 2];
        if (a == b || a == c || b == c)
            continue;
        if (j % 2 == 0)
            emit(a, b, c);
        else
            emit(b, a, c);
    }
}

template <class Index>
void ExpandStrip(const uint16_t* strip, int count, Index* out)
{
    ForEachStripTriangle(strip, count, [&out](uint16_t a, uint16_t b, uint16_t c) {
        *out++ = a;
        *out++ = b;
        *out++ = c;
    });
}
} // namespace

int CountTrianglesInStrip(const uint16_t* strip, int count)
{
    int triangles = 0;
    ForEachStripTriangle(strip, count, [&triangles](uint16_t, uint16_t, uint16_t) { ++triangles; });
    return triangles;
}

void StripsToTriangles(const uint16_t* strip, int count, uint16_t* triangles)
{
    ExpandStrip(strip, count, triangles);
}

void StripToTriangles32(const uint16_t* strip, int count, uint32_t* triangles)
{
    ExpandStrip(strip, count, triangles);
}

void AppendStripAsTriangles(const uint16_t* strip, int count, std::vector<uint32_t>& triangles)
{
    const size_t start = triangles.size();
    triangles.resize(start + size_t(CountTrianglesInStrip(strip, count)) * 3, 0);
    if (triangles.size() > start)
        StripToTriangles32(strip, count, triangles.data() + start);
}

bool StripifyToSingleStrip(const uint32_t* indices, uint32_t count, std::vector<uint32_t>& strip)
{
    strip.clear();
    if (count / 3 == 0)
        return false;
    TriStripBuilder builder;
    TriStripResult result;
    if (!builder.Init(count / 3, nullptr, indices) || !builder.Compute(result) || result.stripCount != 1)
        return false;
    strip.assign(result.indices, result.indices + result.stripLengths[0]);
    strip.shrink_to_fit();
    return true;
}
