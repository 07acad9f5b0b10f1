// Mesh buffers of the OpenGL ES 3.0 device on Mesa: pool buffers per stream that return to the pool, quads
// through temporary indices, stream writes that rotate, map or fall back to the copy, and buffers made again
// from their copies after a lost context.
#include <vector>

#include "Runtime/GfxDevice/DeviceCapabilities.h"
#include "Runtime/GfxDevice/GLES30/DataBufferPoolGLES30.h"
#include "Runtime/GfxDevice/GLES30/GLES3VBO.h"
#include "Tests/Runtime/GfxDevice/GLES20/GLES2BufferTestSupport.h"
#include "Tests/Runtime/GfxDevice/GLES30/GLES30TestDevice.h"
#include "Tests/Runtime/GfxDevice/GLES30/MappingFailureGLES30.h"
#include "Tests/Runtime/Utilities/LogCapture.h"

namespace
{
class GLES3VBOTest : public GLES30DeviceTest
{
protected:
    void SetUp() override
    {
        GLES30DeviceTest::SetUp();
        m_SavedMapping = GetDeviceCapabilities().bufferMappingUsable;
    }
    void TearDown() override
    {
        for (VBO* buffer : m_Meshes)
            Device().DeleteVertexBuffer(buffer);
        m_Meshes.clear();
        SetDataBufferMapFunctionGLES30(nullptr);
        GetDeviceCapabilities().bufferMappingUsable = m_SavedMapping;
        GLES30DeviceTest::TearDown();
    }
    GLES3VBO& NewMesh(const std::vector<ColoredVertex>& vertices, const std::vector<uint16_t>& indices,
                      int mode = VBO::kStreamModeStatic)
    {
        GLES3VBO* mesh = static_cast<GLES3VBO*>(Device().NewVertexBuffer());
        m_Meshes.push_back(mesh);
        mesh->SetStreamMode(0, mode);
        mesh->SetVertexData(ColoredLayout(vertices));
        mesh->SetIndexData({indices.data(), uint32_t(indices.size())});
        return *mesh;
    }
    void Delete(VBO* mesh)
    {
        m_Meshes.erase(std::find(m_Meshes.begin(), m_Meshes.end(), mesh));
        Device().DeleteVertexBuffer(mesh);
    }
    uint32_t StreamName(const GLES3VBO& mesh, int index = 0)
    {
        const DataBufferGLES30* buffer = mesh.GetStreamBuffer(0, index);
        return buffer != nullptr ? buffer->GetName() : 0;
    }

    std::vector<VBO*> m_Meshes;
    bool m_SavedMapping = false;
};

// Left half two triangles, right half one quad.
struct TwoHalves
{
    std::vector<ColoredVertex> vertices;
    std::vector<uint16_t> indices = {0, 1, 2, 0, 2, 3, 4, 5, 6, 7};
    TwoHalves()
    {
        AddRect(vertices, -1, -1, 0, 1, 0xE02010FF);
        AddRect(vertices, 0, -1, 1, 1, 0x10E020FF);
    }
};
} // namespace

