#pragma once
// Equal-sized blocks handed out from a free list carved from larger chunks of labelled memory.
// For many small objects of one size that come and go often. Takes no lock: one owner uses it. Under the
// address sanitizer free blocks, and the part of a block past what was asked for, are unaddressable.
#include <cstddef>
#include <cstdint>

#include "Runtime/Memory/MemoryLabels.h"

// A growable list of pointers in labelled memory; its capacity doubles, starting at 1.
struct LabelledPointerArray
{
    void** data = nullptr;
    uint32_t size = 0;
    uint32_t capacity = 0;

    bool Push(void* pointer, MemLabelId label); // false when the storage cannot grow
    void Free(MemLabelId label);                // gives the storage back; the list is empty after
};

class FixedSizeAllocator
{
public:
    // Blocks are at least 8 bytes, and a chunk holds at least one block.
    FixedSizeAllocator(const char* name, size_t blockSize, size_t chunkSize, MemLabelId label);
    ~FixedSizeAllocator();
    FixedSizeAllocator(const FixedSizeAllocator&) = delete;
    FixedSizeAllocator& operator=(const FixedSizeAllocator&) = delete;

    void* Allocate();
    // Logs an error and answers null when the request is larger than a block.
    void* Allocate(size_t requestedSize);
    void Deallocate(void* block);
    // Gives every chunk back; blocks still handed out become invalid.
    void FreeAllChunks();

    uint32_t GetBlockSize() const { return m_BlockSize; }
    uint32_t GetChunkSize() const { return m_ChunkSize; }
    uint32_t GetChunkCount() const { return m_Chunks.size; }

private:
    void AddChunk();
    // Takes a block off the free list with usedSize bytes of it addressable.
    void* Hand(size_t usedSize);

    uint32_t m_BlockSize;
    uint32_t m_ChunkSize;
    uint32_t m_BlocksPerChunk;
    LabelledPointerArray m_Chunks;
    void* m_FreeList; // the first word of every free block points at the next one
    MemLabelId m_Label;
};

// The process-wide registry: allocators registered here (made with the label PoolAlloc) are
// destroyed and freed by the cleanup at engine shutdown.
void RegisterFixedSizeAllocator(FixedSizeAllocator* allocator);
void InitializeFixedSizeAllocatorRegistry();
void CleanupFixedSizeAllocatorRegistry();
