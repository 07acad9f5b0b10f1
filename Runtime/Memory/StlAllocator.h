#pragma once
// A standard-library allocator taking its memory with one memory label, for containers and strings
// that live in labelled memory. A refused request throws std::bad_alloc, as containers expect
// (the out-of-memory report is printed first).
#include <cstddef>
#include <new>

#include "Runtime/Memory/MemoryMacros.h"

template <typename T, MemLabelId Label = kMemSTL>
class StlAllocator
{
public:
    typedef T value_type;
    template <typename Other>
    struct rebind
    {
        typedef StlAllocator<Other, Label> other;
    };

    StlAllocator() noexcept = default;
    template <typename Other>
    StlAllocator(const StlAllocator<Other, Label>&) noexcept
    {
    }

    T* allocate(size_t count)
    {
        if (count > static_cast<size_t>(PTRDIFF_MAX) / sizeof(T))
            throw std::bad_array_new_length();
        void* block = MallocWithLabel(count * sizeof(T), alignof(T), Label, kAllocateOptionNone, "", __LINE__);
        if (block == nullptr)
            throw std::bad_alloc();
        return static_cast<T*>(block);
    }
    void deallocate(T* block, size_t) noexcept { FreeWithLabel(block, Label); }

    template <typename Other>
    bool operator==(const StlAllocator<Other, Label>&) const noexcept
    {
        return true;
    }
};
