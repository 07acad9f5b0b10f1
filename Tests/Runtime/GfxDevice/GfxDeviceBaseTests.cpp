// The device base class driven through a recording device: forwarding operations, CPU skinning jobs, resource
// reload, immediate shapes and the per-renderer property arrays.
#include <gtest/gtest.h>

#include <cmath>
#include <cstring>
#include <memory>
#include <vector>

#include "Runtime/GfxDevice/DeviceCapabilities.h"
#include "Runtime/GfxDevice/GLES20/GfxDeviceGLES20.h"
#include "Runtime/GfxDevice/GraphicsResourceReload.h"
#include "Runtime/GfxDevice/RenderEventCallbacks.h"
#include "Runtime/GfxDevice/SkinningJob.h"
#include "Runtime/Memory/MemoryMacros.h"
#include "Runtime/Threads/JobScheduler.h"
#include "Tests/Runtime/Utilities/LogCapture.h"
#include "Tests/Support/RecordingGfxDevice.h"

namespace
{
std::vector<int> s_Events;
std::vector<std::string>* s_CallsAtEvent = nullptr;
void RecordEvent(int id)
{
    s_Events.push_back(id);
    if (s_CallsAtEvent != nullptr)
        s_CallsAtEvent->push_back("event");
}
} // namespace

TEST(GfxDeviceBase, ForwardingOperations)
{
    RecordingGfxDevice device;
    const float m[16] = {2, 0, 0, 0, 0, 2, 0, 0, 0, 0, 2, 0, 1, 2, 3, 1};
    device.SetObjectMatrixAndKind(m, 6); // mode 2, flip
    EXPECT_EQ(device.calls, (std::vector<std::string>{"SetWorldMatrix", "SetNormalizeAndWinding 2 flip"}));
    EXPECT_EQ(memcmp(device.GetWorldMatrix(), m, sizeof(m)), 0);

    device.calls.clear();
    RenderSurfaceHandle color = device.NewColorSurface(11, 4, 4, 1, 0, 2, 0, 0);
    device.BindSurfacesWithFlags(1, &color, nullptr, 0, 0, 0xFFu);
    EXPECT_EQ(device.GetActiveColorSurface(0), color);
    device.PresentFrameOf(&color);
    EXPECT_EQ(device.calls, (std::vector<std::string>{"BindSurfaces", "PresentFrame"}));
    device.DeleteSurface(color);
    EXPECT_EQ(color, nullptr);

    // Plug-in events run between two cache resets.
    device.calls.clear();
    s_Events.clear();
    s_CallsAtEvent = &device.calls;
    ASSERT_TRUE(RegisterRenderEventCallback(&RecordEvent));
    device.RunPluginEvent(7);
    UnregisterRenderEventCallback(&RecordEvent);
    device.RunPluginEvent(8);
    s_CallsAtEvent = nullptr;
    EXPECT_EQ(s_Events, std::vector<int>{7});
    EXPECT_EQ(device.CountOf("ResetCachedState"), 4);
    EXPECT_EQ(device.calls[1], "event");

    // Target sizes against the capability record, whatever the formats.
    int saved = GetDeviceCapabilities().maxRenderTextureSize;
    GetDeviceCapabilities().maxRenderTextureSize = 1024;
    EXPECT_TRUE(device.IsTargetSizeSupported(1024, 1024, 5, 2));
    EXPECT_FALSE(device.IsTargetSizeSupported(1025, 16, 0, 0));
    EXPECT_FALSE(device.IsTargetSizeSupported(16, 1025, 0, 0));
    GetDeviceCapabilities().maxRenderTextureSize = saved;

    uint32_t pair[2] = {0, 0};
    device.ReservedPairQuery(0, 0, 0, 0, 0, 0, pair);
    EXPECT_EQ(pair[0], 1u);
    EXPECT_EQ(pair[1], 1u);
    int computeId = device.NewComputeBufferId();
    EXPECT_EQ(device.NewComputeBufferId(), computeId + 1);
    EXPECT_EQ(device.GetDefaultHDRTargetFormat(), 2);
    EXPECT_EQ(device.PrepareTextureId(42, nullptr), 42u);
    EXPECT_EQ(device.CreateComputeProgram(nullptr, 0), nullptr);
    TextureCombinersHandle combiner;
    combiner.object = &pair;
    device.DeleteCombinerProgram(combiner);
    EXPECT_EQ(combiner.object, nullptr);

    // Recording and main-thread program operations are refused with their messages; nothing is recorded.
    {
        LogCapture log;
        device.calls.clear();
        device.RecordBlendState(nullptr, nullptr, nullptr);
        device.RecordFog(nullptr);
        device.SetShadersMainThread(nullptr, nullptr);
        EXPECT_TRUE(log.Contains("GfxDevice does not support recording"));
        EXPECT_TRUE(log.Contains("Don't call SetShadersMainThread on threadable device! Use GraphicsHelper instead"));
        EXPECT_TRUE(device.calls.empty());
    }

    device.CountBatchedDraw(10, 30, 3);
    EXPECT_EQ(device.GetLiveStats().batches, 1);
    EXPECT_EQ(device.GetLiveStats().batchedDrawCalls, 3);
    EXPECT_EQ(device.GetLiveStats().batchedVertices, 30);
}

