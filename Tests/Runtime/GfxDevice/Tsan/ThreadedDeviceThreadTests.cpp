// The device client under the thread sanitizer: the main thread records frames while the client's worker
// thread replays them on the OpenGL ES 3.0 device on Mesa. Each frame makes, refills and deletes vertex
// buffers from one reused vertex array, draws a chunk batch, calls a list recorded once around a changing
// global colour, skins a mesh on the worker's job group over its own copies and a hold on its blend tables,
// inserts and waits for fences and syncs the statistics; read-backs check what the worker drew.
#include <gtest/gtest.h>

#include <algorithm>
#include <cstdlib>
#include <vector>

#include "Runtime/GfxDevice/BoundStateArguments.h"
#include "Runtime/GfxDevice/GfxDeviceSetup.h"
#include "Runtime/GfxDevice/PropertySheetAccess.h"
#include "Runtime/GfxDevice/SkinningJob.h"
#include "Runtime/GfxDevice/Threaded/GfxDeviceClient.h"
#include "Runtime/GfxDevice/Threaded/ThreadedDisplayList.h"
#include "Runtime/Math/Vector4.h"
#include "Runtime/Threads/JobScheduler.h"
#include "Tests/Runtime/GfxDevice/GLES20/GLES2BufferTestSupport.h"
#include "Tests/Runtime/GfxDevice/Threaded/TranslatingSkinJob.h"
#include "Tests/Support/GraphicsSkip.h"
#include "Tests/Support/MesaTestDevice.h"

namespace
{
constexpr int kSize = 32;
constexpr int kGlobalColorId = 91;
// Written by the main thread between calls; the list's call reads it on the main thread as it patches.
Vector4f s_ListColor(0, 0, 0, 1);

const Vector4f* FindListColor(const Vitrail::PropertySheet*, int, Vitrail::PropertySource& source)
{
    source = Vitrail::kPropertySourceGlobal;
    return &s_ListColor;
}

// Stands for a mesh's blend tables: the skinned strip's job reads it through the record's hold.
const int s_TablesStandIn = 0;
const BlendShapeData* TablesStandIn() { return reinterpret_cast<const BlendShapeData*>(&s_TablesStandIn); }

// The one-bone job, which skins only when the record's hold still shows its tables.
void TranslateThroughTheHold(SkinningJobInfo& record)
{
    if (record.blendData != nullptr && record.blendData->GetTables() == TablesStandIn())
        TranslateByTheOneBone(record);
}

uint32_t PixelAt(const std::vector<uint8_t>& pixels, int x, int y)
{
    const uint8_t* rgba = &pixels[(size_t(y) * kSize + size_t(x)) * 4];
    return uint32_t(rgba[0]) << 24 | uint32_t(rgba[1]) << 16 | uint32_t(rgba[2]) << 8 | rgba[3];
}

// A red/green ramp by frame, so each read-back names the frame that drew it.
uint32_t FrameColor(int frame)
{
    return uint32_t(frame * 5) << 24 | uint32_t(255 - frame * 5) << 16 | 0x40FFu;
}
} // namespace

