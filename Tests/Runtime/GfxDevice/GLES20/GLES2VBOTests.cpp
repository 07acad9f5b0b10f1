// Mesh buffers of the OpenGL ES 2.0 device on Mesa: where the data lives, attribute arrays, stream writes,
// quads, and the draws refused because they would read past the data.
#include <algorithm>
#include <functional>
#include <string>

#include "Runtime/GfxDevice/GLES/HostSurfaceEntries.h"
#include "Tests/Runtime/GfxDevice/GLES20/GLES2BufferTestSupport.h"

namespace
{
// Position-only vertex data of count vertices with the given stride.
struct RawMesh
{
    std::vector<uint8_t> bytes;
    VertexBufferData data;
    RawMesh(uint32_t count, uint32_t stride) : bytes(size_t(count) * stride)
    {
        data.channels[kShaderChannelVertex] = {0, 0, 0, 3};
        data.streams[0] = {1u << kShaderChannelVertex, 0, uint8_t(stride)};
        data.vertexCount = count;
        data.data = bytes.data();
        data.dataSize = bytes.size();
    }
};

std::vector<uint16_t> QuadIndices(uint16_t quads)
{
    std::vector<uint16_t> indices;
    for (uint16_t i = 0; i < quads * 4; ++i)
        indices.push_back(i);
    return indices;
}

int VertexBufferCount(const GLES2VBO& mesh)
{
    int count = 0;
    for (int i = 0; i < GLES2VBO::kDynamicBufferCount; ++i)
        count += mesh.GetVertexBufferName(i) != 0 ? 1 : 0;
    return count;
}
} // namespace

TEST_F(GLES2BufferTest, AttributeArraysChangeOnlyWithTheBinding)
{
    std::vector<ColoredVertex> vertices;
    AddRect(vertices, -1, -1, 1, 1, 0xFF0000FF);
    GLES2VBO& mesh = NewMesh(vertices, {0, 1, 2, 0, 2, 3});
    ClearTo(0, 0, 0, 1);
    mesh.DrawRange(PositionColorBinding(), 0, 6, kPrimitiveTriangles, 0, 4);
    EXPECT_EQ(Pixel(16, 16), 0xFF0000FFu);
    EXPECT_EQ(Device().GetState().enabledAttribs, 3u);
    {
        CountGLCalls calls;
        mesh.DrawRange(PositionColorBinding(), 0, 6, kPrimitiveTriangles, 0, 4);
        EXPECT_EQ(calls["glEnableVertexAttribArray"], 0u);
        EXPECT_EQ(calls["glDisableVertexAttribArray"], 0u);
        EXPECT_EQ(calls["glDrawElements"], 1u);
    }

    // A program reading a tangent the mesh lacks: location 5 stays off.
    VertexChannelBinding withTangent = PositionColorBinding();
    withTangent.Bind(kShaderChannelTangent, 7);
    mesh.DrawRange(withTangent, 0, 6, kPrimitiveTriangles, 0, 4);
    EXPECT_EQ(Device().GetState().enabledAttribs, 3u);
    GLint enabled = -1;
    GetGL().glGetVertexAttribiv(5, GL_VERTEX_ATTRIB_ARRAY_ENABLED, &enabled);
    EXPECT_EQ(enabled, 0);
    EXPECT_EQ(Pixel(16, 16), 0xFF0000FFu);

    // Without colour location 1 is disabled once and the fixed colour shows.
    const float white[4] = {1, 1, 1, 1};
    Device().SetFixedColor(white);
    {
        CountGLCalls calls;
        mesh.DrawRange(PositionColorBinding(false), 0, 6, kPrimitiveTriangles, 0, 4);
        EXPECT_EQ(calls["glDisableVertexAttribArray"], 1u);
        EXPECT_EQ(calls["glEnableVertexAttribArray"], 0u);
    }
    EXPECT_EQ(Pixel(16, 16), 0xFFFFFFFFu);

    // Immediate mode disables every array; the next mesh draw enables its own again.
    FullQuad();
    EXPECT_EQ(Device().GetState().enabledAttribs, 0u);
    CountGLCalls calls;
    mesh.DrawRange(PositionColorBinding(), 0, 6, kPrimitiveTriangles, 0, 4);
    EXPECT_EQ(calls["glEnableVertexAttribArray"], 2u);
}

