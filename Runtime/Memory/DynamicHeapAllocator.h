#pragma once
// A heap that carves blocks out of pools taken from the system, each pool a two-level segregated
// fit heap; requests too large for a pool are taken from the system one by one and kept in the
// large-allocation list. Blocks carry the shared alignment header (AllocationHeader.h).
// The memory manager's own early heap, "ALLOC_FALLBACK", is one of these.
//
// A freed pooled block below 8 KB is kept on its pool list's list for its size class and handed out
// again for the next request of that class, without going through a pool's heap. What callers observe stays
// as if it had been released: a pool still goes back to the system with its last live block, the
// histograms give the kept blocks back to their pools first, and a pool that cannot serve a request or
// a resize gives its kept blocks back before it is passed over.
#include <cstdint>

#include "Runtime/Memory/BaseAllocator.h"
#include "Runtime/Memory/KeptBlockLists.h"
#include "Runtime/Memory/RecursiveSpinLock.h"

class DynamicHeapAllocator : public BaseAllocator
{
public:
    // Rounded requests below splitLimit use the small-pool list, all others the large-pool list.
    DynamicHeapAllocator(size_t poolSize, size_t splitLimit, bool useLocking, const char* name);
    // Gives every pool back to the system; large allocations still live are not released.
    ~DynamicHeapAllocator() override;

    void* Allocate(size_t size, int align) override;
    void* Reallocate(void* ptr, size_t size, int align) override;
    void Deallocate(void* ptr) override;
    bool Contains(const void* ptr) override;
    // False when a pool's heap is inconsistent or its live count disagrees with its used blocks.
    bool CheckIntegrity() override;
    void GetFreeBlockHistogram(int* counts, int bucketCount) override;
    // Adds to the counts without zeroing them first.
    void GetUsedBlockHistogram(int* counts, int bucketCount) override;
    size_t GetPtrSize(const void* ptr) const override;
    void* GetBlockAddress(void* ptr) override { return ptr; }

private:
    struct PoolList;
    struct HeapPool
    {
        void* heap;    // the heap's control structure, at the start of memory
        void* memory;
        size_t size;
        int allocationCount; // blocks handed out, kept blocks not included
        HeapPool* prev;
        HeapPool* next;
        PoolList* list; // the list holding the pool
        int keptCount; // its blocks on the list's kept lists
    };
    struct PoolList
    {
        HeapPool* first = nullptr; // most recently used
        HeapPool* last = nullptr;
        KeptBlockLists kept; // freed blocks of the list's pools
    };
    struct LargeAllocation
    {
        LargeAllocation* next;
        void* raw;
        void* user;
        size_t size;
    };

    class ConditionalLock;
    class ListLock;

    static size_t GetRealSize(size_t size, size_t align);
    static void PushFront(PoolList& list, HeapPool* pool);
    static void Unlink(PoolList& list, HeapPool* pool);

    void* AllocateFromExistingPools(PoolList& list, size_t size, size_t realSize, HeapPool** owner);
    void* AllocateFromPools(PoolList& list, size_t size, size_t realSize, HeapPool** owner);
    HeapPool* CreatePool(PoolList& list, size_t size);
    void ReleasePool(PoolList& list, HeapPool* pool);
    void* AllocateLarge(size_t size, size_t realSize, LargeAllocation** owner);
    HeapPool* FindPool(const void* raw, PoolList** list);
    bool AddToIndex(HeapPool* pool);
    void RemoveFromIndex(HeapPool* pool);
    static void ReleaseKeptBlock(void* block, void* owner, void* user);
    static void ReleaseKept(PoolList& list);
    static void ForgetKept(PoolList& list, HeapPool* pool);
    void ReleaseAllKept();
    bool ReleaseLarge(void* raw);
    void WalkPools(void (*walker)(void*, size_t, int, void*), void* user);

    PoolList m_SmallPools;
    PoolList m_LargePools;
    RecursiveSpinLock m_Mutex;
    bool m_UseLocking;
    size_t m_SplitLimit;
    size_t m_PoolSize;
    // Every pool of both lists by memory address, for the search of a freed block's pool; the start is kept
    // beside the pool so that the search reads the index alone.
    struct IndexEntry
    {
        uintptr_t start;
        HeapPool* pool;
    };
    IndexEntry* m_PoolIndex;
    int m_PoolIndexCount;
    int m_PoolIndexCapacity;
    LargeAllocation* m_LargeAllocations;
};
