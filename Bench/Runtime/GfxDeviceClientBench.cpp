// The device client: a million small commands (world matrices and viewports)
// written into the 8 MiB ring and committed while a reader thread drains it,
// against memcpy of the same bytes (the ring's floor); and one frame's worth of
// device calls through the client without a thread, and through the threaded
// client (the main thread's submission while the worker thread replays on
// Mesa), against the same calls on the OpenGL ES 3.0 device; and a display list of
// ten objects whose alpha references come from global values (ten patches) called
// through the threaded client, against writing its commands afresh.
#include <benchmark/benchmark.h>

#include "Bench/BenchMain.h"
#include "Bench/MemcpyFloor.h"

#include <atomic>
#include <memory>
#include <thread>

#include "Runtime/GfxDevice/BoundStateArguments.h"
#include "Runtime/GfxDevice/GLES30/GfxDeviceGLES30.h"
#include "Runtime/GfxDevice/GfxDeviceSetup.h"
#include "Runtime/GfxDevice/PropertySheetAccess.h"
#include "Runtime/GfxDevice/Threaded/GfxDeviceClient.h"
#include "Runtime/GfxDevice/Threaded/GfxDeviceWorker.h"
#include "Runtime/GfxDevice/Threaded/ThreadedDisplayList.h"
#include "Runtime/Threads/CommandRingBuffer.h"