TEST_F(GLES2BufferTest, GeneratedCoordinatesReadThePositions)
{
    std::vector<ColoredVertex> vertices;
    AddRect(vertices, -1, -1, 1, 1, 0x00FF00FF);
    GLES2VBO& mesh = NewMesh(vertices, {0, 1, 2, 0, 2, 3}, true);
    // The same draw before the generation is turned on: what it set up must not stand in for the draw after.
    mesh.DrawRange(PositionColorBinding(), 0, 6, kPrimitiveTriangles, 0, 4);
    EXPECT_EQ(Device().GetState().enabledAttribs, 1u | 2u);
    TextureStageGLES stage;
    stage.texGen = kTexGenObject;
    stage.colorCombiner = stage.alphaCombiner = CombinerWord(0, 0, 0);
    Device().ApplyTextureStages(&stage, 1);
    ASSERT_TRUE(Device().AnyTexGenNeedsPosition());
    mesh.DrawRange(PositionColorBinding(), 0, 6, kPrimitiveTriangles, 0, 4);
    EXPECT_EQ(Device().GetState().enabledAttribs, 1u | 2u | 8u);
    void* position = nullptr;
    void* generated = nullptr;
    GetGL().glGetVertexAttribPointerv(0, GL_VERTEX_ATTRIB_ARRAY_POINTER, &position);
    GetGL().glGetVertexAttribPointerv(3, GL_VERTEX_ATTRIB_ARRAY_POINTER, &generated);
    EXPECT_EQ(generated, position);

    // Turned off again, the same draw leaves location 3 off, and once more sends nothing.
    Device().ApplyTextureStages(nullptr, 0);
    ASSERT_FALSE(Device().AnyTexGenNeedsPosition());
    mesh.DrawRange(PositionColorBinding(), 0, 6, kPrimitiveTriangles, 0, 4);
    EXPECT_EQ(Device().GetState().enabledAttribs, 1u | 2u);
    CountGLCalls calls;
    mesh.DrawRange(PositionColorBinding(), 0, 6, kPrimitiveTriangles, 0, 4);
    EXPECT_EQ(calls["glEnableVertexAttribArray"] + calls["glDisableVertexAttribArray"], 0u);
    EXPECT_EQ(calls["glVertexAttribPointer"], 0u);
}

TEST_F(GLES2BufferTest, SmallDynamicDataStaysInClientMemory)
{
    ASSERT_TRUE(GetCapsGLES20().useClientArraysForDynamic);
    struct Case
    {
        const char* name;
        uint32_t vertices, stride;
        bool dynamic, forceBuffers;
        int buffers;
    };
    const Case cases[] = {
        {"dynamic 1000 bytes", 50, 20, true, false, 0},
        {"dynamic 1025 bytes", 41, 25, true, false, 3},
        {"static 1000 bytes", 50, 20, false, false, 1},
        {"dynamic 1000 bytes, buffers forced", 50, 20, true, true, 3},
    };
    for (const Case& c : cases)
    {
        GetDeviceCapsGLES()->forceBufferObjects = c.forceBuffers;
        RawMesh raw(c.vertices, c.stride);
        GLES2VBO* mesh = static_cast<GLES2VBO*>(Device().NewVertexBuffer());
        m_Buffers.push_back(mesh);
        mesh->SetStreamMode(0, c.dynamic ? VBO::kStreamModeDynamic : VBO::kStreamModeStatic);
        mesh->SetVertexData(raw.data);
        EXPECT_EQ(VertexBufferCount(*mesh), c.buffers) << c.name;
        EXPECT_EQ(mesh->VerticesInBuffers(), c.buffers != 0) << c.name;
        EXPECT_EQ(mesh->DrawsFromVertexCopy(), c.buffers == 0) << c.name;
        if (c.buffers == 3)
        {
            // The same mesh made static again keeps one buffer.
            mesh->SetStreamMode(0, VBO::kStreamModeStatic);
            GetDeviceCapsGLES()->forceBufferObjects = false;
            mesh->SetVertexData(raw.data);
            EXPECT_EQ(VertexBufferCount(*mesh), 1) << c.name;
        }
    }

    struct IndexCase
    {
        uint16_t count;
        bool dynamic, inBuffer;
    };
    for (const IndexCase& c : {IndexCase{512, true, false}, IndexCase{513, true, true}, IndexCase{12, false, true}})
    {
        GLES2VBO* mesh = static_cast<GLES2VBO*>(Device().NewVertexBuffer());
        m_Buffers.push_back(mesh);
        mesh->SetIndicesDynamic(c.dynamic);
        std::vector<uint16_t> indices(c.count, 0);
        mesh->SetIndexData({indices.data(), c.count});
        EXPECT_EQ(mesh->IndicesInBuffer(), c.inBuffer) << c.count;
        EXPECT_EQ(mesh->GetIndexBufferName() != 0, c.inBuffer) << c.count;
    }
}

