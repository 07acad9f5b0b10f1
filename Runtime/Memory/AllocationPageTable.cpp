#include "Runtime/Memory/AllocationPageTable.h"

#include <sys/mman.h>

#include <cstring>
#include <type_traits>

#include "Runtime/Memory/LowLevelAllocator.h"

// Index bits of the low 32 address bits: 25-31 root, 18-24 level 2, 13-17 level 3, 9-12 the leaf's
// word, 4-8 the bit. Every node also counts the blocks below it.
struct AllocationPageTable::Leaf
{
    uint32_t bits[16];
    uint32_t count;
};
struct AllocationPageTable::Level3Node
{
    Leaf* children[32];
    uint32_t count;
};
struct AllocationPageTable::Level2Node
{
    Level3Node* children[128];
    uint32_t count;
};
struct AllocationPageTable::RootNode
{
    Level2Node* children[128];
    uint32_t count;
};

namespace
{
struct Address
{
    uint32_t high;
    uint32_t root;
    uint32_t level2;
    uint32_t level3;
    uint32_t word;
    uint32_t bit;
};

Address Split(const void* ptr)
{
    const uint64_t value = reinterpret_cast<uintptr_t>(ptr);
    const uint32_t low = static_cast<uint32_t>(value);
    return {static_cast<uint32_t>(value >> 32), (low >> 25) & 127u, (low >> 18) & 127u, (low >> 13) & 31u,
            (low >> 9) & 15u, (low >> 4) & 31u};
}

// Nodes are cut from pages the table maps itself, not taken from the system heap: a heap block per node
// would make every allocation that opens a new address window look like a heap block that stays, and under
// the address sanitizer (which spreads blocks over fresh addresses) that is most of them. A node holds no
// pointer to heap memory, so the leak checker need not scan the pages. An emptied leaf is kept for the next
// one needed.
constexpr size_t kNodePageBytes = 64 * 1024;

constexpr size_t NodeBytes(size_t size) { return (size + 15) & ~size_t(15); }
} // namespace

struct AllocationPageTable::NodePage
{
    NodePage* next;
};

void* AllocationPageTable::TakeNodeMemory(size_t size)
{
    const size_t bytes = NodeBytes(size);
    if (m_PageUsed + bytes > kNodePageBytes || m_Pages == nullptr)
    {
        void* memory = mmap(nullptr, kNodePageBytes, PROT_READ | PROT_WRITE, MAP_PRIVATE | MAP_ANONYMOUS, -1, 0);
        if (memory == MAP_FAILED)
            return nullptr;
        NodePage* page = static_cast<NodePage*>(memory);
        page->next = m_Pages;
        m_Pages = page;
        m_PageUsed = NodeBytes(sizeof(NodePage));
    }
    char* node = reinterpret_cast<char*>(m_Pages) + m_PageUsed;
    m_PageUsed += bytes;
    return node; // fresh mapped memory is zero
}

template <typename Node>
Node* AllocationPageTable::NewNode(uint64_t& bookkeepingBytes)
{
    void* memory = nullptr;
    if constexpr (std::is_same_v<Node, Leaf>)
        if (m_FreeLeaves != nullptr)
        {
            memory = m_FreeLeaves;
            memcpy(&m_FreeLeaves, memory, sizeof(m_FreeLeaves));
            memset(memory, 0, sizeof(Leaf));
        }
    if (memory == nullptr)
        memory = TakeNodeMemory(sizeof(Node));
    if (memory != nullptr)
        bookkeepingBytes += sizeof(Node);
    return static_cast<Node*>(memory);
}

template <typename Node>
Node* AllocationPageTable::GetOrCreate(Node*& slot, uint64_t& bookkeepingBytes)
{
    if (slot == nullptr)
        slot = NewNode<Node>(bookkeepingBytes);
    return slot;
}

void AllocationPageTable::ReleaseLeaf(Leaf* leaf, uint64_t& bookkeepingBytes)
{
    memcpy(leaf, &m_FreeLeaves, sizeof(m_FreeLeaves));
    m_FreeLeaves = leaf;
    bookkeepingBytes -= sizeof(Leaf);
}

AllocationPageTable::~AllocationPageTable()
{
    while (m_Pages != nullptr)
    {
        NodePage* next = m_Pages->next;
        munmap(m_Pages, kNodePageBytes);
        m_Pages = next;
    }
    LowLevelAllocator::Free(m_Ranges);
}

