// The bytes the device client writes: each command's id, its record's size and fields at their offsets, the
// wrap rule, byte fields after addresses, and the inline and streamed payload forms.
#include <gtest/gtest.h>

#include <functional>
#include <vector>

#include "Runtime/GfxDevice/Threaded/ClientAddress.h"
#include "Runtime/GfxDevice/Threaded/GfxCommandWriter.h"
#include "Runtime/GfxDevice/Threaded/ThreadedCommands.h"
#include "Tests/Runtime/GfxDevice/Threaded/ClientTestHarness.h"
#include "Tests/Runtime/Utilities/LogCapture.h"

namespace
{
const float kMatrix[16] = {2, 0, 0, 0, 0, 3, 0, 0, 0, 0, 4, 0, 5, 6, 7, 1};

struct FieldCheck
{
    uint32_t offset; // from the command's id
    uint32_t width;  // 1, 4 or 8 bytes
    uint64_t value;
};

struct CommandRow
{
    const char* operation;
    std::function<void(GfxDeviceClient&, std::vector<FieldCheck>&)> call;
    uint32_t id;
    uint32_t size; // id, record and payload, up to where the next command would start
    std::vector<FieldCheck> checks;
};

std::vector<CommandRow> CommandRows()
{
    using Checks = std::vector<FieldCheck>;
    const float color[4] = {0.25f, 0.5f, 0.75f, 1.0f};
    return {
        {"ResetCachedState", [](GfxDeviceClient& c, Checks&) { c.ResetCachedState(); }, 10001, 4, {}},
        {"SetDeviceOptionWord", [](GfxDeviceClient& c, Checks&) { c.SetDeviceOptionWord(3); }, 10003, 8, {{4, 4, 3}}},
        {"Clear",
         [color](GfxDeviceClient& c, Checks&) { c.Clear(7, color, 0.5f, 9); },
         10004,
         32,
         {{4, 4, 7}, {8, 4, FloatBits(0.25f)}, {20, 4, FloatBits(1.0f)}, {24, 4, FloatBits(0.5f)}, {28, 4, 9}}},
        {"SetUserFrontFaceFlip",
         [](GfxDeviceClient& c, Checks&) { c.SetUserFrontFaceFlip(true); },
         10005,
         8,
         {{4, 4, 1}}},
        {"SetFlipProjection", [](GfxDeviceClient& c, Checks&) { c.SetFlipProjection(true); }, 10006, 8, {{4, 4, 1}}},
        {"GetBlendState (new)",
         [](GfxDeviceClient& c, Checks& more) {
             GfxBlendState blend;
             blend.srcBlend = 5;
             more.push_back({8, 8, RecordAddress(c.GetBlendState(blend))});
         },
         10008,
         16,
         {}},
        {"GetDepthState (new)", [](GfxDeviceClient& c, Checks&) { c.GetDepthState(GfxDepthState()); }, 10009, 16, {}},
        {"GetStencilState (new)",
         [](GfxDeviceClient& c, Checks&) { c.GetStencilState(GfxStencilState()); },
         10010,
         16,
         {}},
        {"GetRasterState (new)",
         [](GfxDeviceClient& c, Checks&) { c.GetRasterState(GfxRasterState()); },
         10011,
         16,
         {}},
        {"SetBlendState",
         [](GfxDeviceClient& c, Checks& more) {
             const DeviceBlendState* state = c.GetBlendState(GfxBlendState());
             const uint32_t created = 16;
             c.SetBlendState(state, 0.5f);
             more.push_back({created + 8, 8, RecordAddress(state)});
             more.push_back({created + 16, 4, FloatBits(0.5f)});
             more.push_back({created, 4, 10012});
         },
         10008,
         16 + 20,
         {}},
        {"SetStencilState",
         [](GfxDeviceClient& c, Checks& more) {
             const DeviceStencilState* state = c.GetStencilState(GfxStencilState());
             c.SetStencilState(state, 3);
             more.push_back({16, 4, 10014});
             more.push_back({24, 8, RecordAddress(state)});
             more.push_back({32, 4, 3});
         },
         10010,
         16 + 20,
         {}},
        {"SetLinearToSRGBWrite",
         [](GfxDeviceClient& c, Checks&) { c.SetLinearToSRGBWrite(true); },
         10016,
         8,
         {{4, 4, 1}}},
        {"SetWorldMatrix",
         [](GfxDeviceClient& c, Checks&) { c.SetWorldMatrix(kMatrix); },
         10017,
         68,
         {{4, 4, FloatBits(2)}, {52, 4, FloatBits(5)}}},
        {"SetViewMatrix",
         [](GfxDeviceClient& c, Checks&) { c.SetViewMatrix(kMatrix); },
         10018,
         68,
         {{24, 4, FloatBits(3)}}},
        {"SetProjectionMatrix",
         [](GfxDeviceClient& c, Checks&) { c.SetProjectionMatrix(kMatrix); },
         10019,
         68,
         {{44, 4, FloatBits(4)}}},
        {"SetObjectScaleVector",
         [](GfxDeviceClient& c, Checks&) { c.SetObjectScaleVector(2.0f); },
         10020,
         8,
         {{4, 4, FloatBits(2)}}},
        {"SetNormalizeAndWinding",
         [](GfxDeviceClient& c, Checks&) { c.SetNormalizeAndWinding(2, true); },
         10021,
         12,
         {{4, 4, 2}, {8, 1, 1}, {9, 1, 0}}},
        {"SetFixedLighting",
         [](GfxDeviceClient& c, Checks&) { c.SetFixedLighting(true, false, 3); },
         10022,
         12,
         {{4, 1, 1}, {5, 1, 0}, {8, 4, 3}}},
        {"SetFixedMaterial",
         [color](GfxDeviceClient& c, Checks&) { c.SetFixedMaterial(color, color, color, color, 8.0f); },
         10023,
         72,
         {{52, 4, FloatBits(0.25f)}, {68, 4, FloatBits(8)}}},
        {"SetFixedColor",
         [color](GfxDeviceClient& c, Checks&) { c.SetFixedColor(color); },
         10024,
         20,
         {{16, 4, FloatBits(1)}}},
        {"SetViewport",
         [](GfxDeviceClient& c, Checks&) { c.SetViewport(1, 2, 3, 4); },
         10025,
         20,
         {{4, 4, 1}, {16, 4, 4}}},
        {"SetScissorRect",
         [](GfxDeviceClient& c, Checks&) { c.SetScissorRect(5, 6, 7, 8); },
         10026,
         20,
         {{8, 4, 6}, {12, 4, 7}}},
        {"DisableScissor", [](GfxDeviceClient& c, Checks&) { c.DisableScissor(); }, 10027, 4, {}},
        {"BindTexture",
         [](GfxDeviceClient& c, Checks&) { c.BindTexture(1, 2, 3, 77, 2, 0.25f); },
         10031,
         40,
         {{8, 4, 1}, {12, 4, 2}, {16, 4, 3}, {24, 8, 77}, {32, 4, 2}, {36, 4, FloatBits(0.25f)}}},
        {"SetSamplerParams",
         [](GfxDeviceClient& c, Checks&) { c.SetSamplerParams(77, 2, 1, 0, 4, true, 5); },
         10032,
         40,
         {{8, 8, 77}, {16, 4, 2}, {20, 4, 1}, {28, 4, 4}, {32, 1, 1}, {33, 1, 0}, {36, 4, 5}}},
        {"SetTexCoordTransform",
         [](GfxDeviceClient& c, Checks&) { c.SetTexCoordTransform(1, 2, 3, true, kMatrix); },
         10033,
         84,
         {{4, 4, 1}, {8, 4, 2}, {12, 4, 3}, {16, 1, 1}, {20, 4, FloatBits(2)}}},
        {"SetTextureDebugName (empty)",
         [](GfxDeviceClient& c, Checks&) { c.SetTextureDebugName(5, ""); },
         10034,
         25,
         {{8, 8, 5}, {16, 4, 1}, {24, 1, 0}}},
        {"SetTextureDebugName",
         [](GfxDeviceClient& c, Checks&) { c.SetTextureDebugName(5, "ab"); },
         10034,
         27,
         {{16, 4, 3}, {24, 1, 'a'}, {25, 1, 'b'}, {26, 1, 0}}},
        {"SetShadersMainThread (no stages)",
         [](GfxDeviceClient& c, Checks&) {
             StageProgramTable* none[6] = {};
             c.SetShadersMainThread(none, nullptr);
         },
         10037,
         128,
         {{8, 8, 0}, {104, 4, 0}, {124, 4, 0}}},
        {"DeleteSubProgram",
         [](GfxDeviceClient& c, Checks&) { c.DeleteSubProgram(reinterpret_cast<void*>(0x40)); },
         10039,
         16,
         {{8, 8, 0x40}}},
        {"DeclareUniformBuffer",
         [](GfxDeviceClient& c, Checks&) { c.DeclareUniformBuffer(1, 64); },
         10040,
         12,
         {{4, 4, 1}, {8, 4, 64}}},
        {"DisableLightsFrom", [](GfxDeviceClient& c, Checks&) { c.DisableLightsFrom(3); }, 10041, 8, {{4, 4, 3}}},
        {"DisableLightsFrom (negative, clamped)",
         [](GfxDeviceClient& c, Checks&) { c.DisableLightsFrom(-3); },
         10041,
         8,
         {{4, 4, 0}}},
        {"SetFixedLight",
         [](GfxDeviceClient& c, Checks&) {
             DeviceLight light;
             light.range = 9.0f;
             c.SetFixedLight(2, light);
         },
         10042,
         72,
         {{4, 4, 2}, {8 + 48, 4, FloatBits(9)}}},
        {"SetFixedAmbient",
         [color](GfxDeviceClient& c, Checks&) { c.SetFixedAmbient(color); },
         10043,
         20,
         {{4, 4, FloatBits(0.25f)}}},
        {"EnableFog",
         [](GfxDeviceClient& c, Checks&) {
             FogParams fog;
             fog.mode = 2;
             fog.density = 0.5f;
             fog.end = 9.0f;
             c.EnableFog(fog);
         },
         10044,
         36,
         {{4, 4, 2}, {24, 4, FloatBits(0.5f)}, {32, 4, FloatBits(9)}}},
        {"DisableFog", [](GfxDeviceClient& c, Checks&) { c.DisableFog(); }, 10045, 4, {}},
        {"NewColorSurface",
         [](GfxDeviceClient& c, Checks& more) {
             RenderSurfaceHandle surface = c.NewColorSurface(3, 256, 128, 1, 0, 2, 5, 6);
             more.push_back({8, 8, RecordAddress(surface)});
             delete static_cast<ClientRenderSurface*>(surface); // the worker would
         },
         10057,
         56,
         {{16, 8, 3}, {24, 4, 256}, {28, 4, 128}, {32, 4, 1}, {44, 4, 5}, {48, 4, 6}}},
        {"NewDepthSurface",
         [](GfxDeviceClient& c, Checks& more) {
             RenderSurfaceHandle surface = c.NewDepthSurface(3, 64, 32, 1, 2, 24, 6);
             more.push_back({8, 8, RecordAddress(surface)});
             delete static_cast<ClientRenderSurface*>(surface); // the worker would
         },
         10058,
         48,
         {{24, 4, 64}, {28, 4, 32}, {40, 4, 24}, {44, 4, 6}}},
        {"BindSurfaces",
         [](GfxDeviceClient& c, Checks& more) {
             RenderSurfaceHandle color = c.GetBackBufferColor();
             c.BindSurfaces(1, &color, c.GetBackBufferDepth(), 2, 3);
             more.push_back({8, 8, RecordAddress(color)});
             more.push_back({40, 8, RecordAddress(c.GetBackBufferDepth())});
         },
         10061,
         64,
         {{16, 8, 0}, {48, 4, 1}, {52, 4, 2}, {56, 4, 3}}},
        {"BindSurfacesWithFlags",
         [](GfxDeviceClient& c, Checks&) {
             RenderSurfaceHandle color = c.GetBackBufferColor();
             c.BindSurfacesWithFlags(1, &color, c.GetBackBufferDepth(), 0, 0, 5);
         },
         10062,
         68,
         {{64, 4, 5}}},
        {"UploadTexture2D",
         [](GfxDeviceClient& c, Checks&) {
             const uint8_t pixels[6] = {1, 2, 3, 4, 5, 6};
             c.UploadTexture2D(3, 2, pixels, 6, 1, 1, 4, 1, 0, 0, 0, 0);
         },
         10066,
         8 + 48 + 8,
         {{8, 8, 3}, {16, 4, 2}, {20, 4, 6}, {56, 1, 1}, {61, 1, 6}, {62, 1, 0}}},
        {"DeleteTexture", [](GfxDeviceClient& c, Checks&) { c.DeleteTexture(9); }, 10070, 16, {{8, 8, 9}}},
        {"ReservedPairQuery",
         [](GfxDeviceClient& c, Checks&) {
             uint32_t out[2];
             c.ReservedPairQuery(1, 2, 3, 4, 5, 6, out);
         },
         10071,
         48,
         {{8, 8, 1}, {16, 4, 2}, {32, 4, 6}}},
        {"BeginFrame", [](GfxDeviceClient& c, Checks&) { c.BeginFrame(); }, 10073, 4, {}},
        {"PresentFrame",
         [](GfxDeviceClient& c, Checks&) { c.PresentFrame(); },
         10075,
         12,
         {{4, 1, 1}, {5, 1, 0}, {6, 1, 0}, {8, 4, 1}}},
        {"WaitForGpuIdle", [](GfxDeviceClient& c, Checks&) { c.WaitForGpuIdle(); }, 10077, 4, {}},
        {"InsertCpuFence", [](GfxDeviceClient& c, Checks&) { c.InsertCpuFence(); }, 10078, 4, {}},
        {"ImmAddVertex",
         [](GfxDeviceClient& c, Checks&) { c.ImmAddVertex(1, 2, 3); },
         10079,
         16,
         {{12, 4, FloatBits(3)}}},
        {"ImmSetNormal", [](GfxDeviceClient& c, Checks&) { c.ImmSetNormal(1, 2, 3); }, 10080, 16, {}},
        {"ImmSetColor",
         [](GfxDeviceClient& c, Checks&) { c.ImmSetColor(1, 2, 3, 4); },
         10081,
         20,
         {{16, 4, FloatBits(4)}}},
        {"ImmSetTexCoordAll", [](GfxDeviceClient& c, Checks&) { c.ImmSetTexCoordAll(1, 2, 3); }, 10082, 16, {}},
        {"ImmSetTexCoord",
         [](GfxDeviceClient& c, Checks&) { c.ImmSetTexCoord(1, 2, 3, 4); },
         10083,
         20,
         {{4, 4, 1}, {16, 4, FloatBits(4)}}},
        {"ImmBegin", [](GfxDeviceClient& c, Checks&) { c.ImmBegin(2); }, 10084, 8, {{4, 4, 2}}},
        {"ImmEnd", [](GfxDeviceClient& c, Checks&) { c.ImmEnd(); }, 10085, 4, {}},
        {"ReadPixelsRGBA",
         [](GfxDeviceClient& c, Checks& more) {
             static uint8_t pixels[16];
             c.ReadPixelsRGBA(1, 2, 3, 4, pixels);
             more.push_back({24, 8, RecordAddress(pixels)});
         },
         10086,
         40,
         {{8, 4, 1}, {12, 4, 2}, {16, 4, 3}, {20, 4, 4}}},
        {"ResetFrameStats", [](GfxDeviceClient& c, Checks&) { c.ResetFrameStats(); }, 10090, 4, {}},
        {"BeginFrameStats", [](GfxDeviceClient& c, Checks&) { c.BeginFrameStats(); }, 10091, 4, {}},
        {"EndFrameStats", [](GfxDeviceClient& c, Checks&) { c.EndFrameStats(); }, 10092, 4, {}},
        {"GetFrameStats", [](GfxDeviceClient& c, Checks&) { c.GetFrameStats(); }, 10093, 4, {}},
        {"RestoreFrameStats", [](GfxDeviceClient& c, Checks&) { c.RestoreFrameStats(); }, 10094, 4, {}},
        {"SyncFrameStats", [](GfxDeviceClient& c, Checks&) { c.SyncFrameStats(); }, 10095, 4, {}},
        {"SetWireframeMode", [](GfxDeviceClient& c, Checks&) { c.SetWireframeMode(true); }, 10097, 8, {{4, 4, 1}}},
        {"RunPluginEvent", [](GfxDeviceClient& c, Checks&) { c.RunPluginEvent(4); }, 10137, 8, {{4, 4, 4}}},
        {"CreateComputeConstantBuffers",
         [](GfxDeviceClient& c, Checks& more) {
             const uint32_t sizes[2] = {16, 32};
             ComputeBufferHandle out[2];
             c.CreateComputeConstantBuffers(2, sizes, out);
             more.push_back({8, 8, RecordAddress(out[0])});
             more.push_back({16, 8, RecordAddress(out[1])});
             delete static_cast<ClientComputeBuffer*>(out[0]);
             delete static_cast<ClientComputeBuffer*>(out[1]);
         },
         10146,
         24,
         {{4, 4, 2}}},
        {"SetStereoEye", [](GfxDeviceClient& c, Checks&) { c.SetStereoEye(1); }, 10162, 8, {{4, 4, 1}}},
        {"SetDrawMarkerCount", [](GfxDeviceClient& c, Checks&) { c.SetDrawMarkerCount(3); }, 10163, 8, {{4, 4, 3}}},
    };
}

uint64_t ReadField(const ClientOverRecording& harness, uint32_t offset, uint32_t width)
{
    switch (width)
    {
    case 1:
        return harness.At<uint8_t>(offset);
    case 4:
        return harness.At<uint32_t>(offset);
    default:
        return harness.At<uint64_t>(offset);
    }
}
} // namespace

