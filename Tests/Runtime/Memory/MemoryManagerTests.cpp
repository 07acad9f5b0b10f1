#include <gtest/gtest.h>

#include <algorithm>
#include <cstdint>
#include <cstdlib>
#include <cstring>
#include <new>
#include <string>
#include <thread>
#include <vector>

#include "Runtime/Memory/AllocationCounter.h"
#include "Runtime/Memory/BaseAllocator.h"
#include "Runtime/Memory/DynamicHeapAllocator.h"
#include "Runtime/Memory/MemoryMacros.h"
#include "Runtime/Memory/MemoryManager.h"
#include "Runtime/Memory/StackAllocator.h"
#include "Runtime/Memory/TLSAllocator.h"
#include "Runtime/Threads/Thread.h"
#include "Runtime/Utilities/TempString.h"

namespace
{
BaseAllocator* AllocatorOf(MemLabelId label) { return GetMemoryManager().GetAllocator(label); }

// Whether owner gave the block back. The fallback heap's pools contain every address in them, so
// it answers through its live count; the others through Contains. The new/delete and temporary
// allocators keep no counts of their own.
void ExpectReleased(BaseAllocator* owner, const void* block, uint32_t countBefore)
{
    if (owner != GetMemoryManager().GetFallbackHeap())
    {
        EXPECT_FALSE(owner->Contains(block));
    }
    if (countBefore != 0)
    {
        EXPECT_EQ(owner->GetAllocationCount(), countBefore - 1);
    }
}

// Taken by a static initialiser, before the test program's main thread sets its memory up.
void* s_BeforeSetUp = MallocWithLabel(40, 16, kMemBaseObject, 0, "", __LINE__);
bool s_BeforeSetUpReleased = false;

// The calling thread's temporary-memory stack, or null.
StackAllocator* ThreadStack() { return GetMemoryManager().GetTempAllocator()->GetThreadAllocator(); }

// Runs work on a fresh thread that is taken for the main thread meanwhile, so that a private
// manager's set-up and shutdown leave the test program's main thread and its stack alone.
template <typename Work>
void AsMainThread(Work work)
{
    const ThreadId mainThread = Thread::GetMainThreadID();
    std::thread([&] {
        Thread::SetMainThreadID(Thread::GetCurrentThreadID());
        work();
        Thread::SetMainThreadID(mainThread);
    }).join();
}

std::string OwnerName(const void* ptr)
{
    BaseAllocator* owner = GetMemoryManager().FindOwningAllocator(ptr);
    return owner != nullptr ? owner->GetName() : "none";
}

void Fill(void* block, size_t size)
{
    for (size_t i = 0; i < size; ++i)
        static_cast<unsigned char*>(block)[i] = static_cast<unsigned char>(i * 13 + 5);
}

bool HasFill(const void* block, size_t size)
{
    for (size_t i = 0; i < size; ++i)
        if (static_cast<const unsigned char*>(block)[i] != static_cast<unsigned char>(i * 13 + 5))
            return false;
    return true;
}
} // namespace

TEST(MemoryManager, RoutesEveryLabelToItsAllocator)
{
    struct Case
    {
        MemLabelId label;
        const char* allocator;
    };
    const Case cases[] = {
        {kMemDefault, "ALLOC_DEFAULT"},       {kMemParticles, "ALLOC_DEFAULT"},
        {kMemWinRTTLS, "ALLOC_DEFAULT"},      {kMemNewDelete, "IOS new_delete"},
        {kMemBaseObject, "ALLOC_GAMEOBJECT"}, {kMemDynamicGeometry, "ALLOC_GFX"},
        {kMemVertexData, "ALLOC_GFX"},        {kMemImmediateGeometry, "ALLOC_GFX"},
        {kMemGeometry, "ALLOC_GFX"},          {kMemBatchedGeometry, "ALLOC_GFX"},
        {kMemTexture, "ALLOC_GFX"},           {kMemShader, "ALLOC_DEFAULT"},
        {kMemProfiler, "ALLOC_PROFILER"},     {kMemMemoryProfiler, "ALLOC_PROFILER"},
        {kMemMemoryProfilerString, "ALLOC_PROFILER"},
        {kMemStaticString, "ALLOC_FALLBACK"},
        {kMemTempAlloc, "ALLOC_TEMP_THREAD"}, // the main thread's own stack
    };
    for (const Case& c : cases)
    {
        SCOPED_TRACE(GetMemoryLabelName(c.label));
        ASSERT_NE(AllocatorOf(c.label), nullptr);
        EXPECT_STREQ(AllocatorOf(c.label)->GetName(), c.allocator);
        void* block = MallocWithLabel(24, 16, c.label, 0, "", __LINE__);
        ASSERT_NE(block, nullptr);
        EXPECT_EQ(OwnerName(block), c.allocator);
        FreeWithLabel(block, c.label);
    }
    EXPECT_EQ(AllocatorOf(kMemLabelCount), nullptr);
    EXPECT_EQ(AllocatorOf(-1), nullptr);
    EXPECT_STREQ(GetMemoryLabelName(kMemDynamicArray), "DynamicArray");
    EXPECT_STREQ(GetMemoryLabelName(kMemTempAlloc), "TempAlloc");
    EXPECT_STREQ(GetMemoryLabelName(kMemWinRTTLS), "WinRTTLS");
    EXPECT_STREQ(GetMemoryLabelName(87), "Custom");
}

