#pragma once
// One frame of a CPU-skinned quad for the device client's tests on Mesa: the quad authored in the lower left
// quarter of a 32 x 32 frame, its record completed by the caller, skinned into the buffer's dynamic stream,
// drawn and read back. The quad's vertices change once skinning has ended, though a worker's job may not have
// run yet.
#include <cstdint>
#include <functional>
#include <vector>

#include "Runtime/GfxDevice/GfxDevice.h"
#include "Runtime/GfxDevice/GfxDeviceSetup.h"
#include "Runtime/GfxDevice/SkinningJob.h"
#include "Runtime/GfxDevice/Threaded/GfxDeviceClient.h"
#include "Runtime/Threads/JobScheduler.h"
#include "Tests/Runtime/GfxDevice/GLES20/GLES20TestDevice.h"
#include "Tests/Runtime/GfxDevice/GLES20/GLES2BufferTestSupport.h"
#include "Tests/Support/MesaTestDevice.h"

constexpr int kSkinnedQuadSize = 32;

// prepare gets the record with its input, strides and vertex count set; afterSkinning runs once skinning has
// ended, before the draw.
inline std::vector<uint8_t> DrawSkinnedQuad(GfxDevice& device, bool& queued,
                                            const std::function<void(SkinningJobInfo&)>& prepare,
                                            const std::function<void()>& afterSkinning = {})
{
    TextureCombinersHandle plain = BeginPlainFrame(device, kSkinnedQuadSize);

    std::vector<ColoredVertex> bindPose;
    AddRect(bindPose, -1, -1, 0, 0, 0xFF8000FFu);
    const uint16_t quad[6] = {0, 1, 2, 0, 2, 3};
    VBO* mesh = device.NewVertexBuffer();
    mesh->SetStreamMode(0, VBO::kStreamModeDynamic);
    mesh->SetVertexData(ColoredLayout(bindPose));
    mesh->SetIndexData({quad, 6, 1u << kPrimitiveTriangles});

    SkinningJobInfo record;
    record.input = bindPose.data();
    record.inputStride = record.outputStride = int32_t(sizeof(ColoredVertex));
    record.vertexCount = 4;
    prepare(record);
    device.BeginCpuSkinning(1);
    queued = device.QueueCpuSkin(record, mesh);
    device.FinishCpuSkinning();
    for (ColoredVertex& vertex : bindPose)
        vertex.x = vertex.y = 0.75f;
    if (afterSkinning)
        afterSkinning();
    mesh->DrawRange(PositionColorBinding(), 0, 6, kPrimitiveTriangles, 0, 4);

    std::vector<uint8_t> pixels(size_t(kSkinnedQuadSize) * kSkinnedQuadSize * 4);
    EXPECT_TRUE(device.ReadPixelsRGBA(0, 0, kSkinnedQuadSize, kSkinnedQuadSize, pixels.data()));
    device.DeleteVertexBuffer(mesh);
    device.DeleteCombinerProgram(plain);
    return pixels;
}

inline uint32_t SkinnedQuadPixel(const std::vector<uint8_t>& pixels, int x, int y)
{
    const uint8_t* rgba = &pixels[(size_t(y) * kSkinnedQuadSize + size_t(x)) * 4];
    return uint32_t(rgba[0]) << 24 | uint32_t(rgba[1]) << 16 | uint32_t(rgba[2]) << 8 | rgba[3];
}

// One frame drawn by draw on the OpenGL ES 3.0 device directly, then through the client over a fresh one without
// and with its worker thread, with job as the skinning job on a job scheduler of its own. False, nothing drawn,
// without an OpenGL ES 3.0 context.
struct SkinnedQuadFrames
{
    std::vector<uint8_t> direct, unthreaded, threaded;
    bool queued[3] = {};
};
inline bool DrawOnEachDevice(SkinMeshJobFunction job,
                             const std::function<std::vector<uint8_t>(GfxDevice&, bool&)>& draw,
                             SkinnedQuadFrames& frames)
{
    GfxDevice* previousCurrent = IsGfxDeviceCreated() ? &GetGfxDevice() : nullptr;
    GfxDevice* direct = CreateMesaTestDevice(kGfxRendererOpenGLES30, kSkinnedQuadSize);
    if (direct == nullptr)
        return false;
    CreateJobScheduler();
    const SkinMeshJobFunction previousJob = GetSkinMeshJob();
    SetSkinMeshJob(job);
    frames.direct = draw(*direct, frames.queued[0]);
    delete direct;
    for (const uint32_t flags : {0u, uint32_t(kGfxClientThreaded)})
    {
        GfxDevice* client = CreateGfxDeviceClientOver(CreateMesaTestDevice(kGfxRendererOpenGLES30, kSkinnedQuadSize),
                                                      flags, 0, nullptr);
        EXPECT_NE(client, nullptr);
        if (client == nullptr)
            continue;
        (flags == 0 ? frames.unthreaded : frames.threaded) = draw(*client, frames.queued[flags == 0 ? 1 : 2]);
        delete client;
    }
    SetGfxDevice(previousCurrent);
    SetSkinMeshJob(previousJob);
    DestroyJobScheduler();
    return true;
}

// Each device queued the record, and both clients read back the direct device's bytes.
inline void ExpectTheClientsFramesEqualTheDirectOne(const SkinnedQuadFrames& frames)
{
    EXPECT_TRUE(frames.unthreaded == frames.direct);
    EXPECT_TRUE(frames.threaded == frames.direct);
    for (const bool queued : frames.queued)
        EXPECT_TRUE(queued);
}
