#include "Runtime/Memory/BaseAllocator.h"

#include <algorithm>
#include <cstring>

void* BaseAllocator::MoveToNewBlock(void* ptr, size_t size, int align)
{
    void* moved = Allocate(size, align);
    if (moved == nullptr)
        return nullptr;
    memcpy(moved, ptr, std::min(size, GetPtrSize(ptr)));
    Deallocate(ptr);
    return moved;
}
