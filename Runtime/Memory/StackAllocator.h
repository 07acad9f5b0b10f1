#pragma once
// Short-lived memory pushed and popped in last-in, first-out order inside one block. Requests the
// block cannot hold overflow to the allocator of the TempOverflow label. Used by one thread, so it
// takes no lock.
//
// Each allocation has a 16-byte header right before the user pointer: the previous top (a
// pointer), then the requested size shifted left by 1 with bit 0 set once the block was released
// while not on top, then 4 unused bytes.
#include "Runtime/Memory/BaseAllocator.h"
#include "Runtime/Memory/MemoryLabels.h"

// How a stack finds the allocator that serves a label. The memory manager installs its label
// lookup when it sets up; until one is installed, a full stack has nowhere to overflow and its
// requests answer null. Answers the lookup it replaces.
typedef BaseAllocator* (*LabelAllocatorLookup)(MemLabelId label);
LabelAllocatorLookup SetStackOverflowLookup(LabelAllocatorLookup lookup);

class StackAllocator : public BaseAllocator
{
public:
    StackAllocator(size_t blockSize, const char* name);
    ~StackAllocator() override;

    void* Allocate(size_t size, int align) override;
    void* Reallocate(void* ptr, size_t size, int align) override;
    void Deallocate(void* ptr) override;
    bool Contains(const void* ptr) override;
    size_t GetPtrSize(const void* ptr) const override;
    // Once the stack is empty after an overflow, grows the block so the peak would have fitted.
    void FrameMaintenance(bool cleanup) override;

    // Resizes the block; refused while allocations live in it, because they would move.
    void SetBlockSize(size_t size);
    size_t GetBlockSize() const { return m_BlockSize; }
    size_t GetOverflowBytes() const { return m_OverflowUsed; }
    size_t GetPeakOverflowBytes() const { return m_OverflowPeak; }
    bool IsEmpty() const { return m_Top == nullptr; }

private:
    bool InBlock(const void* ptr) const;
    char* FreeStart() const;
    void* Overflow(size_t size, int align);

    char* m_Block;
    size_t m_BlockSize;
    char* m_Top; // user pointer of the most recent live allocation
    size_t m_OverflowUsed;
    size_t m_OverflowPeak;
};