TEST_F(GLES3VBOTest, MeshesDrawFromPoolBuffersThatReturnToThePoolAndSurviveALostContext)
{
    const TwoHalves halves;
    GLES3VBO& mesh = NewMesh(halves.vertices, halves.indices);
    ASSERT_NE(mesh.GetStreamBuffer(0, 0), nullptr);
    ASSERT_NE(mesh.GetIndexBuffer(), nullptr);
    EXPECT_EQ(mesh.GetStreamBuffer(0, 0)->GetUsage(), kDataBufferStaticVertex);
    EXPECT_EQ(mesh.GetIndexBuffer()->GetUsage(), kDataBufferStaticIndex);
    EXPECT_EQ(mesh.GetMemoryBytes(), int(halves.vertices.size() * sizeof(ColoredVertex) + halves.indices.size() * 2));
    const uint32_t vertexName = StreamName(mesh), indexName = mesh.GetIndexBuffer()->GetName();

    auto drawBoth = [&](GLES3VBO& target) {
        ClearTo(0, 0, 0, 1);
        target.DrawRange(PositionColorBinding(), 0, 6, kPrimitiveTriangles, 0, 8);
        target.DrawRange(PositionColorBinding(), 12, 4, kPrimitiveQuads, 0, 8);
        EXPECT_EQ(Pixel(8, 16), 0xE02010FFu);
        EXPECT_EQ(Pixel(24, 16), 0x10E020FFu);
    };
    drawBoth(mesh);

    // Drawn in this frame: released buffers wait two frames, then serve a mesh of the same size.
    DataBufferPoolGLES30& pool = GetDataBufferPool();
    const size_t pending = pool.GetPendingCount();
    Delete(&mesh);
    EXPECT_EQ(pool.GetPendingCount(), pending + 2);
    pool.NextFrame();
    pool.NextFrame();
    GLES3VBO& again = NewMesh(halves.vertices, halves.indices);
    EXPECT_EQ(StreamName(again), vertexName);
    EXPECT_EQ(again.GetIndexBuffer()->GetName(), indexName);
    drawBoth(again);

    // A forgotten context: the dead names are not handed out again, the rebuilt buffers draw the same.
    again.ForgetLostBuffers();
    EXPECT_EQ(again.GetStreamBuffer(0, 0), nullptr);
    again.RebuildApiBuffers();
    ASSERT_NE(again.GetStreamBuffer(0, 0), nullptr);
    EXPECT_NE(StreamName(again), vertexName);
    drawBoth(again);

    // The device's reload does both for every mesh.
    {
        LogCapture quiet;
        Device().ReloadResources();
    }
    SetIdentityTransforms(Device(), kSize);
    ASSERT_NE(again.GetStreamBuffer(0, 0), nullptr);
    drawBoth(again);
}

TEST_F(GLES3VBOTest, QuadsDrawThroughTemporaryTriangleIndices)
{
    const TwoHalves halves;
    GLES3VBO& mesh = NewMesh(halves.vertices, {0, 1, 2, 3, 4, 5, 6, 7});
    ClearTo(0, 0, 0, 1);
    Device().GetLiveStats().ResetCounters();
    SetGLCallCounting(true);
    ResetGLCallCounts();
    const size_t pending = GetDataBufferPool().GetPendingCount();
    mesh.DrawRange(PositionColorBinding(), 0, 8, kPrimitiveQuads, 0, 8);
    EXPECT_EQ(GetGLCallCount("glDrawElements"), 1u);
    SetGLCallCounting(false);
    EXPECT_EQ(Device().GetLiveStats().drawCalls, 1);
    EXPECT_EQ(Device().GetLiveStats().triangles, 4);
    EXPECT_EQ(Pixel(8, 16), 0xE02010FFu);
    EXPECT_EQ(Pixel(24, 16), 0x10E020FFu);
    // The temporary index buffer went back to the pool, waiting while the draw may read it.
    EXPECT_EQ(GetDataBufferPool().GetPendingCount(), pending + 1);

    // Caller indices take the same way.
    ClearTo(0, 0, 0, 1);
    const uint16_t right[] = {4, 5, 6, 4, 6, 7};
    mesh.DrawWithIndices(PositionColorBinding(), right, 6, kPrimitiveTriangles, 0, 8, 8);
    EXPECT_EQ(Pixel(8, 16), 0x000000FFu);
    EXPECT_EQ(Pixel(24, 16), 0x10E020FFu);
}

