#pragma once
// Zeroed arrays of plain records from an Animator's allocator, and their release.
#include <cstring>
#include <new>

#include "Runtime/Animation/Torsade/Allocator.h"

template <class T>
T* AllocateBindingArray(Torsade::memory::Allocator& allocator, size_t count)
{
    if (count == 0)
        return nullptr;
    void* block = allocator.Allocate(sizeof(T) * count, alignof(T) < 4 ? 4 : alignof(T));
    T* items = static_cast<T*>(block);
    for (size_t i = 0; i < count; ++i)
        new (&items[i]) T();
    return items;
}

inline void FreeBindingBlock(Torsade::memory::Allocator& allocator, void* block)
{
    if (block != nullptr)
        allocator.Deallocate(block);
}
