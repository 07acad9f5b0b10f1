// Dynamic batching on both OpenGL ES devices: sprites and small meshes handed to the batcher draw in one draw
// call each way and give the same pixels as drawing every renderer on its own.
#include <gtest/gtest.h>

#include <cstring>
#include <memory>
#include <string>
#include <vector>

#include "Runtime/GfxDevice/GfxDeviceSetup.h"
#include "Runtime/Meshes/VertexTransforms.h"
#include "Tests/Runtime/GfxDevice/DrawBatcherTestSupport.h"
#include "Runtime/GfxDevice/GLES30/GfxDeviceGLES30.h"
#include "Tests/Runtime/GfxDevice/GLES20/GLES2BufferTestSupport.h"
#include "Tests/Support/GraphicsSkip.h"

namespace
{
const uint32_t kSpriteMask = 1u << kShaderChannelVertex | 1u << kShaderChannelColor | 1u << kShaderChannelTexCoord0;
const uint32_t kMeshMask = 1u << kShaderChannelVertex | 1u << kShaderChannelColor;
const uint16_t kRectTriangles[6] = {0, 1, 2, 0, 2, 3};
// One pixel of the 32-pixel target in clip units: every position below is a multiple, so the device and the
// batch transform place vertices alike.
const float kPixel = 2.0f / 32.0f;

// A 2 x 2 pixel sprite of one colour; drawn alone it writes its untransformed vertices into a chunk and lets
// the device matrix place them.
struct TestSprite : BatchTestRenderer
{
    TestSprite(uint32_t rgba) : BatchTestRenderer(kRendererSprite, [this](int) { DrawAlone(); }), color(rgba)
    {
        const float corners[4][2] = {{0, 0}, {2 * kPixel, 0}, {2 * kPixel, 2 * kPixel}, {0, 2 * kPixel}};
        for (int v = 0; v < 4; ++v)
            vertices[v] = {corners[v][0], corners[v][1], 0, corners[v][0], corners[v][1]};
    }
    void DrawAlone()
    {
        DynamicVBO& chunk = GetGfxDevice().GetSharedDynamicBuffer();
        void* out = nullptr;
        void* indices = nullptr;
        ASSERT_TRUE(chunk.ReserveChunk(kSpriteMask, 4, 6, 0, &out, &indices));
        const float identity[16] = {1, 0, 0, 0, 0, 1, 0, 0, 0, 0, 1, 0, 0, 0, 0, 1};
        TransformSpriteVertices(static_cast<uint8_t*>(out), identity, sizeof(vertices),
                                reinterpret_cast<const uint8_t*>(vertices), color, false, false);
        memcpy(indices, kRectTriangles, sizeof(kRectTriangles));
        chunk.CommitChunk(4, 6);
        chunk.DrawCommittedChunk(*binding);
    }
    struct SpriteVertex
    {
        float x, y, z, u, v;
    } vertices[4];
    uint32_t color;
    const VertexChannelBinding* binding = nullptr;
};

void DrawSpritesInOneChunk(const DrawBatchEntry* entries, int count, const VertexChannelBinding& binding)
{
    GfxDevice& device = GetGfxDevice();
    ASSERT_TRUE(device.BeginChunkBatch(binding, kSpriteMask, uint32_t(count) * 4, uint32_t(count) * 6, 0));
    for (int i = 0; i < count; ++i)
    {
        const TestSprite& sprite = static_cast<const TestSprite&>(*entries[i].renderer);
        ASSERT_TRUE(device.AddSpriteToChunkBatch(entries[i].transform.GetPtr(), sprite.vertices, 4, kRectTriangles, 6,
                                                 sprite.color));
    }
    device.DrawChunkBatch(0);
}

// A rectangle of a mesh: a range of a shared buffer (same-buffer batches) or a mesh of its own (chunk batches).
struct TestMesh : BatchTestRenderer
{
    TestMesh(VBO& drawBuffer, const VertexBufferData& vertexData, const IndexBufferData& indexData,
             uint32_t firstVertexOfMesh, uint32_t firstIndexByteOfMesh)
        : BatchTestRenderer(kRendererMesh, [this](int) { buffer.DrawRange(*binding, firstIndexByte, 6, 0, firstVertex, 4); }),
          buffer(drawBuffer), data(vertexData), indices(indexData), firstVertex(firstVertexOfMesh),
          firstIndexByte(firstIndexByteOfMesh)
    {
    }
    VBO& buffer;
    VertexBufferData data;
    IndexBufferData indices;
    uint32_t firstVertex, firstIndexByte;
    const VertexChannelBinding* binding = nullptr;
};

void DrawMeshesFromOneBuffer(const DrawBatchEntry* entries, int count, const VertexChannelBinding& binding)
{
    GfxDevice& device = GetGfxDevice();
    device.BeginMeshBatch(binding, 0);
    for (int i = 0; i < count; ++i)
    {
        const TestMesh& mesh = static_cast<const TestMesh&>(*entries[i].renderer);
        ASSERT_TRUE(device.AddMeshToBatch(mesh.firstVertex, 4, mesh.indices, mesh.firstIndexByte, 6));
    }
    device.DrawMeshBatch(static_cast<const TestMesh&>(*entries[0].renderer).buffer, entries[0].transform.GetPtr(),
                         entries[0].transformKind, 0);
}

void DrawMeshesInOneChunk(const DrawBatchEntry* entries, int count, const VertexChannelBinding& binding)
{
    GfxDevice& device = GetGfxDevice();
    ASSERT_TRUE(device.BeginChunkBatch(binding, kMeshMask, uint32_t(count) * 4, uint32_t(count) * 6, 0));
    for (int i = 0; i < count; ++i)
    {
        const TestMesh& mesh = static_cast<const TestMesh&>(*entries[i].renderer);
        ASSERT_TRUE(device.AddMeshToChunkBatch(entries[i].transform.GetPtr(), mesh.data, mesh.firstVertex, 4,
                                               mesh.indices, mesh.firstIndexByte, 6));
    }
    device.DrawChunkBatch(0);
}

Matrix4x4f PixelTranslation(float x, float y)
{
    Matrix4x4f m;
    m.SetIdentity();
    m.GetPtr()[12] = x;
    m.GetPtr()[13] = y;
    return m;
}

// Runs on the OpenGL ES 2.0 device (renderer type 8) and the OpenGL ES 3.0 device (11), each on a 32 x 32
// off-screen surface with identity transforms, made the current device.
class DrawBatcherPixelTest : public ::testing::TestWithParam<int>
{
protected:
    enum { kSize = 32 };