TEST(GfxDeviceBase, ProjectionConversionAndPerRendererProperties)
{
    float m[16];
    for (int i = 0; i < 16; ++i)
        m[i] = float(i + 1);
    float unchanged[16];
    memcpy(unchanged, m, sizeof(m));
    ConvertProjectionForApi(m, 1u, true);
    EXPECT_EQ(memcmp(m, unchanged, sizeof(m)), 0);
    ConvertProjectionForApi(m, 0u, true);
    for (int column = 0; column < 4; ++column)
    {
        EXPECT_EQ(m[column * 4 + 0], unchanged[column * 4 + 0]);
        EXPECT_EQ(m[column * 4 + 1], -unchanged[column * 4 + 1]);
        EXPECT_EQ(m[column * 4 + 2], 0.5f * (unchanged[column * 4 + 2] + unchanged[column * 4 + 3]));
        EXPECT_EQ(m[column * 4 + 3], unchanged[column * 4 + 3]);
    }

    RecordingGfxDevice device;
    RendererPropertyRecord records[2];
    records[0].name = 5;
    records[1].name = 9;
    records[1].columns = 4;
    records[1].offset = 1;
    const uint32_t values[5] = {1, 2, 3, 4, 5};
    device.SetPerRendererProperties({records, 2, values, 5});
    ASSERT_EQ(device.GetPerRendererRecords().Size(), 2u);
    EXPECT_EQ(device.GetPerRendererRecords()[1].name, 9);
    EXPECT_EQ(device.GetPerRendererValues()[4], 5u);
    device.SetPerRendererProperties({records, 1, values, 1});
    EXPECT_EQ(device.GetPerRendererRecords().Size(), 1u);
    EXPECT_EQ(device.GetPerRendererValues().Size(), 1u);
    device.SetPerRendererProperties({});
    EXPECT_EQ(device.GetPerRendererRecords().Size(), 0u);
}

TEST(GfxDeviceBase, ImmediateShapes)
{
    RecordingGfxDevice device;
    device.DrawImmediateShape(0, 1, 2, 3, 0.5f);
    EXPECT_EQ(device.immKind, 2);
    ASSERT_EQ(device.immVertices.size(), 24u);
    for (const auto& v : device.immVertices)
    {
        EXPECT_EQ(std::fabs(v.x - 1), 0.5f);
        EXPECT_EQ(std::fabs(v.y - 2), 0.5f);
        EXPECT_EQ(std::fabs(v.z - 3), 0.5f);
    }
    EXPECT_EQ(device.calls, (std::vector<std::string>{"ImmBegin", "ImmSetNormal", "ImmEnd"}));

    device.DrawImmediateShape(1, 0, 0, 0, 2.0f);
    EXPECT_EQ(device.immKind, 0);
    ASSERT_EQ(device.immVertices.size(), 240u);
    for (const auto& v : device.immVertices)
        EXPECT_NEAR(std::sqrt(v.x * v.x + v.y * v.y + v.z * v.z), 2.0f * 1.258408f, 1e-4f);

    device.calls.clear();
    LogCapture log;
    device.DrawImmediateShape(2, 0, 0, 0, 1.0f); // unknown: logged, nothing drawn
    EXPECT_TRUE(device.calls.empty());
    EXPECT_TRUE(log.Contains("Unknown ImmediateShape"));
}