TEST(MemoryManager, RequestsAreCountedByTheLabelTheyName)
{
    // Reallocations count as requests of their label; custom labels share one count; releases count nowhere.
    const uint64_t total = GetThreadAllocationRequestCount();
    const uint64_t geometry = GetThreadAllocationRequestCount(kMemGeometry);
    const uint64_t font = GetThreadAllocationRequestCount(kMemFont);
    const uint64_t custom = GetThreadAllocationRequestCount(kMemLabelCount);
    void* block = MallocWithLabel(24, 16, kMemGeometry, 0, "", __LINE__);
    block = ReallocWithLabel(block, 200, 16, kMemGeometry, 0, "", __LINE__);
    FreeWithLabel(block, kMemGeometry);
    void* other = MallocWithLabel(24, 16, kMemFont, 0, "", __LINE__);
    FreeWithLabel(other, kMemFont);
    EXPECT_EQ(GetThreadAllocationRequestCount(kMemGeometry) - geometry, 2u);
    EXPECT_EQ(GetThreadAllocationRequestCount(kMemFont) - font, 1u);
    EXPECT_EQ(GetThreadAllocationRequestCount(kMemLabelCount + 5), custom);
    EXPECT_EQ(GetThreadAllocationRequestCount(-1), custom);
    EXPECT_EQ(GetThreadAllocationRequestCount() - total, 3u);
}

TEST(MemoryManager, RoundsAlignmentUpToAMultipleOf16)
{
    struct Case
    {
        size_t align;
        size_t served;
    };
    const Case cases[] = {{0, 16}, {1, 16}, {8, 16}, {16, 16}, {17, 32}, {32, 32}, {33, 48}, {64, 64}, {4096, 4096}};
    for (MemLabelId label : {kMemDefault, kMemNewDelete, kMemTexture})
    {
        for (const Case& c : cases)
        {
            SCOPED_TRACE(c.align);
            void* blocks[8];
            for (void*& block : blocks) // several, so a lucky system address cannot hide a miss
            {
                block = MallocWithLabel(40, c.align, label, 0, "", __LINE__);
                ASSERT_NE(block, nullptr);
                EXPECT_EQ(reinterpret_cast<uintptr_t>(block) % c.served, 0u);
            }
            for (void* block : blocks)
                FreeWithLabel(block, label);
        }
    }
}

#if ORVEL_REPLACE_GLOBAL_NEW
TEST(MemoryManager, ZeroSizeOperatorNewGivesDistinctNewDeleteBlocks)
{
    void* first = ::operator new(0);
    void* second = ::operator new[](0);
    EXPECT_NE(first, second);
    EXPECT_EQ(OwnerName(first), "IOS new_delete");
    EXPECT_EQ(OwnerName(second), "IOS new_delete");
    EXPECT_EQ(AllocatorOf(kMemNewDelete)->GetPtrSize(first), 4u);
    ::operator delete(first);
    ::operator delete[](second);

    void* nothrow = ::operator new(0, std::nothrow); // no size-0 rule here, but still a block
    EXPECT_NE(nothrow, nullptr);
    ::operator delete(nothrow, std::nothrow);
    volatile size_t hostile = SIZE_MAX - 8; // not a constant, so the compiler lets the call through
    testing::internal::CaptureStdout();
    EXPECT_THROW(static_cast<void>(::operator new(hostile)), std::bad_alloc);
    EXPECT_NE(testing::internal::GetCapturedStdout().find("in Overloaded New\n"), std::string::npos);
}
#endif

