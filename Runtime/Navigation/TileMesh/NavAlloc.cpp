#include "Runtime/Navigation/TileMesh/NavAlloc.h"

#include "Runtime/Memory/MemoryMacros.h"

void* dtAlloc(size_t size)
{
    return MallocWithLabel(size, 16, kMemNavigation, kAllocateOptionReturnNullOnFailure, "", __LINE__);
}

void* dtRealloc(void* block, size_t size)
{
    return ReallocWithLabel(block, size, 16, kMemNavigation, kAllocateOptionReturnNullOnFailure, "", __LINE__);
}

void dtFree(void* block)
{
    if (block)
        FreeWithLabel(block, kMemNavigation);
}
