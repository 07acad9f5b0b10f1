// The worker reading command streams back onto a recording device: the dispatcher and its refusals, list
// nesting, fences, pacing, data blocks, and the worker thread behind a threaded client.
#include <gtest/gtest.h>

#include <algorithm>
#include <array>
#include <atomic>
#include <chrono>
#include <cstring>
#include <thread>
#include <utility>
#include <vector>

#include "Runtime/GfxDevice/GfxDeviceSetup.h"
#include "Runtime/GfxDevice/GraphicsHelper.h"
#include "Runtime/GfxDevice/ProgramParameters.h"
#include "Runtime/GfxDevice/PropertySheetAccess.h"
#include "Runtime/GfxDevice/SkinningJob.h"
#include "Runtime/GfxDevice/Threaded/GfxDeviceClient.h"
#include "Runtime/GfxDevice/Threaded/GfxDeviceWorker.h"
#include "Runtime/GfxDevice/Threaded/ThreadedCommands.h"
#include "Runtime/GfxDevice/Threaded/ThreadedDisplayList.h"
#include "Runtime/GfxDevice/Threaded/ThreadedDynamicVBO.h"
#include "Runtime/GfxDevice/Threaded/ThreadedVBO.h"
#include "Runtime/Threads/CommandRingBuffer.h"
#include "Runtime/Threads/JobScheduler.h"
#include "Tests/Runtime/GfxDevice/Threaded/TranslatingSkinJob.h"
#include "Tests/Runtime/Utilities/LogCapture.h"
#include "Tests/Support/RecordingGfxDevice.h"

namespace
{
// Command bytes laid out by hand: each value at its alignment.
struct StreamBytes
{
    std::vector<uint8_t> bytes;
    template <typename T> StreamBytes& Put(const T& value)
    {
        while (bytes.size() % alignof(T) != 0)
            bytes.push_back(0);
        const uint8_t* raw = reinterpret_cast<const uint8_t*>(&value);
        bytes.insert(bytes.end(), raw, raw + sizeof(T));
        return *this;
    }
    StreamBytes& Id(uint32_t id) { return Put(id); }
    StreamBytes& List(ThreadedDisplayList* list) { return Id(kGfxCmdCallDisplayList).Put(uint64_t(uintptr_t(list))); }
};

ThreadedDisplayList* MakeList(const StreamBytes& commands)
{
    const bool stages[6] = {};
    return new ThreadedDisplayList(commands.bytes.data(), uint32_t(commands.bytes.size()), RecordedBindingSet(), false,
                                   stages, -1);
}

// A worker without a thread over a recording device, reading a read-only view of hand-made bytes.
struct WorkerOverBytes
{
    explicit WorkerOverBytes(const StreamBytes& stream) : bytes(stream.bytes), worker(4, &reader)
    {
        reader.Create(bytes.data(), uint32_t(bytes.size()));
        real = new RecordingGfxDevice();
        worker.Startup(real);
    }
    // Runs until the main stream is read to its end and no list is being replayed.
    void RunAll()
    {
        for (int steps = 0; steps < 1000 && !worker.IsStreamLost(); ++steps)
        {
            if (worker.GetDepth() == 0 && reader.GetReaderRecord().position >= bytes.size())
                return;
            worker.RunCommand(worker.GetCurrentReader());
        }
    }

    std::vector<uint8_t> bytes;
    CommandRingBuffer reader;
    GfxDeviceWorker worker;
    RecordingGfxDevice* real = nullptr;
};

std::vector<std::string> Calls(const RecordingGfxDevice& device, const char* a, const char* b, const char* c)
{
    std::vector<std::string> out;
    for (const std::string& call : device.calls)
        if (call == a || call == b || call == c)
            out.push_back(call);
    return out;
}
} // namespace

TEST(GfxDeviceWorkerTest, UnknownIdNamesThePreviousCommandAndStopsTheWorker)
{
    StreamBytes stream;
    stream.Id(kGfxCmdDisableScissor).Id(10002).Id(kGfxCmdDisableScissor);
    LogCapture log;
    WorkerOverBytes fixture(stream);
    fixture.worker.RunCommand(fixture.reader);
    fixture.worker.RunCommand(fixture.reader);
    EXPECT_TRUE(log.Contains("Gfx command not handled: 10002 (Last command: 10027)")) << log.Text();
    EXPECT_TRUE(fixture.worker.IsStreamLost());
    EXPECT_EQ(GfxDeviceWorker::GetLastCommand(), 10002u);
    // Nothing after the unknown id is executed; the waits the client would make return at once.
    fixture.RunAll();
    EXPECT_EQ(Calls(*fixture.real, "DisableScissor", "", "").size(), 1u);
    fixture.worker.WaitForReply();
    fixture.worker.WaitForFrameSemaphore(0);
    fixture.worker.WaitForCpuFence(5);
}

