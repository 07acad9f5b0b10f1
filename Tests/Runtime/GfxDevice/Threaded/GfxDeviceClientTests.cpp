// The device client's creation, caches, synchronisation points and operation families over the recording
// device, serializing into a ring the test reads back or on its direct path.
#include <gtest/gtest.h>

#include <algorithm>

#include "Runtime/GfxDevice/BoundStateArguments.h"
#include "Runtime/GfxDevice/GfxDeviceSetup.h"
#include "Runtime/GfxDevice/GraphicsHelper.h"
#include "Runtime/GfxDevice/PropertySheetAccess.h"
#include "Runtime/GfxDevice/Threaded/ThreadedDisplayList.h"
#include "Runtime/Math/Vector4.h"
#include "Tests/Runtime/GfxDevice/Threaded/ClientTestHarness.h"
#include "Tests/Runtime/Utilities/LogCapture.h"

TEST(GfxDeviceClientTest, NoClientBitOrNoDeviceGiveTheBareAnswer)
{
    LogCapture log;
    SetGfxThreadingMode(0);
    EXPECT_EQ(CreateGfxDeviceClient(kGfxRendererNone, kGfxClientNone, 0, nullptr), nullptr);
    EXPECT_FALSE(log.Contains("creating device client"));
    // A worker that makes no device: null and threading mode 0, after the creation line.
    EXPECT_EQ(CreateGfxDeviceClient(kGfxRendererNone, 0, 0, nullptr), nullptr);
    EXPECT_TRUE(log.Contains("GfxDevice: creating device client; threaded=0"));
    EXPECT_EQ(GetGfxThreadingMode(), 0);
    EXPECT_FALSE(IsRealGfxDevice(nullptr));
}

TEST(GfxDeviceClientTest, StateCachesSendOneCreateCommandPerDescription)
{
    ClientOverRecording harness(true);
    GfxBlendState blend;
    const DeviceBlendState* first = harness.client->GetBlendState(blend);
    EXPECT_EQ(harness.client->GetBlendState(blend), first);
    EXPECT_EQ(harness.Position() - harness.start, 16u) << "one 10008";
    EXPECT_EQ(harness.At<uint32_t>(harness.start), uint32_t(kGfxCmdCreateBlendState));
    GfxDepthState depth;
    GfxDepthState other = depth;
    other.depthFunc = uint8_t(depth.depthFunc + 1);
    EXPECT_NE(harness.client->GetDepthState(depth), harness.client->GetDepthState(other));
    EXPECT_EQ(harness.client->GetStateCacheSize(0), 1u);
    EXPECT_EQ(harness.client->GetStateCacheSize(1), 2u);
}

TEST(GfxDeviceClientTest, DirectPathStatesCarryTheRealStates)
{
    ClientOverRecording harness(false);
    const DeviceBlendState* state = harness.client->GetBlendState(GfxBlendState());
    harness.client->SetBlendState(state, 0.25f);
    ASSERT_NE(harness.real->lastBlend, nullptr);
    EXPECT_EQ(harness.real->lastBlend, static_cast<const ClientBlendState*>(state)->real);
    EXPECT_NE(harness.real->lastBlend, state);
    EXPECT_EQ(harness.real->lastAlphaRef, 0.25f);
}

TEST(GfxDeviceClientTest, CpuFenceAboveTheCounterIsRefusedWithoutWaiting)
{
    ClientOverRecording harness(true);
    const uint32_t fence = harness.client->InsertCpuFence();
    EXPECT_EQ(fence, 1u);
    EXPECT_EQ(harness.client->PeekNextCpuFence(), 2u);
    LogCapture log;
    harness.client->WaitOnCpuFence(fence + 1);
    EXPECT_TRUE(log.Contains("CPU fence is invalid or very old!"));
    harness.client->GetWorker()->PassCpuFence();
    harness.client->WaitOnCpuFence(fence); // passed: returns
    ClientOverRecording direct(false);
    EXPECT_EQ(direct.client->InsertCpuFence(), 0u);
}

