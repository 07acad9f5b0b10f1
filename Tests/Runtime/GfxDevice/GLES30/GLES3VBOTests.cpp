// Mesh buffers and the shared dynamic buffer of the OpenGL ES 3.0 device on Mesa: meshes draw from pool
// buffers that go back to the pool, streamed chunks draw from CPU memory.
#include <vector>

#include "Runtime/GfxDevice/DeviceCapabilities.h"
#include "Runtime/GfxDevice/GLES20/CapsGLES20.h"
#include "Runtime/GfxDevice/GLES30/DataBufferPoolGLES30.h"
#include "Runtime/GfxDevice/GLES30/GLES3VBO.h"
#include "Tests/Runtime/GfxDevice/GLES20/GLES2BufferTestSupport.h"
#include "Tests/Runtime/GfxDevice/GLES30/GLES30TestDevice.h"

namespace
{
class GLES3VBOTest : public GLES30DeviceTest
{
protected:
    void TearDown() override
    {
        for (VBO* buffer : m_Meshes)
            Device().DeleteVertexBuffer(buffer);
        m_Meshes.clear();
        GLES30DeviceTest::TearDown();
    }
    GLES3VBO& NewMesh(const std::vector<ColoredVertex>& vertices, const std::vector<uint16_t>& indices)
    {
        GLES3VBO* mesh = static_cast<GLES3VBO*>(Device().NewVertexBuffer());
        m_Meshes.push_back(mesh);
        mesh->SetStreamMode(0, VBO::kStreamModeStatic);
        mesh->SetVertexData(ColoredLayout(vertices));
        mesh->SetIndexData({indices.data(), uint32_t(indices.size())});
        return *mesh;
    }
    void Delete(VBO* mesh)
    {
        m_Meshes.erase(std::find(m_Meshes.begin(), m_Meshes.end(), mesh));
        Device().DeleteVertexBuffer(mesh);
    }

    std::vector<VBO*> m_Meshes;
};
} // namespace

TEST_F(GLES3VBOTest, MeshesDrawFromPoolBuffersThatReturnToThePool)
{
    std::vector<ColoredVertex> vertices;
    AddRect(vertices, -1, -1, 0, 1, 0xE02010FF); // left half: triangles
    AddRect(vertices, 0, -1, 1, 1, 0x10E020FF);  // right half: a quad
    const std::vector<uint16_t> indices = {0, 1, 2, 0, 2, 3, 4, 5, 6, 7};
    GLES3VBO& mesh = NewMesh(vertices, indices);
    const uint32_t vertexName = mesh.GetVertexBufferName(0), indexName = mesh.GetIndexBufferName();
    ASSERT_NE(mesh.FindPoolBuffer(vertexName), nullptr);
    ASSERT_NE(mesh.FindPoolBuffer(indexName), nullptr);
    EXPECT_EQ(mesh.FindPoolBuffer(vertexName)->GetUsage(), kDataBufferStaticVertex);
    EXPECT_EQ(mesh.FindPoolBuffer(indexName)->GetUsage(), kDataBufferStaticIndex);
    EXPECT_EQ(mesh.FindPoolBuffer(vertexName)->GetSize(), int(vertices.size() * sizeof(ColoredVertex)));
    EXPECT_EQ(mesh.GetMemoryBytes(), int(vertices.size() * sizeof(ColoredVertex) + indices.size() * 2));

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
    GLES3VBO& again = NewMesh(vertices, indices);
    EXPECT_EQ(again.GetVertexBufferName(0), vertexName);
    EXPECT_EQ(again.GetIndexBufferName(), indexName);
    drawBoth(again);

    // A lost context: the dead names are not handed out again, the rebuilt buffers draw the same.
    again.ForgetLostBuffers();
    EXPECT_EQ(again.FindPoolBuffer(vertexName), nullptr);
    again.RebuildApiBuffers();
    EXPECT_NE(again.FindPoolBuffer(again.GetVertexBufferName(0)), nullptr);
    EXPECT_NE(again.GetVertexBufferName(0), vertexName);
    drawBoth(again);
}