// A release names any label: the block's owner releases it.
TEST(MemoryManager, ReleaseWithTheWrongLabelReachesTheOwner)
{
    struct Case
    {
        MemLabelId allocated;
        MemLabelId released;
    };
    const Case cases[] = {
        {kMemBaseObject, kMemTexture}, {kMemTexture, kMemDefault},   {kMemDefault, kMemNewDelete},
        {kMemNewDelete, kMemProfiler}, {kMemProfiler, kMemTempAlloc}, {kMemStaticString, kMemDefault},
        {kMemDefault, 200},            {kMemTempAlloc, kMemDefault},  {kMemDefault, kMemTempAlloc},
    };
    for (const Case& c : cases)
    {
        SCOPED_TRACE(GetMemoryLabelName(c.allocated));
        BaseAllocator* owner = AllocatorOf(c.allocated);
        void* block = MallocWithLabel(48, 16, c.allocated, 0, "", __LINE__);
        ASSERT_NE(block, nullptr);
        const uint32_t count = owner->GetAllocationCount();
        FreeWithLabel(block, c.released);
        ExpectReleased(owner, block, count);
    }
}

// Reallocating with a label whose allocator does not own the block moves the bytes into a block of
// that allocator and releases the old one.
TEST(MemoryManager, ReallocationAcrossAllocatorsKeepsTheBytes)
{
    struct Case
    {
        MemLabelId from;
        MemLabelId to;
        size_t oldSize;
        size_t newSize;
    };
    const Case cases[] = {
        {kMemDefault, kMemBaseObject, 100, 300}, {kMemBaseObject, kMemTexture, 300, 50},
        {kMemNewDelete, kMemDefault, 64, 128},   {kMemDefault, kMemNewDelete, 128, 64},
        {kMemTempAlloc, kMemProfiler, 80, 80},   {kMemStaticString, kMemNewDelete, 40, 400},
        {kMemTexture, kMemTexture, 100, 1000},
    };
    for (const Case& c : cases)
    {
        SCOPED_TRACE(std::string(GetMemoryLabelName(c.from)) + " -> " + GetMemoryLabelName(c.to));
        BaseAllocator* oldOwner = AllocatorOf(c.from);
        void* block = MallocWithLabel(c.oldSize, 16, c.from, 0, "", __LINE__);
        ASSERT_NE(block, nullptr);
        Fill(block, c.oldSize);
        const uint32_t count = oldOwner->GetAllocationCount();
        void* moved = ReallocWithLabel(block, c.newSize, 16, c.to, 0, "", __LINE__);
        ASSERT_NE(moved, nullptr);
        EXPECT_TRUE(HasFill(moved, std::min(c.oldSize, c.newSize)));
        EXPECT_EQ(OwnerName(moved), AllocatorOf(c.to)->GetName());
        EXPECT_EQ(AllocatorOf(c.to)->GetPtrSize(moved), c.newSize);
        if (moved != block && oldOwner != AllocatorOf(c.to))
        {
            ExpectReleased(oldOwner, block, count);
        }
        else if (moved != block)
        {
            EXPECT_FALSE(oldOwner->Contains(block)); // moved within its own allocator
        }
        FreeWithLabel(moved, c.to);
    }
}

TEST(MemoryManager, FailedReallocationKeepsTheOldBlock)
{
    testing::internal::CaptureStdout();
    // Refused size: null, the old block stays valid and owned.
    void* block = MallocWithLabel(32, 16, kMemBaseObject, 0, "", __LINE__);
    ASSERT_NE(block, nullptr);
    Fill(block, 32);
    for (MemLabelId label : {MemLabelId(kMemBaseObject), MemLabelId(kMemDefault), MemLabelId(kMemNewDelete), 300})
    {
        EXPECT_EQ(ReallocWithLabel(block, SIZE_MAX - 8, 16, label, kAllocateOptionReturnNullOnFailure, "", 0), nullptr);
        EXPECT_EQ(OwnerName(block), "ALLOC_GAMEOBJECT");
        EXPECT_TRUE(HasFill(block, 32));
    }
    FreeWithLabel(block, kMemBaseObject);

    // A block no allocator owns (straight from the system heap): logged, null, left alone.
    void* foreign = malloc(32);
    Fill(foreign, 32);
    EXPECT_EQ(ReallocWithLabel(foreign, 64, 16, kMemDefault, 0, "", 0), nullptr);
    EXPECT_TRUE(HasFill(foreign, 32));
    free(foreign);
    const std::string output = testing::internal::GetCapturedStdout();
    EXPECT_NE(output.find("belongs to no allocator"), std::string::npos);
}