namespace
{
// Writes the vertex count into every output vertex's first float.
void FillOutput(SkinningJobInfo& record)
{
    auto* out = static_cast<uint8_t*>(record.output);
    if (out == nullptr)
        return;
    for (int i = 0; i < record.vertexCount; ++i)
    {
        float value = float(record.vertexCount);
        memcpy(out + size_t(i) * record.outputStride, &value, sizeof(value));
    }
}

SkinningJobInfo RecordWithBlock(int vertexCount)
{
    SkinningJobInfo record;
    record.vertexCount = vertexCount;
    record.outputStride = 12;
    record.boneCount = 1;
    EXPECT_TRUE(SkinningJobInfo::Allocate(record));
    return record;
}

// A buffer with a dynamic stream 0 of count 12-byte vertices, its CPU copy written by the skinning jobs.
void KeepDynamicStream(RecordingVBO& buffer, std::vector<uint8_t>& bytes, uint32_t count)
{
    bytes.assign(size_t(count) * 12, 0);
    VertexBufferData data;
    data.vertexCount = count;
    data.streams[0] = {1u, 0, 12};
    data.channels[0] = {0, 0, 0, 3};
    data.data = bytes.data();
    data.dataSize = bytes.size();
    buffer.SetStreamMode(0, VBO::kStreamModeDynamic);
    ASSERT_TRUE(buffer.KeepVertexCopy(data, 1u << VBO::kStreamModeDynamic));
}
} // namespace

TEST(GfxDeviceBase, CpuSkinningKeepsRecordsInPlaceAndRefusesExtraJobs)
{
    CreateJobScheduler();
    SetSkinMeshJob(&FillOutput);
    {
        const int kBuffers = 8;
        std::vector<uint8_t> bytes[kBuffers];
        RecordingVBO buffers[kBuffers];
        RecordingGfxDevice device; // goes before the buffers: it finishes an open skinning into them
        for (int i = 0; i < kBuffers; ++i)
            KeepDynamicStream(buffers[i], bytes[i], uint32_t(10 + i));

        device.BeginCpuSkinning(kBuffers);
        for (int i = 0; i < kBuffers; ++i)
            EXPECT_TRUE(device.QueueCpuSkin(RecordWithBlock(10 + i), &buffers[i]));
        // Past the reserved count: refused, its block freed (the leak checker sees it otherwise).
        EXPECT_FALSE(device.QueueCpuSkin(RecordWithBlock(3), &buffers[0]));
        device.FinishCpuSkinning();
        for (int i = 0; i < kBuffers; ++i)
        {
            EXPECT_EQ(buffers[i].endWrites, 1) << i;
            float first, last;
            const uint8_t* copy = buffers[i].GetStreamCopy(0);
            memcpy(&first, copy, 4);
            memcpy(&last, copy + size_t(9 + i) * 12, 4);
            EXPECT_EQ(first, float(10 + i));
            EXPECT_EQ(last, float(10 + i));
        }
        EXPECT_EQ(buffers[0].beginWrites, 1); // the refused job never touched its destination

        // A destination whose stream cannot be written: false, the buffer released, nothing ended later.
        device.BeginCpuSkinning(2);
        buffers[1].refuseWrites = true;
        EXPECT_FALSE(device.QueueCpuSkin(RecordWithBlock(11), &buffers[1]));
        EXPECT_TRUE(device.QueueCpuSkin(RecordWithBlock(4), nullptr)); // no destination: skins nowhere
        device.FinishCpuSkinning();
        EXPECT_EQ(buffers[1].endWrites, 1);

        // Queue without a begin, and a begin left open when the device goes.
        EXPECT_FALSE(device.QueueCpuSkin(RecordWithBlock(1), nullptr));
        device.BeginCpuSkinning(1);
        EXPECT_TRUE(device.QueueCpuSkin(RecordWithBlock(12), &buffers[2]));
    }
    SetSkinMeshJob(nullptr);
    DestroyJobScheduler();
}