TEST_F(GLES3VBOTest, ChunksDrawFromCpuMemory)
{
    DynamicGLES2VBO& chunks = static_cast<DynamicGLES2VBO&>(Device().GetSharedDynamicBuffer());
    EXPECT_TRUE(chunks.DrawsFromClientVertices());
    EXPECT_TRUE(chunks.DrawsFromClientIndices());
    std::vector<ColoredVertex> quads;
    AddRect(quads, -1, -1, 0, 1, 0x2040E0FF);
    AddRect(quads, 0, -1, 1, 1, 0xE0E020FF);
    const uint32_t mask = 1u << kShaderChannelVertex | 1u << kShaderChannelColor;
    void* vertices = nullptr;
    ASSERT_TRUE(chunks.ReserveChunk(mask, 8, 0, kChunkQuads, &vertices, nullptr));
    memcpy(vertices, quads.data(), quads.size() * sizeof(ColoredVertex));
    chunks.CommitChunk(8, 0);
    EXPECT_EQ(chunks.GetChunkVertexChain(), nullptr);
    ClearTo(0, 0, 0, 1);
    Device().GetLiveStats().ResetCounters();
    chunks.DrawCommittedChunk(PositionColorBinding());
    EXPECT_EQ(Device().GetLiveStats().triangles, 4);
    EXPECT_EQ(Pixel(8, 16), 0x2040E0FFu);
    EXPECT_EQ(Pixel(24, 16), 0xE0E020FFu);
}

// The buffers follow this device's own rules, whatever flags an OpenGL ES 2.0 device left behind (here those of
// a driver that keeps small dynamic data and indices in client memory and cannot map): dynamic data goes to
// pool buffers, and stream writes map the buffer exactly when buffer mapping is usable.
TEST_F(GLES3VBOTest, BuffersFollowThisDevicesRulesNotTheOpenGLES2Flags)
{
    const CapsGLES20 savedGLES2 = GetCapsGLES20();
    const bool savedMapping = GetDeviceCapabilities().bufferMappingUsable;
    GetCapsGLES20().useClientArraysForDynamic = GetCapsGLES20().useClientIndexArrays = true;
    GetCapsGLES20().hasMapBuffer = GetCapsGLES20().hasMapBufferRange = false;
    for (const bool mapping : {true, false})
    {
        GetDeviceCapabilities().bufferMappingUsable = mapping;
        std::vector<ColoredVertex> vertices;
        AddRect(vertices, -1, -1, 1, 1, 0x000000FF);
        GLES3VBO* mesh = static_cast<GLES3VBO*>(Device().NewVertexBuffer());
        m_Meshes.push_back(mesh);
        mesh->SetStreamMode(0, VBO::kStreamModeDynamic);
        mesh->SetIndicesDynamic(true);
        mesh->SetVertexData(ColoredLayout(vertices));
        const std::vector<uint16_t> indices = {0, 1, 2, 0, 2, 3};
        mesh->SetIndexData({indices.data(), uint32_t(indices.size())});
        ASSERT_TRUE(mesh->VerticesInBuffers()) << mapping;
        EXPECT_NE(mesh->FindPoolBuffer(mesh->GetVertexBufferName(0)), nullptr) << mapping;
        EXPECT_TRUE(mesh->IndicesInBuffer()) << mapping;
        EXPECT_EQ(mesh->FindPoolBuffer(mesh->GetVertexBufferName(0))->GetUsage(), kDataBufferDynamicVertex);

        VertexStreamWriteView view;
        ASSERT_TRUE(mesh->BeginStreamWrite(view, 0)) << mapping;
        // A mapping takes the write straight into GL; the CPU copy is dropped then.
        EXPECT_EQ(mesh->GetStreamCopy(0) == nullptr, mapping);
        for (uint32_t v = 0; v < view.vertexCount; ++v)
        {
            ColoredVertex vertex = vertices[v];
            vertex.rgba[0] = 0xFF; // red
            memcpy(view.data + size_t(v) * view.stride, &vertex, sizeof(vertex));
        }
        mesh->EndStreamWrite(0);
        ClearTo(0, 0, 0, 1);
        // Quads and caller indices reach GL from a buffer, not from client memory.
        mesh->DrawWithIndices(PositionColorBinding(), indices.data(), uint32_t(indices.size()), kPrimitiveTriangles, 0,
                              4, 4);
        EXPECT_EQ(Pixel(16, 16), 0xFF0000FFu) << mapping;
    }
    GetDeviceCapabilities().bufferMappingUsable = savedMapping;
    GetCapsGLES20() = savedGLES2;
}
