#pragma once
// One bit for every 16-byte granule of the address space, set for the start of every live block of
// one allocator, so that "is this pointer mine?" is answered without touching the block. Each 4 GB
// range of addresses has a four-level tree keyed by the low 32 bits; the table of ranges grows as
// needed. Nodes come from pages the table maps itself, the range table from the low-level allocator, never
// anything from the memory manager. Not locked: the owning allocator serialises every call.
#include <cstddef>
#include <cstdint>

class AllocationPageTable
{
public:
    AllocationPageTable() = default;
    ~AllocationPageTable(); // gives every node back
    AllocationPageTable(const AllocationPageTable&) = delete;
    AllocationPageTable& operator=(const AllocationPageTable&) = delete;

    // Records a block start. False when the tracking memory could not be had (the block is then not
    // recorded). Memory taken or given back for nodes is added to or taken off bookkeepingBytes.
    bool Add(const void* ptr, uint64_t& bookkeepingBytes);
    // Forgets a block start; false when it was not recorded. A leaf left empty is released.
    bool Remove(const void* ptr, uint64_t& bookkeepingBytes);
    bool Contains(const void* ptr) const;

    uint32_t GetRangeCount() const { return m_RangeCount; }

private:
    struct Leaf;
    struct Level3Node;
    struct Level2Node;
    struct RootNode;
    struct Range
    {
        uint32_t high; // the high 32 bits of the addresses of this range
        RootNode* root;
    };

    struct NodePage;

    Range* FindRange(uint32_t high) const;
    Range* ClaimRange(uint32_t high, uint64_t& bookkeepingBytes);
    void* TakeNodeMemory(size_t size);
    template <typename Node>
    Node* NewNode(uint64_t& bookkeepingBytes);
    template <typename Node>
    Node* GetOrCreate(Node*& slot, uint64_t& bookkeepingBytes);
    void ReleaseLeaf(Leaf* leaf, uint64_t& bookkeepingBytes);

    Range* m_Ranges = nullptr; // sorted by their high half
    uint32_t m_RangeCount = 0;
    uint32_t m_RangeCapacity = 0;
    mutable uint32_t m_LastRange = 0; // most blocks of a run share their range: tried first
    NodePage* m_Pages = nullptr;       // the pages nodes are cut from, newest first
    size_t m_PageUsed = 0;             // bytes taken of the newest page
    void* m_FreeLeaves = nullptr;      // emptied leaves, linked through their first word
};