namespace
{
std::vector<std::string> s_Reloads;
void ReloadTextures(bool reinitialize, bool reupload, int)
{
    s_Reloads.push_back(reinitialize && reupload ? "textures" : "textures?");
}
void ReloadShaders() { s_Reloads.push_back("shaders"); }
void RecreateRenderTextures() { s_Reloads.push_back("render textures"); }
} // namespace

TEST(GfxDeviceBase, ReloadOrderLostBuffersAndRenderTextureBytes)
{
    // The slots are the test's own for its run; what class start-up installed comes back at the end.
    const ReloadAllTexturesFunction savedTextures = GetReloadAllTexturesSlot();
    const ReloadAllShadersFunction savedShaders = GetReloadAllShadersSlot();
    const RecreateAllRenderTexturesFunction savedRenderTextures = GetRecreateAllRenderTexturesSlot();
    SetReloadAllTexturesSlot(nullptr);
    SetReloadAllShadersSlot(nullptr);
    SetRecreateAllRenderTexturesSlot(nullptr);
    ReloadGraphicsResources(kReloadAllGraphicsResources); // empty slots: nothing happens
    SetReloadAllTexturesSlot(&ReloadTextures);
    SetReloadAllShadersSlot(&ReloadShaders);
    SetRecreateAllRenderTexturesSlot(&RecreateRenderTextures);
    const struct { uint32_t flags; std::vector<std::string> expected; } cases[] = {
        {7, {"textures", "shaders", "render textures"}},
        {1, {"render textures"}},
        {6, {"textures", "shaders"}},
        {0, {}},
    };
    for (const auto& c : cases)
    {
        s_Reloads.clear();
        ReloadGraphicsResources(c.flags);
        EXPECT_EQ(s_Reloads, c.expected) << c.flags;
    }
    // The OpenGL ES device reloads everything after a lost context.
    for (int type : {kGfxRendererOpenGLES20, kGfxRendererOpenGLES30})
    {
        std::unique_ptr<GfxDeviceGLES20> gles(GfxDeviceGLES20::Create(type, 8, 8));
        ASSERT_NE(gles, nullptr) << type;
        s_Reloads.clear();
        gles->ReloadResources();
        EXPECT_EQ(s_Reloads, cases[0].expected) << type;
    }
    SetReloadAllTexturesSlot(savedTextures);
    SetReloadAllShadersSlot(savedShaders);
    SetRecreateAllRenderTexturesSlot(savedRenderTextures);

    RecordingGfxDevice device;
    VBO* a = device.NewVertexBuffer();
    VBO* b = device.NewVertexBuffer();
    ForgetAllLostBuffers(device);
    EXPECT_EQ(static_cast<RecordingVBO*>(a)->forgetCount, 1);
    EXPECT_EQ(static_cast<RecordingVBO*>(b)->forgetCount, 1);
    device.DeleteVertexBuffer(a);
    ForgetAllLostBuffers(device);
    EXPECT_EQ(static_cast<RecordingVBO*>(b)->forgetCount, 2);
    device.DeleteVertexBuffer(b);

    GfxDeviceStats& stats = device.GetLiveStats();
    stats.ChangeRenderTextureBytes(int64_t(3) << 32);
    stats.ChangeRenderTextureBytes(-(int64_t(1) << 32));
    EXPECT_EQ(stats.renderTextureBytes, int64_t(2) << 32);
    stats.ChangeRenderTextureBytes(-(int64_t(5) << 32)); // more than counted: logged, floored at 0
    EXPECT_EQ(stats.renderTextureBytes, 0);
}