TEST(GfxDeviceClientTest, NestedApiContextTakesTalkToTheWorkerOnce)
{
    ClientOverRecording harness(true);
    const uint32_t before = harness.Position();
    harness.client->TakeApiContext();
    harness.client->TakeApiContext();
    EXPECT_FALSE(harness.client->IsSerializing());
    harness.client->DropApiContext();
    harness.client->DropApiContext();
    EXPECT_TRUE(harness.client->IsSerializing());
    EXPECT_EQ(harness.Position() - before, 8u);
    EXPECT_EQ(harness.At<uint32_t>(before), uint32_t(kGfxCmdWorkerDropApiContext));
    EXPECT_EQ(harness.At<uint32_t>(before + 4), uint32_t(kGfxCmdWorkerTakeApiContext));
}

TEST(GfxDeviceClientTest, SecondPresentWithoutAFrameDoesNotAskForTheSignal)
{
    ClientOverRecording harness(true);
    harness.client->PresentFrame();
    const uint32_t second = harness.Position();
    harness.client->PresentFrame();
    EXPECT_EQ(harness.At<uint8_t>(harness.start + 4), 1u);
    EXPECT_EQ(harness.At<uint8_t>(second + 4), 0u);
    EXPECT_EQ(harness.At<uint32_t>(second + 8), 2u);
    // The next frame waits once for the worker's frame semaphore.
    harness.client->GetWorker()->SignalFrameSemaphore(0);
    harness.client->BeginFrame();
    EXPECT_EQ(harness.At<uint32_t>(second + 12), uint32_t(kGfxCmdBeginFrame));
}

TEST(GfxDeviceClientTest, PairQueryAnswersOneOneWhenTheReaderWritesNothing)
{
    ClientOverRecording harness(true);
    uint32_t out[2] = {7, 7};
    harness.client->ReservedPairQuery(1, 2, 3, 4, 5, 6, out);
    EXPECT_EQ(out[0], 1u);
    EXPECT_EQ(out[1], 1u);
}

TEST(GfxDeviceClientTest, DirectPathForwardsEachFamilyWithRealObjects)
{
    ClientOverRecording harness(false);
    GfxDeviceClient& client = *harness.client;
    const float color[4] = {1, 0, 0, 1};
    client.Clear(kClearColor, color, 1.0f, 0);
    client.SetViewport(0, 0, 8, 8);
    client.DisableScissor();
    client.EnableFog(FogParams());
    client.DisableFog();
    client.ImmBegin(0);
    client.ImmAddVertex(1, 2, 3);
    client.ImmEnd();
    for (const char* name : {"Clear", "DisableScissor", "EnableFog", "DisableFog"})
        EXPECT_EQ(harness.real->CountOf(name), 1) << name;
    ASSERT_EQ(harness.real->immVertices.size(), 1u);
    EXPECT_EQ(harness.real->immVertices[0].z, 3.0f);
    // Surfaces: records go in, the real surfaces come out; a record without one binds the back buffer.
    RenderSurfaceHandle colorSurface = client.NewColorSurface(0, 16, 16, 1, 0, 2, 0, 0);
    ASSERT_NE(colorSurface, nullptr);
    RenderSurfaceHandle real = static_cast<ClientRenderSurface*>(colorSurface)->real;
    client.BindSurfaces(1, &colorSurface, client.GetBackBufferDepth(), 0, 0);
    EXPECT_EQ(harness.real->GetActiveColorSurface(0), real);
    EXPECT_EQ(harness.real->GetActiveDepthSurface(), harness.real->GetBackBufferDepth());
    EXPECT_EQ(client.GetActiveColorSurface(0), colorSurface);
    client.DeleteSurface(colorSurface);
    EXPECT_EQ(colorSurface, nullptr);
    EXPECT_EQ(harness.real->calls.back(), "BindSurfaces");
}