TEST_F(GLES2BufferTest, StreamWritesRotateThroughThreeBuffers)
{
    struct Case
    {
        const char* name;
        bool mapRange, map;
    };
    const bool canMapRange = GetCapsGLES20().hasMapBufferRange, canMap = GetCapsGLES20().hasMapBuffer;
    for (const Case& c : {Case{"mapped range", canMapRange, false}, Case{"mapped buffer", false, canMap},
                          Case{"uploaded copy", false, false}})
    {
        GetCapsGLES20().hasMapBufferRange = c.mapRange;
        GetCapsGLES20().hasMapBuffer = c.map;
        // A full-target rectangle and enough unused vertices to pass 1,024 bytes.
        std::vector<ColoredVertex> vertices;
        AddRect(vertices, -1, -1, 1, 1, 0x000000FF);
        vertices.resize(70, vertices[0]);
        GLES2VBO& mesh = NewMesh(vertices, {0, 1, 2, 0, 2, 3}, true);
        ASSERT_EQ(VertexBufferCount(mesh), 3) << c.name;
        const uint32_t colors[3] = {0xFF0000FF, 0x00FF00FF, 0x0000FFFF};
        const int expected[3] = {1, 2, 0};
        for (int i = 0; i < 3; ++i)
        {
            VertexStreamWriteView view;
            ASSERT_TRUE(mesh.BeginStreamWrite(view, 0)) << c.name;
            EXPECT_TRUE(mesh.IsStreamBeingWritten(0));
            // A GL mapping takes the write; the CPU copy is dropped then.
            EXPECT_EQ(mesh.GetStreamCopy(0) == nullptr, c.mapRange || c.map) << c.name;
            EXPECT_EQ(mesh.GetCurrentVertexBufferIndex(), expected[i]) << c.name;
            ASSERT_EQ(view.stride, sizeof(ColoredVertex));
            ASSERT_EQ(view.vertexCount, 70u);
            for (uint32_t v = 0; v < view.vertexCount; ++v)
            {
                ColoredVertex vertex = vertices[v];
                for (int k = 0; k < 4; ++k)
                    vertex.rgba[k] = uint8_t(colors[i] >> (24 - 8 * k));
                memcpy(view.data + size_t(v) * view.stride, &vertex, sizeof(vertex));
            }
            mesh.EndStreamWrite(0);
            EXPECT_FALSE(mesh.IsStreamBeingWritten(0));
            ClearTo(0, 0, 0, 1);
            mesh.DrawRange(PositionColorBinding(), 0, 6, kPrimitiveTriangles, 0, 70);
            EXPECT_EQ(Pixel(16, 16), colors[i]) << c.name << " write " << i;
        }
    }
}

