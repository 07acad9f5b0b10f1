#include <gtest/gtest.h>

#include <set>
#include <vector>

#include "Runtime/Geometry/TriangleStrips.h"
#include "Runtime/Terrain/PatchIndexStrips.h"

namespace
{
struct StripCase
{
    uint32_t mask;
    int triangles;
};

// The strip expanded back: its triangles, the vertices they use, and whether each faces +y (positions (x, 0, z)).
struct ExpandedStrip
{
    std::vector<uint16_t> triangles;
    std::set<int> used;
    bool allFaceUp = true;
};

ExpandedStrip Expand(const PatchIndexStrip& strip)
{
    ExpandedStrip out;
    out.triangles.resize(size_t(CountTrianglesInStrip(strip.indices, strip.count)) * 3);
    StripsToTriangles(strip.indices, strip.count, out.triangles.data());
    for (size_t t = 0; t < out.triangles.size(); t += 3)
    {
        const int a = out.triangles[t], b = out.triangles[t + 1], c = out.triangles[t + 2];
        const int abx = b / 17 - a / 17, abz = b % 17 - a % 17, acx = c / 17 - a / 17, acz = c % 17 - a % 17;
        // y of (B - A) x (C - A) = abz * acx - abx * acz
        if (abz * acx - abx * acz <= 0)
            out.allFaceUp = false;
        out.used.insert(a);
        out.used.insert(b);
        out.used.insert(c);
    }
    return out;
}

// The odd outer vertices of an edge (bit as in the mask).
std::vector<int> OddEdgeVertices(int bit)
{
    std::vector<int> vertices;
    for (int k = 1; k < 16; k += 2)
    {
        const int x = bit == 0 ? 0 : bit == 1 ? 16 : k;
        const int z = bit == 2 ? 16 : bit == 3 ? 0 : k;
        vertices.push_back(x * 17 + z);
    }
    return vertices;
}

TEST(PatchIndexStripTest, EveryMaskCoversThePatchFacingUpAndSkipsOnlyItsStitchedEdges)
{
    const StripCase cases[] = {{15, 512}, {0, 480}, {1, 488}, {2, 488}, {4, 488}, {8, 488}, {5, 496}, {10, 496}};
    for (const StripCase& c : cases)
    {
        const PatchIndexStrip strip = GetPatchIndexStrip(c.mask);
        ASSERT_GT(strip.count, 0) << c.mask;
        const ExpandedStrip expanded = Expand(strip);
        EXPECT_EQ(int(expanded.triangles.size() / 3), c.triangles) << c.mask;
        EXPECT_TRUE(expanded.allFaceUp) << c.mask;
        // The strip is the triangle list it was built from, in area: every quad once.
        std::vector<uint32_t> list;
        BuildPatchTriangles(c.mask, list);
        EXPECT_EQ(int(list.size() / 3), c.triangles) << c.mask;
        for (int bit = 0; bit < 4; ++bit)
        {
            const bool full = (c.mask & (1u << bit)) != 0;
            for (int vertex : OddEdgeVertices(bit))
                EXPECT_EQ(expanded.used.count(vertex) != 0, full) << "mask " << c.mask << " edge " << bit;
        }
    }
    EXPECT_EQ(Expand(GetPatchIndexStrip(15)).used.size(), 289u);
}

TEST(PatchIndexStripTest, StripsAreBuiltOnceAndOnlyTheLowFourMaskBitsCount)
{
    const PatchIndexStrip first = GetPatchIndexStrip(6);
    EXPECT_EQ(GetPatchIndexStrip(6).indices, first.indices);
    EXPECT_EQ(GetPatchIndexStrip(16).indices, GetPatchIndexStrip(0).indices);
    EXPECT_EQ(GetPatchIndexStrip(0x1F).indices, GetPatchIndexStrip(15).indices);
    ReleasePatchIndexStrips();
    EXPECT_GT(GetPatchIndexStrip(6).count, 0);
}
} // namespace