TEST(MemoryManager, RefusedRequestsAnswerNullAndReportUnlessAskedNotTo)
{
    struct Case
    {
        size_t size;
        size_t align;
        MemLabelId label;
    };
    const Case cases[] = {
        {SIZE_MAX, 16, kMemDefault},           {SIZE_MAX - 8, 16, kMemNewDelete},
        {size_t(1) << 31, 16, kMemBaseObject}, {64, SIZE_MAX, kMemDefault},
        {64, size_t(1) << 31, kMemTexture},    {16, 16, 87},
        {16, 16, -5},                          {SIZE_MAX, 16, kMemTempAlloc},
    };
    for (const Case& c : cases)
    {
        SCOPED_TRACE(c.size);
        SCOPED_TRACE(c.label);
        testing::internal::CaptureStdout();
        EXPECT_EQ(MallocWithLabel(c.size, c.align, c.label, kAllocateOptionReturnNullOnFailure, "", 0), nullptr);
        EXPECT_EQ(testing::internal::GetCapturedStdout(), "");
        testing::internal::CaptureStdout();
        EXPECT_EQ(MallocWithLabel(c.size, c.align, c.label, 0, "", 0), nullptr);
        EXPECT_NE(testing::internal::GetCapturedStdout().find("System out of memory!"), std::string::npos);
    }
}

TEST(MemoryManager, OutOfMemoryReportNamesTheRequestAndListsTheAllocators)
{
    testing::internal::CaptureStdout();
    EXPECT_EQ(MallocWithLabel(size_t(1) << 40, 1, 90, 0, "Spawner.cpp", 77), nullptr);
    const std::string output = testing::internal::GetCapturedStdout();

    const char* const pieces[] = {
        "Could not allocate memory: System out of memory!\n",
        "Trying to allocate: 1099511627776B with 16 alignment. MemoryLabel: Custom\n",
        "Allocation happend at: Line:77 in Spawner.cpp\n",
        "Memory overview\n\n",
        "\n[ ALLOC_DEFAULT ] used: ",
        "\n[ IOS new_delete ] used: 0B | peak: 0B | reserved: 0B \n",
        "\n[ ALLOC_GAMEOBJECT ] used: ",
        "\n[ ALLOC_GFX ] used: ",
        "\n[ ALLOC_PROFILER ] used: ",
    };
    size_t at = 0;
    for (const char* piece : pieces)
    {
        SCOPED_TRACE(piece);
        const size_t found = output.find(piece, at);
        ASSERT_NE(found, std::string::npos) << output;
        at = found + strlen(piece);
    }

    testing::internal::CaptureStdout();
    EXPECT_EQ(MallocWithLabel(SIZE_MAX, 16, kMemBaseObject, 0, "", 5), nullptr);
    EXPECT_NE(testing::internal::GetCapturedStdout().find("MemoryLabel: BaseObject\n"), std::string::npos);
}

// A thread that never set its memory up has no stack: Default serves its temporary memory, and a
// release with the TempAlloc label still reaches that owner.
TEST(MemoryManager, TemporaryMemoryWorksOnThreadsWithoutSetUp)
{
    BaseAllocator* defaultAllocator = AllocatorOf(kMemDefault);
    const uint32_t before = defaultAllocator->GetAllocationCount();
    std::thread worker([&] {
        EXPECT_EQ(ThreadStack(), nullptr);
        void* block = MallocWithLabel(100, 16, kMemTempAlloc, 0, "", __LINE__);
        ASSERT_NE(block, nullptr);
        EXPECT_EQ(OwnerName(block), "ALLOC_DEFAULT");
        Fill(block, 100);
        block = ReallocWithLabel(block, 200, 16, kMemTempAlloc, 0, "", __LINE__);
        ASSERT_NE(block, nullptr);
        EXPECT_EQ(OwnerName(block), "ALLOC_DEFAULT");
        EXPECT_TRUE(HasFill(block, 100));
        FreeTempMemory(block);
        EXPECT_FALSE(defaultAllocator->Contains(block));

        TempString text("short-lived text that does not fit a string's inline buffer");
        text += " and grows";
        EXPECT_EQ(OwnerName(text.data()), "ALLOC_DEFAULT");
    });
    worker.join();
    EXPECT_EQ(defaultAllocator->GetAllocationCount(), before);
}

