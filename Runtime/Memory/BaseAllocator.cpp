#include "Runtime/Memory/BaseAllocator.h"

#include <algorithm>
#include <cstdio>
#include <cstring>

#include "Runtime/Utilities/Log.h"

void* BaseAllocator::MoveToNewBlock(void* ptr, size_t size, int align)
{
    void* moved = Allocate(size, align);
    if (moved == nullptr)
        return nullptr;
    memcpy(moved, ptr, std::min(size, GetPtrSize(ptr)));
    Deallocate(ptr);
    return moved;
}

void BaseAllocator::ReportForeignRelease() const
{
    char message[160];
    snprintf(message, sizeof(message), "%s: released a pointer it does not own; it is left alone", GetName());
    LogMessage(message, 0, "", __LINE__, LogModeError);
}
