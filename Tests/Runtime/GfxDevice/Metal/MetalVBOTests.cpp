// A mesh's Metal buffers: dynamic streams in three copies written in turn, index rewrites in place or anew,
// quads expanded into the shared index ring, and draws that are refused.
#include <gtest/gtest.h>

#include <cstring>
#include <vector>

#include "Runtime/GfxDevice/Metal/MetalVBO.h"
#include "Tests/Runtime/GfxDevice/Metal/RecordingDrawTarget.h"
#include "Tests/Runtime/Utilities/LogCapture.h"

namespace
{
struct QuadMesh
{
    std::vector<uint8_t> bytes = std::vector<uint8_t>(8 * 12, 0);
    VertexBufferData data;
    std::vector<uint16_t> indices = {0, 1, 2, 3, 4, 5, 6, 7};
    QuadMesh()
    {
        data.channels[kShaderChannelVertex] = ChannelInfo{0, 0, 0, 3};
        data.streams[0].channelMask = 1u << kShaderChannelVertex;
        data.streams[0].stride = 12;
        data.vertexCount = 8;
        data.data = bytes.data();
        data.dataSize = bytes.size();
    }
    IndexBufferData Indices(size_t count) const { return IndexBufferData{indices.data(), uint32_t(count), 0}; }
};

TEST(MetalVBOTest, DynamicStreamsKeepThreeCopiesWrittenInTurn)
{
    RecordingDrawTarget target;
    MetalVBO vbo(target);
    vbo.SetStreamMode(0, VBO::kStreamModeDynamic);
    QuadMesh mesh;
    mesh.bytes[0] = 42;
    vbo.SetVertexData(mesh.data);
    for (int copy = 0; copy < 3; ++copy)
    {
        ASSERT_TRUE(vbo.GetStreamBuffer(copy, 0)) << copy;
        EXPECT_EQ(vbo.GetStreamBuffer(copy, 0)->GetContents()[0], 42);
    }
    vbo.SetIndexData(mesh.Indices(8));
    std::vector<int> copies;
    for (int write = 0; write < 4; ++write)
    {
        VertexStreamWriteView view;
        ASSERT_TRUE(vbo.BeginStreamWrite(view, 0));
        copies.push_back(vbo.GetCurrentCopy());
        view.data[0] = uint8_t(write);
        vbo.EndStreamWrite(0);
        vbo.DrawRange(VertexChannelBinding(), 0, 6, kPrimitiveTriangles, 0, 8);
        const metal::EncodedRenderCall& bind = target.encoder.GetCalls()[size_t(2 * write)];
        EXPECT_EQ(bind.buffer, vbo.GetStreamBuffer(vbo.GetCurrentCopy(), 0)); // the draw reads the written copy
        EXPECT_EQ(bind.buffer->GetContents()[0], write);
    }
    EXPECT_EQ(copies, (std::vector<int>{1, 2, 0, 1}));
    EXPECT_EQ(vbo.GetMemoryBytes(), 16 + 8 * 12);

    MetalVBO staticVbo(target);
    staticVbo.SetVertexData(mesh.data);
    EXPECT_TRUE(staticVbo.GetStreamBuffer(0, 0));
    EXPECT_FALSE(staticVbo.GetStreamBuffer(1, 0));
}

TEST(MetalVBOTest, IndexRewriteOfTheSameLengthKeepsTheBuffer)
{
    RecordingDrawTarget target;
    MetalVBO vbo(target);
    QuadMesh mesh;
    vbo.SetIndexData(mesh.Indices(6));
    const std::shared_ptr<metal::Buffer> first = vbo.GetIndexBuffer();
    mesh.indices[0] = 9;
    vbo.SetIndexData(mesh.Indices(6));
    EXPECT_EQ(vbo.GetIndexBuffer(), first);
    EXPECT_EQ(reinterpret_cast<const uint16_t*>(first->GetContents())[0], 9);
    vbo.SetIndexData(mesh.Indices(8));
    EXPECT_NE(vbo.GetIndexBuffer(), first);
}

TEST(MetalVBOTest, QuadsExpandIntoTheSharedIndexRing)
{
    RecordingDrawTarget target;
    MetalVBO vbo(target);
    QuadMesh mesh;
    vbo.SetVertexData(mesh.data);
    vbo.SetIndexData(mesh.Indices(8));
    vbo.DrawRange(VertexChannelBinding(), 0, 8, kPrimitiveQuads, 0, 8);
    const std::vector<metal::EncodedRenderCall> draws = target.Draws();
    ASSERT_EQ(draws.size(), 1u);
    EXPECT_EQ(draws[0].count, 12u);
    EXPECT_EQ(draws[0].buffer, target.indexRing.GetBuffer());
    const uint16_t* expanded = reinterpret_cast<const uint16_t*>(draws[0].buffer->GetContents() + draws[0].offset);
    EXPECT_EQ(std::vector<uint16_t>(expanded, expanded + 12),
              (std::vector<uint16_t>{0, 1, 2, 0, 2, 3, 4, 5, 6, 4, 6, 7}));
    EXPECT_EQ(target.indexRing.GetUsedOffset(), 24); // the exact bytes, no padding
    EXPECT_EQ(target.primitives, 4);
}

TEST(MetalVBOTest, DrawsPastTheIndicesOrAboveTheSharedLimitAndWithoutBuffersAreRefused)
{
    RecordingDrawTarget target;
    MetalVBO vbo(target);
    QuadMesh mesh;
    std::vector<uint16_t> many(64001, 0);
    LogCapture log;
    vbo.DrawWithIndices(VertexChannelBinding(), many.data(), 6, kPrimitiveTriangles, 0, 8, 8);
    EXPECT_TRUE(log.Contains("metal: VB is null"));
    vbo.SetVertexData(mesh.data);
    vbo.SetIndexData(mesh.Indices(8));
    vbo.DrawRange(VertexChannelBinding(), 4, 8, kPrimitiveTriangles, 0, 8); // 4 + 16 bytes > 16
    EXPECT_TRUE(log.Contains("past the mesh's index list"));
    vbo.DrawWithIndices(VertexChannelBinding(), many.data(), 64001, kPrimitiveTriangles, 0, 8, 8);
    EXPECT_TRUE(log.Contains("more than 64000 caller indices"));
    EXPECT_TRUE(target.Draws().empty());

    vbo.DrawWithIndices(VertexChannelBinding(), many.data(), 100, kPrimitiveTriangles, 0, 8, 8);
    ASSERT_EQ(target.Draws().size(), 1u);
    EXPECT_EQ(target.indexRing.GetUsedOffset(), MetalPaddedSize(200));

    QuadMesh beyond;
    beyond.data.vertexCount = 9; // one vertex more than the data holds
    MetalVBO bad(target);
    bad.SetVertexData(beyond.data);
    EXPECT_FALSE(bad.GetStreamBuffer(0, 0));
    EXPECT_TRUE(log.Contains("reaches past the mesh data"));
}
} // namespace
