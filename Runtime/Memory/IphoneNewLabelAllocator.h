#pragma once
// The allocator of the NewDelete label, that is of the global operator new and delete: blocks
// straight from the system heap with a small header recording the requested size and the way back
// to the system block, and every live block recorded in a page table, so that ownership and sizes
// are answered for its own blocks only.
// It keeps no statistics (they stay zero). With the small-block cache enabled, blocks of up to
// 1 KB at 16-byte alignment come from the allocator's own spans through per-thread caches instead;
// their header keeps the size in the same place.
#include "Runtime/Memory/AllocationPageTable.h"
#include "Runtime/Memory/BaseAllocator.h"
#include "Runtime/Memory/SmallBlockHeap.h"
#include "Runtime/Threads/Mutex.h"

class IphoneNewLabelAllocator : public BaseAllocator
{
public:
    explicit IphoneNewLabelAllocator(const char* name);
    ~IphoneNewLabelAllocator() override {}

    void* Allocate(size_t size, int align) override;
    // Always a new block with the kept bytes copied; a size of 0 gives a block too. On failure the
    // old block stays valid.
    void* Reallocate(void* ptr, size_t size, int align) override;
    // A pointer this allocator does not own is logged and left alone.
    void Deallocate(void* ptr) override;
    bool Contains(const void* ptr) override;
    bool TryDeallocate(void* ptr) override;
    size_t GetPtrSize(const void* ptr) const override;
    bool EnableSmallBlockCache() override { return m_SmallBlocks.Enable(); }
    void ThreadCleanup() override { m_SmallBlocks.FlushThreadCache(); }
    void FrameMaintenance(bool cleanup) override;

    // The size the allocator knows for one of its blocks; 0 for any other pointer.
    size_t GetSystemBlockSize(const void* ptr);

private:
    // The paths past the calling thread's cache of small blocks: the heap's shared lists and the
    // system heap.
    void* AllocateSlowly(size_t size, int align);
    bool TryDeallocateSlowly(void* ptr);
    static void RecordSmallBlockSize(void* user, size_t size);

    AllocationPageTable m_PageTable;
    uint64_t m_TableBytes = 0; // the page table's own memory (kept out of the statistics)
    Mutex m_Mutex;
    SmallBlockHeap m_SmallBlocks;
};
