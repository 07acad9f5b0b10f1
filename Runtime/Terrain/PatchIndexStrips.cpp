#include "Runtime/Terrain/PatchIndexStrips.h"

#include "Runtime/Geometry/TriangleStrips.h"
#include "Runtime/Memory/MemoryMacros.h"
#include "Runtime/Utilities/InitializeAndCleanup.h"

namespace
{
struct PatchStripCacheEntry
{
    bool built = false;
    int32_t count = 0;
    uint16_t* indices = nullptr;
};
PatchStripCacheEntry s_PatchStrips[16];

struct PatchTriangleWriter
{
    std::vector<uint32_t>& out;
    void operator()(int ax, int az, int bx, int bz, int cx, int cz) const
    {
        out.push_back(static_cast<uint32_t>(ax * 17 + az));
        out.push_back(static_cast<uint32_t>(bx * 17 + bz));
        out.push_back(static_cast<uint32_t>(cx * 17 + cz));
    }
};

void EmitStitchedEdges(uint32_t mask, const PatchTriangleWriter& t)
{
    for (int k = 2; k <= 12; k += 2)
        if ((mask & 1) == 0)
        {
            t(1, k, 0, k, 1, k + 1);
            t(0, k, 0, k + 2, 1, k + 1);
            t(0, k + 2, 1, k + 2, 1, k + 1);
        }
    for (int k = 2; k <= 12; k += 2)
        if ((mask & 2) == 0)
        {
            t(15, k, 15, k + 1, 16, k);
            t(16, k, 15, k + 1, 16, k + 2);
            t(16, k + 2, 15, k + 1, 15, k + 2);
        }
    for (int k = 2; k <= 12; k += 2)
        if ((mask & 4) == 0)
        {
            t(k, 16, k + 1, 15, k, 15);
            t(k + 1, 15, k, 16, k + 2, 16);
            t(k + 2, 16, k + 2, 15, k + 1, 15);
        }
    for (int k = 2; k <= 12; k += 2)
        if ((mask & 8) == 0)
        {
            t(k, 0, k, 1, k + 1, 1);
            t(k + 1, 1, k + 2, 0, k, 0);
            t(k + 2, 0, k + 1, 1, k + 2, 1);
        }
}

void EmitCorners(uint32_t mask, const PatchTriangleWriter& t)
{
    const bool x0 = (mask & 1) != 0, x16 = (mask & 2) != 0, z16 = (mask & 4) != 0, z0 = (mask & 8) != 0;
    // (x = 0, z = 16)
    if (!x0 && !z16)
    {
        t(0, 14, 1, 15, 1, 14);
        t(1, 15, 2, 16, 2, 15);
        t(0, 16, 1, 15, 0, 14);
        t(2, 16, 1, 15, 0, 16);
    }
    else if (x0 && !z16)
    {
        t(0, 16, 1, 15, 0, 15);
        t(1, 15, 2, 16, 2, 15);
        t(2, 16, 1, 15, 0, 16);
    }
    else if (!x0 && z16)
    {
        t(1, 15, 1, 14, 0, 14);
        t(0, 16, 1, 15, 0, 14);
        t(1, 15, 0, 16, 1, 16);
    }
    // (x = 16, z = 16)
    if (!x16 && !z16)
    {
        t(15, 15, 16, 14, 15, 14);
        t(14, 16, 15, 15, 14, 15);
        t(15, 15, 16, 16, 16, 14);
        t(15, 15, 14, 16, 16, 16);
    }
    else if (x16 && !z16)
    {
        t(15, 15, 16, 16, 16, 15);
        t(14, 16, 15, 15, 14, 15);
        t(15, 15, 14, 16, 16, 16);
    }
    else if (!x16 && z16)
    {
        t(15, 14, 15, 15, 16, 14);
        t(15, 15, 16, 16, 16, 14);
        t(16, 16, 15, 15, 15, 16);
    }
    // (x = 0, z = 0)
    if (!x0 && !z0)
    {
        t(1, 1, 0, 2, 1, 2);
        t(2, 0, 1, 1, 2, 1);
        t(1, 1, 0, 0, 0, 2);
        t(1, 1, 2, 0, 0, 0);
    }
    else if (x0 && !z0)
    {
        t(1, 1, 0, 0, 0, 1);
        t(2, 0, 1, 1, 2, 1);
        t(1, 1, 2, 0, 0, 0);
    }
    else if (!x0 && z0)
    {
        t(1, 2, 1, 1, 0, 2);
        t(1, 1, 0, 0, 0, 2);
        t(0, 0, 1, 1, 1, 0);
    }
    // (x = 16, z = 0)
    if (!x16 && !z0)
    {
        t(16, 2, 15, 1, 15, 2);
        t(15, 1, 14, 0, 14, 1);
        t(16, 0, 15, 1, 16, 2);
        t(14, 0, 15, 1, 16, 0);
    }
    else if (x16 && !z0)
    {
        t(16, 0, 15, 1, 16, 1);
        t(15, 1, 14, 0, 14, 1);
        t(14, 0, 15, 1, 16, 0);
    }
    else if (!x16 && z0)
    {
        t(15, 1, 15, 2, 16, 2);
        t(16, 0, 15, 1, 16, 2);
        t(15, 1, 16, 0, 15, 0);
    }
}

void ReleasePatchStripsAtShutdown() { ReleasePatchIndexStrips(); }
// A start after a run whose clean-up did not come gives the strips of that run back instead of forgetting them.
void PreparePatchStripsAtStartup() { ReleasePatchIndexStrips(); }
ORVEL_RUNTIME_INITIALIZE_AND_CLEANUP(PreparePatchStripsAtStartup, ReleasePatchStripsAtShutdown, 0);
} // namespace

void BuildPatchTriangles(uint32_t mask, std::vector<uint32_t>& triangles)
{
    triangles.clear();
    triangles.reserve(1734);
    const PatchTriangleWriter t{triangles};
    EmitStitchedEdges(mask, t);
    EmitCorners(mask, t);
    const int xs = (mask & 1) != 0 ? 0 : 1, xe = (mask & 2) != 0 ? 16 : 15;
    const int zs = (mask & 8) != 0 ? 0 : 1, ze = (mask & 4) != 0 ? 16 : 15;
    for (int z = zs; z < ze; ++z)
        for (int x = xs; x < xe; ++x)
        {
            t(x, z, x, z + 1, x + 1, z + 1);
            t(x, z, x + 1, z + 1, x + 1, z);
        }
}

PatchIndexStrip GetPatchIndexStrip(uint32_t mask)
{
    PatchStripCacheEntry& entry = s_PatchStrips[mask & 15];
    if (!entry.built)
    {
        entry.built = true;
        std::vector<uint32_t> triangles;
        BuildPatchTriangles(mask & 15, triangles);
        std::vector<uint32_t> strip;
        if (StripifyToSingleStrip(triangles.data(), static_cast<uint32_t>(triangles.size()), strip) && !strip.empty())
        {
            entry.indices = static_cast<uint16_t*>(ORVEL_MALLOC(kMemTerrain, strip.size() * sizeof(uint16_t)));
            for (size_t i = 0; i < strip.size(); ++i)
                entry.indices[i] = static_cast<uint16_t>(strip[i]);
            entry.count = static_cast<int32_t>(strip.size());
        }
    }
    return PatchIndexStrip{entry.indices, entry.count};
}

void ReleasePatchIndexStrips()
{
    for (PatchStripCacheEntry& entry : s_PatchStrips)
    {
        if (entry.indices != nullptr)
            ORVEL_FREE(kMemTerrain, entry.indices);
        entry = PatchStripCacheEntry();
    }
}