TEST(CommandStreamFormatTest, EveryWrittenCommandHasItsIdRecordAndFields)
{
    for (const CommandRow& row : CommandRows())
    {
        SCOPED_TRACE(row.operation);
        ClientOverRecording harness(true);
        ASSERT_EQ(harness.start, 8u);
        std::vector<FieldCheck> checks = row.checks;
        row.call(*harness.client, checks);
        const uint32_t start = harness.start;
        const uint32_t id = harness.At<uint32_t>(start);
        EXPECT_EQ(id, row.id);
        ASSERT_NE(FindGfxCommand(id), nullptr);
        EXPECT_TRUE(FindGfxCommand(id)->used);
        EXPECT_EQ(harness.Position() - start, row.size);
        for (const FieldCheck& check : checks)
            EXPECT_EQ(ReadField(harness, start + check.offset, check.width), check.value) << "offset " << check.offset;
        // The direct path was not taken.
        EXPECT_EQ(harness.real->calls.size(), 0u);
    }
}

TEST(CommandStreamFormatTest, TableKnowsUsedUnusedAndWaitingIds)
{
    EXPECT_EQ(FindGfxCommand(10000), nullptr);
    EXPECT_EQ(FindGfxCommand(10164), nullptr);
    for (uint32_t unused :
         {10002u, 10007u, 10096u, 10098u, 10106u, 10109u, 10112u, 10120u, 10125u, 10128u, 10136u, 10156u, 10161u})
        EXPECT_FALSE(FindGfxCommand(unused)->used) << unused;
    EXPECT_TRUE(FindGfxCommand(10076)->used); // accepted by the reader, never written
    for (uint32_t waiting : {10036u, 10038u, 10071u, 10077u, 10086u, 10087u, 10089u, 10099u, 10126u, 10127u, 10139u})
        EXPECT_TRUE(FindGfxCommand(waiting)->waits) << waiting;
    EXPECT_FALSE(FindGfxCommand(10004)->waits);
}