TEST(GfxDeviceWorkerTest, ComputeArraysPastTheLimitAreReadAndRefused)
{
    StreamBytes stream;
    stream.Id(kGfxCmdCreateComputeConstantBuffers).Put(int32_t(17));
    for (int i = 0; i < 17; ++i)
        stream.Put(uint64_t(0));
    stream.Id(kGfxCmdDisableScissor);
    LogCapture log;
    WorkerOverBytes fixture(stream);
    fixture.RunAll();
    EXPECT_TRUE(log.Contains("CreateComputeConstantBuffers with 17 entries is refused")) << log.Text();
    EXPECT_FALSE(fixture.worker.IsStreamLost());
    EXPECT_EQ(Calls(*fixture.real, "DisableScissor", "", "").size(), 1u) << "the next command still reads right";
}

TEST(GfxDeviceWorkerTest, NestedListsReturnToTheCallerThenToTheMainStream)
{
    StreamBytes innerBytes;
    innerBytes.Id(kGfxCmdDisableScissor).Id(kGfxCmdEndOfDisplayList);
    ThreadedDisplayList* inner = MakeList(innerBytes); // its one reference: the outer list's recorded call
    StreamBytes outerBytes;
    outerBytes.List(inner).Id(kGfxCmdBeginFrame).Id(kGfxCmdEndOfDisplayList);
    ThreadedDisplayList* outer = MakeList(outerBytes); // the test's reference
    outer->AddRef();                                   // the main stream's call
    StreamBytes stream;
    stream.List(outer).Id(kGfxCmdEndFrame).List(outer).Id(kGfxCmdResetCachedState);
    outer->AddRef(); // the second call

    WorkerOverBytes fixture(stream);
    fixture.RunAll();
    EXPECT_EQ(Calls(*fixture.real, "DisableScissor", "BeginFrame", "EndFrame"),
              (std::vector<std::string>{"DisableScissor", "BeginFrame", "EndFrame", "DisableScissor", "BeginFrame"}));
    EXPECT_EQ(fixture.real->calls.back(), "ResetCachedState");
    EXPECT_EQ(fixture.worker.GetDepth(), 0);
    // Each call's reference went at its list's end; the inner list outlived two replays of its caller.
    EXPECT_EQ(outer->GetRefCount(), 1);
    EXPECT_EQ(inner->GetRefCount(), 1);
    outer->Release();
    inner->Release();
}

TEST(GfxDeviceWorkerTest, AFifthNestingLevelIsRefusedAndTheStreamStaysInStep)
{
    std::vector<ThreadedDisplayList*> lists(5, nullptr);
    StreamBytes deepest;
    deepest.Id(kGfxCmdDisableScissor).Id(kGfxCmdEndOfDisplayList);
    lists[4] = MakeList(deepest);
    for (int level = 3; level >= 0; --level)
    {
        StreamBytes bytes;
        bytes.List(lists[size_t(level) + 1]).Id(kGfxCmdBeginFrame).Id(kGfxCmdEndOfDisplayList);
        lists[size_t(level)] = MakeList(bytes);
    }
    for (ThreadedDisplayList* list : lists)
        list->AddRef(); // the test's own
    StreamBytes stream;
    stream.List(lists[0]).Id(kGfxCmdEndFrame);

    LogCapture log;
    WorkerOverBytes fixture(stream);
    fixture.RunAll();
    EXPECT_TRUE(log.Contains("nested deeper than 4 levels")) << log.Text();
    EXPECT_FALSE(fixture.worker.IsStreamLost());
    // The fifth list never ran; the four levels above it went on after their calls, then the main stream.
    EXPECT_EQ(Calls(*fixture.real, "DisableScissor", "", "").size(), 0u);
    EXPECT_EQ(Calls(*fixture.real, "BeginFrame", "", "").size(), 4u);
    EXPECT_EQ(fixture.real->calls.back(), "EndFrame");
    for (size_t i = 0; i < lists.size(); ++i)
        EXPECT_EQ(lists[i]->GetRefCount(), i == 0 ? 1 : 2) << "list " << i;
    for (ThreadedDisplayList* list : lists)
        while (list->GetRefCount() > 1)
            list->Release();
    for (ThreadedDisplayList* list : lists)
        list->Release();
}

