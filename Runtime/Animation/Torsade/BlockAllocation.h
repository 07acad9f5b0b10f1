#pragma once
// Blocks of the evaluation records: sizes computed in 64 bits and refused when they do not fit, records
// constructed in place with their defaults, and a free that takes null.
#include <cstddef>
#include <cstdint>
#include <new>

#include "Runtime/Animation/Torsade/Allocator.h"

namespace Torsade
{
// Frees the block when it is set.
inline void FreeIfSet(void* block, memory::Allocator& allocator)
{
    if (block != nullptr)
        allocator.Deallocate(block);
}

// One record with its defaults; null when the allocator answers null.
template <class T>
T* NewBlock(memory::Allocator& allocator, size_t alignment = alignof(T))
{
    void* storage = allocator.Allocate(sizeof(T), alignment < alignof(T) ? alignof(T) : alignment);
    return storage != nullptr ? new (storage) T() : nullptr;
}

// count elements, each value-initialised; null for 0, for a size that does not fit, or without memory.
template <class T>
T* NewElements(memory::Allocator& allocator, uint64_t count, size_t alignment = alignof(T))
{
    if (count == 0 || count > uint64_t(SIZE_MAX) / sizeof(T))
        return nullptr;
    void* storage = allocator.Allocate(size_t(count) * sizeof(T), alignment < alignof(T) ? alignof(T) : alignment);
    if (storage == nullptr)
        return nullptr;
    T* elements = static_cast<T*>(storage);
    for (uint64_t i = 0; i < count; ++i)
        new (&elements[i]) T();
    return elements;
}

// The records are plain: freeing them runs no destructor.
template <class T>
void FreeBlock(T* block, memory::Allocator& allocator)
{
    FreeIfSet(const_cast<void*>(static_cast<const void*>(block)), allocator);
}
} // namespace Torsade