TEST_F(GLES3VBOTest, RangesOutsideTheIndicesAndIndicesPastTheVerticesAreRefused)
{
    const TwoHalves halves;
    GLES3VBO& mesh = NewMesh(halves.vertices, halves.indices);
    struct Case
    {
        uint32_t firstByte, count;
        int topology;
    };
    const Case cases[] = {
        {1, 3, kPrimitiveTriangles},            // odd byte offset
        {12, 8, kPrimitiveQuads},               // quads past the end of the copy
        {0, 11, kPrimitiveTriangles},           // one index too many
        {0xFFFFFFFEu, 0x80000001u, kPrimitiveQuads}, // wraps in 32 bits
        {0, 3, 9},                              // no such topology
    };
    Device().GetLiveStats().ResetCounters();
    for (const Case& c : cases)
    {
        LogCapture log;
        mesh.DrawRange(PositionColorBinding(), c.firstByte, c.count, c.topology, 0, 8);
        EXPECT_FALSE(log.Lines().empty()) << c.firstByte << " " << c.count;
    }
    const uint16_t pastTheEnd[] = {0, 1, 8};
    {
        LogCapture log;
        mesh.DrawWithIndices(PositionColorBinding(), pastTheEnd, 3, kPrimitiveTriangles, 0, 8, 8);
        EXPECT_TRUE(log.Contains("past its vertices"));
    }
    // A layout that reaches past the data leaves the mesh without vertices; its indices are refused then.
    VertexBufferData shortData = ColoredLayout(halves.vertices);
    shortData.dataSize -= 1;
    {
        LogCapture log;
        mesh.SetVertexData(shortData);
        EXPECT_TRUE(log.Contains("past its data"));
        mesh.DrawRange(PositionColorBinding(), 0, 6, kPrimitiveTriangles, 0, 8);
    }
    EXPECT_EQ(mesh.GetStreamBuffer(0, 0), nullptr);
    EXPECT_EQ(Device().GetLiveStats().drawCalls, 0);
}

// A dynamic stream written in two frames goes to two buffers of its set, mapped where mapping is usable and
// through the copy otherwise or when the mapping fails; every way draws the written colour.
TEST_F(GLES3VBOTest, StreamWritesRotateAndFallBackToTheCopy)
{
    enum Way { kMapped, kMappingFails, kNoMapping };
    for (const Way way : {kMapped, kMappingFails, kNoMapping})
    {
        GetDeviceCapabilities().bufferMappingUsable = way != kNoMapping;
        SetDataBufferMapFunctionGLES30(way == kMappingFails ? &RefuseBufferMappingGLES30 : nullptr);
        std::vector<ColoredVertex> vertices;
        AddRect(vertices, -1, -1, 1, 1, 0x000000FF);
        GLES3VBO& mesh = NewMesh(vertices, {0, 1, 2, 0, 2, 3}, VBO::kStreamModeDynamic);
        EXPECT_EQ(mesh.GetStreamBuffer(0, 0)->GetUsage(), kDataBufferDynamicVertex);

        const uint32_t colors[2] = {0xFF0000FFu, 0x00FF00FFu};
        uint32_t names[2] = {};
        for (int frame = 0; frame < 2; ++frame)
        {
            VertexStreamWriteView view;
            ASSERT_TRUE(mesh.BeginStreamWrite(view, 0)) << way;
            EXPECT_EQ(view.data == mesh.GetStreamCopy(0), way != kMapped) << way;
            ASSERT_EQ(view.vertexCount, 4u);
            for (uint32_t v = 0; v < view.vertexCount; ++v)
            {
                ColoredVertex vertex = vertices[v];
                for (int c = 0; c < 4; ++c)
                    vertex.rgba[c] = uint8_t(colors[frame] >> (24 - 8 * c));
                memcpy(view.data + size_t(v) * view.stride, &vertex, sizeof(vertex));
            }
            mesh.EndStreamWrite(0);
            ClearTo(0, 0, 0, 1);
            mesh.DrawRange(PositionColorBinding(), 0, 6, kPrimitiveTriangles, 0, 4);
            EXPECT_EQ(Pixel(16, 16), colors[frame]) << way << " frame " << frame;
            names[frame] = StreamName(mesh, mesh.GetCurrentBufferIndex(0));
            Device().EndFrame();
            Device().BeginFrame();
        }
        EXPECT_NE(names[0], 0u);
        EXPECT_NE(names[1], 0u);
        EXPECT_NE(names[0], names[1]) << way;
        Delete(&mesh);
    }
}
