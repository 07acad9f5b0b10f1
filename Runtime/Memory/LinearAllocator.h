#pragma once
// Hands out labelled memory by bumping a pointer through a chain of blocks and releases it all at
// once with Reset. For per-frame scratch data. Takes no lock: one owner uses it.
#include <cstddef>

#include "Runtime/Memory/MemoryLabels.h"

class LinearAllocator
{
public:
    LinearAllocator(size_t defaultBlockSize, MemLabelId label);
    ~LinearAllocator();
    LinearAllocator(const LinearAllocator&) = delete;
    LinearAllocator& operator=(const LinearAllocator&) = delete;

    // Null when no block can be had for the request.
    void* Allocate(size_t size, size_t align);
    // Frees every block, or all but the first, which then starts over at its beginning.
    void Reset(bool freeAll);

    size_t GetBlockCount() const;

private:
    struct Block
    {
        Block* prev;
        Block* next;
        char* start;
        char* current;
        size_t size;
        MemLabelId label;
    };

    Block* AddBlock(size_t size, size_t align);

    Block* m_First; // oldest
    Block* m_Last;
    size_t m_DefaultBlockSize;
    MemLabelId m_Label;
};
