#pragma once
// The system heap with a small header: used for the allocators' own tracking structures and as the
// block source of the default allocator, so nothing here ever calls back into the memory manager.
#include <cstddef>

class LowLevelAllocator
{
public:
    // Every block is preceded by this many bytes; their first 32 bits hold the requested size.
    static const size_t kHeaderSize = 16;
    // Largest request: the size must fit the header's 32-bit field.
    static const size_t kMaxSize = 0xFFFFFFFFu;

    static void* Malloc(size_t size);               // null when the system refuses or the size is too large
    static void* Calloc(size_t count, size_t size); // zero-filled; null when count x size overflows
    static void* Realloc(void* block, size_t size); // null on failure, the old block is then untouched
    static void Free(void* block);                  // null does nothing
    static size_t GetSize(const void* block);       // the requested size recorded in the header
};