TEST_F(GLES2BufferTest, QuadsDrawAsTwoTrianglesEach)
{
    std::vector<ColoredVertex> vertices;
    AddRect(vertices, -1, -1, 0, 0, 0xFF0000FF);
    AddRect(vertices, 0, -1, 1, 0, 0x00FF00FF);
    AddRect(vertices, 0, 0, 1, 1, 0x0000FFFF);
    AddRect(vertices, -1, 0, 0, 1, 0xFFFF00FF);
    std::vector<uint16_t> indices = QuadIndices(4);
    indices.push_back(0);
    indices.push_back(1); // a trailing partial quad is not drawn
    for (bool clientIndices : {true, false})
    {
        GetCapsGLES20().useClientIndexArrays = clientIndices;
        GLES2VBO& mesh = NewMesh(vertices, indices);
        ClearTo(0, 0, 0, 1);
        Device().GetLiveStats().ResetCounters();
        mesh.DrawRange(PositionColorBinding(), 0, uint32_t(indices.size()), kPrimitiveQuads, 0, 16);
        EXPECT_EQ(Device().GetLiveStats().drawCalls, 1);
        EXPECT_EQ(Device().GetLiveStats().triangles, 8);
        EXPECT_EQ(Pixel(8, 8), 0xFF0000FFu) << clientIndices;
        EXPECT_EQ(Pixel(24, 8), 0x00FF00FFu) << clientIndices;
        EXPECT_EQ(Pixel(24, 24), 0x0000FFFFu) << clientIndices;
        EXPECT_EQ(Pixel(8, 24), 0xFFFF00FFu) << clientIndices;
    }
}

TEST_F(GLES2BufferTest, BuffersAndClientMemoryGiveTheSamePixels)
{
    // Differently coloured shapes: triangles, quads, a strip and caller indices.
    std::vector<ColoredVertex> vertices;
    AddRect(vertices, -0.9f, -0.9f, -0.1f, -0.2f, 0xFF4020FF);
    AddRect(vertices, 0.1f, -0.8f, 0.9f, -0.1f, 0x20FF40FF);
    AddRect(vertices, -0.7f, 0.2f, 0.6f, 0.9f, 0x3040FFFF);
    vertices[9].rgba[0] = 200; // a colour gradient across the last shape
    const std::vector<uint16_t> indices = {0, 1, 2, 0, 2, 3, 4, 5, 6, 7, 8, 9, 11, 10};
    const uint16_t custom[] = {8, 9, 10, 8, 10, 11};
    auto draw = [&](bool dynamic) {
        GLES2VBO& mesh = NewMesh(vertices, indices, dynamic);
        ClearTo(0, 0, 0, 1);
        mesh.DrawRange(PositionColorBinding(), 0, 6, kPrimitiveTriangles, 0, 12);
        mesh.DrawRange(PositionColorBinding(), 12, 4, kPrimitiveQuads, 0, 12);
        mesh.DrawRange(PositionColorBinding(), 20, 4, kPrimitiveTriangleStripDeprecated, 0, 12);
        mesh.DrawWithIndices(PositionColorBinding(), custom, 6, kPrimitiveTriangles, 0, 12, 12);
        return std::make_pair(Frame(), mesh.DrawsFromVertexCopy() && mesh.DrawsFromIndexCopy());
    };
    auto client = draw(true);
    EXPECT_TRUE(client.second);
    GetCapsGLES20().useClientArraysForDynamic = false;
    GetCapsGLES20().useClientIndexArrays = false;
    auto buffers = draw(true);
    EXPECT_FALSE(buffers.second);
    EXPECT_TRUE(buffers.first == client.first);
    auto still = draw(false);
    EXPECT_TRUE(still.first == client.first);
    EXPECT_GT(client.first[(24 * kSize + 16) * 4 + 2], 200); // the last shape is there
}

