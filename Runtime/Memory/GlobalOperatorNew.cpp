// The program's global operator new and delete, routed through the memory manager with the
// NewDelete label. Linked into every program (not archived), so the replacement always applies.
#include <new>

#include "Runtime/Memory/MemoryMacros.h"

namespace
{
void* NewWithLabel(size_t size, size_t align, const char* file)
{
    if (size == 0)
        size = 4; // a zero-size request still gets a distinct block
    void* block = OperatorNewWithLabel(size, kMemNewDelete, true, align, file, 0);
    if (block == nullptr)
        throw std::bad_alloc(); // the out-of-memory report is already printed
    return block;
}

void* NewNoThrow(size_t size, size_t align, const char* file) noexcept
{
    return MallocWithLabel(size, align, kMemNewDelete, kAllocateOptionNone, file, 0);
}

size_t ToAlign(std::align_val_t align) { return static_cast<size_t>(align); }
} // namespace

void* operator new(size_t size) { return NewWithLabel(size, kDefaultMemoryAlignment, "Overloaded New"); }
void* operator new[](size_t size) { return NewWithLabel(size, kDefaultMemoryAlignment, "Overloaded New[]"); }
void* operator new(size_t size, std::align_val_t align) { return NewWithLabel(size, ToAlign(align), "Overloaded New"); }
void* operator new[](size_t size, std::align_val_t align)
{
    return NewWithLabel(size, ToAlign(align), "Overloaded New[]");
}
void* operator new(size_t size, const std::nothrow_t&) noexcept
{
    return NewNoThrow(size, kDefaultMemoryAlignment, "Overloaded New");
}
void* operator new[](size_t size, const std::nothrow_t&) noexcept
{
    return NewNoThrow(size, kDefaultMemoryAlignment, "Overloaded New[]");
}
void* operator new(size_t size, std::align_val_t align, const std::nothrow_t&) noexcept
{
    return NewNoThrow(size, ToAlign(align), "Overloaded New");
}
void* operator new[](size_t size, std::align_val_t align, const std::nothrow_t&) noexcept
{
    return NewNoThrow(size, ToAlign(align), "Overloaded New[]");
}

void operator delete(void* ptr) noexcept { DeleteWithLabel(ptr, kMemNewDelete); }
void operator delete[](void* ptr) noexcept { DeleteWithLabel(ptr, kMemNewDelete); }
void operator delete(void* ptr, size_t) noexcept { DeleteWithLabel(ptr, kMemNewDelete); }
void operator delete[](void* ptr, size_t) noexcept { DeleteWithLabel(ptr, kMemNewDelete); }
void operator delete(void* ptr, std::align_val_t) noexcept { DeleteWithLabel(ptr, kMemNewDelete); }
void operator delete[](void* ptr, std::align_val_t) noexcept { DeleteWithLabel(ptr, kMemNewDelete); }
void operator delete(void* ptr, size_t, std::align_val_t) noexcept { DeleteWithLabel(ptr, kMemNewDelete); }
void operator delete[](void* ptr, size_t, std::align_val_t) noexcept { DeleteWithLabel(ptr, kMemNewDelete); }
void operator delete(void* ptr, const std::nothrow_t&) noexcept { DeleteWithLabel(ptr, kMemNewDelete); }
void operator delete[](void* ptr, const std::nothrow_t&) noexcept { DeleteWithLabel(ptr, kMemNewDelete); }