TEST(ThreadedDeviceThreadTest, MainThreadRecordsWhileTheWorkerReplaysOnMesa)
{
    // llvmpipe's own rasterizer threads are not instrumented; rasterizing on the calling thread (the worker)
    // leaves the sanitizer only our two threads to watch.
    setenv("LP_NUM_THREADS", "0", 1);
    CreateJobScheduler();
    const SkinMeshJobFunction previousJob = GetSkinMeshJob();
    SetSkinMeshJob(&TranslateThroughTheHold);
    GfxDevice* previousCurrent = IsGfxDeviceCreated() ? &GetGfxDevice() : nullptr;
    GfxDevice* real = CreateMesaTestDevice(kGfxRendererOpenGLES30, kSize);
    if (real == nullptr)
        ORVEL_SKIP_WITHOUT_GRAPHICS() << "no OpenGL ES 3.0 context on this machine";
    GfxDevice* device = CreateGfxDeviceClientOver(real, kGfxClientThreaded, 0, nullptr);
    ASSERT_NE(device, nullptr);
    GfxDeviceClient* client = dynamic_cast<GfxDeviceClient*>(device);
    ASSERT_NE(client, nullptr);

    static PropertySheetLookups lookups; // the slot keeps the address
    const PropertySheetLookups* previousLookups = &GetPropertySheetLookups();
    lookups = *previousLookups;
    lookups.findVector = &FindListColor;
    SetPropertySheetLookups(&lookups);

    ThreadedDisplayList* list = nullptr;
    ASSERT_TRUE(client->BeginRecording());
    const BoundColorArguments bound = {{{{0, -1}, {0, -1}, {0, -1}, {0, -1}}, kGlobalColorId}, nullptr};
    client->RecordColor(&bound);
    ASSERT_TRUE(client->EndRecording(&list));
    ASSERT_NE(list, nullptr);

    SetIdentityTransforms(*device, kSize);
    GfxDepthState depth;
    depth.depthFunc = 8; // always
    device->SetDepthState(device->GetDepthState(depth));
    TextureCombinersHandle plain = device->CreateCombinerProgram(0, nullptr, nullptr, false, false);
    const uint16_t quad[6] = {0, 1, 2, 0, 2, 3};
    // One vertex array for every upload: the client must copy it before the main thread writes it again.
    std::vector<ColoredVertex> vertices;
    VBO* lasting = device->NewVertexBuffer();
    // A skinned strip along the bottom: authored left of the frame, moved in by its bone each frame.
    std::vector<ColoredVertex> bindPose;
    AddRect(bindPose, -1.5f, -1, -1, -0.875f, 0xFF00FFFFu);
    std::vector<int32_t> influences(4, 0);
    VBO* skinned = device->NewVertexBuffer();
    skinned->SetStreamMode(0, VBO::kStreamModeDynamic);
    skinned->SetVertexData(ColoredLayout(bindPose));
    skinned->SetIndexData({quad, 6, 1u << kPrimitiveTriangles});
    std::vector<VBO*> kept;
    float identity[16] = {};
    for (int i = 0; i < 16; i += 5)
        identity[i] = 1;
    std::vector<uint32_t> fences;
    const int kFrames = 40;
    for (int frame = 0; frame < kFrames; ++frame)
    {
        SCOPED_TRACE(frame);
        device->BeginFrame();
        device->BeginFrameStats();
        // The worker at most two frames behind: the fence of two frames ago.
        if (fences.size() >= 2)
            device->WaitOnCpuFence(fences[fences.size() - 2]);
        const float black[4] = {0, 0, 0, 1};
        device->Clear(kClearColor | kClearDepth, black, 1.0f, 0);
        device->ApplyCombinerProgram(plain, nullptr);

        // The lasting buffer refilled each frame in the frame's colour: the lower left quarter.
        vertices.clear();
        AddRect(vertices, -1, -1, 0, 0, FrameColor(frame));
        lasting->SetVertexData(ColoredLayout(vertices));
        lasting->SetIndexData({quad, 6, 1});
        lasting->DrawRange(PositionColorBinding(), 0, 6, kPrimitiveTriangles, 0, 4);

        // Skinned on the worker's job group over the record's copies of the bind pose and influences, which
        // this thread rewrites as soon as skinning has ended, and its hold on blend tables this thread drops
        // then, as a mesh destroyed.
        bindPose.clear();
        AddRect(bindPose, -1.5f, -1, -1, -0.875f, 0xFF00FFFFu);
        std::fill(influences.begin(), influences.end(), 0);
        SkinningJobInfo record;
        record.bonesPerVertex = record.boneCount = 1;
        record.influences = influences.data();
        record.input = bindPose.data();
        record.inputStride = record.outputStride = int32_t(sizeof(ColoredVertex));
        record.vertexCount = 4;
        record.weightCount = 1;
        ASSERT_TRUE(SkinningJobInfo::Allocate(record));
        for (int i = 0; i < 16; ++i)
            record.matrices[i] = i % 5 == 0 ? 1.0f : 0.0f;
        record.matrices[12] = 0.5f + 0.5f * float(frame % 2); // half the frame or all of it in
        record.weights[0] = 0.0f;
        SharedBlendShapeData* tables = new SharedBlendShapeData(TablesStandIn());
        record.blendData = tables;
        device->BeginCpuSkinning(1);
        ASSERT_TRUE(device->QueueCpuSkin(record, skinned));
        device->FinishCpuSkinning();
        tables->Release();
        for (ColoredVertex& vertex : bindPose)
            vertex.x = vertex.y = 0.5f;
        std::fill(influences.begin(), influences.end(), 7);
        skinned->DrawRange(PositionColorBinding(), 0, 6, kPrimitiveTriangles, 0, 4);

        // A buffer made this frame (lower right), kept for three frames and then deleted.
        vertices.clear();
        AddRect(vertices, 0, -1, 1, 0, 0x00FF00FFu);
        VBO* fresh = device->NewVertexBuffer();
        fresh->SetVertexData(ColoredLayout(vertices));
        fresh->SetIndexData({quad, 6, 1});
        fresh->DrawRange(PositionColorBinding(), 0, 6, kPrimitiveTriangles, 0, 4);
        kept.push_back(fresh);
        if (kept.size() > 3)
        {
            device->DeleteVertexBuffer(kept.front());
            kept.erase(kept.begin());
        }

        // A chunk batch (upper right, white): the batcher fills the shared dynamic buffer on this thread.
        vertices.clear();
        AddRect(vertices, 0, 0, 1, 1, 0xFFFFFFFFu);
        const uint32_t channels = 1u << kShaderChannelVertex | 1u << kShaderChannelColor;
        const IndexBufferData indices = {quad, 6, 1u << kPrimitiveTriangles};
        ASSERT_TRUE(device->BeginChunkBatch(PositionColorBinding(), channels, 4, 6, kPrimitiveTriangles));
        ASSERT_TRUE(device->AddMeshToChunkBatch(identity, ColoredLayout(vertices), 0, 4, indices, 0, 6));
        device->DrawChunkBatch(0);

        // The recorded list sets the fixed colour from the global value, blue by frame (upper left).
        s_ListColor = Vector4f(0, 0, float(frame) / float(kFrames), 1);
        list->Call(*client);
        vertices.clear();
        AddRect(vertices, -1, 0, 0, 1, 0);
        VBO* fixed = device->NewVertexBuffer();
        fixed->SetVertexData(ColoredLayout(vertices));
        fixed->SetIndexData({quad, 6, 1});
        fixed->DrawRange(PositionColorBinding(false), 0, 6, kPrimitiveTriangles, 0, 4);
        device->DeleteVertexBuffer(fixed);

        if (frame % 8 == 7 || frame == kFrames - 1)
        {
            std::vector<uint8_t> pixels(size_t(kSize) * kSize * 4);
            ASSERT_TRUE(device->ReadPixelsRGBA(0, 0, kSize, kSize, pixels.data()));
            EXPECT_EQ(PixelAt(pixels, 4, 8), FrameColor(frame)) << "the lasting buffer, refilled";
            EXPECT_EQ(PixelAt(pixels, frame % 2 == 0 ? 4 : 12, 0), 0xFF00FFFFu) << "the skinned strip, moved in";
            EXPECT_EQ(PixelAt(pixels, 28, 4), 0x00FF00FFu) << "this frame's buffer";
            EXPECT_EQ(PixelAt(pixels, 28, 28), 0xFFFFFFFFu) << "the chunk";
            const uint32_t blue = PixelAt(pixels, 4, 28);
            EXPECT_EQ(blue & 0xFFFF00FFu, 0x000000FFu) << std::hex << blue;
            EXPECT_NEAR(double(blue >> 8 & 0xFF), 255.0 * frame / kFrames, 1.0) << "the list's colour this frame";
        }
        fences.push_back(device->InsertCpuFence());
        device->EndFrameStats();
        device->EndFrame();
        device->PresentFrame();
        device->SyncFrameStats(); // the worker's counters, copied under its lock
    }
    EXPECT_GT(device->GetFrameStats().batches, 0) << "the batches' counts reached the worker's device";
    // Statistics synced with nothing else to wait for: the worker refreshes its copy while this thread takes
    // the last one.
    for (int i = 0; i < 200; ++i)
    {
        lasting->DrawRange(PositionColorBinding(), 0, 6, kPrimitiveTriangles, 0, 4);
        device->SyncFrameStats();
    }
    for (VBO* buffer : kept)
        device->DeleteVertexBuffer(buffer);
    device->DeleteVertexBuffer(lasting);
    device->DeleteVertexBuffer(skinned);
    device->DeleteCombinerProgram(plain);
    list->Release();
    delete device;
    SetPropertySheetLookups(previousLookups);
    SetGfxDevice(previousCurrent);
    EXPECT_FALSE(IsRealGfxDevice(real));
    SetSkinMeshJob(previousJob);
    DestroyJobScheduler();
}
