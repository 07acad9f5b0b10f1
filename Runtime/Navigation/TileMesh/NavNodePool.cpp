#include "Runtime/Navigation/TileMesh/NavNodePool.h"

#include <cstring>
#include <new>

#include "Runtime/Navigation/TileMesh/NavAlloc.h"

dtPathNodePool* dtPathNodePool::create(int capacity, int bucketCount)
{
    if (capacity <= 0 || capacity > 65535 || bucketCount <= 0 || (bucketCount & (bucketCount - 1)))
        return nullptr;
    void* block = dtAlloc(sizeof(dtPathNodePool));
    if (!block)
        return nullptr;
    dtPathNodePool* pool = static_cast<dtPathNodePool*>(block);
    pool->m_nodes = static_cast<dtPathNode*>(dtAlloc(sizeof(dtPathNode) * size_t(capacity)));
    pool->m_first = static_cast<uint16_t*>(dtAlloc(sizeof(uint16_t) * size_t(bucketCount)));
    pool->m_next = static_cast<uint16_t*>(dtAlloc(sizeof(uint16_t) * size_t(capacity)));
    pool->m_capacity = capacity;
    pool->m_bucketCount = bucketCount;
    pool->m_used = 0;
    if (!pool->m_nodes || !pool->m_first || !pool->m_next)
    {
        destroy(pool);
        return nullptr;
    }
    std::memset(pool->m_next, 0xFF, sizeof(uint16_t) * size_t(capacity));
    pool->clear();
    return pool;
}

void dtPathNodePool::destroy(dtPathNodePool* pool)
{
    if (!pool)
        return;
    dtFree(pool->m_nodes);
    dtFree(pool->m_first);
    dtFree(pool->m_next);
    dtFree(pool);
}

uint32_t dtPathNodePool::bucketOf(dtPolygonRef ref) const
{
    uint32_t a = ref;
    a += ~(a << 15);
    a ^= (a >> 10);
    a += (a << 3);
    a ^= (a >> 6);
    a += ~(a << 11);
    a ^= (a >> 16);
    return a & uint32_t(m_bucketCount - 1);
}

dtPathNode* dtPathNodePool::find(dtPolygonRef ref) const
{
    for (uint16_t i = m_first[bucketOf(ref)]; i != 0xFFFF; i = m_next[i])
        if (m_nodes[i].ref == ref)
            return &m_nodes[i];
    return nullptr;
}

dtPathNode* dtPathNodePool::get(dtPolygonRef ref)
{
    const uint32_t bucket = bucketOf(ref);
    for (uint16_t i = m_first[bucket]; i != 0xFFFF; i = m_next[i])
        if (m_nodes[i].ref == ref)
            return &m_nodes[i];
    if (m_used >= m_capacity)
        return nullptr;
    const uint16_t i = uint16_t(m_used++);
    dtPathNode& node = m_nodes[i];
    node.pos[0] = node.pos[1] = node.pos[2] = 0;
    node.cost = 0;
    node.total = 0;
    node.state = 0;
    node.ref = ref;
    m_next[i] = m_first[bucket];
    m_first[bucket] = i;
    return &node;
}

void dtPathNodePool::clear()
{
    std::memset(m_first, 0xFF, sizeof(uint16_t) * size_t(m_bucketCount));
    m_used = 0;
}

dtPathNodeHeap* dtPathNodeHeap::create(int capacity)
{
    if (capacity <= 0)
        return nullptr;
    void* block = dtAlloc(sizeof(dtPathNodeHeap));
    if (!block)
        return nullptr;
    dtPathNodeHeap* heap = static_cast<dtPathNodeHeap*>(block);
    heap->m_heap = static_cast<dtPathNode**>(dtAlloc(sizeof(dtPathNode*) * (size_t(capacity) + 1)));
    heap->m_capacity = capacity;
    heap->m_size = 0;
    if (!heap->m_heap)
    {
        dtFree(heap);
        return nullptr;
    }
    return heap;
}

void dtPathNodeHeap::destroy(dtPathNodeHeap* heap)
{
    if (!heap)
        return;
    dtFree(heap->m_heap);
    dtFree(heap);
}

void dtPathNodeHeap::push(dtPathNode* node)
{
    // The pool never hands out more nodes than the heap holds, so a full heap means a node pushed twice.
    if (m_size > m_capacity)
        return;
    ++m_size;
    bubbleUp(m_size - 1, node);
}

dtPathNode* dtPathNodeHeap::pop()
{
    dtPathNode* result = m_heap[0];
    --m_size;
    trickleDown(0, m_heap[m_size]);
    return result;
}

void dtPathNodeHeap::modify(dtPathNode* node)
{
    for (int i = 0; i < m_size; ++i)
        if (m_heap[i] == node)
        {
            bubbleUp(i, node);
            return;
        }
}

void dtPathNodeHeap::bubbleUp(int i, dtPathNode* node)
{
    int parent = (i - 1) / 2;
    while (i > 0 && m_heap[parent]->total > node->total)
    {
        m_heap[i] = m_heap[parent];
        i = parent;
        parent = (i - 1) / 2;
    }
    m_heap[i] = node;
}

void dtPathNodeHeap::trickleDown(int i, dtPathNode* node)
{
    int child = i * 2 + 1;
    while (child < m_size)
    {
        if (child + 1 < m_size && m_heap[child]->total > m_heap[child + 1]->total)
            ++child;
        m_heap[i] = m_heap[child];
        i = child;
        child = i * 2 + 1;
    }
    bubbleUp(i, node);
}