// Each engine thread sets its memory up first: its temporary memory then comes from a stack of its
// own, which its clean-up destroys.
TEST(MemoryManager, AWorkerThreadsTemporaryMemoryComesFromItsOwnStack)
{
    StackAllocator* mainStack = ThreadStack();
    ASSERT_NE(mainStack, nullptr);
    EXPECT_EQ(mainStack->GetBlockSize(), size_t(MemoryManager::kMainThreadStackSize));
    BaseAllocator* managerLabel = AllocatorOf(kMemManager);
    const uint32_t managerBlocks = managerLabel->GetAllocationCount();

    struct Case
    {
        size_t requested;
        size_t blockSize;
    };
    const Case cases[] = {{0, MemoryManager::kThreadStackSize}, {200000, 200000}};
    for (const Case& c : cases)
    {
        SCOPED_TRACE(c.requested);
        void* workerBlock = nullptr;
        std::thread worker([&] {
            GetMemoryManager().ThreadInitialize(c.requested);
            StackAllocator* stack = ThreadStack();
            ASSERT_NE(stack, nullptr);
            EXPECT_NE(stack, mainStack);
            EXPECT_EQ(stack->GetBlockSize(), c.blockSize);
            EXPECT_EQ(OwnerName(stack), "ALLOC_DEFAULT"); // the stack itself has the label Manager
            GetMemoryManager().ThreadInitialize(0);       // a second set-up keeps the stack
            EXPECT_EQ(ThreadStack(), stack);

            workerBlock = MallocWithLabel(256, 16, kMemTempAlloc, 0, "", __LINE__);
            EXPECT_EQ(OwnerName(workerBlock), "ALLOC_TEMP_THREAD");
            EXPECT_EQ(stack->GetUsedBytes(), 256u);
            void* grown = ReallocWithLabel(workerBlock, 512, 16, kMemTempAlloc, 0, "", __LINE__);
            EXPECT_EQ(grown, workerBlock); // the top grows in place
            EXPECT_EQ(mainStack->GetUsedBytes(), 0u);
            FreeTempMemory(grown);
            EXPECT_TRUE(stack->IsEmpty());

            SetTempAllocatorSize(0x40000);
            EXPECT_EQ(stack->GetBlockSize(), 0x40000u);
            CleanupThreadMemory();
            EXPECT_EQ(ThreadStack(), nullptr);
        });
        worker.join();
        // The main thread's stack never held the worker's block.
        EXPECT_FALSE(mainStack->Contains(workerBlock));
        EXPECT_EQ(managerLabel->GetAllocationCount(), managerBlocks);
    }
}

// A request the stack cannot hold overflows to the allocator of TempOverflow; releasing it there
// lowers the stack's overflow count. The temporary allocator's frame maintenance leaves thread
// stacks at their size; a stack's own maintenance grows it so that the peak would have fitted.
TEST(MemoryManager, AStackOverflowsToTempOverflowAndGrowsAtItsFrameMaintenance)
{
    std::thread worker([] {
        InitializeThreadMemory();
        StackAllocator* stack = ThreadStack();
        ASSERT_NE(stack, nullptr);
        BaseAllocator* overflowAllocator = AllocatorOf(kMemTempOverflow);
        const uint32_t overflowBlocks = overflowAllocator->GetAllocationCount();

        void* held = MallocWithLabel(1000, 16, kMemTempAlloc, 0, "", __LINE__);
        void* overflow = MallocWithLabel(100000, 16, kMemTempAlloc, 0, "", __LINE__);
        ASSERT_NE(overflow, nullptr);
        EXPECT_EQ(OwnerName(overflow), "ALLOC_DEFAULT");
        EXPECT_EQ(overflowAllocator->GetAllocationCount(), overflowBlocks + 1);
        EXPECT_EQ(stack->GetOverflowBytes(), 100000u);
        Fill(overflow, 100000);
        void* moved = ReallocWithLabel(overflow, 120000, 16, kMemTempAlloc, 0, "", __LINE__);
        ASSERT_NE(moved, nullptr);
        EXPECT_TRUE(HasFill(moved, 100000));
        EXPECT_EQ(stack->GetOverflowBytes(), 120000u);
        FreeTempMemory(moved);
        FreeTempMemory(held);
        EXPECT_EQ(stack->GetOverflowBytes(), 0u);
        EXPECT_EQ(overflowAllocator->GetAllocationCount(), overflowBlocks);

        GetMemoryManager().FrameMaintenance(false);
        EXPECT_EQ(stack->GetBlockSize(), size_t(MemoryManager::kThreadStackSize));
        stack->FrameMaintenance(false); // 120000 of overflow on a 64 KB block: 256 KB
        EXPECT_EQ(stack->GetBlockSize(), 0x40000u);
        void* fits = MallocWithLabel(120000, 16, kMemTempAlloc, 0, "", __LINE__);
        EXPECT_EQ(OwnerName(fits), "ALLOC_TEMP_THREAD");
        FreeTempMemory(fits);
        CleanupThreadMemory();
    });
    worker.join();
}

