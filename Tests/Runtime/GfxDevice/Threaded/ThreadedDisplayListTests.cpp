// Calling recorded display lists: unthreaded the list replays on the caller's thread and the client's mirrors
// follow it; serializing, each call is a call command carrying its own reference on the list.
#include <gtest/gtest.h>

#include <algorithm>

#include "Runtime/GfxDevice/Threaded/ThreadedDisplayList.h"
#include "Tests/Runtime/GfxDevice/Threaded/ClientTestHarness.h"

namespace
{
size_t CountCalls(const RecordingGfxDevice& device, const char* name)
{
    return size_t(std::count(device.calls.begin(), device.calls.end(), name));
}
} // namespace

TEST(ThreadedDisplayListTest, UnthreadedCallsReplayTheListAndLeaveTheClientsFogOff)
{
    ClientOverRecording harness(false);
    GfxDeviceClient& client = *harness.client;
    ASSERT_TRUE(client.BeginRecording());
    client.DisableScissor();
    client.DisableFog();
    ThreadedDisplayList* list = nullptr;
    ASSERT_TRUE(client.EndRecording(&list));
    // Ending the recording played it once.
    EXPECT_EQ(CountCalls(*harness.real, "DisableScissor"), 1u);
    FogParams fog;
    fog.mode = 1;
    for (int call = 0; call < 2; ++call)
    {
        client.SetBaseFogMode(1);
        client.EnableFog(fog);
        list->Call(client);
        EXPECT_EQ(client.GetBaseFogMode(), 0) << "call " << call;
    }
    EXPECT_EQ(CountCalls(*harness.real, "DisableScissor"), 3u);
    EXPECT_EQ(list->GetRefCount(), 1) << "each replay gave its reference back";
    list->Release();
}

TEST(ThreadedDisplayListTest, SerializedCallsEachWriteTheListWithAReferenceOfTheirOwn)
{
    ClientOverRecording harness(true);
    GfxDeviceClient& client = *harness.client;
    ASSERT_TRUE(client.BeginRecording());
    client.DisableScissor();
    ThreadedDisplayList* list = nullptr;
    ASSERT_TRUE(client.EndRecording(&list));
    list->Call(client);
    // Two call commands, each the id and the list's address at 8-byte alignment.
    uint32_t at = harness.start;
    for (int call = 0; call < 2; ++call)
    {
        EXPECT_EQ(harness.At<uint32_t>(at), uint32_t(kGfxCmdCallDisplayList)) << "call " << call;
        at = (at + 4 + 7) & ~7u;
        EXPECT_EQ(harness.At<uint64_t>(at), uint64_t(uintptr_t(list))) << "call " << call;
        at += 8;
    }
    EXPECT_EQ(harness.Position(), at);
    // The test's reference and one for each call, which the worker drops at the list's end.
    EXPECT_EQ(list->GetRefCount(), 3);
    list->Release();
    list->Release();
    list->Release();
}
