// The OpenGL ES 2.0 device's streamed geometry on Mesa: chunk sizes, every chunk kind in client memory, in
// rings of GL buffers and in one mapped buffer, whole quads only, clamped commits, and the buffer rings.
#include <functional>
#include <string>

#include "Runtime/GfxDevice/GLES20/StreamBufferChain.h"
#include "Tests/Runtime/GfxDevice/GLES20/GLES2BufferTestSupport.h"

namespace
{
const uint32_t kPositionColor = 1u << kShaderChannelVertex | 1u << kShaderChannelColor;

// Position (12 bytes) and colour (4 bytes), interleaved as a chunk lays them out.
void WriteVertex(void* out, float x, float y, uint32_t rgba)
{
    ColoredVertex vertex = {x, y, 0, {uint8_t(rgba >> 24), uint8_t(rgba >> 16), uint8_t(rgba >> 8), uint8_t(rgba)}};
    memcpy(out, &vertex, sizeof(vertex));
}

struct Mode
{
    const char* name;
    bool clientArrays, mapped;
};
const Mode kModes[] = {{"client memory", true, false}, {"buffer rings", false, false}, {"mapped buffer", false, true}};

class DynamicGLES2VBOTest : public GLES2BufferTest
{
protected:
    // A dynamic buffer made with the mode's capabilities.
    std::unique_ptr<DynamicGLES2VBO> MakeBuffer(const Mode& mode)
    {
        GetCapsGLES20().useClientArraysForDynamic = GetCapsGLES20().useClientIndexArrays = mode.clientArrays;
        GetCapsGLES20().streamBuffersMapped = mode.mapped;
        return std::make_unique<DynamicGLES2VBO>(Device());
    }
};
} // namespace

TEST_F(DynamicGLES2VBOTest, ReservationsRoundUpToWholeKilobytes)
{
    DynamicVBO& shared = Device().GetSharedDynamicBuffer();
    DynamicGLES2VBO& buffer = Device().GetStreamingVBO();
    ASSERT_EQ(&shared, static_cast<DynamicVBO*>(&buffer));
    EXPECT_TRUE(buffer.DrawsFromClientVertices());
    EXPECT_TRUE(buffer.DrawsFromClientIndices());
    const uint32_t stride24 = 1u << kShaderChannelVertex | 1u << kShaderChannelNormal;
    struct Case
    {
        const char* name;
        uint32_t mask, vertices, indices;
        int kind;
        size_t vertexBytes, indexBytes;
    };
    const Case cases[] = {
        {"3 vertices of 24 bytes", stride24, 3, 3, kChunkTriangles, 1024, 1024},
        {"no vertex count: room for 8", stride24, 0, 3, kChunkTriangles, 1024, 1024},
        {"100 vertices of 24 bytes", stride24, 100, 600, kChunkTriangles, 3072, 2048},
        {"a strip reserves no indices", stride24, 4, 10, kChunkStrip, 1024, 0},
        {"quads reserve no indices", stride24, 4, 10, kChunkQuads, 1024, 0},
        {"indexed strip", stride24, 4, 10, kChunkIndexedStrip, 1024, 1024},
    };
    for (const Case& c : cases)
    {
        void* vertices = nullptr;
        void* indices = reinterpret_cast<void*>(1);
        ASSERT_TRUE(buffer.ReserveChunk(c.mask, c.vertices, c.indices, c.kind, &vertices, &indices)) << c.name;
        EXPECT_NE(vertices, nullptr) << c.name;
        EXPECT_EQ(indices != nullptr, c.indexBytes != 0) << c.name;
        EXPECT_EQ(buffer.GetReservedVertexBytes(), c.vertexBytes) << c.name;
        EXPECT_EQ(buffer.GetReservedIndexBytes(), c.indexBytes) << c.name;
        buffer.CommitChunk(0, 0);
        EXPECT_EQ(buffer.GetChunkChannelMask(), 0u) << c.name; // nothing committed, nothing to draw
    }

    LogCapture log;
    void* vertices = nullptr;
    void* indices = nullptr;
    EXPECT_FALSE(buffer.ReserveChunk(kPositionColor, 0xffffffffu, 0, kChunkQuads, &vertices, &indices));
    EXPECT_FALSE(buffer.ReserveChunk(kPositionColor, 4, 6, 7, &vertices, &indices));
    EXPECT_EQ(vertices, nullptr);
    buffer.CommitChunk(4, 0);
    EXPECT_TRUE(log.Contains("too large"));
    EXPECT_TRUE(log.Contains("No dynamic geometry chunk is reserved"));
}