TEST(GfxDeviceClientTest, MirrorsAnswerWithoutAskingTheRealDevice)
{
    ClientOverRecording harness(false);
    GfxDeviceClient& client = *harness.client;
    EXPECT_FALSE(client.IsScissorEnabled());
    client.SetScissorRect(1, 2, 3, 4);
    EXPECT_TRUE(client.IsScissorEnabled());
    int rect[4];
    client.GetScissorRect(rect);
    EXPECT_EQ(rect[3], 4);
    client.DisableScissor();
    EXPECT_FALSE(client.IsScissorEnabled());
    // Texgen: mode 3 at unit 2 needs positions; a two-stage combiner clears units from 2 up.
    const float identity[16] = {1, 0, 0, 0, 0, 1, 0, 0, 0, 0, 1, 0, 0, 0, 0, 1};
    client.SetTexCoordTransform(2, 2, 3, true, identity);
    EXPECT_TRUE(client.TexGenNeedsPosition(2));
    EXPECT_FALSE(client.TexGenNeedsNormal(2));
    client.SetTexCoordTransform(1, 2, 4, true, identity);
    EXPECT_TRUE(client.TexGenNeedsNormal(1));
    ClientCombinerHandle handle;
    handle.stageCount = 2;
    TextureCombinersHandle combiner;
    combiner.object = &handle;
    client.ApplyCombinerProgram(combiner, nullptr);
    EXPECT_FALSE(client.TexGenNeedsPosition(2));
    EXPECT_FALSE(client.AnyTexGenNeedsPosition());
}

TEST(GfxDeviceClientTest, LightsOutsideTheTableAreIgnored)
{
    ClientOverRecording harness(true);
    const uint32_t before = harness.Position();
    harness.client->SetFixedLight(8, DeviceLight());
    harness.client->SetFixedLight(-1, DeviceLight());
    EXPECT_EQ(harness.Position(), before);
    ClientOverRecording direct(false);
    direct.client->SetFixedLight(8, DeviceLight());
    EXPECT_TRUE(direct.real->calls.empty());
}

TEST(GfxDeviceClientTest, MismatchedDepthSurfaceIsReportedOnceAndBothAreBound)
{
    for (bool serializing : {false, true})
    {
        ClientOverRecording harness(serializing);
        GfxDeviceClient& client = *harness.client;
        RenderSurfaceHandle color = client.NewColorSurface(0, 256, 256, 1, 0, 2, 0, 0);
        RenderSurfaceHandle depth = client.NewDepthSurface(0, 128, 128, 1, 2, 2, 0);
        LogCapture log;
        client.BindSurfaces(1, &color, depth, 0, 0);
        int reports = 0;
        for (const LogCapture::Line& line : log.Lines())
            reports += line.text.find("Dimensions of color surface does not match dimensions of depth surface") !=
                               std::string::npos
                           ? 1
                           : 0;
        EXPECT_EQ(reports, 1);
        EXPECT_EQ(client.GetActiveColorSurface(0), color);
        EXPECT_EQ(client.GetActiveDepthSurface(), depth);
        if (!serializing)
            EXPECT_EQ(harness.real->GetActiveDepthSurface(), static_cast<ClientRenderSurface*>(depth)->real);
        ClientRenderSurface* records[2] = {static_cast<ClientRenderSurface*>(color),
                                           static_cast<ClientRenderSurface*>(depth)};
        client.DeleteSurface(color);
        client.DeleteSurface(depth);
        EXPECT_EQ(color, nullptr);
        EXPECT_EQ(depth, nullptr);
        if (serializing)
            for (ClientRenderSurface* record : records)
                delete record; // the worker would
    }
}

TEST(GfxDeviceClientTest, DeletedCombinerLeavesTheCallersHandleNull)
{
    for (bool serializing : {false, true})
    {
        ClientOverRecording harness(serializing);
        TextureCombinersHandle combiner = harness.client->CreateCombinerProgram(1, nullptr, nullptr, false, false);
        ASSERT_NE(combiner.object, nullptr);
        ClientCombinerHandle* handle = static_cast<ClientCombinerHandle*>(combiner.object);
        harness.client->DeleteCombinerProgram(combiner);
        EXPECT_EQ(combiner.object, nullptr);
        if (serializing)
            delete handle; // the worker frees it
        else
            EXPECT_EQ(harness.real->liveCombiners, 0);
    }
}