TEST(GfxDeviceWorkerTest, FencesPassOnlyWithTheirCommand)
{
    StreamBytes stream;
    stream.Id(kGfxCmdInsertCpuFence).Id(kGfxCmdInsertCpuFence);
    WorkerOverBytes fixture(stream);
    fixture.worker.WaitForCpuFence(0); // passed already: returns at once
    fixture.worker.RunCommand(fixture.reader);
    fixture.worker.WaitForCpuFence(1);
    std::atomic<bool> passed{false};
    std::thread waiter([&] {
        fixture.worker.WaitForCpuFence(2);
        passed = true;
    });
    std::this_thread::sleep_for(std::chrono::milliseconds(20));
    EXPECT_FALSE(passed.load()) << "fence 2 waits for its command";
    fixture.worker.RunCommand(fixture.reader);
    waiter.join();
    EXPECT_TRUE(passed.load());
    EXPECT_EQ(fixture.worker.GetCpuFence(), 2u);
}

TEST(GfxDeviceWorkerTest, BindingANullColourEntryBindsTheBackBuffer)
{
    StreamBytes stream;
    GfxBindSurfacesRecord record = {};
    record.count = 1;
    stream.Id(kGfxCmdBindSurfaces).Put(record);
    WorkerOverBytes fixture(stream);
    fixture.RunAll();
    EXPECT_EQ(fixture.real->GetActiveColorSurface(0), fixture.real->GetBackBufferColor());
    EXPECT_EQ(fixture.real->GetActiveDepthSurface(), fixture.real->GetBackBufferDepth());
}

namespace
{
// A recording device that keeps where each 2D upload's data lay and its bytes.
class UploadRecordingDevice : public RecordingGfxDevice
{
public:
    void UploadTexture2D(TextureID, int, const uint8_t* data, int dataSize, int, int, int, int, uint32_t, int, int,
                         int) override
    {
        calls.emplace_back("UploadTexture2D");
        pointers.push_back(data);
        contents.emplace_back(data, data + dataSize);
    }
    std::vector<const uint8_t*> pointers;
    std::vector<std::vector<uint8_t>> contents;
};

// A threaded client whose worker thread replays onto a recording device.
struct ThreadedOverRecording
{
    explicit ThreadedOverRecording(RecordingGfxDevice* device, uint32_t ringSize = 65536) : real(device)
    {
        client = static_cast<GfxDeviceClient*>(CreateGfxDeviceClientOver(real, kGfxClientThreaded, ringSize, nullptr));
    }
    ~ThreadedOverRecording()
    {
        delete client;
        SetGfxDevice(nullptr);
    }
    RecordingGfxDevice* real;
    GfxDeviceClient* client;
};
} // namespace

TEST(GfxDeviceWorkerThreadTest, DataBlocksOfHalfTheRingTravelInPlaceAndLargerOnesStream)
{
    UploadRecordingDevice* device = new UploadRecordingDevice();
    ThreadedOverRecording threaded(device, 65536);
    ASSERT_NE(threaded.client, nullptr);
    ASSERT_TRUE(threaded.client->GetWorker()->HasThread());
    const uint8_t* ringStart = static_cast<const uint8_t*>(threaded.client->GetCurrentStream()->GetBuffer());
    std::vector<uint8_t> half(32768), more(32769);
    for (size_t i = 0; i < more.size(); ++i)
        more[i] = uint8_t(i * 7);
    std::copy(more.begin(), more.begin() + half.size(), half.begin());
    threaded.client->UploadTexture2D(1, 2, half.data(), int(half.size()), 128, 64, 4, 1, 0, 0, 0, 0);
    threaded.client->UploadTexture2D(2, 2, more.data(), int(more.size()), 128, 64, 4, 1, 0, 0, 0, 0);
    threaded.client->WaitForGpuIdle();
    ASSERT_EQ(device->pointers.size(), 2u);
    EXPECT_TRUE(device->pointers[0] >= ringStart && device->pointers[0] < ringStart + 65536) << "half: in place";
    EXPECT_FALSE(device->pointers[1] >= ringStart && device->pointers[1] < ringStart + 65536) << "one more: streamed";
    EXPECT_EQ(device->contents[0], half);
    EXPECT_EQ(device->contents[1], more);
}

TEST(GfxDeviceWorkerThreadTest, TwoPresentsPostTheFrameSemaphoreOnceAndTheNextFrameWaitsForIt)
{
    ThreadedOverRecording threaded(new RecordingGfxDevice());
    GfxDeviceClient& client = *threaded.client;
    client.BeginFrame();
    client.EndFrame();
    client.PresentFrame();
    client.PresentFrame();
    client.BeginFrame(); // waits once for the first present's post
    client.EndFrame();
    client.WaitForGpuIdle();
    EXPECT_EQ(Calls(*threaded.real, "PresentFrame", "", "").size(), 2u);
    EXPECT_EQ(Calls(*threaded.real, "BeginFrame", "", "").size(), 2u);
}

