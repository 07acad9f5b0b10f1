#include "Runtime/Meshes/ChunkedList32.h"

#include <algorithm>

void ChunkedList32::Append(uint32_t value)
{
    if (m_Chunks.empty() || m_Chunks.back().used == m_Chunks.back().capacity)
    {
        Chunk chunk;
        chunk.capacity = m_Chunks.empty() ? 4096 / sizeof(uint32_t) : m_Chunks.back().capacity * 2;
        chunk.values.reset(new uint32_t[chunk.capacity]);
        m_Chunks.push_back(std::move(chunk));
    }
    Chunk& last = m_Chunks.back();
    last.values[last.used++] = value;
    ++m_Count;
}

const uint32_t* ChunkedList32::Collapse()
{
    m_Collapsed.clear();
    if (m_Count == 0)
        return nullptr;
    m_Collapsed.reserve(m_Count);
    for (const Chunk& chunk : m_Chunks)
        m_Collapsed.insert(m_Collapsed.end(), chunk.values.get(), chunk.values.get() + chunk.used);
    return m_Collapsed.data();
}

void ChunkedList32::Clear()
{
    m_Chunks.clear();
    m_Collapsed.clear();
    m_Collapsed.shrink_to_fit();
    m_Count = 0;
}