TEST_F(GLES2BufferTest, DrawsThatWouldReadPastTheDataAreRefused)
{
    std::vector<ColoredVertex> vertices;
    AddRect(vertices, -1, -1, 1, 1, 0xFF0000FF);
    GLES2VBO& good = NewMesh(vertices, {0, 1, 2, 0, 2, 3}, true);
    GLES2VBO& farIndex = NewMesh(vertices, {0, 1, 2, 0, 2, 9}, true);
    EXPECT_EQ(farIndex.GetLargestIndex(), 9);
    const uint16_t outside[] = {0, 1, 4};

    VertexBufferData shortData = ColoredLayout(vertices);
    shortData.dataSize -= 1;
    GLES2VBO& truncated = NewMesh(vertices, {0, 1, 2, 0, 2, 3}, true);
    {
        LogCapture log;
        truncated.SetVertexData(shortData);
        EXPECT_TRUE(log.Contains("Vertex stream lies outside the vertex data"));
    }

    struct Case
    {
        const char* name;
        std::function<void()> draw;
        const char* message;
    };
    const VertexChannelBinding binding = PositionColorBinding();
    const Case cases[] = {
        {"index past the vertices", [&] { farIndex.DrawRange(binding, 0, 6, 0, 0, 4); }, "reach past"},
        {"range past the indices", [&] { good.DrawRange(binding, 2, 6, 0, 0, 4); }, "outside the mesh indices"},
        {"odd first byte", [&] { good.DrawRange(binding, 1, 3, 0, 0, 4); }, "outside the mesh indices"},
        {"huge range", [&] { good.DrawRange(binding, 0xfffffffe, 0x7fffffff, 0, 0, 4); }, "outside the mesh indices"},
        {"caller index past the vertices", [&] { good.DrawWithIndices(binding, outside, 3, 0, 0, 4, 4); },
         "reach past"},
        {"truncated vertex data", [&] { truncated.DrawRange(binding, 0, 6, 0, 0, 4); }, "reach past"},
        {"unknown topology", [&] { good.DrawRange(binding, 0, 6, 9, 0, 4); }, "topology"},
    };
    for (const Case& c : cases)
    {
        LogCapture log;
        Device().GetLiveStats().ResetCounters();
        c.draw();
        EXPECT_EQ(Device().GetLiveStats().drawCalls, 0) << c.name;
        EXPECT_TRUE(log.Contains(c.message)) << c.name << ": " << log.Text();
    }
    ClearTo(0, 0, 0, 1);
    good.DrawRange(binding, 6, 0, 0, 0, 4); // an empty range at the end is fine and draws nothing
    good.DrawRange(binding, 0, 6, 0, 0, 4);
    EXPECT_EQ(Pixel(16, 16), 0xFF0000FFu);
}

TEST_F(GLES2BufferTest, LostBuffersAreForgottenAndRebuilt)
{
    std::vector<ColoredVertex> vertices;
    AddRect(vertices, -1, -1, 1, 1, 0x00FFFFFF);
    GLES2VBO& mesh = NewMesh(vertices, {0, 1, 2, 0, 2, 3});
    ASSERT_TRUE(mesh.VerticesInBuffers());
    EXPECT_FALSE(mesh.HasLostVertexBuffer());
    EXPECT_FALSE(mesh.HasLostIndexBuffer());
    const uint32_t oldVertices = mesh.GetVertexBufferName(0), oldIndices = mesh.GetIndexBufferName();
    ForgetAllLostBuffers(Device()); // as after a lost context
    EXPECT_TRUE(mesh.HasLostVertexBuffer());
    EXPECT_TRUE(mesh.HasLostIndexBuffer());
    mesh.RebuildApiBuffers();
    EXPECT_FALSE(mesh.HasLostVertexBuffer());
    EXPECT_FALSE(mesh.HasLostIndexBuffer());
    ClearTo(0, 0, 0, 1);
    mesh.DrawRange(PositionColorBinding(), 0, 6, kPrimitiveTriangles, 0, 4);
    EXPECT_EQ(Pixel(16, 16), 0x00FFFFFFu);
    // The context was not really lost here: free the names the forget left behind.
    GetGL().glDeleteBuffers(1, &oldVertices);
    GetGL().glDeleteBuffers(1, &oldIndices);
    mesh.DeleteApiBuffers();
    EXPECT_EQ(mesh.GetVertexBufferName(0), 0u);
    EXPECT_EQ(mesh.GetIndexBufferName(), 0u);
}

