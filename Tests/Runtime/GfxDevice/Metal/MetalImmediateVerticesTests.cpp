// The Metal device's immediate-mode gathering: vertex contents, batches cut on primitive boundaries past 2044
// vertices, and the texture-coordinate unit check.
#include <gtest/gtest.h>

#include <vector>

#include "Runtime/GfxDevice/Metal/MetalImmediateVertices.h"
#include "Tests/Runtime/Utilities/LogCapture.h"

namespace
{
struct Batches
{
    std::vector<int> counts;
    std::vector<MetalImmediateVertex> first;

    static void Draw(void* context, int, const MetalImmediateVertex* vertices, int count)
    {
        Batches& self = *static_cast<Batches*>(context);
        if (self.counts.empty())
            self.first.assign(vertices, vertices + count);
        self.counts.push_back(count);
    }
};

TEST(MetalImmediateVerticesTest, VertexCarriesTheCurrentNormalColourAndCoordinates)
{
    Batches batches;
    MetalImmediateVertices imm(&Batches::Draw, &batches);
    imm.Begin(0);
    imm.SetNormal(0, 0, 1);
    imm.SetColor(1.0f, 0.5f, -1.0f, 2.0f);
    imm.SetTexCoordAll(0.25f, 0.5f, 0);
    imm.SetTexCoord(2, 1, 1, 1);
    imm.AddVertex(1, 2, 3);
    imm.End();
    ASSERT_EQ(batches.counts, std::vector<int>{1});
    const MetalImmediateVertex& v = batches.first[0];
    EXPECT_EQ(v.position[2], 3.0f);
    EXPECT_EQ(v.normal[2], 1.0f);
    EXPECT_EQ(v.color[0], 255);
    EXPECT_EQ(v.color[1], 128); // 0.5 x 255 + 0.5, truncated
    EXPECT_EQ(v.color[2], 0);
    EXPECT_EQ(v.color[3], 255);
    EXPECT_EQ(v.texCoords[0][1], 0.5f);
    EXPECT_EQ(v.texCoords[2][0], 1.0f);
    imm.End(); // empty: nothing drawn
    EXPECT_EQ(batches.counts.size(), 1u);
}

TEST(MetalImmediateVerticesTest, BatchesEndOnPrimitiveBoundariesPast2044)
{
    struct Case
    {
        int kind, added;
        std::vector<int> batches;
    };
    const Case cases[] = {
        {0, 2045, {2045}},         // 2044 and 2045 held: the next vertex appends
        {0, 2046, {2046}},         //
        {0, 2047, {2046, 1}},      // 2046 held (a multiple of 3): flushed first
        {2, 2045, {2044, 1}},      // quads flush at 2044
        {1, 2049, {2044, 5}},      // strips too
    };
    for (const Case& c : cases)
    {
        Batches batches;
        MetalImmediateVertices imm(&Batches::Draw, &batches);
        imm.Begin(c.kind);
        for (int i = 0; i < c.added; ++i)
            imm.AddVertex(float(i), 0, 0);
        imm.End();
        EXPECT_EQ(batches.counts, c.batches) << c.kind << " " << c.added;
        EXPECT_EQ(imm.GetKind(), c.kind);
    }
}

TEST(MetalImmediateVerticesTest, TexCoordUnitOutsideZeroToThreeIsLoggedAndIgnored)
{
    MetalImmediateVertices imm(nullptr, nullptr);
    LogCapture log;
    imm.SetTexCoordAll(0.5f, 0.5f, 0.5f);
    imm.SetTexCoord(4, 9, 9, 9);
    imm.SetTexCoord(-1, 9, 9, 9);
    EXPECT_TRUE(log.Contains("Invalid unit for GL texcoord (got 4 but only 0..3 valid)"));
    EXPECT_TRUE(log.Contains("(got -1 but"));
    for (const float* coord : imm.GetCurrent().texCoords)
        EXPECT_EQ(coord[0], 0.5f);
}
} // namespace