namespace
{
const int kCommands = 1000000;
const int kCommitEvery = 4096; // a frame's worth of small commands between commits
const float kMatrix[16] = {1, 0, 0, 0, 0, 1, 0, 0, 0, 0, 1, 0, 0.5f, 0.25f, 0, 1};
// Bytes per pair of commands: 10017 (id and 64 bytes), 10025 (id and 16 bytes).
const size_t kPairBytes = 4 + 64 + 4 + 16;

// Reads the alternating commands back, releasing as it goes.
void DrainRing(CommandRingBuffer& ring, int commands)
{
    for (int i = 0; i < commands; ++i)
    {
        uint32_t id = 0;
        ring.ReadValueType(id);
        ring.GetReadDataPointer(id == kGfxCmdSetWorldMatrix ? 64 : 16, 4);
        if (i % kCommitEvery == kCommitEvery - 1)
            ring.ReleaseReadData();
    }
    ring.ReleaseReadData();
}

void RingCommands(benchmark::State& state)
{
    for (auto _ : state)
    {
        state.PauseTiming();
        // A serializing client whose worker has no thread (it owns the device): the
        // replies of its creation and destruction are posted ahead.
        GfxDevice* real = GfxDeviceGLES30::Create(64, 64);
        if (real == nullptr)
        {
            state.SkipWithError("no OpenGL ES 3.0 context");
            return;
        }
        std::unique_ptr<GfxDeviceClient> client(new GfxDeviceClient(true, false, 0, nullptr));
        for (int i = 0; i < 3; ++i)
            client->GetWorker()->SignalReply();
        client->GetWorker()->Startup(real);
        client->AttachRealDevice(real);
        CommandRingBuffer& ring = *client->GetCurrentStream();
        uint32_t skip = 0;
        ring.ReadValueType(skip); // the API-context pair
        ring.ReadValueType(skip);
        std::thread reader(DrainRing, std::ref(ring), kCommands);
        state.ResumeTiming();
        for (int i = 0; i < kCommands; i += 2)
        {
            client->SetWorldMatrix(kMatrix);
            client->SetViewport(0, 0, 64, 64);
            if (i % kCommitEvery == kCommitEvery - 2)
                ring.CommitWrite();
        }
        ring.CommitWrite();
        reader.join();
        state.PauseTiming();
        client.reset();
        state.ResumeTiming();
    }
    state.SetBytesProcessed(int64_t(state.iterations()) * int64_t(kPairBytes) * (kCommands / 2));
}

void RingFloor(benchmark::State& state) { RunMemcpyFloor(state, kPairBytes * (kCommands / 2)); }

// A frame's calls: per object a world matrix, a state pair, the fixed-function combiner when there is one (as
// each sprite or text pass applies it) and an immediate quad.
void DrawFrameCalls(GfxDevice& device, const DeviceBlendState* blends[2], const DeviceDepthState* depth,
                    TextureCombinersHandle combiner)
{
    const float black[4] = {0, 0, 0, 1};
    device.SetViewport(0, 0, 64, 64);
    device.Clear(kClearColor | kClearDepth, black, 1.0f, 0);
    device.SetDepthState(depth);
    for (int object = 0; object < 200; ++object)
    {
        float world[16];
        std::copy(kMatrix, kMatrix + 16, world);
        world[12] = float(object % 10) * 0.1f - 0.5f;
        device.SetWorldMatrix(world);
        device.SetBlendState(blends[object & 1], 0);
        if (combiner.object != nullptr)
            device.ApplyCombinerProgram(combiner, nullptr);
        device.ImmBegin(2);
        device.ImmSetColor(1, 0.5f, 0.25f, 1);
        device.ImmAddVertex(-0.05f, -0.05f, 0);
        device.ImmAddVertex(0.05f, -0.05f, 0);
        device.ImmAddVertex(0.05f, 0.05f, 0);
        device.ImmAddVertex(-0.05f, 0.05f, 0);
        device.ImmEnd();
    }
    uint8_t pixel[4];
    device.ReadPixelsRGBA(0, 0, 1, 1, pixel);
}

// clientFlags < 0: the device itself.
void FrameCalls(benchmark::State& state, int clientFlags, bool fixedFunction)
{
    GfxDevice* real = GfxDeviceGLES30::Create(64, 64);
    if (real == nullptr)
    {
        state.SkipWithError("no OpenGL ES 3.0 context");
        return;
    }
    GfxDevice* client = clientFlags >= 0 ? CreateGfxDeviceClientOver(real, uint32_t(clientFlags), 0, nullptr) : nullptr;
    GfxDevice& device = client != nullptr ? *client : *real;
    GfxBlendState opaque, alpha;
    alpha.srcBlend = 5;
    alpha.dstBlend = 10;
    const DeviceBlendState* blends[2] = {device.GetBlendState(opaque), device.GetBlendState(alpha)};
    const DeviceDepthState* depth = device.GetDepthState(GfxDepthState());
    TextureCombinersHandle combiner;
    if (fixedFunction)
        combiner = device.CreateCombinerProgram(0, nullptr, nullptr, false, false);
    for (auto _ : state)
        DrawFrameCalls(device, blends, depth, combiner);
    device.DeleteCombinerProgram(combiner);
    if (client != nullptr)
    {
        delete client; // its worker destroys the real device
        SetGfxDevice(nullptr);
    }
    else
        delete real;
}

// Ten global float values: every alpha reference read from them becomes a patch of a recorded list.
float s_GlobalAlpha[10] = {0.1f, 0.2f, 0.3f, 0.4f, 0.5f, 0.6f, 0.7f, 0.8f, 0.9f, 1.0f};
const float* FindGlobalFloat(const Vitrail::PropertySheet*, int id, Vitrail::PropertySource& source)
{
    source = Vitrail::kPropertySourceGlobal;
    return &s_GlobalAlpha[unsigned(id) % 10];
}

// Ten objects: a world matrix and a blend state whose alpha reference is global value i.
template <class SetBlend> void WriteListObjects(GfxDevice& device, const DeviceBlendState* blend, SetBlend setBlend)
{
    for (int object = 0; object < 10; ++object)
    {
        float world[16];
        std::copy(kMatrix, kMatrix + 16, world);
        world[12] = float(object) * 0.1f - 0.5f;
        device.SetWorldMatrix(world);
        setBlend(blend, object);
    }
}

// called: the recorded list with its ten patches; otherwise the same commands written afresh.
void ListCall(benchmark::State& state, bool called)
{
    GfxDevice* real = GfxDeviceGLES30::Create(64, 64);
    if (real == nullptr)
    {
        state.SkipWithError("no OpenGL ES 3.0 context");
        return;
    }
    // The installed lookups must outlive the slot, hence static.
    static PropertySheetLookups saved, lookups;
    saved = lookups = GetPropertySheetLookups();
    lookups.findFloat = &FindGlobalFloat;
    SetPropertySheetLookups(&lookups);
    GfxDeviceClient* client =
        static_cast<GfxDeviceClient*>(CreateGfxDeviceClientOver(real, kGfxClientThreaded, 0, nullptr));
    const DeviceBlendState* blend = client->GetBlendState(GfxBlendState());
    client->BeginRecording();
    WriteListObjects(*client, blend, [&](const DeviceBlendState* recorded, int object) {
        const BoundBlendArguments bound = {{0.0f, object}, nullptr};
        client->RecordBlendState(recorded, &bound, nullptr);
    });
    ThreadedDisplayList* list = nullptr;
    client->EndRecording(&list);
    if (list == nullptr || list->GetPatches().floats.size() != 10)
        state.SkipWithError("the list did not record ten patches");
    for (auto _ : state)
    {
        if (called && list != nullptr)
            list->Call(*client);
        else
            WriteListObjects(*client, blend, [&](const DeviceBlendState* written, int object) {
                client->SetBlendState(written, s_GlobalAlpha[object]);
            });
    }
    client->WaitForGpuIdle();
    if (list != nullptr)
        list->Release();
    delete client; // its worker destroys the real device
    SetGfxDevice(nullptr);
    SetPropertySheetLookups(&saved);
}
} // namespace

BENCHMARK(RingCommands)->Unit(benchmark::kMillisecond)->UseRealTime();
BENCHMARK(RingFloor)->Unit(benchmark::kMillisecond);
BENCHMARK_CAPTURE(FrameCalls, direct_device, -1, false)->Unit(benchmark::kMicrosecond);
BENCHMARK_CAPTURE(FrameCalls, through_client, 0, false)->Unit(benchmark::kMicrosecond);
BENCHMARK_CAPTURE(FrameCalls, through_threaded_client, int(kGfxClientThreaded), false)
    ->Unit(benchmark::kMicrosecond)
    ->UseRealTime();
BENCHMARK_CAPTURE(FrameCalls, fixed_function_direct_device, -1, true)->Unit(benchmark::kMicrosecond);
BENCHMARK_CAPTURE(FrameCalls, fixed_function_through_threaded_client, int(kGfxClientThreaded), true)
    ->Unit(benchmark::kMicrosecond)
    ->UseRealTime();
BENCHMARK_CAPTURE(ListCall, written_afresh, false)->Unit(benchmark::kNanosecond)->UseRealTime();
BENCHMARK_CAPTURE(ListCall, list_with_ten_patches, true)->Unit(benchmark::kNanosecond)->UseRealTime();

ORVEL_BENCHMARK_MAIN();