TEST_F(DynamicGLES2VBOTest, EveryKindDrawsTheSamePixelsInEveryMode)
{
    struct Kind
    {
        int kind;
        std::vector<std::pair<float, float>> vertices;
        std::vector<uint16_t> indices;
        int primitives;
    };
    const Kind kinds[] = {
        {kChunkTriangles, {{-1, -1}, {1, -1}, {1, 1}, {-1, 1}}, {0, 1, 2, 0, 2, 3}, 2},
        {kChunkStrip, {{-1, -1}, {1, -1}, {-1, 1}, {1, 1}}, {}, 2},
        {kChunkQuads, {{-1, -1}, {1, -1}, {1, 1}, {-1, 1}}, {}, 2},
        {kChunkIndexedStrip, {{-1, -1}, {1, -1}, {1, 1}, {-1, 1}}, {0, 1, 3, 2}, 2},
        {kChunkQuadTriangles, {{-1, -1}, {1, -1}, {1, 1}, {-1, 1}}, {0, 1, 2, 0, 2, 3}, 2},
        {kChunkLines, {{-1, 0.03f}, {1, 0.03f}}, {0, 1}, 1},
        {kChunkPoints, {{0.03f, 0.03f}}, {0}, 1},
    };
    const uint32_t color = 0x20C040FF;
    std::vector<std::vector<uint8_t>> reference(std::size(kinds));
    for (const Mode& mode : kModes)
    {
        std::unique_ptr<DynamicGLES2VBO> buffer = MakeBuffer(mode);
        for (size_t k = 0; k < std::size(kinds); ++k)
        {
            const Kind& kind = kinds[k];
            void* vertices = nullptr;
            void* indices = nullptr;
            ASSERT_TRUE(buffer->ReserveChunk(kPositionColor, uint32_t(kind.vertices.size()),
                                             uint32_t(kind.indices.size()), kind.kind, &vertices, &indices))
                << mode.name << " kind " << kind.kind;
            for (size_t v = 0; v < kind.vertices.size(); ++v)
                WriteVertex(static_cast<uint8_t*>(vertices) + v * 16, kind.vertices[v].first,
                            kind.vertices[v].second, color);
            if (!kind.indices.empty())
                memcpy(indices, kind.indices.data(), kind.indices.size() * 2);
            buffer->CommitChunk(uint32_t(kind.vertices.size()), uint32_t(kind.indices.size()));
            EXPECT_EQ(buffer->GetChunkVertexChain() == nullptr, mode.clientArrays) << mode.name;
            ClearTo(0, 0, 0, 1);
            Device().GetLiveStats().ResetCounters();
            buffer->DrawCommittedChunk(PositionColorBinding());
            buffer->DrawCommittedChunk(PositionColorBinding()); // a chunk may be drawn again
            EXPECT_EQ(Device().GetLiveStats().drawCalls, 2) << mode.name << " kind " << kind.kind;
            EXPECT_EQ(Device().GetLiveStats().triangles, 2 * kind.primitives) << mode.name << " kind " << kind.kind;
            EXPECT_EQ(Pixel(16, 16), color) << mode.name << " kind " << kind.kind;
            std::vector<uint8_t> frame = Frame();
            if (reference[k].empty())
                reference[k] = frame;
            else
                EXPECT_TRUE(frame == reference[k]) << mode.name << " kind " << kind.kind;
        }
    }
}

TEST_F(DynamicGLES2VBOTest, QuadChunksDrawWholeQuadsOnly)
{
    for (const Mode& mode : {kModes[0], kModes[1]})
    {
        std::unique_ptr<DynamicGLES2VBO> buffer = MakeBuffer(mode);
        struct Case
        {
            const char* name;
            uint32_t reserve, commit;
            int triangles;
        };
        const Case cases[] = {
            {"6 vertices: one whole quad", 6, 6, 2},
            {"commit above the reservation is clamped", 4, 100000, 2 * 16}, // 1,024 bytes: 64 vertices
            {"at most 16,380 quads", 70000, 70000, 2 * 16380},
        };
        for (const Case& c : cases)
        {
            void* vertices = nullptr;
            ASSERT_TRUE(buffer->ReserveChunk(kPositionColor, c.reserve, 0, kChunkQuads, &vertices, nullptr));
            for (size_t v = 0; v < buffer->GetReservedVertexBytes() / 16; ++v)
                WriteVertex(static_cast<uint8_t*>(vertices) + v * 16, v % 4 == 1 || v % 4 == 2 ? 1.f : -1.f,
                            v % 4 >= 2 ? 1.f : -1.f, 0xFFFFFFFF);
            buffer->CommitChunk(c.commit, 0);
            Device().GetLiveStats().ResetCounters();
            buffer->DrawCommittedChunk(PositionColorBinding());
            EXPECT_EQ(Device().GetLiveStats().triangles, c.triangles) << mode.name << ": " << c.name;
        }
    }
}