AllocationPageTable::Range* AllocationPageTable::FindRange(uint32_t high) const
{
    if (m_LastRange < m_RangeCount && m_Ranges[m_LastRange].high == high)
        return &m_Ranges[m_LastRange];
    uint32_t first = 0;
    uint32_t last = m_RangeCount;
    while (first < last)
    {
        const uint32_t middle = first + (last - first) / 2;
        if (m_Ranges[middle].high < high)
            first = middle + 1;
        else
            last = middle;
    }
    if (first < m_RangeCount && m_Ranges[first].high == high)
    {
        m_LastRange = first;
        return &m_Ranges[first];
    }
    return nullptr;
}

AllocationPageTable::Range* AllocationPageTable::ClaimRange(uint32_t high, uint64_t& bookkeepingBytes)
{
    if (m_RangeCount == m_RangeCapacity)
    {
        const uint32_t capacity = m_RangeCapacity == 0 ? 8 : m_RangeCapacity * 2;
        Range* grown = static_cast<Range*>(LowLevelAllocator::Realloc(m_Ranges, capacity * sizeof(Range)));
        if (grown == nullptr)
            return nullptr;
        bookkeepingBytes += (capacity - m_RangeCapacity) * sizeof(Range);
        m_Ranges = grown;
        m_RangeCapacity = capacity;
    }
    uint32_t position = 0;
    while (position < m_RangeCount && m_Ranges[position].high < high)
        ++position;
    memmove(&m_Ranges[position + 1], &m_Ranges[position], (m_RangeCount - position) * sizeof(Range));
    m_Ranges[position] = Range{high, nullptr};
    ++m_RangeCount;
    m_LastRange = position;
    return &m_Ranges[position];
}

bool AllocationPageTable::Add(const void* ptr, uint64_t& bookkeepingBytes)
{
    const Address at = Split(ptr);
    Range* range = FindRange(at.high);
    if (range == nullptr)
        range = ClaimRange(at.high, bookkeepingBytes);
    if (range == nullptr)
        return false;
    RootNode* root = GetOrCreate(range->root, bookkeepingBytes);
    if (root == nullptr)
        return false;
    Level2Node* level2 = GetOrCreate(root->children[at.root], bookkeepingBytes);
    if (level2 == nullptr)
        return false;
    Level3Node* level3 = GetOrCreate(level2->children[at.level2], bookkeepingBytes);
    if (level3 == nullptr)
        return false;
    Leaf* leaf = GetOrCreate(level3->children[at.level3], bookkeepingBytes);
    if (leaf == nullptr)
        return false;
    const uint32_t mask = 1u << at.bit;
    if ((leaf->bits[at.word] & mask) != 0)
        return true; // already recorded: the counts stay right
    leaf->bits[at.word] |= mask;
    ++leaf->count;
    ++level3->count;
    ++level2->count;
    ++root->count;
    return true;
}

bool AllocationPageTable::Remove(const void* ptr, uint64_t& bookkeepingBytes)
{
    const Address at = Split(ptr);
    Range* range = FindRange(at.high);
    if (range == nullptr || range->root == nullptr)
        return false;
    RootNode* root = range->root;
    Level2Node* level2 = root->children[at.root];
    if (level2 == nullptr)
        return false;
    Level3Node* level3 = level2->children[at.level2];
    if (level3 == nullptr)
        return false;
    Leaf*& leaf = level3->children[at.level3];
    const uint32_t mask = 1u << at.bit;
    if (leaf == nullptr || (leaf->bits[at.word] & mask) == 0)
        return false;
    leaf->bits[at.word] &= ~mask;
    --level3->count;
    --level2->count;
    --root->count;
    if (--leaf->count == 0)
    {
        ReleaseLeaf(leaf, bookkeepingBytes);
        leaf = nullptr;
    }
    return true;
}

bool AllocationPageTable::Contains(const void* ptr) const
{
    const Address at = Split(ptr);
    const Range* range = FindRange(at.high);
    if (range == nullptr || range->root == nullptr)
        return false;
    const Level2Node* level2 = range->root->children[at.root];
    if (level2 == nullptr)
        return false;
    const Level3Node* level3 = level2->children[at.level2];
    if (level3 == nullptr)
        return false;
    const Leaf* leaf = level3->children[at.level3];
    return leaf != nullptr && (leaf->bits[at.word] & (1u << at.bit)) != 0;
}
