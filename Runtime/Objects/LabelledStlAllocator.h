#pragma once
// A standard-library allocator that allocates with one memory label, so engine containers
// name their memory like every other engine allocation.
#include <cstddef>

#include "Runtime/Memory/MemoryMacros.h"

template <class T, MemLabelId Label>
class LabelledStlAllocator
{
public:
    typedef T value_type;
    template <class U>
    struct rebind
    {
        typedef LabelledStlAllocator<U, Label> other;
    };

    LabelledStlAllocator() = default;
    template <class U>
    LabelledStlAllocator(const LabelledStlAllocator<U, Label>&)
    {
    }

    T* allocate(size_t count)
    {
        size_t align = alignof(T) > size_t(kDefaultMemoryAlignment) ? alignof(T) : size_t(kDefaultMemoryAlignment);
        return static_cast<T*>(ORVEL_MALLOC_ALIGNED(Label, count * sizeof(T), align));
    }
    void deallocate(T* pointer, size_t) { ORVEL_FREE(Label, pointer); }

    template <class U>
    bool operator==(const LabelledStlAllocator<U, Label>&) const
    {
        return true;
    }
};