TEST_F(DynamicGLES2VBOTest, IndicesPastTheChunkDrawNothing)
{
    for (const Mode& mode : {kModes[0], kModes[1]})
    {
        std::unique_ptr<DynamicGLES2VBO> buffer = MakeBuffer(mode);
        void* vertices = nullptr;
        void* indices = nullptr;
        ASSERT_TRUE(buffer->ReserveChunk(kPositionColor, 4, 3, kChunkTriangles, &vertices, &indices));
        const uint16_t bad[3] = {0, 1, 4};
        memcpy(indices, bad, sizeof(bad));
        LogCapture log;
        buffer->CommitChunk(4, 3);
        EXPECT_TRUE(log.Contains("reach past")) << mode.name;
        Device().GetLiveStats().ResetCounters();
        buffer->DrawCommittedChunk(PositionColorBinding());
        EXPECT_EQ(Device().GetLiveStats().drawCalls, 0) << mode.name;
    }
}

TEST_F(DynamicGLES2VBOTest, RingsRotateAndChooseTheirSize)
{
    StreamBufferChain small(GL_ARRAY_BUFFER, 8096, 3, false), large(GL_ARRAY_BUFFER, 32768, 2, false);
    EXPECT_EQ(small.GetNextBufferSize(), 8096u);
    EXPECT_EQ(small.GetLastBuffer(), 0u);
    const int expected[4] = {0, 1, 2, 0};
    for (int i = 0; i < 4; ++i)
    {
        void* p = small.Begin(100);
        ASSERT_NE(p, nullptr);
        small.End(100);
        EXPECT_EQ(small.GetLastIndex(), expected[i]);
        EXPECT_NE(small.GetLastBuffer(), 0u);
    }
    // A chunk bigger than the buffer gives that buffer new storage.
    ASSERT_NE(small.Begin(20000), nullptr);
    small.End(20000);
    EXPECT_EQ(small.GetLastIndex(), 1);
    GLint size = 0;
    GetGL().glBindBuffer(GL_ARRAY_BUFFER, small.GetLastBuffer());
    GetGL().glGetBufferParameteriv(GL_ARRAY_BUFFER, GL_BUFFER_SIZE, &size);
    GetGL().glBindBuffer(GL_ARRAY_BUFFER, 0);
    EXPECT_EQ(size, 20000);

    struct Case
    {
        size_t bytes;
        StreamBufferChain* chosen;
    };
    StreamBufferChain fresh(GL_ARRAY_BUFFER, 8096, 2, false);
    for (const Case& c : {Case{1000, &fresh}, Case{16000, &fresh}, Case{16193, &large}, Case{16384, &large}})
        EXPECT_EQ(DynamicGLES2VBO::ChooseChain(&fresh, &large, c.bytes), c.chosen) << c.bytes;
    EXPECT_EQ(DynamicGLES2VBO::ChooseChain(&fresh, nullptr, 1 << 20), &fresh);
}

TEST_F(DynamicGLES2VBOTest, RecreatedBuffersDrawAgain)
{
    std::unique_ptr<DynamicGLES2VBO> buffer = MakeBuffer(kModes[1]);
    auto drawQuad = [&] {
        void* vertices = nullptr;
        ASSERT_TRUE(buffer->ReserveChunk(kPositionColor, 4, 0, kChunkQuads, &vertices, nullptr));
        const float corners[4][2] = {{-1, -1}, {1, -1}, {1, 1}, {-1, 1}};
        for (int v = 0; v < 4; ++v)
            WriteVertex(static_cast<uint8_t*>(vertices) + v * 16, corners[v][0], corners[v][1], 0xFF00FFFF);
        buffer->CommitChunk(4, 0);
        ClearTo(0, 0, 0, 1);
        buffer->DrawCommittedChunk(PositionColorBinding());
        EXPECT_EQ(Pixel(16, 16), 0xFF00FFFFu);
    };
    drawQuad();
    const uint32_t quadBuffer = buffer->GetQuadIndexBuffer();
    EXPECT_NE(quadBuffer, 0u);
    buffer->DropApiBuffers(); // as after a lost context
    EXPECT_EQ(buffer->GetQuadIndexBuffer(), 0u);
    GetGL().glDeleteBuffers(1, &quadBuffer); // the context was not really lost
    drawQuad();
    EXPECT_NE(buffer->GetQuadIndexBuffer(), 0u);
}