// A draw of the geometry the arrays already point at points nothing again; every other way the arrays can have
// changed points them afresh: another mesh of the same layout (in a buffer or in client memory), a deleted
// buffer, immediate mode, and arrays pointed by something else.
TEST_F(GLES2BufferTest, AttributesArePointedAgainWheneverWhatTheyPointAtMayDiffer)
{
    const int left = kSize / 4, right = 3 * kSize / 4, middle = kSize / 2;
    std::vector<ColoredVertex> red, green;
    AddRect(red, -1, -1, 0, 1, 0xFF0000FF);
    AddRect(green, 0, -1, 1, 1, 0x00FF00FF);
    const std::vector<uint16_t> quad = {0, 1, 2, 0, 2, 3};
    GLES2VBO& redMesh = NewMesh(red, quad);
    ASSERT_TRUE(redMesh.VerticesInBuffers());
    ClearTo(0, 0, 0, 1);
    redMesh.DrawRange(PositionColorBinding(), 0, 6, kPrimitiveTriangles, 0, 4);
    {
        CountGLCalls calls;
        redMesh.DrawRange(PositionColorBinding(), 0, 6, kPrimitiveTriangles, 0, 4);
        EXPECT_EQ(calls["glVertexAttribPointer"], 0u);
        // The index buffer the last draw left bound is still the one.
        EXPECT_EQ(calls["glBindBuffer"], 0u);
        EXPECT_EQ(calls["glDrawElements"], 1u);
    }
    EXPECT_EQ(Pixel(left, middle), 0xFF0000FFu);
    EXPECT_EQ(Pixel(right, middle), 0x000000FFu);

    for (bool dynamic : {false, true})
    {
        SCOPED_TRACE(dynamic ? "client memory" : "buffer");
        GLES2VBO& greenMesh = NewMesh(green, quad, dynamic);
        ASSERT_EQ(greenMesh.VerticesInBuffers(), !dynamic);
        ClearTo(0, 0, 0, 1);
        greenMesh.DrawRange(PositionColorBinding(), 0, 6, kPrimitiveTriangles, 0, 4);
        EXPECT_EQ(Pixel(left, middle), 0x000000FFu);
        EXPECT_EQ(Pixel(right, middle), 0x00FF00FFu);
        ClearTo(0, 0, 0, 1);
        redMesh.DrawRange(PositionColorBinding(), 0, 6, kPrimitiveTriangles, 0, 4);
        EXPECT_EQ(Pixel(left, middle), 0xFF0000FFu);
        EXPECT_EQ(Pixel(right, middle), 0x000000FFu);
    }

    // A deleted buffer no longer feeds the arrays that pointed into it, and the driver may give its name to the
    // next buffer made: any deletion has the next draw point afresh.
    GLES2VBO& next = NewMesh(green, quad);
    next.DrawRange(PositionColorBinding(), 0, 6, kPrimitiveTriangles, 0, 4);
    m_Buffers.erase(std::find(m_Buffers.begin(), m_Buffers.end(), &redMesh));
    Device().DeleteVertexBuffer(&redMesh);
    {
        CountGLCalls calls;
        ClearTo(0, 0, 0, 1);
        next.DrawRange(PositionColorBinding(), 0, 6, kPrimitiveTriangles, 0, 4);
        EXPECT_EQ(calls["glVertexAttribPointer"], 2u);
    }
    EXPECT_EQ(Pixel(left, middle), 0x000000FFu);
    EXPECT_EQ(Pixel(right, middle), 0x00FF00FFu);

    // Immediate mode points the arrays into its own vertices.
    const float white[4] = {1, 1, 1, 1};
    Device().SetFixedColor(white);
    FullQuad();
    ClearTo(0, 0, 0, 1);
    next.DrawRange(PositionColorBinding(), 0, 6, kPrimitiveTriangles, 0, 4);
    EXPECT_EQ(Pixel(left, middle), 0x000000FFu);
    EXPECT_EQ(Pixel(right, middle), 0x00FF00FFu);

    // Arrays pointed by other code, which tells the device so.
    static const float kFarAway[4][3] = {{5, 5, 0}, {6, 5, 0}, {6, 6, 0}, {5, 6, 0}};
    GetGL().glBindBuffer(GL_ARRAY_BUFFER, 0);
    GetGL().glVertexAttribPointer(0, 3, GL_FLOAT, GL_FALSE, 0, kFarAway);
    Device().ForgetGLState();
    ClearTo(0, 0, 0, 1);
    next.DrawRange(PositionColorBinding(), 0, 6, kPrimitiveTriangles, 0, 4);
    EXPECT_EQ(Pixel(right, middle), 0x00FF00FFu);

    // The host's present, which may stretch a lower-resolution target onto the screen with its own program and
    // arrays, tells the device nothing.
    HostGLESEntries host;
    static GLint indicesSeenByTheHost;
    indicesSeenByTheHost = -1;
    host.presentFrame = [] {
        GetGL().glGetIntegerv(GL_ELEMENT_ARRAY_BUFFER_BINDING, &indicesSeenByTheHost);
        GetGL().glUseProgram(0);
        GetGL().glBindBuffer(GL_ARRAY_BUFFER, 0);
        GetGL().glEnableVertexAttribArray(0);
        GetGL().glVertexAttribPointer(0, 3, GL_FLOAT, GL_FALSE, 0, kFarAway);
        GetGL().glDisableVertexAttribArray(0);
    };
    SetHostGLESEntries(host);
    Device().PresentFrame();
    ResetHostGLESEntries();
    EXPECT_EQ(indicesSeenByTheHost, 0);
    ClearTo(0, 0, 0, 1);
    next.DrawRange(PositionColorBinding(), 0, 6, kPrimitiveTriangles, 0, 4);
    EXPECT_EQ(Pixel(left, middle), 0x000000FFu);
    EXPECT_EQ(Pixel(right, middle), 0x00FF00FFu);
}