TEST(CommandStreamFormatTest, FieldEndingAtTheRingEndFitsOneByteMoreWraps)
{
    const uint32_t size = 64;
    for (uint32_t lead : {60u, 61u})
    {
        CommandRingBuffer ring;
        ASSERT_TRUE(ring.CreateOwned(CommandRingBuffer::kModeThreadedRing, size));
        GfxCommandWriter writer;
        writer.SetStream(&ring);
        // Move reader and writer to the same spot so the ring is empty there.
        std::vector<uint8_t> filler(lead);
        writer.WriteBytes(filler.data(), lead, 1);
        writer.Commit();
        ring.GetReadDataPointer(lead, 1);
        ring.ReleaseReadData();
        writer.Write<uint32_t>(0xABCD);
        writer.Commit();
        if (lead == 60)
            EXPECT_EQ(ring.GetWriterRecord().position, 64u) << "fits exactly";
        else
            EXPECT_EQ(ring.GetWriterRecord().position, 4u) << "placed at offset 0";
    }
}

TEST(CommandStreamFormatTest, ByteAfterAnAddressTakesTheNextByteAndTheNextIdRoundsUp)
{
    ClientOverRecording harness(true);
    GfxCommandWriter writer;
    writer.SetStream(&harness.Stream());
    const uint32_t start = harness.Position();
    writer.BeginCommand(kGfxCmdRunGpuSkinning);
    writer.Write<uint64_t>(0x1111);
    writer.Write<uint64_t>(0x2222);
    writer.Write<uint8_t>(1);
    EXPECT_EQ(harness.Position() - start, 8u + 16u + 1u);
    EXPECT_EQ(harness.At<uint8_t>(start + 24), 1u);
    writer.BeginCommand(kGfxCmdImmEnd);
    EXPECT_EQ(harness.Position() - start, 28u + 4u);
    EXPECT_EQ(harness.At<uint32_t>(start + 28), uint32_t(kGfxCmdImmEnd));
}