TEST(GfxDeviceClientTest, BadCountsAndSizesAreRefusedAndNothingIsWritten)
{
    ClientOverRecording harness(true);
    GfxDeviceClient& client = *harness.client;
    LogCapture log;
    const uint32_t before = harness.Position();
    RenderSurfaceHandle colors[5] = {client.GetBackBufferColor()};
    client.BindSurfaces(0, colors, nullptr, 0, 0);
    client.BindSurfaces(5, colors, nullptr, 0, 0);
    uint32_t sizes[17] = {};
    ComputeBufferHandle out[17] = {};
    client.CreateComputeConstantBuffers(17, sizes, out);
    client.DeleteComputeConstantBuffers(-1, out);
    const uint8_t byte = 0;
    client.UploadTexture2D(1, 2, &byte, -4, 1, 1, 4, 1, 0, 0, 0, 0);
    client.UploadTextureRect(1, &byte, -1, 0, 0, 0, 1, 1, 4, 0);
    EXPECT_EQ(harness.Position(), before);
    EXPECT_TRUE(log.Contains("BindSurfaces with count 5 is refused (1 to 4)"));
    EXPECT_TRUE(log.Contains("CreateComputeConstantBuffers with count 17 is refused (0 to 16)"));
    EXPECT_TRUE(log.Contains("UploadTexture2D with a negative data size (-4) is refused"));
    EXPECT_EQ(out[0], nullptr);
}

namespace
{
// Property 10 lives in the global sheet, property 20 in the pass's own sheet.
const float kGlobalValue = 0.5f, kSheetValue = 0.75f;
const Vector4f kVector(1, 2, 3, 4);
const float* FindFloat(const Vitrail::PropertySheet*, int id, Vitrail::PropertySource& source)
{
    source = id == 10 ? Vitrail::kPropertySourceGlobal : Vitrail::kPropertySourceSheet;
    return id == 10 ? &kGlobalValue : &kSheetValue;
}
const Vector4f* FindVector(const Vitrail::PropertySheet*, int, Vitrail::PropertySource& source)
{
    source = Vitrail::kPropertySourceSheet;
    return &kVector;
}

struct TestLookups
{
    // The shader system's lookups are put back afterwards (they must outlive the slot, hence static).
    TestLookups()
    {
        static PropertySheetLookups saved;
        saved = GetPropertySheetLookups();
        previous = &saved;
        lookups = saved;
        lookups.findFloat = &FindFloat;
        lookups.findVector = &FindVector;
        SetPropertySheetLookups(&lookups);
    }
    ~TestLookups() { SetPropertySheetLookups(previous); }
    PropertySheetLookups lookups;
    const PropertySheetLookups* previous = nullptr;
};
} // namespace

TEST(GfxDeviceClientRecordingTest, UploadInsideARecordingFailsIt)
{
    ClientOverRecording harness(false);
    ASSERT_TRUE(harness.client->BeginRecording());
    EXPECT_TRUE(harness.client->IsRecording());
    const uint8_t pixels[4] = {};
    harness.client->UploadTexture2D(1, 2, pixels, 4, 1, 1, 4, 1, 0, 0, 0, 0);
    ThreadedDisplayList* list = reinterpret_cast<ThreadedDisplayList*>(1);
    EXPECT_FALSE(harness.client->EndRecording(&list));
    EXPECT_EQ(list, nullptr);
    EXPECT_FALSE(harness.client->IsRecording());
    EXPECT_FALSE(harness.client->IsSerializing());
}

// A recording made while this thread holds the API context ends on the direct path it began on: the list plays
// on the real device at once, and the calls after it go there too, not to the worker that has no context.
TEST(GfxDeviceClientRecordingTest, ARecordingWhileTheContextIsTakenEndsOnTheDirectPath)
{
    ClientOverRecording harness(true);
    GfxDeviceClient& client = *harness.client;
    client.TakeApiContext();
    ASSERT_FALSE(client.IsSerializing());
    ASSERT_TRUE(client.BeginRecording());
    client.DisableScissor();
    ThreadedDisplayList* list = nullptr;
    ASSERT_TRUE(client.EndRecording(&list));
    EXPECT_FALSE(client.IsSerializing());
    client.DisableScissor();
    EXPECT_EQ(std::count(harness.real->calls.begin(), harness.real->calls.end(), "DisableScissor"), 2);
    client.DropApiContext();
    EXPECT_TRUE(client.IsSerializing());
    list->Release();
}

