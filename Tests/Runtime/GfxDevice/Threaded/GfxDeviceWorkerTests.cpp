// The worker reading command streams back onto a recording device: the dispatcher and its refusals, list
// nesting, fences, pacing, data blocks, and the worker thread behind a threaded client.
#include <gtest/gtest.h>

#include <array>
#include <atomic>
#include <chrono>
#include <cstring>
#include <thread>
#include <vector>

#include "Runtime/GfxDevice/GfxDeviceSetup.h"
#include "Runtime/GfxDevice/Threaded/GfxDeviceClient.h"
#include "Runtime/GfxDevice/Threaded/GfxDeviceWorker.h"
#include "Runtime/GfxDevice/Threaded/ThreadedCommands.h"
#include "Runtime/GfxDevice/Threaded/ThreadedDisplayList.h"
#include "Runtime/Threads/CommandRingBuffer.h"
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