TEST(CommandStreamFormatTest, UploadDataInlineUpToHalfTheRingStreamedAboveAlwaysInlineWhileRecording)
{
    const uint32_t ring = 65536;
    std::vector<uint8_t> pixels(ring / 2 + 1, 7);
    for (int bytes : {int(ring / 2), int(ring / 2 + 1)})
    {
        ClientOverRecording harness(true, ring);
        const uint32_t start = harness.Position();
        harness.client->UploadTexture2D(3, 2, pixels.data(), bytes, 1, 1, 4, 1, 0, 0, 0, 0);
        const uint32_t record = start + 8;
        const uint32_t afterRecord = record + 48;
        if (bytes == int(ring / 2))
            EXPECT_EQ(harness.Position() - afterRecord, uint32_t(bytes)) << "inline run";
        else
        {
            EXPECT_EQ(harness.At<uint32_t>(afterRecord), uint32_t(bytes)) << "streamed length";
            EXPECT_EQ(harness.At<uint32_t>(afterRecord + 4 + 4096), uint32_t(CommandRingBuffer::kStreamingMarker));
        }
    }
    ClientOverRecording harness(false);
    ASSERT_TRUE(harness.client->BeginRecording());
    harness.client->UploadTexture2D(3, 2, pixels.data(), int(pixels.size()), 1, 1, 4, 1, 0, 0, 0, 0);
    EXPECT_EQ(harness.Stream().GetWritePosition(), 8u + 48u + ((pixels.size() + 3) & ~size_t(3)));
    ThreadedDisplayList* list = nullptr;
    EXPECT_FALSE(harness.client->EndRecording(&list));
}

