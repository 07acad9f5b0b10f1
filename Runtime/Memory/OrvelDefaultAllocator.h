#pragma once
// The allocator behind almost every memory label: blocks from the low-level allocator with the
// allocation header in front, statistics, and every live block recorded in a page table so that
// ownership is answered without touching the block.
#include "Runtime/Memory/AllocationPageTable.h"
#include "Runtime/Memory/BaseAllocator.h"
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

private:
    void AddBlock(size_t size);    // statistics of a new block; the caller holds the mutex
    void RemoveBlock(size_t size); // statistics of a block going away; the caller holds the mutex

    AllocationPageTable m_PageTable;
    Mutex m_Mutex;
};