// A block taken before the main thread's memory set-up lives in the fallback heap, and its release
// after the set-up finds it there.
TEST(MemoryManager, ABlockFromBeforeSetUpIsReleasedByTheFallbackHeap)
{
    if (s_BeforeSetUpReleased)
        GTEST_SKIP() << "released by an earlier repetition";
    ASSERT_NE(s_BeforeSetUp, nullptr);
    BaseAllocator* fallback = GetMemoryManager().GetFallbackHeap();
    EXPECT_EQ(GetMemoryManager().FindOwningAllocator(s_BeforeSetUp), fallback);
    const uint32_t count = fallback->GetAllocationCount();
    FreeWithLabel(s_BeforeSetUp, kMemBaseObject);
    s_BeforeSetUpReleased = true;
    EXPECT_EQ(fallback->GetAllocationCount(), count - 1);
}

TEST(MemoryManager, ExternalAllocationsKeepTheFirstRegistration)
{
    MemoryManager& manager = GetMemoryManager();
    ExternalAllocationRegistry& registry = manager.GetExternalAllocations();
    const void* texture = reinterpret_cast<const void*>(uintptr_t(7));
    const void* buffer = reinterpret_cast<const void*>(uintptr_t(7 | 0xC0000000u));
    const void* owner = &registry;
    const size_t countBefore = registry.GetCount();
    const uint32_t profilerBlocks = AllocatorOf(kMemMemoryProfiler)->GetAllocationCount();

    manager.RegisterAllocation(texture, 4096, nullptr, "Texture.cpp", 10);
    manager.RegisterAllocation(buffer, 256, owner, "Buffer.cpp", 20);
    EXPECT_GT(AllocatorOf(kMemMemoryProfiler)->GetAllocationCount(), profilerBlocks);
    testing::internal::CaptureStdout();
    manager.RegisterAllocation(texture, 8192, owner, "Other.cpp", 30);
    const std::string output = testing::internal::GetCapturedStdout();
    EXPECT_NE(output.find("already registered @ Texture.cpp:l10 size 4096; now calling from Other.cpp:l30 size 8192?"),
              std::string::npos)
        << output;

    ExternalAllocationRegistry::Entry entry;
    ASSERT_TRUE(registry.Find(texture, &entry));
    EXPECT_EQ(entry.size, 4096u);
    EXPECT_EQ(entry.owner, texture); // no owner given: the key itself
    ASSERT_TRUE(registry.Find(buffer, &entry));
    EXPECT_EQ(entry.owner, owner);
    EXPECT_EQ(registry.GetCount(), countBefore + 2);

    manager.UnregisterAllocation(nullptr);
    manager.UnregisterAllocation(reinterpret_cast<const void*>(uintptr_t(12345)));
    EXPECT_EQ(registry.GetCount(), countBefore + 2);
    manager.UnregisterAllocation(texture);
    manager.UnregisterAllocation(buffer);
    EXPECT_FALSE(registry.Find(texture, &entry));
    EXPECT_EQ(registry.GetCount(), countBefore);
}

