// The OpenGL ES 3.0 device's shared dynamic buffer on Mesa: small chunks draw from CPU memory, large ones
// through mapped pool buffers, and a failed mapping takes the CPU path with the same pixels.
#include <vector>

#include "Runtime/GfxDevice/DeviceCapabilities.h"
#include "Runtime/GfxDevice/GLES30/DataBufferPoolGLES30.h"
#include "Runtime/GfxDevice/GLES30/DynamicGLES3VBO.h"
#include "Tests/Runtime/GfxDevice/GLES20/GLES2BufferTestSupport.h"
#include "Tests/Runtime/GfxDevice/GLES30/GLES30TestDevice.h"
#include "Tests/Runtime/GfxDevice/GLES30/MappingFailureGLES30.h"

namespace
{
const uint32_t kChunkPositionColor = 1u << kShaderChannelVertex | 1u << kShaderChannelColor;

class DynamicGLES3VBOTest : public GLES30DeviceTest
{
protected:
    void SetUp() override
    {
        GLES30DeviceTest::SetUp();
        m_SavedMapping = GetDeviceCapabilities().bufferMappingUsable;
    }
    void TearDown() override
    {
        SetDataBufferMapFunctionGLES30(nullptr);
        GetDeviceCapabilities().bufferMappingUsable = m_SavedMapping;
        GLES30DeviceTest::TearDown();
    }
    DynamicGLES3VBO& Chunks() { return static_cast<DynamicGLES3VBO&>(Device().GetSharedDynamicBuffer()); }

    // count vertices of thin vertical quads side by side covering the target (count a multiple of 4), drawn
    // as indexed triangles; the left half red, the right half blue.
    void DrawColumns(uint32_t count)
    {
        std::vector<ColoredVertex> vertices;
        const uint32_t quads = count / 4;
        for (uint32_t q = 0; q < quads; ++q)
        {
            const float x0 = -1 + 2.0f * float(q) / float(quads), x1 = -1 + 2.0f * float(q + 1) / float(quads);
            AddRect(vertices, x0, -1, x1, 1, x0 < 0 ? 0xFF0000FFu : 0x0000FFFFu);
        }
        std::vector<uint16_t> indices;
        for (uint32_t q = 0; q < quads; ++q)
            for (uint16_t corner : {0, 1, 2, 0, 2, 3})
                indices.push_back(uint16_t(q * 4 + corner));
        void* vertexOut = nullptr;
        void* indexOut = nullptr;
        ASSERT_TRUE(Chunks().ReserveChunk(kChunkPositionColor, count, uint32_t(indices.size()), kChunkTriangles,
                                          &vertexOut, &indexOut));
        memcpy(vertexOut, vertices.data(), vertices.size() * sizeof(ColoredVertex));
        memcpy(indexOut, indices.data(), indices.size() * 2);
        Chunks().CommitChunk(count, uint32_t(indices.size()));
        Chunks().DrawCommittedChunk(PositionColorBinding());
    }

    bool m_SavedMapping = false;
};
} // namespace

TEST_F(DynamicGLES3VBOTest, SmallChunksDrawFromCpuMemoryLargeOnesThroughMappedPoolBuffers)
{
    GetDeviceCapabilities().bufferMappingUsable = true;
    struct Case
    {
        uint32_t vertices;
        bool inBuffer;
        bool mappingFails;
    };
    // 16 bytes a vertex: 160 bytes stay in CPU memory; 1,600 bytes go to a pool buffer, mapped or, when the
    // mapping fails, uploaded from the CPU array on commit.
    for (const Case& c : {Case{12, false, false}, Case{100, true, false}, Case{100, true, true}})
    {
        SetDataBufferMapFunctionGLES30(c.mappingFails ? &RefuseBufferMappingGLES30 : nullptr);
        ClearTo(0, 0, 0, 1);
        Device().GetLiveStats().ResetCounters();
        DrawColumns(c.vertices);
        EXPECT_EQ(Chunks().GetChunkVertexBuffer() != nullptr, c.inBuffer) << c.vertices;
        if (c.inBuffer)
        {
            EXPECT_EQ(Chunks().GetChunkVertexBuffer()->GetUsage(), kDataBufferDynamicVertex);
        }
        EXPECT_EQ(Device().GetLiveStats().drawCalls, 1);
        EXPECT_EQ(Device().GetLiveStats().triangles, int(c.vertices / 2));
        EXPECT_EQ(Pixel(4, 16), 0xFF0000FFu) << c.vertices << " " << c.mappingFails;
        EXPECT_EQ(Pixel(28, 16), 0x0000FFFFu) << c.vertices << " " << c.mappingFails;
    }
}

TEST_F(DynamicGLES3VBOTest, EmptyChunksDrawNothingAndQuadsUseTheSharedIndices)
{
    void* vertices = nullptr;
    ASSERT_TRUE(Chunks().ReserveChunk(kChunkPositionColor, 8, 0, kChunkQuads, &vertices, nullptr));
    Chunks().CommitChunk(0, 0);
    Device().GetLiveStats().ResetCounters();
    Chunks().DrawCommittedChunk(PositionColorBinding());
    EXPECT_EQ(Device().GetLiveStats().drawCalls, 0);
    EXPECT_EQ(Device().GetLiveStats().vertices, 0);

    std::vector<ColoredVertex> quads;
    AddRect(quads, -1, -1, 0, 1, 0x2040E0FF);
    AddRect(quads, 0, -1, 1, 1, 0xE0E020FF);
    ASSERT_TRUE(Chunks().ReserveChunk(kChunkPositionColor, 8, 0, kChunkQuads, &vertices, nullptr));
    memcpy(vertices, quads.data(), quads.size() * sizeof(ColoredVertex));
    Chunks().CommitChunk(8, 0);
    ClearTo(0, 0, 0, 1);
    Chunks().DrawCommittedChunk(PositionColorBinding());
    ASSERT_NE(Chunks().GetQuadIndexBuffer(), nullptr);
    EXPECT_GE(Chunks().GetQuadIndexBuffer()->GetSize(), 24);
    EXPECT_EQ(Device().GetLiveStats().drawCalls, 1);
    EXPECT_EQ(Device().GetLiveStats().triangles, 4);
    EXPECT_EQ(Pixel(8, 16), 0x2040E0FFu);
    EXPECT_EQ(Pixel(24, 16), 0xE0E020FFu);
}
