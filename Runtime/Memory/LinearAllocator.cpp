#include "Runtime/Memory/LinearAllocator.h"

#include <cstdint>

#include "Runtime/Memory/AddressSanitizer.h"
#include "Runtime/Memory/MemoryMacros.h"

namespace
{
size_t AlignmentGap(const char* position, size_t align)
{
    const uintptr_t address = reinterpret_cast<uintptr_t>(position);
    return ((address + align - 1) & ~uintptr_t(align - 1)) - address;
}
} // namespace

LinearAllocator::LinearAllocator(size_t defaultBlockSize, MemLabelId label)
    : m_First(nullptr), m_Last(nullptr), m_DefaultBlockSize(defaultBlockSize), m_Label(label)
{
}

LinearAllocator::~LinearAllocator() { Reset(true); }

// A block of at least the request; its memory is aligned to the request's alignment (16 or more),
// so the request fits at its start.
LinearAllocator::Block* LinearAllocator::AddBlock(size_t size, size_t align)
{
    Block* block = static_cast<Block*>(ORVEL_MALLOC(kMemPoolAlloc, sizeof(Block)));
    if (block == nullptr)
        return nullptr;
    const size_t blockSize = size > m_DefaultBlockSize ? size : m_DefaultBlockSize;
    const size_t minimumAlign = kDefaultMemoryAlignment;
    const size_t blockAlign = align > minimumAlign ? align : minimumAlign;
    char* memory = static_cast<char*>(ORVEL_MALLOC_ALIGNED(m_Label, blockSize, blockAlign));
    if (memory == nullptr)
    {
        ORVEL_FREE(kMemPoolAlloc, block);
        return nullptr;
    }
    // Not handed out yet: unaddressable under the address sanitizer until a request takes it.
    AddressSanitizer::SetAddressable(memory, memory + blockSize, false);
    *block = Block{m_Last, nullptr, memory, memory, blockSize, m_Label};
    if (m_Last != nullptr)
        m_Last->next = block;
    else
        m_First = block;
    m_Last = block;
    return block;
}

void* LinearAllocator::Allocate(size_t size, size_t align)
{
    if (align == 0)
        align = 1;
    Block* block = m_Last != nullptr ? m_Last : AddBlock(size, align);
    if (block == nullptr)
        return nullptr;
    size_t gap = AlignmentGap(block->current, align);
    const size_t left = static_cast<size_t>(block->start + block->size - block->current);
    if (gap > left || size > left - gap)
    {
        block = AddBlock(size, align);
        if (block == nullptr)
            return nullptr;
        gap = AlignmentGap(block->current, align);
    }
    char* result = block->current + gap;
    block->current = result + size;
    AddressSanitizer::SetAddressable(result, result + size, true);
    return result;
}

void LinearAllocator::Reset(bool freeAll)
{
    if (m_First == nullptr)
        return;
    Block* block = freeAll ? m_First : m_First->next;
    while (block != nullptr)
    {
        Block* next = block->next;
        AddressSanitizer::SetAddressable(block->start, block->start + block->size, true);
        FreeWithLabel(block->start, block->label);
        ORVEL_FREE(kMemPoolAlloc, block);
        block = next;
    }
    if (freeAll)
    {
        m_First = m_Last = nullptr;
        return;
    }
    m_First->next = nullptr;
    m_First->current = m_First->start;
    AddressSanitizer::SetAddressable(m_First->start, m_First->start + m_First->size, false);
    m_Last = m_First;
}

size_t LinearAllocator::GetBlockCount() const
{
    size_t count = 0;
    for (const Block* block = m_First; block != nullptr; block = block->next)
        ++count;
    return count;
}