// A private manager built the way the process-wide one is, to follow its whole life.
TEST(MemoryManager, FallbackHeapServesBeforeSetUpAndAfterShutdown)
{
    const size_t areaSize = MemoryManager::GetStaticAreaSize();
    void* area = MallocWithLabel(areaSize, 16, kMemDefault, 0, "", __LINE__);
    ASSERT_NE(area, nullptr);
    EXPECT_EQ(MemoryManager::CreateInArea(area, areaSize - 1), nullptr);
    MemoryManager* manager = MemoryManager::CreateInArea(area, areaSize);
    ASSERT_NE(manager, nullptr);

    AsMainThread([manager] {
        BaseAllocator* fallback = manager->GetFallbackHeap();
        EXPECT_STREQ(fallback->GetName(), "ALLOC_FALLBACK");
        EXPECT_FALSE(manager->IsActive());
        EXPECT_EQ(manager->GetTempAllocator(), nullptr);

        void* early = manager->Allocate(64, 16, kMemBaseObject, 0, "", __LINE__);
        void* earlyTemp = manager->Allocate(64, 16, kMemTempAlloc, 0, "", __LINE__);
        EXPECT_EQ(manager->FindOwningAllocator(early), fallback);
        EXPECT_EQ(manager->FindOwningAllocator(earlyTemp), fallback);
        EXPECT_EQ(fallback->GetReservedBytes(), 0x100000u); // one pool of 1 MB

        // The main thread's first call builds the allocators and its stack. The process-wide
        // temporary allocator exists too, so this one logs that it is not the only instance.
        testing::internal::CaptureStdout();
        manager->ThreadInitialize(0);
        testing::internal::GetCapturedStdout();
        ASSERT_TRUE(manager->IsActive());
        const char* const names[] = {"ALLOC_DEFAULT", "IOS new_delete", "ALLOC_GAMEOBJECT", "ALLOC_GFX",
                                     "ALLOC_PROFILER"};
        ASSERT_EQ(manager->GetAllocatorCount(), 5);
        for (int i = 0; i < 5; ++i)
            EXPECT_STREQ(manager->GetAllocatorAt(i)->GetName(), names[i]);
        ASSERT_NE(manager->GetTempAllocator(), nullptr);
        EXPECT_STREQ(manager->GetTempAllocator()->GetName(), "ALLOC_TEMP_THREAD");
        EXPECT_EQ(manager->GetAllocator(kMemTempAlloc), manager->GetTempAllocator());
        EXPECT_EQ(manager->GetAllocator(kMemStaticString), fallback);
        ASSERT_NE(manager->GetTempAllocator()->GetThreadAllocator(), nullptr);
        EXPECT_EQ(manager->GetTempAllocator()->GetThreadAllocator()->GetBlockSize(),
                  size_t(MemoryManager::kMainThreadStackSize));

        void* temp = manager->Allocate(64, 16, kMemTempAlloc, 0, "", __LINE__);
        EXPECT_EQ(manager->FindOwningAllocator(temp), manager->GetTempAllocator());
        manager->Deallocate(temp, kMemTempAlloc);
        void* late = manager->Allocate(64, 16, kMemBaseObject, 0, "", __LINE__);
        EXPECT_EQ(manager->FindOwningAllocator(late), manager->GetAllocator(kMemBaseObject));
        manager->Deallocate(early, kMemBaseObject); // still released by the fallback heap
        manager->Deallocate(earlyTemp, kMemTempAlloc);
        EXPECT_EQ(fallback->GetAllocationCount(), 0u);
        EXPECT_EQ(fallback->GetReservedBytes(), 0u); // the emptied pool went back at once
        void* moved = manager->Reallocate(late, 128, 16, kMemDefault, 0, "", __LINE__);
        EXPECT_EQ(manager->FindOwningAllocator(moved), manager->GetAllocator(kMemDefault));
        manager->Deallocate(moved, kMemDefault);
        manager->FrameMaintenance(false);

        manager->ThreadCleanup(); // on the main thread: shutdown
        EXPECT_FALSE(manager->IsActive());
        EXPECT_EQ(manager->GetAllocatorCount(), 0);
        EXPECT_EQ(manager->GetTempAllocator(), nullptr);
        for (MemLabelId label : {kMemDefault, kMemNewDelete, kMemBaseObject, kMemTexture, kMemTempAlloc})
            EXPECT_EQ(manager->GetAllocator(label), fallback);
        for (MemLabelId label : {kMemTexture, kMemTempAlloc})
        {
            void* after = manager->Allocate(64, 16, label, 0, "", __LINE__);
            EXPECT_EQ(manager->FindOwningAllocator(after), fallback);
            after = manager->Reallocate(after, 256, 16, label, 0, "", __LINE__);
            EXPECT_EQ(manager->FindOwningAllocator(after), fallback);
            manager->Deallocate(after, label);
        }
        EXPECT_EQ(fallback->GetAllocationCount(), 0u);
    });

    manager->~MemoryManager();
    FreeWithLabel(area, kMemDefault);
}

