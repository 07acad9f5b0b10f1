#pragma once
// The allocators of all animation runtime data: an interface of allocate and free, the one that hands
// blocks to the labelled memory manager, and the chained block allocator that owns an asset's blob.
#include <cstddef>
#include <cstdint>

#include "Runtime/Memory/MemoryLabels.h"

namespace Torsade
{
namespace memory
{
class Allocator
{
public:
    // A block of size bytes at the alignment (a power of two), or null.
    virtual void* Allocate(size_t size, size_t alignment) = 0;
    // Releases a block this allocator returned.
    virtual void Deallocate(void* block) = 0;

protected:
    ~Allocator() = default;
};

// Blocks from the memory manager under one label; the memory manager itself handles a failure.
class TorsadeAllocator : public Allocator
{
public:
    explicit TorsadeAllocator(MemLabelId label) : m_Label(label) {}
    void* Allocate(size_t size, size_t alignment) override;
    void Deallocate(void* block) override;
    MemLabelId GetLabel() const { return m_Label; }

private:
    MemLabelId m_Label;
};

// Hands out memory by bumping a position inside the current block; nothing is freed one by one. Blocks
// (under "Animation") form a chain that Reset frees at once. Not locked: one owner, one thread at a time.
class ChainedAllocator : public Allocator
{
public:
    explicit ChainedAllocator(size_t defaultBlockSize) : m_DefaultBlockSize(defaultBlockSize) {}
    ~ChainedAllocator() { Reset(); }
    ChainedAllocator(const ChainedAllocator&) = delete;
    ChainedAllocator& operator=(const ChainedAllocator&) = delete;

    // Null when a needed block cannot be obtained; earlier allocations stay valid.
    void* Allocate(size_t size, size_t alignment) override;
    void Deallocate(void*) override {}
    // Adds a block of that capacity (the first one exactly that size, later ones at least the default
    // size) and allocates from it next; 0 does nothing.
    void Reserve(size_t size);
    void Reset();
    // Creates the first block when the chain is empty; false when it cannot be obtained.
    bool EnsureFirstBlock();

    size_t GetDefaultBlockSize() const { return m_DefaultBlockSize; }
    // Walks the chain: how many blocks there are and the capacity of one by position (0 when none).
    size_t GetBlockCount() const;
    size_t GetBlockCapacity(size_t index) const;
    // The data start of the current block (null when empty).
    const void* GetCurrentBlockData() const;

private:
    struct Block
    {
        Block* next;
        uint8_t* data;
        size_t capacity;
    };
    static constexpr size_t kBlockOverhead = sizeof(Block) + 15;
    static_assert(kBlockOverhead == 39, "a block is capacity + 39 bytes");

    Block* NewBlock(size_t capacity);
    void Append(Block* block);

    Block* m_First = nullptr;
    Block* m_Current = nullptr;
    uint8_t* m_Free = nullptr;
    size_t m_DefaultBlockSize;
};
} // namespace memory

struct ValueConstant;

// count value constants, each (0, 0, 10, 0); null for count 0 or when the allocator answers null.
ValueConstant* AllocateArray16(memory::Allocator& allocator, size_t count, size_t alignment);
} // namespace Torsade
