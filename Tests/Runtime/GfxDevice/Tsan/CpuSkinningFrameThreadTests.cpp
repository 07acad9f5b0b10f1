// The OpenGL ES 2.0 device's CPU skinning on four workers, as the player's frame runs it: each frame the device
// reserves a group for the frame's meshes (BeginCpuSkinning), queues one job per mesh (QueueCpuSkin) into a
// vertex buffer's stream or into a mesh's own output, and hands every result back at the wait (FinishCpuSkinning),
// while another group stays open around it as the particle jobs do through the late scripts and the cloth. The
// main thread moves the bones between frames; every output equals the serial skin of its frame.
#include <gtest/gtest.h>

#include <atomic>
#include <cstdlib>
#include <vector>

#include "Runtime/GfxDevice/GfxDeviceSetup.h"
#include "Runtime/GfxDevice/SkinningJob.h"
#include "Runtime/GfxDevice/VBO.h"
#include "Runtime/Threads/JobScheduler.h"
#include "Tests/Runtime/GfxDevice/GLES20/GLES2BufferTestSupport.h"
#include "Tests/Runtime/GfxDevice/Threaded/TranslatingSkinJob.h"
#include "Tests/Support/GraphicsSkip.h"
#include "Tests/Support/MesaTestDevice.h"
#include "Tests/Support/SkinTestMesh.h"

namespace
{
constexpr int kCpuSkinWorkers = 4;
constexpr int kCpuSkinMeshes = 12;
constexpr int kCpuSkinQuads = 4;
constexpr int kCpuSkinFrames = 24;
constexpr int kWindowJobs = 8;

// Positions-only meshes (12-byte vertices) are skinned by their bones; the coloured quads of the vertex
// buffers are moved by their one bone.
void SkinEitherKind(SkinningJobInfo& record)
{
    if (record.inputStride == 12)
        SkinPositions(record);
    else
        TranslateByTheOneBone(record);
}

// A job of the group left open around the skinning: it sums its own slice, and only its own slot is written.
struct WindowSlot
{
    int seed = 0;
    long long sum = 0;
};

void* SumWindowSlot(void* userData)
{
    WindowSlot& slot = *static_cast<WindowSlot*>(userData);
    long long sum = 0;
    for (int i = 0; i < 20000; ++i)
        sum += (i ^ slot.seed) & 0xFF;
    slot.sum = sum;
    return nullptr;
}

long long ExpectedWindowSum(int seed)
{
    long long sum = 0;
    for (int i = 0; i < 20000; ++i)
        sum += (i ^ seed) & 0xFF;
    return sum;
}
} // namespace

TEST(CpuSkinningFrameThreadTest, QueuedSkinsRunOnTheWorkersWhileAnotherGroupStaysOpen)
{
    // llvmpipe's rasterizer threads are not instrumented: it rasterizes on the calling thread.
    setenv("LP_NUM_THREADS", "0", 1);
    DestroyJobScheduler();
    CreateJobScheduler(kCpuSkinWorkers);
    JobScheduler& scheduler = *GetJobScheduler();
    const SkinMeshJobFunction previousJob = GetSkinMeshJob();
    SetSkinMeshJob(&SkinEitherKind);
    GfxDevice* previousCurrent = IsGfxDeviceCreated() ? &GetGfxDevice() : nullptr;
    GfxDevice* device = CreateMesaTestDevice(kGfxRendererOpenGLES20, 16);
    if (device == nullptr)
        ORVEL_SKIP_WITHOUT_GRAPHICS() << "no OpenGL ES 2.0 context on this machine";

    std::vector<SkinTestMesh> meshes, serial;
    for (int i = 0; i < kCpuSkinMeshes; ++i)
    {
        meshes.emplace_back(i);
        serial.emplace_back(i);
    }
    const uint16_t quad[6] = {0, 1, 2, 0, 2, 3};
    std::vector<std::vector<ColoredVertex>> bindPoses(kCpuSkinQuads);
    std::vector<VBO*> buffers;
    std::vector<int32_t> influences(4, 0);
    float quadBones[kCpuSkinQuads][16] = {};
    for (int q = 0; q < kCpuSkinQuads; ++q)
    {
        AddRect(bindPoses[size_t(q)], -1.0f, -1.0f, -0.5f, -0.5f, 0xFF00FFFFu);
        VBO* buffer = device->NewVertexBuffer();
        buffer->SetStreamMode(0, VBO::kStreamModeDynamic);
        buffer->SetVertexData(ColoredLayout(bindPoses[size_t(q)]));
        buffer->SetIndexData({quad, 6, 1u << kPrimitiveTriangles});
        buffers.push_back(buffer);
        for (int i = 0; i < 16; i += 5)
            quadBones[q][i] = 1.0f;
    }

    for (int frame = 0; frame < kCpuSkinFrames; ++frame)
    {
        SCOPED_TRACE(frame);
        // The group the frame leaves open: it is waited for only after the skinning.
        std::vector<WindowSlot> window(kWindowJobs);
        const int open = scheduler.BeginGroup(kWindowJobs);
        ASSERT_GE(open, 0);
        for (int j = 0; j < kWindowJobs; ++j)
        {
            window[size_t(j)].seed = frame * 31 + j;
            ASSERT_TRUE(scheduler.SubmitJob(open, &SumWindowSlot, &window[size_t(j)], nullptr));
        }

        // The main thread moves the bones; the frame's jobs read them.
        for (int i = 0; i < kCpuSkinMeshes; ++i)
        {
            meshes[size_t(i)].matrices[12] = serial[size_t(i)].matrices[12] = float(frame);
            meshes[size_t(i)].matrices[29] = serial[size_t(i)].matrices[29] = float(frame % 5);
        }
        for (int q = 0; q < kCpuSkinQuads; ++q)
            quadBones[q][12] = 0.05f * float(frame % 10);

        device->BeginCpuSkinning(kCpuSkinMeshes + kCpuSkinQuads);
        for (int i = 0; i < kCpuSkinMeshes; ++i)
            ASSERT_TRUE(device->QueueCpuSkin(meshes[size_t(i)].Record(), nullptr));
        for (int q = 0; q < kCpuSkinQuads; ++q)
        {
            SkinningJobInfo record;
            record.bonesPerVertex = record.boneCount = 1;
            record.influences = influences.data();
            record.input = bindPoses[size_t(q)].data();
            record.inputStride = record.outputStride = int32_t(sizeof(ColoredVertex));
            record.vertexCount = 4;
            record.matrices = quadBones[q];
            ASSERT_TRUE(device->QueueCpuSkin(record, buffers[size_t(q)]));
        }
        device->FinishCpuSkinning();
        for (VBO* buffer : buffers)
            buffer->DrawRange(PositionColorBinding(), 0, 6, kPrimitiveTriangles, 0, 4);

        for (int i = 0; i < kCpuSkinMeshes; ++i)
        {
            SkinPositions(serial[size_t(i)].Record());
            ASSERT_EQ(meshes[size_t(i)].output, serial[size_t(i)].output) << "mesh " << i;
        }
        scheduler.WaitForGroup(open);
        for (int j = 0; j < kWindowJobs; ++j)
            ASSERT_EQ(window[size_t(j)].sum, ExpectedWindowSum(frame * 31 + j)) << "window job " << j;
    }

    for (VBO* buffer : buffers)
        device->DeleteVertexBuffer(buffer);
    delete device;
    SetGfxDevice(previousCurrent);
    SetSkinMeshJob(previousJob);
    DestroyJobScheduler();
}
