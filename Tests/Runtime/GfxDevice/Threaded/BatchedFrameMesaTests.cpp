// Batches through the device client read back the same bytes as on the OpenGL ES 3.0 device directly, on Mesa:
// a chunk batch of two meshes (one moved by its matrix) and a mesh batch of two index ranges of one buffer.
// Threaded, the batcher runs on the main thread and answers from its own state: the add past the chunk's
// capacity is refused there as on the device.
#include <gtest/gtest.h>

#include <vector>

#include "Runtime/GfxDevice/GfxDeviceSetup.h"
#include "Runtime/GfxDevice/Threaded/GfxDeviceClient.h"
#include "Tests/Runtime/GfxDevice/GLES20/GLES2BufferTestSupport.h"
#include "Tests/Support/GraphicsSkip.h"
#include "Tests/Support/MesaTestDevice.h"

namespace
{
constexpr int kBatchedFrameSize = 32;
const uint16_t kTwoQuads[12] = {0, 1, 2, 0, 2, 3, 4, 5, 6, 4, 6, 7};

struct BatchedFrame
{
    std::vector<uint8_t> pixels;
    bool chunkBegun = false, chunkAdds[3] = {}, meshAdds[2] = {};
};

BatchedFrame DrawBatchedFrame(GfxDevice& device)
{
    BatchedFrame frame;
    TextureCombinersHandle plain = BeginPlainFrame(device, kBatchedFrameSize);
    const IndexBufferData indices = {kTwoQuads, 12, 1u << kPrimitiveTriangles};
    float identity[16] = {}, left[16] = {};
    for (int i = 0; i < 16; i += 5)
        identity[i] = left[i] = 1;
    left[12] = -1; // one to the left

    // Chunk batch: red in the lower left as it is, green moved from the upper right to the upper left.
    std::vector<ColoredVertex> chunkVertices;
    AddRect(chunkVertices, -1, -1, 0, 0, 0xFF0000FFu);
    AddRect(chunkVertices, 0, 0, 1, 1, 0x00FF00FFu);
    const VertexBufferData chunkData = ColoredLayout(chunkVertices);
    const uint32_t channels = 1u << kShaderChannelVertex | 1u << kShaderChannelColor;
    frame.chunkBegun = device.BeginChunkBatch(PositionColorBinding(), channels, 8, 12, kPrimitiveTriangles);
    frame.chunkAdds[0] = device.AddMeshToChunkBatch(identity, chunkData, 0, 4, indices, 0, 6);
    frame.chunkAdds[1] = device.AddMeshToChunkBatch(left, chunkData, 4, 4, indices, 12, 6);
    {
        LogCapture quiet; // "Chunk batch is full"
        frame.chunkAdds[2] = device.AddMeshToChunkBatch(identity, chunkData, 0, 4, indices, 0, 6);
    }
    device.DrawChunkBatch(0);

    // Mesh batch over one buffer: blue in the lower right quarter's left half, white in the upper right's
    // right half.
    std::vector<ColoredVertex> meshVertices;
    AddRect(meshVertices, 0, -1, 0.5f, 0, 0x0000FFFFu);
    AddRect(meshVertices, 0.5f, 0, 1, 1, 0xFFFFFFFFu);
    VBO* mesh = device.NewVertexBuffer();
    mesh->SetVertexData(ColoredLayout(meshVertices));
    mesh->SetIndexData(indices);
    device.BeginMeshBatch(PositionColorBinding(), kPrimitiveTriangles);
    frame.meshAdds[0] = device.AddMeshToBatch(0, 4, indices, 0, 6);
    frame.meshAdds[1] = device.AddMeshToBatch(4, 4, indices, 12, 6);
    device.DrawMeshBatch(*mesh, identity, 0, channels);

    frame.pixels.resize(size_t(kBatchedFrameSize) * kBatchedFrameSize * 4);
    EXPECT_TRUE(device.ReadPixelsRGBA(0, 0, kBatchedFrameSize, kBatchedFrameSize, frame.pixels.data()));
    device.DeleteVertexBuffer(mesh);
    device.DeleteCombinerProgram(plain);
    return frame;
}

uint32_t PixelAt(const std::vector<uint8_t>& pixels, int x, int y)
{
    const uint8_t* rgba = &pixels[(size_t(y) * kBatchedFrameSize + size_t(x)) * 4];
    return uint32_t(rgba[0]) << 24 | uint32_t(rgba[1]) << 16 | uint32_t(rgba[2]) << 8 | rgba[3];
}
} // namespace

TEST(BatchedFrameMesaTest, BatchesThroughTheClientEqualTheDirectDeviceByteForByte)
{
    BatchedFrame direct;
    {
        std::unique_ptr<GfxDevice> device(CreateMesaTestDevice(kGfxRendererOpenGLES30, kBatchedFrameSize));
        if (device == nullptr)
            ORVEL_SKIP_WITHOUT_GRAPHICS() << "no OpenGL ES 3.0 context on this machine";
        direct = DrawBatchedFrame(*device);
    }
    EXPECT_TRUE(direct.chunkBegun);
    EXPECT_EQ(PixelAt(direct.pixels, 4, 4), 0xFF0000FFu) << "the chunk's first mesh";
    EXPECT_EQ(PixelAt(direct.pixels, 4, 28), 0x00FF00FFu) << "its second, moved left";
    EXPECT_EQ(PixelAt(direct.pixels, 20, 28) & 0xFFFFFF00u, 0u) << "where the second mesh was";
    EXPECT_EQ(PixelAt(direct.pixels, 20, 4), 0x0000FFFFu) << "the mesh batch's first range";
    EXPECT_EQ(PixelAt(direct.pixels, 28, 28), 0xFFFFFFFFu) << "its second";

    const bool checkWasOn = IsGLContextCheckOn();
    SetGLContextCheck(true);
    for (const uint32_t flags : {0u, uint32_t(kGfxClientThreaded)})
    {
        SCOPED_TRACE(flags == 0 ? "direct client" : "threaded client");
        const uint64_t failuresBefore = GetGLContextCheckFailures();
        GfxDevice* previousCurrent = IsGfxDeviceCreated() ? &GetGfxDevice() : nullptr;
        GfxDevice* real = CreateMesaTestDevice(kGfxRendererOpenGLES30, kBatchedFrameSize);
        ASSERT_NE(real, nullptr);
        GfxDevice* client = CreateGfxDeviceClientOver(real, flags, 0, nullptr);
        ASSERT_NE(client, nullptr);
        const BatchedFrame through = DrawBatchedFrame(*client);
        delete client;
        SetGfxDevice(previousCurrent);
        EXPECT_EQ(GetGLContextCheckFailures(), failuresBefore);
        EXPECT_EQ(through.chunkBegun, direct.chunkBegun);
        for (int i = 0; i < 3; ++i)
            EXPECT_EQ(through.chunkAdds[i], i < 2) << "chunk add " << i;
        for (int i = 0; i < 2; ++i)
            EXPECT_TRUE(through.meshAdds[i]) << "mesh add " << i;
        EXPECT_TRUE(through.pixels == direct.pixels);
    }
    SetGLContextCheck(checkWasOn);
}