// Static objects destroyed after the main thread's clean-up still free what they allocated before
// it: each block goes back to the allocator that handed it out (a dropped free leaves the block
// unreferenced, which the leak checker reports), and a resize moves it to the fallback heap.
TEST(MemoryManager, BlocksFromBeforeShutdownGoBackToTheirRetiredAllocator)
{
    const size_t areaSize = MemoryManager::GetStaticAreaSize();
    void* area = MallocWithLabel(areaSize, 16, kMemDefault, 0, "", __LINE__);
    ASSERT_NE(area, nullptr);
    MemoryManager* manager = MemoryManager::CreateInArea(area, areaSize);
    ASSERT_NE(manager, nullptr);

    AsMainThread([manager] {
        testing::internal::CaptureStdout();
        manager->ThreadInitialize(0);
        testing::internal::GetCapturedStdout();
        ASSERT_TRUE(manager->IsActive());
        BaseAllocator* objects = manager->GetAllocator(kMemBaseObject);
        BaseAllocator* newDelete = manager->GetAllocator(kMemNewDelete);
        const uint32_t objectsBefore = objects->GetAllocationCount();
        void* small = manager->Allocate(48, 16, kMemBaseObject, 0, "", __LINE__);
        void* large = manager->Allocate(4096, 16, kMemBaseObject, 0, "", __LINE__);
        void* fromNew = manager->Allocate(64, 16, kMemNewDelete, 0, "", __LINE__);
        void* resized = manager->Allocate(32, 16, kMemBaseObject, 0, "", __LINE__);
        ASSERT_TRUE(small && large && fromNew && resized);
        memset(resized, 0x5a, 32);
        for (void* block : {small, large, resized})
            EXPECT_EQ(manager->FindOwningAllocator(block), objects);
        EXPECT_EQ(objects->GetAllocationCount(), objectsBefore + 3);

        manager->ThreadCleanup(); // shutdown
        ASSERT_FALSE(manager->IsActive());
        EXPECT_EQ(manager->FindOwningAllocator(large), objects);
        EXPECT_EQ(manager->FindOwningAllocator(fromNew), newDelete);

        manager->Deallocate(small, kMemBaseObject);
        manager->Deallocate(large, kMemDefault); // any label: the owner is found
        manager->Deallocate(fromNew, kMemNewDelete);
        EXPECT_FALSE(newDelete->Contains(fromNew));
        void* moved = manager->Reallocate(resized, 256, 16, kMemBaseObject, 0, "", __LINE__);
        ASSERT_NE(moved, nullptr);
        EXPECT_EQ(manager->FindOwningAllocator(moved), manager->GetFallbackHeap());
        EXPECT_EQ(static_cast<unsigned char*>(moved)[31], 0x5a);
        EXPECT_EQ(objects->GetAllocationCount(), objectsBefore);
        manager->Deallocate(moved, kMemBaseObject);
        EXPECT_EQ(manager->GetFallbackHeap()->GetAllocationCount(), 0u);
    });

    manager->~MemoryManager();
    FreeWithLabel(area, kMemDefault);
}

// Threads allocating, moving and releasing blocks across allocators at once, each release naming
// another label than the allocation: every block reaches its owner and the counts come back.
TEST(MemoryManager, ConcurrentTrafficAcrossLabelsBalances)
{
    const MemLabelId labels[] = {kMemDefault, kMemNewDelete, kMemBaseObject, kMemTexture, kMemProfiler, kMemTempAlloc};
    const MemLabelId counted[] = {kMemDefault, kMemBaseObject, kMemTexture, kMemProfiler};
    uint32_t before[4];
    for (int i = 0; i < 4; ++i)
        before[i] = AllocatorOf(counted[i])->GetAllocationCount();

    std::vector<std::thread> threads;
    for (int t = 0; t < 4; ++t)
    {
        threads.emplace_back([t, &labels] {
            if (t % 2 == 0) // half the threads have stacks of their own
                InitializeThreadMemory();
            void* blocks[64] = {};
            for (int round = 0; round < 200; ++round)
            {
                for (int i = 0; i < 64; ++i)
                {
                    const MemLabelId label = labels[(i + t + round) % 6];
                    blocks[i] = MallocWithLabel(16 + (i * 37) % 700, 16, label, 0, "", __LINE__);
                    Fill(blocks[i], 16);
                }
                for (int i = 0; i < 64; i += 2)
                    blocks[i] = ReallocWithLabel(blocks[i], 900, 32, labels[(i + round) % 6], 0, "", __LINE__);
                for (int i = 0; i < 64; ++i)
                {
                    EXPECT_TRUE(HasFill(blocks[i], 16));
                    FreeWithLabel(blocks[i], labels[(i + 1) % 6]);
                }
            }
            CleanupThreadMemory();
        });
    }
    for (std::thread& thread : threads)
        thread.join();
    for (int i = 0; i < 4; ++i)
        EXPECT_EQ(AllocatorOf(counted[i])->GetAllocationCount(), before[i]) << GetMemoryLabelName(counted[i]);
}
