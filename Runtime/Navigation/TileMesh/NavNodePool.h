#pragma once
// Search nodes: a hashed pool keyed by polygon reference and a binary heap ordered by total cost.
#include <cstdint>

#include "Runtime/Navigation/TileMesh/NavMeshTypes.h"

constexpr uint32_t kNavNodeParentMask = 0x3FFFFFFFu;
constexpr uint32_t kNavNodeOpen = 0x40000000u;
constexpr uint32_t kNavNodeClosed = 0x80000000u;

struct dtPathNode
{
    float pos[3];
    float cost;
    float total;
    uint32_t state;
    dtPolygonRef ref;
};
static_assert(sizeof(dtPathNode) == 28);

class dtPathNodePool
{
public:
    // Null when the capacity cannot be indexed by 16 bits or memory is short.
    static dtPathNodePool* create(int capacity, int bucketCount);
    static void destroy(dtPathNodePool* pool);

    dtPathNode* get(dtPolygonRef ref);
    dtPathNode* find(dtPolygonRef ref) const;
    void clear();
    uint32_t indexOf(const dtPathNode* node) const { return node ? uint32_t(node - m_nodes) + 1 : 0; }
    dtPathNode* atIndex(uint32_t index) const { return index ? &m_nodes[index - 1] : nullptr; }
    int capacity() const { return m_capacity; }
    int usedCount() const { return m_used; }

private:
    uint32_t bucketOf(dtPolygonRef ref) const;

    dtPathNode* m_nodes;
    uint16_t* m_first;
    uint16_t* m_next;
    int m_capacity;
    int m_bucketCount;
    int m_used;
};

class dtPathNodeHeap
{
public:
    static dtPathNodeHeap* create(int capacity);
    static void destroy(dtPathNodeHeap* heap);

    void clear() { m_size = 0; }
    bool empty() const { return m_size == 0; }
    void push(dtPathNode* node);
    dtPathNode* pop();
    void modify(dtPathNode* node);

private:
    void bubbleUp(int i, dtPathNode* node);
    void trickleDown(int i, dtPathNode* node);

    dtPathNode** m_heap;
    int m_capacity;
    int m_size;
};
