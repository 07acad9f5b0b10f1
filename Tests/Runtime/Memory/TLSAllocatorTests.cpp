#include <gtest/gtest.h>

#include <atomic>
#include <thread>
#include <vector>

#include "Runtime/Memory/MemoryMacros.h"
#include "Runtime/Memory/StackAllocator.h"
#include "Runtime/Memory/TLSAllocator.h"

namespace
{
typedef TLSAllocator<StackAllocator> TempAllocator;

// Stacks are made the way the memory manager makes them, because the allocator frees them so.
StackAllocator* NewStack(size_t blockSize)
{
    return ORVEL_NEW(StackAllocator, kMemManager)(blockSize, "ALLOC_TEMP_THREAD");
}

// Every test runs its work on a fresh thread, so the test runner's own memory set-up stays apart.
template <typename Work>
void OnNewThread(Work work)
{
    std::thread(work).join();
}
} // namespace

TEST(TLSAllocator, ASecondInstanceLogsTheSingleInstanceMessage)
{
    TempAllocator first("ALLOC_TEMP_THREAD");
    testing::internal::CaptureStdout();
    testing::internal::CaptureStderr();
    {
        TempAllocator second("ALLOC_TEMP_THREAD");
    }
    const std::string output = testing::internal::GetCapturedStdout() + testing::internal::GetCapturedStderr();
    EXPECT_NE(output.find("Only one instance of the TLS allocator is allowed because of TLS implementation"),
              std::string::npos)
        << output;
}

TEST(TLSAllocator, AThreadWithoutAStackGetsNothing)
{
    TempAllocator temp("ALLOC_TEMP_THREAD");
    OnNewThread([&] {
        int local = 0;
        EXPECT_FALSE(temp.IsActive());
        EXPECT_EQ(temp.Allocate(16, 16), nullptr);
        EXPECT_EQ(temp.Reallocate(&local, 32, 16), nullptr);
        EXPECT_FALSE(temp.Contains(&local));
        EXPECT_FALSE(temp.TryDeallocate(&local));
        EXPECT_EQ(temp.GetPtrSize(&local), 0u);
        temp.Deallocate(&local); // nothing to release it from
        temp.ThreadCleanup();
    });
}

TEST(TLSAllocator, EachThreadUsesItsOwnStack)
{
    TempAllocator temp("ALLOC_TEMP_THREAD");
    void* fromOtherThread = nullptr;
    std::atomic<int> stage{0};
    std::thread other([&] {
        temp.ThreadInitialize(NewStack(4096));
        fromOtherThread = temp.Allocate(100, 16);
        stage = 1;
        while (stage != 2)
            std::this_thread::yield();
        EXPECT_TRUE(temp.TryDeallocate(fromOtherThread));
        temp.ThreadCleanup();
    });
    while (stage != 1)
        std::this_thread::yield();

    OnNewThread([&] {
        temp.ThreadInitialize(NewStack(8192));
        EXPECT_TRUE(temp.IsActive());
        EXPECT_EQ(temp.GetReservedBytes(), 4096u + 8192u);
        void* mine = temp.Allocate(64, 16);
        EXPECT_EQ(temp.GetUsedBytes(), 164u);
        EXPECT_EQ(temp.GetUsedBytesWithOverhead(), 164u + 32u);
        EXPECT_EQ(temp.GetPtrSize(mine), 64u);
        EXPECT_FALSE(temp.Contains(fromOtherThread));
        EXPECT_FALSE(temp.TryDeallocate(fromOtherThread)); // the memory manager looks elsewhere
        void* grown = temp.Reallocate(mine, 128, 16);
        EXPECT_EQ(grown, mine);
        EXPECT_EQ(temp.Reallocate(fromOtherThread, 128, 16), nullptr);
        EXPECT_TRUE(temp.TryDeallocate(grown));
        temp.ThreadCleanup();
        EXPECT_FALSE(temp.IsActive());
    });
    EXPECT_EQ(temp.GetReservedBytes(), 4096u);
    stage = 2;
    other.join();
    EXPECT_EQ(temp.GetReservedBytes(), 0u);
}

TEST(TLSAllocator, ThreadsStartingAndEndingTogetherKeepTheTableRight)
{
    TempAllocator temp("ALLOC_TEMP_THREAD");
    std::vector<std::thread> threads;
    for (int thread = 0; thread < 8; ++thread)
    {
        threads.emplace_back([&] {
            for (int round = 0; round < 200; ++round)
            {
                // Each start claims a free entry and each end clears its own, whoever else is busy.
                temp.ThreadInitialize(NewStack(1024));
                void* block = temp.Allocate(32, 16);
                EXPECT_TRUE(temp.TryDeallocate(block));
                temp.ThreadCleanup();
            }
        });
    }
    for (std::thread& thread : threads)
        thread.join();
    EXPECT_EQ(temp.GetReservedBytes(), 0u);
}
