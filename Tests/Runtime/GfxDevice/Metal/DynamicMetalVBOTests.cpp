// The Metal device's shared dynamic buffer over a recording draw target: chunks by kind, the quad index list,
// immediate-mode batches, refused commits, and statistics.
#include <gtest/gtest.h>

#include <cstring>
#include <vector>

#include "Platform/Metal/MetalObjects.h"
#include "Runtime/GfxDevice/Metal/DynamicMetalVBO.h"
#include "Runtime/GfxDevice/Metal/MetalBufferRing.h"
#include "Runtime/GfxDevice/Metal/MetalDrawTarget.h"
#include "Runtime/GfxDevice/Metal/MetalGeometryIndices.h"
#include "Runtime/GfxDevice/Metal/MetalImmediateVertices.h"
#include "Runtime/GfxDevice/Metal/MetalVertexLayouts.h"
#include "Runtime/GfxDevice/VertexChannels.h"
#include "Tests/Runtime/GfxDevice/Metal/RecordingDrawTarget.h"
#include "Tests/Runtime/Utilities/LogCapture.h"

namespace
{
const uint32_t kPositionAndColor = 1u << kShaderChannelVertex | 1u << kShaderChannelColor;

TEST(DynamicMetalVBOTest, QuadChunkDrawsTwelveIndicesOfTheQuadListAndCountsFourTriangles)
{
    RecordingDrawTarget target;
    DynamicMetalVBO dynamic(target, 0, 0);
    void* vertices = nullptr;
    void* indices = nullptr;
    ASSERT_TRUE(dynamic.ReserveChunk(kPositionAndColor, 8, 0, 2, &vertices, &indices));
    ASSERT_NE(vertices, nullptr);
    EXPECT_EQ(indices, nullptr);
    std::memset(vertices, 0, 8 * 16);
    dynamic.CommitChunk(8, 0);
    dynamic.DrawCommittedChunk(VertexChannelBinding());
    const std::vector<metal::EncodedRenderCall> draws = target.Draws();
    ASSERT_EQ(draws.size(), 1u);
    EXPECT_EQ(draws[0].count, 12u);
    EXPECT_EQ(draws[0].index, 3u); // triangles
    ASSERT_TRUE(draws[0].buffer);
    EXPECT_EQ(draws[0].buffer->GetLength(), size_t(kMetalQuadIndexCount) * 2);
    EXPECT_EQ(target.primitives, 4);
    EXPECT_EQ(target.vertices, 8);
}

TEST(DynamicMetalVBOTest, ChunksDrawByKindFromWhereTheyWereReserved)
{
    struct Case
    {
        int kind;
        uint32_t vertices, indices;
        bool indexed;
        uint32_t type, count;
        int primitives;
    };
    const Case cases[] = {
        {0, 6, 9, true, 3, 9, 3},  {1, 6, 0, false, 4, 6, 4}, {3, 6, 7, true, 4, 7, 5},
        {4, 6, 8, true, 1, 8, 4},  {5, 6, 5, true, 0, 5, 5},  {9, 6, 9, true, 3, 9, 0},
    };
    for (const Case& c : cases)
    {
        RecordingDrawTarget target;
        DynamicMetalVBO dynamic(target, 0, 0);
        void *vertices = nullptr, *indices = nullptr;
        ASSERT_TRUE(dynamic.ReserveChunk(kPositionAndColor, 16, 16, 0, &vertices, &indices)); // shifts offsets
        dynamic.CommitChunk(3, 3);
        ASSERT_TRUE(dynamic.ReserveChunk(kPositionAndColor, c.vertices, c.indices, c.kind, &vertices, &indices));
        dynamic.CommitChunk(c.vertices, c.indices);
        dynamic.DrawCommittedChunk(VertexChannelBinding());
        const std::vector<metal::EncodedRenderCall> draws = target.Draws();
        ASSERT_EQ(draws.size(), 1u) << c.kind;
        EXPECT_EQ(draws[0].index, c.type) << c.kind;
        EXPECT_EQ(draws[0].count, c.count) << c.kind;
        if (c.indexed)
            EXPECT_EQ(draws[0].offset, size_t(MetalPaddedSize(6))) << c.kind; // after the first chunk's indices
        EXPECT_EQ(target.encoder.GetCalls()[0].offset, size_t(MetalPaddedSize(3 * 16))) << c.kind;
        EXPECT_EQ(target.primitives, c.primitives) << c.kind;
    }
}

TEST(DynamicMetalVBOTest, ZeroVertexAndOversizedCommitsDrawNothing)
{
    RecordingDrawTarget target;
    DynamicMetalVBO dynamic(target, 0, 0);
    void *vertices = nullptr, *indices = nullptr;
    ASSERT_TRUE(dynamic.ReserveChunk(kPositionAndColor, 4, 6, 0, &vertices, &indices));
    dynamic.CommitChunk(0, 6);
    dynamic.DrawCommittedChunk(VertexChannelBinding());
    LogCapture log;
    ASSERT_TRUE(dynamic.ReserveChunk(kPositionAndColor, 4, 6, 0, &vertices, &indices));
    dynamic.CommitChunk(5, 6); // one vertex more than reserved
    dynamic.DrawCommittedChunk(VertexChannelBinding());
    EXPECT_TRUE(log.Contains("larger than its reservation"));
    EXPECT_FALSE(dynamic.ReserveChunk(kPositionAndColor, 0x7fffffff, 0, 0, &vertices, &indices));
    EXPECT_TRUE(target.Draws().empty());
    EXPECT_EQ(target.draws, 0);
}

TEST(DynamicMetalVBOTest, ImmediateDrawsByKindAndCountsOneCallEvenWithoutADraw)
{
    const int kinds[][3] = {{0, 1, 2}, {1, 1, 4}, {2, 1, 2}, {3, 1, 3}, {4, 0, 0}, {5, 0, 0}};
    for (const auto& k : kinds)
    {
        RecordingDrawTarget target;
        DynamicMetalVBO dynamic(target, 0, 0);
        std::vector<MetalImmediateVertex> vertices(6);
        vertices[0].position[0] = 7.0f;
        dynamic.DrawImmediate(k[0], 0, VertexChannelBinding(), 6, vertices.data());
        EXPECT_EQ(int(target.Draws().size()), k[1]) << k[0];
        EXPECT_EQ(target.draws, 1) << k[0];
        EXPECT_EQ(target.primitives, k[2]) << k[0];
        const metal::EncodedRenderCall& bind = target.encoder.GetCalls()[0];
        float x = 0;
        std::memcpy(&x, bind.buffer->GetContents() + bind.offset, sizeof(x));
        EXPECT_EQ(x, 7.0f);
    }
}
} // namespace