TEST(GfxDeviceWorkerThreadTest, ManyCommandsThatReleaseNothingDoNotStallTheWriter)
{
    ThreadedOverRecording threaded(new RecordingGfxDevice(), 65536);
    GfxDeviceClient& client = *threaded.client;
    const float color[4] = {0.25f, 0.5f, 0.75f, 1};
    // 20 bytes each: 16 MB of commands through a 64 KB ring, none of them a release point.
    for (int i = 0; i < (16 << 20) / 20; ++i)
        client.SetFixedColor(color);
    client.WaitForGpuIdle();
    EXPECT_FALSE(client.GetWorker()->IsStreamLost());
}

TEST(GfxDeviceWorkerThreadTest, QuitJoinsTheThreadAndTheDestroyingThreadDestroysTheDevice)
{
    RecordingGfxDevice* real = new RecordingGfxDevice();
    GfxDevice* client = CreateGfxDeviceClientOver(real, kGfxClientThreaded, 0, nullptr);
    ASSERT_NE(client, nullptr);
    EXPECT_TRUE(IsRealGfxDevice(real));
    client->Clear(0, std::array<float, 4>{}.data(), 1, 0);
    delete client;
    SetGfxDevice(nullptr);
    EXPECT_FALSE(IsRealGfxDevice(real));
    EXPECT_TRUE(IsRenderThread());
}

namespace
{
// A recording device whose first clear holds the worker until the test lets it go, and which keeps the program
// and parameter table of every pass binding.
class HeldPassDevice : public RecordingGfxDevice
{
public:
    void Clear(uint32_t, const float*, float, int) override
    {
        while (!released.load(std::memory_order_acquire))
            std::this_thread::yield();
    }
    void SetPassPrograms(const void* programs) override
    {
        const PassProgramsDescription& pass = *static_cast<const PassProgramsDescription*>(programs);
        bound.emplace_back(pass.programs[1], pass.parameters[1]);
    }
    std::atomic<bool> released{false};
    std::vector<std::pair<GpuProgram*, ProgramParameters*>> bound;
};
} // namespace

// A pass rebinds its stage table in place when its variant changes (a spot light's pass, then a point light's),
// often before the worker has reached the first binding: each binding still reaches the device with its own
// program and parameter table.
TEST(GfxDeviceWorkerThreadTest, APassRebindingItsStageTableKeepsEachEarlierBindingWhole)
{
    HeldPassDevice* device = new HeldPassDevice();
    ThreadedOverRecording threaded(device);
    GfxDeviceClient& client = *threaded.client;
    ProgramParameters spot, point;
    for (ProgramParameters* parameters : {&spot, &point})
    {
        parameters->AddConstantBuffer(0, 0);
        parameters->Finalize();
    }
    GpuProgram* spotProgram = reinterpret_cast<GpuProgram*>(uintptr_t(0x1000));
    GpuProgram* pointProgram = reinterpret_cast<GpuProgram*>(uintptr_t(0x2000));
    auto bindAs = [](StageProgramTable& table, GpuProgram* program, ProgramParameters* parameters) {
        table = StageProgramTable();
        table.programStage = 1;
        for (int fog = 0; fog < kFogModeCount; ++fog)
        {
            table.programs[fog] = program;
            table.parameters[fog] = parameters;
        }
    };
    StageProgramTable table;
    StageProgramTable* stages[6] = {nullptr, &table};
    client.Clear(0, std::array<float, 4>{}.data(), 1, 0); // the worker waits in here
    bindAs(table, spotProgram, &spot);
    client.SetShadersMainThread(stages, nullptr);
    bindAs(table, pointProgram, &point);
    client.SetShadersMainThread(stages, nullptr);
    bindAs(table, spotProgram, &spot);
    client.SetShadersMainThread(stages, nullptr);
    device->released.store(true, std::memory_order_release);
    client.WaitForGpuIdle();
    const std::vector<std::pair<GpuProgram*, ProgramParameters*>> expected = {
        {spotProgram, &spot}, {pointProgram, &point}, {spotProgram, &spot}};
    EXPECT_EQ(device->bound, expected);
}

// A stage whose base table never took a parameter binds without asking the worker for a fog variant; a table
// still to be laid out and a missing fog variant still ask.
TEST(GfxDeviceWorkerThreadTest, OnlyStagesWithSomethingToBuildAskTheWorkerForTheirFogVariant)
{
    ThreadedOverRecording threaded(new RecordingGfxDevice());
    GfxDeviceClient& client = *threaded.client;
    ProgramParameters empty, changed;
    changed.AddConstantBuffer(0, 0);
    StageProgramTable table;
    table.programStage = 2;
    StageProgramTable* stages[6] = {nullptr, nullptr, &table};
    struct Case
    {
        const char* name;
        ProgramParameters* parameters;
        size_t asks;
    };
    const Case cases[] = {{"never changed", &empty, 0}, {"changed", &changed, 1}, {"missing", nullptr, 1}};
    for (const Case& c : cases)
    {
        SCOPED_TRACE(c.name);
        table.parameters[0] = c.parameters;
        threaded.real->calls.clear();
        client.SetShadersMainThread(stages, nullptr);
        client.WaitForGpuIdle();
        EXPECT_EQ(Calls(*threaded.real, "ApplyFogToProgram", "", "").size(), c.asks);
        EXPECT_EQ(Calls(*threaded.real, "SetPassPrograms", "", "").size(), 1u);
    }
}

