#include "Runtime/Animation/Torsade/Allocator.h"

#include <algorithm>
#include <new>

#include "Runtime/Animation/Torsade/ValueArrayConstant.h"
#include "Runtime/Memory/MemoryMacros.h"

namespace Torsade
{
namespace memory
{
void* TorsadeAllocator::Allocate(size_t size, size_t alignment)
{
    return MallocWithLabel(size, alignment, m_Label, kAllocateOptionNone, "", __LINE__);
}

void TorsadeAllocator::Deallocate(void* block)
{
    FreeWithLabel(block, m_Label);
}

ChainedAllocator::Block* ChainedAllocator::NewBlock(size_t capacity)
{
    // A capacity so large that the header would not fit is refused like a failed allocation.
    if (capacity > SIZE_MAX - kBlockOverhead)
        return nullptr;
    void* memory = MallocWithLabel(capacity + kBlockOverhead, 16, kMemAnimation, kAllocateOptionReturnNullOnFailure, "",
                                   __LINE__);
    if (memory == nullptr)
        return nullptr;
    Block* block = new (memory) Block{nullptr, nullptr, capacity};
    const uintptr_t headerEnd = reinterpret_cast<uintptr_t>(memory) + sizeof(Block);
    block->data = reinterpret_cast<uint8_t*>((headerEnd + 15) & ~uintptr_t(15));
    return block;
}

void ChainedAllocator::Append(Block* block)
{
    if (m_Current == nullptr)
        m_First = block;
    else
        m_Current->next = block;
    m_Current = block;
    m_Free = block->data;
}

bool ChainedAllocator::EnsureFirstBlock()
{
    if (m_First != nullptr)
        return true;
    Block* block = NewBlock(m_DefaultBlockSize);
    if (block == nullptr)
        return false;
    Append(block);
    return true;
}

void* ChainedAllocator::Allocate(size_t size, size_t alignment)
{
    if (!EnsureFirstBlock())
        return nullptr;
    // The fit test counts alignment - 1 spare bytes even when the position is aligned already.
    const uintptr_t free = reinterpret_cast<uintptr_t>(m_Free);
    const uintptr_t end = reinterpret_cast<uintptr_t>(m_Current->data) + m_Current->capacity;
    if (alignment - 1 > end - free || size > end - free - (alignment - 1))
    {
        Block* block = NewBlock(std::max(m_DefaultBlockSize, size));
        if (block == nullptr)
            return nullptr;
        Append(block);
    }
    const uintptr_t result = (reinterpret_cast<uintptr_t>(m_Free) + alignment - 1) & ~uintptr_t(alignment - 1);
    m_Free = reinterpret_cast<uint8_t*>(result + size);
    return reinterpret_cast<void*>(result);
}

void ChainedAllocator::Reserve(size_t size)
{
    if (size == 0)
        return;
    Block* block = NewBlock(m_First == nullptr ? size : std::max(m_DefaultBlockSize, size));
    if (block != nullptr)
        Append(block);
}

void ChainedAllocator::Reset()
{
    for (Block* block = m_First; block != nullptr;)
    {
        Block* next = block->next;
        FreeWithLabel(block, kMemAnimation);
        block = next;
    }
    m_First = m_Current = nullptr;
    m_Free = nullptr;
}

size_t ChainedAllocator::GetBlockCount() const
{
    size_t count = 0;
    for (const Block* block = m_First; block != nullptr; block = block->next)
        ++count;
    return count;
}

size_t ChainedAllocator::GetBlockCapacity(size_t index) const
{
    const Block* block = m_First;
    for (; block != nullptr && index > 0; --index)
        block = block->next;
    return block != nullptr ? block->capacity : 0;
}

const void* ChainedAllocator::GetCurrentBlockData() const
{
    return m_Current != nullptr ? m_Current->data : nullptr;
}
} // namespace memory

ValueConstant* AllocateArray16(memory::Allocator& allocator, size_t count, size_t alignment)
{
    if (count == 0 || count > SIZE_MAX / sizeof(ValueConstant))
        return nullptr;
    void* storage = allocator.Allocate(count * sizeof(ValueConstant), alignment);
    if (storage == nullptr)
        return nullptr;
    ValueConstant* values = static_cast<ValueConstant*>(storage);
    for (size_t i = 0; i < count; ++i)
        new (&values[i]) ValueConstant();
    return values;
}
} // namespace Torsade