    void SetUp() override
    {
        if (GetParam() == kGfxRendererOpenGLES20)
            m_Device.reset(CreateIdentityDeviceGLES20(kSize));
        else
        {
            LogCapture quiet; // the driver query prints the extension list
            m_Device.reset(GfxDeviceGLES30::Create(kSize, kSize));
            if (m_Device != nullptr)
                SetIdentityTransforms(*m_Device, kSize);
        }
        if (m_Device == nullptr)
            ORVEL_SKIP_WITHOUT_GRAPHICS() << "no OpenGL ES context of this version on this machine";
        SetGfxDevice(m_Device.get());
    }
    void TearDown() override
    {
        for (VBO* buffer : m_Buffers)
            m_Device->DeleteVertexBuffer(buffer);
        SetGfxDevice(nullptr);
        m_Device.reset();
    }

    struct Run
    {
        std::vector<uint8_t> pixels;
        int drawCalls;
        int batches;
    };
    // Clears, hands every renderer to a batcher with the kind's drawer set to drawer (null: each drawn alone),
    // and answers the frame and the draw calls made.
    Run Draw(int kind, BatchDrawFunction drawer, const std::vector<BaseRenderer*>& renderers,
             const std::vector<Matrix4x4f>& transforms, const VertexChannelBinding& binding)
    {
        ScopedBatchDrawer scoped(kind, drawer);
        const float black[4] = {0, 0, 0, 1};
        m_Device->Clear(kClearColor | kClearDepth | kClearStencil, black, 1.0f, 0);
        GfxDeviceStats& stats = m_Device->GetLiveStats();
        stats.ResetCounters();
        DrawBatcher batcher;
        for (size_t i = 0; i < renderers.size(); ++i)
            batcher.Add(renderers[i], 0, binding, transforms[i], 0);
        batcher.Flush();
        Run run{std::vector<uint8_t>(size_t(kSize) * kSize * 4), stats.drawCalls, stats.batches};
        EXPECT_TRUE(m_Device->ReadPixelsRGBA(0, 0, kSize, kSize, run.pixels.data()));
        return run;
    }
    VBO& NewMesh(const std::vector<ColoredVertex>& vertices, const std::vector<uint16_t>& indices)
    {
        VBO* buffer = m_Device->NewVertexBuffer();
        m_Buffers.push_back(buffer);
        buffer->SetStreamMode(0, VBO::kStreamModeStatic);
        buffer->SetVertexData(ColoredLayout(vertices));
        buffer->SetIndexData({indices.data(), uint32_t(indices.size())});
        return *buffer;
    }
    static size_t LitPixels(const std::vector<uint8_t>& pixels)
    {
        size_t lit = 0;
        for (size_t i = 0; i < pixels.size(); i += 4)
            lit += (pixels[i] | pixels[i + 1] | pixels[i + 2]) != 0 ? 1 : 0;
        return lit;
    }

    std::unique_ptr<GfxDevice> m_Device;
    std::vector<VBO*> m_Buffers;
};
} // namespace

