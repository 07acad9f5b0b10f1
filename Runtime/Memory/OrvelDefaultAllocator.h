#pragma once
// The allocator behind almost every memory label: blocks from the low-level allocator with the
// allocation header in front, statistics, and every live block recorded in a page table so that
// ownership is answered without touching the block. With the small-block cache enabled, blocks of
// up to 1 KB at 16-byte alignment come from the allocator's own spans through per-thread caches
// instead, with the same header, and are answered for by the span map without a lock.
#include "Runtime/Memory/AllocationPageTable.h"
#include "Runtime/Memory/BaseAllocator.h"
#include "Runtime/Memory/SmallBlockHeap.h"
#include "Runtime/Threads/Mutex.h"

class OrvelDefaultAllocator : public BaseAllocator
{
public:
    explicit OrvelDefaultAllocator(const char* name);
    ~OrvelDefaultAllocator() override;

    // Requests of 2^31 bytes or more, and alignments the header cannot describe, are refused (null).
    void* Allocate(size_t size, int align) override;
    // On failure the old block stays valid and owned.
    void* Reallocate(void* ptr, size_t size, int align) override;
    // A pointer this allocator does not own is logged and left alone.
    void Deallocate(void* ptr) override;
    bool Contains(const void* ptr) override;
    bool TryDeallocate(void* ptr) override;
    size_t GetPtrSize(const void* ptr) const override;
    void* GetBlockAddress(void* ptr) override { return ptr; }
    // Small blocks are counted per thread and summed here; the peak is the highest sum seen by a
    // read or by a block of the system heap.
    AllocatorStatistics GetStatistics() const override;
    bool EnableSmallBlockCache() override { return m_SmallBlocks.Enable(); }
    // The calling thread's cached small blocks go back to the allocator.
    void ThreadCleanup() override { m_SmallBlocks.FlushThreadCache(); }
    // The last maintenance also asks every thread to give its cached blocks back.
    void FrameMaintenance(bool cleanup) override;

private:
    // The paths past the calling thread's cache of small blocks: the heap's shared lists and the
    // system heap.
    void* AllocateSlowly(size_t size, int align);
    bool TryDeallocateSlowly(void* ptr);
    void AddBlock(size_t size);    // statistics of a new block; the caller holds the mutex
    void RemoveBlock(size_t size); // statistics of a block going away; the caller holds the mutex

    AllocationPageTable m_PageTable;
    mutable Mutex m_Mutex;
    SmallBlockHeap m_SmallBlocks;
    mutable uint64_t m_PeakSeen = 0; // under the mutex
};
