#include <gtest/gtest.h>

#include <set>
#include <vector>

#include "Runtime/Geometry/TriangleStrips.h"

namespace
{
struct StripExpansionCase
{
    std::vector<uint16_t> strip;
    std::vector<uint16_t> triangles;
};

// The triangles of a strip with their winding: each triangle as its three rotations' smallest form.
std::multiset<std::vector<uint32_t>> StripTestWoundTriangles(const std::vector<uint32_t>& list)
{
    std::multiset<std::vector<uint32_t>> out;
    for (size_t i = 0; i + 2 < list.size(); i += 3)
    {
        std::vector<uint32_t> t = {list[i], list[i + 1], list[i + 2]};
        while (t[0] > t[1] || t[0] > t[2])
            t = {t[1], t[2], t[0]};
        out.insert(t);
    }
    return out;
}

std::vector<uint32_t> StripTestExpand32(const std::vector<uint32_t>& strip)
{
    std::vector<uint16_t> narrow(strip.begin(), strip.end());
    std::vector<uint32_t> list;
    AppendStripAsTriangles(narrow.data(), int(narrow.size()), list);
    return list;
}
} // namespace

TEST(TriangleStrips, ExpandsWithPositionParityAndSkipsDegenerates)
{
    const StripExpansionCase cases[] = {
        {{0, 1, 2, 3}, {0, 1, 2, 2, 1, 3}},
        {{0, 1, 2, 2, 3, 4}, {0, 1, 2, 3, 2, 4}},
        {{0, 1, 2}, {0, 1, 2}},
        {{0, 1}, {}},
        {{}, {}},
        {{5, 5, 5, 5}, {}},
    };
    for (const StripExpansionCase& c : cases)
    {
        const int count = int(c.strip.size());
        ASSERT_EQ(CountTrianglesInStrip(c.strip.data(), count) * 3, int(c.triangles.size()));
        std::vector<uint16_t> out16(c.triangles.size());
        StripsToTriangles(c.strip.data(), count, out16.data());
        EXPECT_EQ(out16, c.triangles);
        std::vector<uint32_t> out32(c.triangles.size());
        StripToTriangles32(c.strip.data(), count, out32.data());
        EXPECT_EQ(out32, std::vector<uint32_t>(c.triangles.begin(), c.triangles.end()));
    }
}

TEST(TriangleStrips, AppendKeepsEarlierContentsAndShortStripsAddNothing)
{
    std::vector<uint32_t> list = {9, 9, 9};
    const uint16_t shortStrip[] = {1, 2};
    AppendStripAsTriangles(shortStrip, 2, list);
    EXPECT_EQ(list, (std::vector<uint32_t>{9, 9, 9}));
    const uint16_t strip[] = {0, 1, 2, 3};
    AppendStripAsTriangles(strip, 4, list);
    EXPECT_EQ(list, (std::vector<uint32_t>{9, 9, 9, 0, 1, 2, 2, 1, 3}));
}

TEST(TriangleStrips, SingleStripFromLists)
{
    std::vector<uint32_t> strip = {7};
    EXPECT_FALSE(StripifyToSingleStrip(nullptr, 0, strip));
    EXPECT_TRUE(strip.empty());

    const uint32_t one[] = {10, 11, 12};
    ASSERT_TRUE(StripifyToSingleStrip(one, 3, strip));
    EXPECT_EQ(strip, (std::vector<uint32_t>{12, 10, 11}));

    // A trailing partial triangle is ignored.
    const uint32_t onePlus[] = {10, 11, 12, 13};
    ASSERT_TRUE(StripifyToSingleStrip(onePlus, 4, strip));
    EXPECT_EQ(strip.size(), 3u);

    // Two triangles with consistent winding across edge (1, 2).
    const uint32_t quad[] = {0, 1, 2, 2, 1, 3};
    ASSERT_TRUE(StripifyToSingleStrip(quad, 6, strip));
    EXPECT_EQ(strip.size(), 4u);
    EXPECT_EQ(StripTestWoundTriangles(StripTestExpand32(strip)),
              StripTestWoundTriangles(std::vector<uint32_t>(quad, quad + 6)));

    // Opposite winding across the shared edge: two strips joined by degenerate triangles.
    const uint32_t opposite[] = {0, 1, 2, 1, 2, 3};
    ASSERT_TRUE(StripifyToSingleStrip(opposite, 6, strip));
    EXPECT_GT(strip.size(), 6u);
    EXPECT_EQ(StripTestWoundTriangles(StripTestExpand32(strip)),
              StripTestWoundTriangles(std::vector<uint32_t>(opposite, opposite + 6)));

    // Two separate pieces are joined into one strip too.
    const uint32_t pieces[] = {0, 1, 2, 5, 6, 7};
    ASSERT_TRUE(StripifyToSingleStrip(pieces, 6, strip));
    EXPECT_EQ(StripTestWoundTriangles(StripTestExpand32(strip)),
              StripTestWoundTriangles(std::vector<uint32_t>(pieces, pieces + 6)));

    // Three triangles on one edge cannot be stripped.
    const uint32_t fan[] = {0, 1, 2, 1, 0, 3, 0, 1, 4};
    EXPECT_FALSE(StripifyToSingleStrip(fan, 9, strip));
    EXPECT_TRUE(strip.empty());
}

TEST(TriangleStrips, GridKeepsEveryTriangleAndItsWinding)
{
    // An 8 x 8 quad grid, the shape of a terrain patch.
    const uint32_t side = 9;
    std::vector<uint32_t> list;
    for (uint32_t y = 0; y + 1 < side; ++y)
        for (uint32_t x = 0; x + 1 < side; ++x)
        {
            const uint32_t i = y * side + x;
            list.insert(list.end(), {i, i + side, i + 1, i + 1, i + side, i + side + 1});
        }
    std::vector<uint32_t> strip;
    ASSERT_TRUE(StripifyToSingleStrip(list.data(), uint32_t(list.size()), strip));
    EXPECT_EQ(StripTestWoundTriangles(StripTestExpand32(strip)), StripTestWoundTriangles(list));
    EXPECT_LT(strip.size(), list.size());
}