namespace
{
// One chunk through the client's shared dynamic buffer: reserved, filled with recognisable bytes, committed, drawn.
void DrawChunk(DynamicVBO& buffer, uint32_t mask, uint32_t maxVertices, uint32_t maxIndices, int kind,
               uint32_t vertices, uint32_t indices)
{
    void* vertexOut = nullptr;
    void* indexOut = nullptr;
    ASSERT_TRUE(buffer.ReserveChunk(mask, maxVertices, maxIndices, kind, &vertexOut, maxIndices > 0 ? &indexOut : nullptr));
    const uint32_t stride = DynamicChunkStride(mask);
    uint8_t* bytes = static_cast<uint8_t*>(vertexOut);
    for (uint32_t i = 0; i < vertices * stride; ++i)
        bytes[i] = uint8_t(i * 3 + 1);
    for (uint32_t i = 0; i < indices; ++i)
        static_cast<uint16_t*>(indexOut)[i] = uint16_t(i % 3);
    buffer.CommitChunk(vertices, indices);
    buffer.DrawCommittedChunk(VertexChannelBinding());
}
} // namespace

// The threaded client's shared dynamic buffer ships each committed chunk to the real device's buffer on the worker:
// its bytes arrive whole, a chunk without vertices (or reserved with indices, committed without) sends nothing and
// draws nothing, and a chunk the real buffer refuses is dropped with the stream kept in step.
TEST(GfxDeviceWorkerThreadTest, DynamicChunksReachTheRealBufferOnlyWhenTheyHoldGeometry)
{
    RecordingGfxDevice* device = new RecordingGfxDevice();
    ThreadedOverRecording threaded(device);
    GfxDeviceClient& client = *threaded.client;
    DynamicVBO& buffer = client.GetSharedDynamicBuffer();
    ASSERT_NE(&buffer, &device->GetSharedDynamicBuffer()) << "the client's own buffer";
    const uint32_t positionAndUV = (1u << kShaderChannelVertex) | (1u << kShaderChannelTexCoord0); // 12 + 8 bytes
    DrawChunk(buffer, positionAndUV, 4, 6, 0, 4, 6);
    client.WaitForGpuIdle();
    RecordingDynamicVBO& real = device->GetRecordingDynamicBuffer();
    ASSERT_EQ(real.drawnChunks, 1);
    EXPECT_EQ(real.mask, positionAndUV);
    EXPECT_EQ(real.committedVertices, 4u);
    EXPECT_EQ(real.committedIndices, 6u);
    for (uint32_t i = 0; i < 4 * 20; ++i)
        ASSERT_EQ(real.vertices[i], uint8_t(i * 3 + 1)) << i;
    EXPECT_EQ(real.indices[5], 2);

    DrawChunk(buffer, positionAndUV, 4, 0, 2, 0, 0); // no vertices
    DrawChunk(buffer, positionAndUV, 4, 6, 0, 4, 0); // reserved with indices, committed without
    client.WaitForGpuIdle();
    EXPECT_EQ(real.drawnChunks, 1);

    // A 40,000-vertex quad chunk travels in streamed pieces; one the real buffer refuses is read and dropped.
    DrawChunk(buffer, 1u << kShaderChannelVertex, 40000, 0, 2, 40000, 0);
    client.WaitForGpuIdle();
    EXPECT_EQ(real.drawnChunks, 2);
    EXPECT_EQ(real.drawnVertexCounts.back(), 40000u);
    real.refuseChunks = true;
    DrawChunk(buffer, 1u << kShaderChannelVertex, 100, 0, 2, 100, 0);
    const float color[4] = {1, 0, 0, 1};
    client.SetFixedColor(color);
    client.WaitForGpuIdle();
    EXPECT_FALSE(client.GetWorker()->IsStreamLost());
    EXPECT_EQ(Calls(*device, "SetFixedColor", "", "").size(), 1u);
}

