// A CPU-skinned mesh through the device client reads back the same bytes as on the OpenGL ES 3.0 device
// directly, on Mesa: the skinning job runs on the job scheduler into the buffer's dynamic stream (threaded, the
// worker's job group into the real buffer, over the record's own copy of the mesh), then the mesh is drawn.
#include <gtest/gtest.h>

#include <cstring>
#include <vector>

#include "Runtime/GfxDevice/GfxDeviceSetup.h"
#include "Runtime/GfxDevice/SkinningJob.h"
#include "Runtime/GfxDevice/Threaded/GfxDeviceClient.h"
#include "Runtime/Threads/JobScheduler.h"
#include "Tests/Runtime/GfxDevice/GLES20/GLES2BufferTestSupport.h"
#include "Tests/Runtime/GfxDevice/Threaded/TranslatingSkinJob.h"
#include "Tests/Support/GraphicsSkip.h"
#include "Tests/Support/MesaTestDevice.h"

namespace
{
constexpr int kSkinSize = 32;

// The mesh authored in the lower left quarter, skinned half a frame right and up: it lands in the middle.
std::vector<uint8_t> DrawSkinnedFrame(GfxDevice& device, bool& queued)
{
    SetIdentityTransforms(device, kSkinSize);
    const float black[4] = {0, 0, 0, 1};
    device.Clear(kClearColor | kClearDepth, black, 1.0f, 0);
    GfxDepthState depth;
    depth.depthFunc = 8; // always
    device.SetDepthState(device.GetDepthState(depth));
    TextureCombinersHandle plain = device.CreateCombinerProgram(0, nullptr, nullptr, false, false);
    device.ApplyCombinerProgram(plain, nullptr);

    std::vector<ColoredVertex> bindPose;
    AddRect(bindPose, -1, -1, 0, 0, 0xFF8000FFu);
    const uint16_t quad[6] = {0, 1, 2, 0, 2, 3};
    VBO* mesh = device.NewVertexBuffer();
    mesh->SetStreamMode(0, VBO::kStreamModeDynamic);
    mesh->SetVertexData(ColoredLayout(bindPose));
    mesh->SetIndexData({quad, 6, 1u << kPrimitiveTriangles});

    SkinningJobInfo record;
    record.bonesPerVertex = 1;
    record.boneCount = 1;
    record.input = bindPose.data();
    record.inputStride = record.outputStride = int32_t(sizeof(ColoredVertex));
    record.vertexCount = 4;
    EXPECT_TRUE(SkinningJobInfo::Allocate(record));
    for (int i = 0; i < 16; ++i)
        record.matrices[i] = i % 5 == 0 ? 1.0f : 0.0f;
    record.matrices[12] = record.matrices[13] = 0.5f;
    device.BeginCpuSkinning(1);
    queued = device.QueueCpuSkin(record, mesh);
    device.FinishCpuSkinning();
    // The mesh may change once skinning has ended, though the worker's job may not have run yet.
    for (ColoredVertex& vertex : bindPose)
        vertex.x = vertex.y = 0.75f;
    mesh->DrawRange(PositionColorBinding(), 0, 6, kPrimitiveTriangles, 0, 4);

    std::vector<uint8_t> pixels(size_t(kSkinSize) * kSkinSize * 4);
    EXPECT_TRUE(device.ReadPixelsRGBA(0, 0, kSkinSize, kSkinSize, pixels.data()));
    device.DeleteVertexBuffer(mesh);
    device.DeleteCombinerProgram(plain);
    return pixels;
}

uint32_t SkinnedPixel(const std::vector<uint8_t>& pixels, int x, int y)
{
    const uint8_t* rgba = &pixels[(size_t(y) * kSkinSize + size_t(x)) * 4];
    return uint32_t(rgba[0]) << 24 | uint32_t(rgba[1]) << 16 | uint32_t(rgba[2]) << 8 | rgba[3];
}
} // namespace

TEST(SkinnedMeshMesaTest, CpuSkinnedMeshThroughTheClientEqualsTheDirectDeviceByteForByte)
{
    CreateJobScheduler();
    const SkinMeshJobFunction previousJob = GetSkinMeshJob();
    SetSkinMeshJob(&TranslateByTheOneBone);
    std::vector<uint8_t> direct;
    bool queued = false;
    {
        std::unique_ptr<GfxDevice> device(CreateMesaTestDevice(kGfxRendererOpenGLES30, kSkinSize));
        if (device == nullptr)
        {
            SetSkinMeshJob(previousJob);
            DestroyJobScheduler();
            ORVEL_SKIP_WITHOUT_GRAPHICS() << "no OpenGL ES 3.0 context on this machine";
        }
        direct = DrawSkinnedFrame(*device, queued);
    }
    EXPECT_TRUE(queued);
    EXPECT_EQ(SkinnedPixel(direct, 16, 16), 0xFF8000FFu) << "the skinned mesh, moved to the middle";
    EXPECT_EQ(SkinnedPixel(direct, 4, 4) & 0xFFFFFF00u, 0u) << "where its bind pose was";

    for (const uint32_t flags : {0u, uint32_t(kGfxClientThreaded)})
    {
        SCOPED_TRACE(flags == 0 ? "direct client" : "threaded client");
        GfxDevice* previousCurrent = IsGfxDeviceCreated() ? &GetGfxDevice() : nullptr;
        GfxDevice* real = CreateMesaTestDevice(kGfxRendererOpenGLES30, kSkinSize);
        ASSERT_NE(real, nullptr);
        GfxDevice* client = CreateGfxDeviceClientOver(real, flags, 0, nullptr);
        ASSERT_NE(client, nullptr);
        bool queuedThrough = false;
        const std::vector<uint8_t> through = DrawSkinnedFrame(*client, queuedThrough);
        delete client;
        SetGfxDevice(previousCurrent);
        EXPECT_TRUE(queuedThrough);
        EXPECT_TRUE(through == direct);
    }
    SetSkinMeshJob(previousJob);
    DestroyJobScheduler();
}