TEST(CommandStreamFormatTest, StreamedBlocksCarryLengthChunksAndMarkers)
{
    struct Case
    {
        uint32_t bytes;
        uint32_t written;
    };
    const Case cases[] = {{0, 4}, {4096, 4 + 4096 + 4}, {4097, 4 + 4096 + 4 + 4 + 4}};
    std::vector<uint8_t> data(4097, 3);
    for (const Case& c : cases)
    {
        CommandRingBuffer ring;
        ASSERT_TRUE(ring.CreateOwned(CommandRingBuffer::kModeThreadedRing, 65536));
        GfxCommandWriter writer;
        writer.SetStream(&ring);
        writer.WriteStreamed(data.data(), c.bytes);
        EXPECT_EQ(ring.GetWriterRecord().position, c.written) << c.bytes;
        uint32_t length;
        memcpy(&length, ring.GetBuffer(), 4);
        EXPECT_EQ(length, c.bytes);
        EXPECT_EQ(ring.GetWriterRecord().committedPosition.load(), c.written) << "committed chunk by chunk";
    }
}

TEST(CommandStreamFormatTest, PayloadPassingHalfTheRingIsRefusedBeforeItsId)
{
    ClientOverRecording harness(true, 4096);
    LogCapture log;
    RendererPropertyRecord records[200] = {};
    const uint32_t before = harness.Position();
    RendererPropertyBlockView view{records, 200, nullptr, 0};
    harness.client->SetPerRendererProperties(view);
    EXPECT_EQ(harness.Position(), before);
    EXPECT_TRUE(log.Contains("command 10035 carries 3200 bytes, more than half the command buffer; not written"));
}