// The threaded client's vertex buffers are made, filled, drawn and deleted on the worker through the buffer's cell:
// the real buffer gets the uploads and draws in order, a repeated stream mode sends nothing, and a stream the real
// buffer cannot map is reported with its bytes read and dropped, the stream kept in step.
TEST(GfxDeviceWorkerThreadTest, VertexBuffersLiveOnTheWorkerBehindTheirCell)
{
    RecordingGfxDevice* device = new RecordingGfxDevice();
    ThreadedOverRecording threaded(device);
    GfxDeviceClient& client = *threaded.client;
    VBO* buffer = client.NewVertexBuffer();
    ThreadedVBO* handedOut = dynamic_cast<ThreadedVBO*>(buffer);
    ASSERT_NE(handedOut, nullptr);
    buffer->SetStreamMode(0, VBO::kStreamModeDynamic);
    buffer->SetStreamMode(0, VBO::kStreamModeDynamic);
    std::vector<uint8_t> vertices(4 * 12);
    for (size_t i = 0; i < vertices.size(); ++i)
        vertices[i] = uint8_t(i);
    VertexBufferData data;
    data.streams[0] = {1u << kShaderChannelVertex, 0, 12};
    data.channels[kShaderChannelVertex] = {0, 0, 0, 3};
    data.vertexCount = 4;
    data.data = vertices.data();
    data.dataSize = vertices.size();
    buffer->SetVertexData(data);
    const uint16_t indices[6] = {0, 1, 2, 0, 2, 3};
    IndexBufferData indexData;
    indexData.indices = indices;
    indexData.count = 6;
    indexData.topologyMask = 1;
    buffer->SetIndexData(indexData);
    buffer->DrawRange(VertexChannelBinding(), 0, 6, kPrimitiveTriangles, 0, 4);
    buffer->DrawWithIndices(VertexChannelBinding(), indices, 3, kPrimitiveTriangles, 0, 3, 3);
    client.WaitForGpuIdle();

    RecordingVBO* real = dynamic_cast<RecordingVBO*>(handedOut->GetRealBuffer());
    ASSERT_NE(real, nullptr);
    EXPECT_EQ(real->GetStreamMode(0), VBO::kStreamModeDynamic);
    EXPECT_EQ(real->vertexFills, 1);
    EXPECT_EQ(real->lastVertices.vertexCount, 4u);
    EXPECT_EQ(real->lastVertices.dataSize, 48u);
    EXPECT_EQ(real->indexFills, 1);
    EXPECT_EQ(real->lastIndices.count, 6u);
    ASSERT_EQ(real->draws.size(), 1u);
    EXPECT_EQ(real->draws[0].indexCount, 6u);
    EXPECT_EQ(real->draws[0].vertexCount, 4u);
    ASSERT_EQ(real->indexedDraws.size(), 1u);
    EXPECT_EQ(real->indexedDraws[0].indices, (std::vector<uint16_t>{0, 1, 2}));
    EXPECT_EQ(buffer->GetStreamChannelMask(0), 1u << kShaderChannelVertex);
    EXPECT_EQ(handedOut->GetVertexBytes(), 48u);
    EXPECT_EQ(handedOut->GetIndexBytes(), 12u);

    // The dynamic stream is written into the client's copy and shipped at its end; the real buffer refuses to map.
    VertexStreamWriteView view;
    ASSERT_TRUE(buffer->BeginStreamWrite(view, 0));
    ASSERT_NE(view.data, nullptr);
    std::memset(view.data, 9, 48);
    real->refuseWrites = true;
    LogCapture log;
    buffer->EndStreamWrite(0);
    const float color[4] = {0, 1, 0, 1};
    client.SetFixedColor(color);
    client.WaitForGpuIdle();
    EXPECT_TRUE(log.Contains("Failed to map vertex stream!"));
    EXPECT_FALSE(buffer->IsStreamBeingWritten(0));
    EXPECT_FALSE(client.GetWorker()->IsStreamLost());
    EXPECT_EQ(Calls(*device, "SetFixedColor", "", "").size(), 1u);
    client.DeleteVertexBuffer(buffer);
    client.WaitForGpuIdle();
}

