#include "Runtime/Memory/LowLevelAllocator.h"

#include <cstdint>
#include <cstdlib>
#include <cstring>

namespace
{
void* UserFromSystem(void* system, size_t size)
{
    if (system == nullptr)
        return nullptr;
    const uint32_t recorded = static_cast<uint32_t>(size);
    memcpy(system, &recorded, sizeof(recorded));
    return static_cast<char*>(system) + LowLevelAllocator::kHeaderSize;
}

void* SystemFromUser(const void* block)
{
    return const_cast<char*>(static_cast<const char*>(block)) - LowLevelAllocator::kHeaderSize;
}
} // namespace

void* LowLevelAllocator::Malloc(size_t size)
{
    if (size > kMaxSize)
        return nullptr;
    return UserFromSystem(malloc(size + kHeaderSize), size);
}

void* LowLevelAllocator::Calloc(size_t count, size_t size)
{
    // count x size in full width: a product that does not fit is refused, never wrapped.
    size_t total = 0;
    if (__builtin_mul_overflow(count, size, &total) || total > kMaxSize)
        return nullptr;
    return UserFromSystem(calloc(1, total + kHeaderSize), total);
}

void* LowLevelAllocator::Realloc(void* block, size_t size)
{
    if (block == nullptr)
        return Malloc(size);
    if (size > kMaxSize)
        return nullptr;
    return UserFromSystem(realloc(SystemFromUser(block), size + kHeaderSize), size);
}

void LowLevelAllocator::Free(void* block)
{
    if (block != nullptr)
        free(SystemFromUser(block));
}

size_t LowLevelAllocator::GetSize(const void* block)
{
    uint32_t recorded = 0;
    memcpy(&recorded, SystemFromUser(block), sizeof(recorded));
    return recorded;
}