TEST_F(GLES2BufferTest, AnIndexBufferLeftBoundIsBoundAgainWheneverAnotherMayHaveTakenItsPlace)
{
    const int left = kSize / 4, right = 3 * kSize / 4, middle = kSize / 2;
    std::vector<ColoredVertex> red, green;
    AddRect(red, -1, -1, 0, 1, 0xFF0000FF);
    AddRect(green, 0, -1, 1, 1, 0x00FF00FFu);
    GLES2VBO& redMesh = NewMesh(red, {0, 1, 2, 0, 2, 3});
    GLES2VBO& greenMesh = NewMesh(green, {0, 1, 2, 0, 2, 3});
    const std::vector<uint16_t> caller = {0, 1, 2, 0, 2, 3};
    auto drawBoth = [&] {
        ClearTo(0, 0, 0, 1);
        redMesh.DrawRange(PositionColorBinding(), 0, 6, kPrimitiveTriangles, 0, 4);
        greenMesh.DrawRange(PositionColorBinding(), 0, 6, kPrimitiveTriangles, 0, 4);
        return Pixel(left, middle) == 0xFF0000FFu && Pixel(right, middle) == 0x00FF00FFu;
    };
    // Each step leaves GL's index binding other than the record says, or reads indices from client memory.
    const struct
    {
        const char* what;
        std::function<void()> step;
    } kSteps[] = {
        {"a buffer made", [&] { NewMesh(red, {0, 1, 2, 0, 2, 3}); }},
        {"a buffer deleted", [&] {
             GLES2VBO& gone = NewMesh(red, {0, 1, 2});
             m_Buffers.erase(std::find(m_Buffers.begin(), m_Buffers.end(), &gone));
             Device().DeleteVertexBuffer(&gone);
         }},
        {"caller indices", [&] {
             greenMesh.DrawWithIndices(PositionColorBinding(), caller.data(), 6, kPrimitiveTriangles, 0, 4, 4);
         }},
        {"immediate quads", [&] { FullQuad(); }},
        {"other code, which tells the device", [&] {
             GetGL().glBindBuffer(GL_ELEMENT_ARRAY_BUFFER, 0);
             Device().ForgetGLState();
         }},
    };
    for (const auto& step : kSteps)
    {
        SCOPED_TRACE(step.what);
        EXPECT_TRUE(drawBoth());
        step.step();
        EXPECT_TRUE(drawBoth());
        GLint bound = -1;
        GetGL().glGetIntegerv(GL_ELEMENT_ARRAY_BUFFER_BINDING, &bound);
        EXPECT_EQ(GLuint(bound), greenMesh.GetIndexBufferName());
    }
}