// CPU skinning runs on the worker's job group into the real buffer, over copies the record owns: the caller's
// vertices and influences may change as soon as the record is queued. A record past the count reserved is
// refused on the worker (its block released), and ending a skinning that queued nothing closes no stream.
TEST(GfxDeviceWorkerThreadTest, SkinningOnTheWorkerReadsOnlyTheRecordsOwnCopies)
{
    CreateJobScheduler();
    const SkinMeshJobFunction previousJob = GetSkinMeshJob();
    SetSkinMeshJob(&TranslateByTheOneBone);
    {
        RecordingGfxDevice* device = new RecordingGfxDevice();
        ThreadedOverRecording threaded(device);
        GfxDeviceClient& client = *threaded.client;
        VBO* buffer = client.NewVertexBuffer();
        buffer->SetStreamMode(0, VBO::kStreamModeDynamic);
        std::vector<ColoredVertex> bindPose;
        AddRect(bindPose, -1, -1, 0, 0, 0xFF8000FFu);
        const std::vector<ColoredVertex> authored = bindPose;
        buffer->SetVertexData(ColoredLayout(bindPose));
        client.BeginCpuSkinning(0);
        client.FinishCpuSkinning();
        client.WaitForGpuIdle();
        RecordingVBO* real = dynamic_cast<RecordingVBO*>(RealBufferOf(buffer));
        ASSERT_NE(real, nullptr);
        // The recording buffer keeps no copy of its own; its dynamic stream is what the job maps.
        ASSERT_TRUE(real->KeepVertexCopy(ColoredLayout(authored), 1u << VBO::kStreamModeDynamic));
        EXPECT_EQ(real->beginWrites, 0);
        EXPECT_EQ(real->endWrites, 0) << "nothing queued, nothing closed";

        std::vector<int32_t> influences(4, 1); // every vertex on bone 1
        const auto makeRecord = [&] {
            SkinningJobInfo record;
            record.bonesPerVertex = 1;
            record.boneCount = 2;
            record.influences = influences.data();
            record.input = bindPose.data();
            record.inputStride = record.outputStride = int32_t(sizeof(ColoredVertex));
            record.vertexCount = 4;
            EXPECT_TRUE(SkinningJobInfo::Allocate(record));
            for (int i = 0; i < 32; ++i)
                record.matrices[i] = i % 16 % 5 == 0 ? 1.0f : 0.0f;
            record.matrices[16 + 12] = 0.5f;
            record.matrices[16 + 13] = 0.25f;
            return record;
        };
        LogCapture log;
        client.BeginCpuSkinning(1);
        EXPECT_TRUE(client.QueueCpuSkin(makeRecord(), buffer));
        // The mesh changes at once; the queued job must not see it.
        for (ColoredVertex& vertex : bindPose)
            vertex.x = 100;
        std::fill(influences.begin(), influences.end(), 0);
        EXPECT_TRUE(client.QueueCpuSkin(makeRecord(), buffer)) << "the worker, not the client, knows the count";
        client.FinishCpuSkinning();
        client.WaitForGpuIdle();
        EXPECT_TRUE(log.Contains("QueueCpuSkin: more skinning jobs than the 1 reserved"));
        EXPECT_EQ(real->beginWrites, 1);
        EXPECT_EQ(real->endWrites, 1);
        const uint8_t* skinned = real->GetStreamCopy(0);
        ASSERT_NE(skinned, nullptr);
        for (size_t v = 0; v < authored.size(); ++v)
        {
            ColoredVertex out;
            memcpy(&out, skinned + v * sizeof(ColoredVertex), sizeof(out));
            EXPECT_EQ(out.x, authored[v].x + 0.5f) << v;
            EXPECT_EQ(out.y, authored[v].y + 0.25f) << v;
            EXPECT_EQ(memcmp(out.rgba, authored[v].rgba, 4), 0) << v;
        }
        EXPECT_FALSE(client.GetWorker()->IsStreamLost());
        client.DeleteVertexBuffer(buffer);
        client.WaitForGpuIdle();
    }
    SetSkinMeshJob(previousJob);
    DestroyJobScheduler();
}

namespace
{
// One stage whose texture and colour come from values the test changes between applies.
TextureID s_StageTexture;
float s_StageRed = 0;
bool ResolveChangingStage(const void*, int, const Vitrail::PropertySheet*, CombinerStageValues& out)
{
    out = CombinerStageValues();
    out.hasTexture = s_StageTexture != 0;
    out.texture.texture = s_StageTexture;
    out.texture.flags = 2;
    out.color[0] = s_StageRed;
    out.colorCombiner = 0x1234;
    out.alphaCombiner = 0x5678;
    return true;
}

int s_RealCombinersReleased = 0;
// Its combiners leave something to free once the device is gone, as the OpenGL ES ones do.
class ReleasingCombinerDevice : public RecordingGfxDevice
{
public:
    TextureCombinersHandle CreateCombinerProgram(int, const CombinerStageDescription*, const Vitrail::PropertySheet*,
                                                 bool, bool) override
    {
        TextureCombinersHandle handle;
        handle.object = new int(7);
        handle.releaseWithoutDevice = [](void* object) {
            delete static_cast<int*>(object);
            ++s_RealCombinersReleased;
        };
        return handle;
    }
};
} // namespace