TEST_P(DrawBatcherPixelTest, HundredSpritesDrawInOneCallWithTheSamePixels)
{
    VertexChannelBinding binding;
    binding.Bind(kShaderChannelVertex, 1);
    binding.Bind(kShaderChannelColor, 2);
    binding.Bind(kShaderChannelTexCoord0, 5);
    std::vector<std::unique_ptr<TestSprite>> sprites;
    std::vector<BaseRenderer*> renderers;
    std::vector<Matrix4x4f> transforms;
    for (int i = 0; i < 100; ++i)
    {
        const uint32_t rgba = uint32_t(40 + i * 2) | uint32_t(255 - i) << 8 | uint32_t(i * 37 % 256) << 16 | 0xFF000000u;
        sprites.emplace_back(new TestSprite(rgba));
        sprites.back()->binding = &binding;
        renderers.push_back(sprites.back().get());
        transforms.push_back(PixelTranslation(-1 + kPixel * float(1 + 3 * (i % 10)), -1 + kPixel * float(1 + 3 * (i / 10))));
    }
    const Run alone = Draw(kRendererSprite, nullptr, renderers, transforms, binding);
    const Run batched = Draw(kRendererSprite, &DrawSpritesInOneChunk, renderers, transforms, binding);
    EXPECT_EQ(alone.drawCalls, 100);
    EXPECT_EQ(batched.drawCalls, 1);
    EXPECT_EQ(batched.batches, 1);
    EXPECT_EQ(LitPixels(alone.pixels), 400u);
    EXPECT_TRUE(batched.pixels == alone.pixels);
}

TEST_P(DrawBatcherPixelTest, ThreeMeshesDrawInOneCallFromOneBufferAndFromAChunk)
{
    VertexChannelBinding binding = PositionColorBinding();
    // Three rectangles of one mesh, each a range of the shared buffer.
    std::vector<ColoredVertex> vertices;
    AddRect(vertices, -0.75f, -0.75f, -0.25f, -0.25f, 0xFF0000FFu);
    AddRect(vertices, 0.0f, -0.5f, 0.5f, 0.25f, 0x00FF00FFu);
    AddRect(vertices, -0.5f, 0.25f, 0.75f, 0.75f, 0x2040FFFFu);
    std::vector<uint16_t> indices;
    for (uint16_t rect = 0; rect < 3; ++rect)
        for (uint16_t index : kRectTriangles)
            indices.push_back(uint16_t(rect * 4 + index));
    VBO& shared = NewMesh(vertices, indices);
    const VertexBufferData layout = ColoredLayout(vertices);
    const IndexBufferData indexData{indices.data(), uint32_t(indices.size())};

    std::vector<std::unique_ptr<TestMesh>> meshes;
    std::vector<BaseRenderer*> renderers;
    for (uint32_t rect = 0; rect < 3; ++rect)
    {
        meshes.emplace_back(new TestMesh(shared, layout, indexData, rect * 4, rect * 12));
        meshes.back()->binding = &binding;
        renderers.push_back(meshes.back().get());
    }
    const std::vector<Matrix4x4f> same(3, PixelTranslation(4 * kPixel, 0));
    const Run alone = Draw(kRendererMesh, nullptr, renderers, same, binding);
    const Run batched = Draw(kRendererMesh, &DrawMeshesFromOneBuffer, renderers, same, binding);
    EXPECT_EQ(alone.drawCalls, 3);
    EXPECT_EQ(batched.drawCalls, 1);
    EXPECT_GT(LitPixels(alone.pixels), 100u);
    EXPECT_TRUE(batched.pixels == alone.pixels);

    // The same meshes moved apart, copied transformed into one chunk.
    const std::vector<Matrix4x4f> apart = {PixelTranslation(-4 * kPixel, 0), PixelTranslation(0, 2 * kPixel),
                                           PixelTranslation(2 * kPixel, -3 * kPixel)};
    const Run aloneApart = Draw(kRendererMesh, nullptr, renderers, apart, binding);
    const Run chunked = Draw(kRendererMesh, &DrawMeshesInOneChunk, renderers, apart, binding);
    EXPECT_EQ(aloneApart.drawCalls, 3);
    EXPECT_EQ(chunked.drawCalls, 1);
    EXPECT_EQ(chunked.batches, 1);
    EXPECT_TRUE(chunked.pixels == aloneApart.pixels);
    EXPECT_FALSE(aloneApart.pixels == alone.pixels);
}

INSTANTIATE_TEST_SUITE_P(Devices, DrawBatcherPixelTest,
                         ::testing::Values(int(kGfxRendererOpenGLES20), int(kGfxRendererOpenGLES30)),
                         [](const ::testing::TestParamInfo<int>& info) {
                             return std::string(info.param == kGfxRendererOpenGLES30 ? "ES30" : "ES20");
                         });