TEST(GfxDeviceClientRecordingTest, GlobalValuesGetPatchesSheetValuesStayFixed)
{
    TestLookups lookups;
    ClientOverRecording harness(false);
    ASSERT_TRUE(harness.client->BeginRecording());
    BoundBlendArguments global = {{0.0f, 10}, nullptr};
    harness.client->RecordBlendState(harness.client->GetBlendState(GfxBlendState()), &global, nullptr);
    const uint32_t alphaOffset = 32; // after the 16-byte 10008 of the new state: id, pad, record address
    EXPECT_EQ(harness.At<float>(alphaOffset), kGlobalValue);
    BoundBlendArguments own = {{0.0f, 20}, nullptr};
    harness.client->RecordBlendState(harness.client->GetBlendState(GfxBlendState()), &own, nullptr);
    const RecordedBindingSet& patches = harness.client->GetCurrentContext().patches;
    ASSERT_EQ(patches.floats.size(), 1u);
    EXPECT_EQ(patches.floats[0].nameId, 10);
    EXPECT_EQ(patches.floats[0].offset, alphaOffset);
    EXPECT_EQ(harness.At<float>(alphaOffset + 16), kSheetValue);
    ThreadedDisplayList* list = nullptr;
    ASSERT_TRUE(harness.client->EndRecording(&list));
    ASSERT_NE(list, nullptr);
    EXPECT_EQ(list->GetPatches().floats.size(), 1u);
    EXPECT_EQ(list->GetBytes().size(), 16u + 20u + 16u + 4u) << "10008, two 10012 and the end";
    list->Release();
}

TEST(GfxDeviceClientRecordingTest, FogRecordOffsetFollowsEnableAndDisable)
{
    ClientOverRecording harness(false);
    ASSERT_TRUE(harness.client->BeginRecording());
    EXPECT_EQ(harness.client->GetCurrentContext().fogRecordOffset, -1);
    harness.client->EnableFog(FogParams());
    EXPECT_EQ(harness.client->GetCurrentContext().fogRecordOffset, 4);
    harness.client->DisableFog();
    EXPECT_EQ(harness.client->GetCurrentContext().fogRecordOffset, -2);
    ThreadedDisplayList* list = nullptr;
    ASSERT_TRUE(harness.client->EndRecording(&list));
    EXPECT_EQ(list->GetFogRecordOffset(), -2);
    list->Release();
    EXPECT_EQ(harness.client->GetCurrentContext().fogRecordOffset, -1);
}

TEST(GfxDeviceClientRecordingTest, ListOfAProgramBindingKeepsItsStageFlags)
{
    ClientOverRecording harness(false);
    StageProgramTable both; // one program for the vertex and fragment stages together
    both.programStage = 6;
    StageProgramTable* stages[6] = {nullptr, &both};
    const float identity[16] = {1, 0, 0, 0, 0, 1, 0, 0, 0, 0, 1, 0, 0, 0, 0, 1};
    harness.client->SetTexCoordTransform(0, 2, 3, true, identity);
    ASSERT_TRUE(harness.client->AnyTexGenNeedsPosition());
    ASSERT_TRUE(harness.client->BeginRecording());
    harness.client->SetShadersMainThread(stages, nullptr);
    EXPECT_TRUE(harness.client->IsProgramBound(1));
    EXPECT_TRUE(harness.client->IsProgramBound(2));
    EXPECT_FALSE(harness.client->IsProgramBound(0));
    // A vertex program is bound: no fixed-function texgen is asked for.
    EXPECT_FALSE(harness.client->AnyTexGenNeedsPosition());
    ThreadedDisplayList* list = nullptr;
    ASSERT_TRUE(harness.client->EndRecording(&list));
    EXPECT_TRUE(list->SetsPrograms());
    EXPECT_TRUE(list->IsStageBound(1));
    EXPECT_TRUE(list->IsStageBound(2));
    EXPECT_FALSE(list->IsStageBound(3));
    EXPECT_EQ(list->GetBytes().size(), 8u + 120u + 4u) << "10037 with no parameter bytes, then the end";
    list->Release();
}