// The threaded client resolves a combiner's stages where the sheet lives and the worker binds them as they were
// then: no borrowing of the context, no reading of the stage descriptions later.
TEST(GfxDeviceWorkerThreadTest, CombinerStagesTravelResolvedAndBindAsTheyWereAtTheApply)
{
    const CombinerStageResolver previous = GetCombinerStageResolver();
    SetCombinerStageResolver(&ResolveChangingStage);
    {
        RecordingGfxDevice* device = new RecordingGfxDevice();
        ThreadedOverRecording threaded(device);
        GfxDeviceClient& client = *threaded.client;
        const int description = 0;
        TextureCombinersHandle combiner = client.CreateCombinerProgram(
            1, reinterpret_cast<const CombinerStageDescription*>(&description), nullptr, false, false);
        ASSERT_NE(combiner.object, nullptr);
        struct Case
        {
            uint32_t texture;
            float red;
        };
        for (const Case c : {Case{5, 0.25f}, Case{0, 0.75f}})
        {
            s_StageTexture = TextureID(c.texture);
            s_StageRed = c.red;
            client.ApplyCombinerProgram(combiner, nullptr);
            s_StageTexture = TextureID(99); // changed before the worker gets there
            s_StageRed = 1;
            client.WaitForGpuIdle();
            ASSERT_EQ(device->resolvedStages.size(), 1u);
            const CombinerStageValues& bound = device->resolvedStages[0];
            EXPECT_EQ(bound.hasTexture, c.texture != 0);
            EXPECT_EQ(bound.texture.texture, uint64_t(c.texture));
            EXPECT_EQ(bound.texture.flags, 2u);
            EXPECT_EQ(bound.color[0], c.red);
            EXPECT_EQ(bound.colorCombiner, 0x1234u);
            EXPECT_EQ(bound.alphaCombiner, 0x5678u);
        }
        EXPECT_EQ(device->CountOf("ApplyResolvedCombinerStages"), 2);
        EXPECT_EQ(device->CountOf("ApplyCombinerProgram"), 0) << "the real device resolved nothing itself";
        client.DeleteCombinerProgram(combiner);
        client.WaitForGpuIdle();
        EXPECT_FALSE(client.GetWorker()->IsStreamLost());
    }
    SetCombinerStageResolver(previous);
}

// A pass that outlives the threaded client frees its combiner without a device: the client's handle and what
// the real device left in it.
TEST(GfxDeviceWorkerThreadTest, ACombinerOutlivingTheClientIsReleasedWithoutADevice)
{
    s_RealCombinersReleased = 0;
    TextureCombinersHandle combiner;
    {
        ThreadedOverRecording threaded(new ReleasingCombinerDevice());
        combiner = threaded.client->CreateCombinerProgram(0, nullptr, nullptr, false, false);
        threaded.client->WaitForGpuIdle();
    }
    ASSERT_NE(combiner.object, nullptr);
    ASSERT_NE(combiner.releaseWithoutDevice, nullptr);
    combiner.releaseWithoutDevice(combiner.object);
    EXPECT_EQ(s_RealCombinersReleased, 1);
}

// A stream mode set again writes no command. Three dynamic streams written at once: ending the write of stream 2
// leaves streams 0 and 1 being written.
TEST(GfxDeviceWorkerThreadTest, EndingOneStreamsWriteKeepsTheOtherStreamsBeingWritten)
{
    RecordingGfxDevice* device = new RecordingGfxDevice();
    ThreadedOverRecording threaded(device);
    GfxDeviceClient& client = *threaded.client;
    VBO* buffer = client.NewVertexBuffer();
    VertexBufferData data;
    const int kChannels[3] = {kShaderChannelVertex, kShaderChannelNormal, kShaderChannelTexCoord0};
    std::vector<uint8_t> vertices(3 * 4 * 12, 1);
    for (int s = 0; s < 3; ++s)
    {
        buffer->SetStreamMode(s, VBO::kStreamModeDynamic);
        data.streams[s] = {1u << kChannels[s], uint32_t(s * 48), 12};
        data.channels[kChannels[s]] = {uint8_t(s), 0, 0, 3};
    }
    const uint32_t written = client.GetCurrentStream()->GetWriterRecord().position;
    buffer->SetStreamMode(1, VBO::kStreamModeDynamic);
    EXPECT_EQ(client.GetCurrentStream()->GetWriterRecord().position, written);
    data.vertexCount = 4;
    data.data = vertices.data();
    data.dataSize = vertices.size();
    buffer->SetVertexData(data);
    VertexStreamWriteView views[3];
    for (int s = 0; s < 3; ++s)
        ASSERT_TRUE(buffer->BeginStreamWrite(views[s], s)) << s;
    buffer->EndStreamWrite(2);
    EXPECT_TRUE(buffer->IsStreamBeingWritten(0));
    EXPECT_TRUE(buffer->IsStreamBeingWritten(1));
    EXPECT_FALSE(buffer->IsStreamBeingWritten(2));
    buffer->EndStreamWrite(0);
    EXPECT_TRUE(buffer->IsStreamBeingWritten(1));
    buffer->EndStreamWrite(1);
    EXPECT_FALSE(buffer->IsStreamBeingWritten(1));
    client.WaitForGpuIdle();
    EXPECT_FALSE(client.GetWorker()->IsStreamLost());
    client.DeleteVertexBuffer(buffer);
    client.WaitForGpuIdle();
}
