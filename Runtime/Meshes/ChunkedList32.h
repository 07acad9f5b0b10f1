#pragma once
// A growable list of 32-bit values that never moves what it holds while it grows: a chain of chunks, the first
// of 4096 bytes and each further one twice the one before. Collapse copies the chunks into one array.
#include <cstdint>
#include <memory>
#include <vector>

class ChunkedList32
{
public:
    void Append(uint32_t value);
    uint32_t GetCount() const { return m_Count; }
    // One contiguous array of every value in order, kept until the next collapse; null when the list is empty.
    const uint32_t* Collapse();
    void Clear();

private:
    struct Chunk
    {
        std::unique_ptr<uint32_t[]> values;
        uint32_t capacity = 0, used = 0;
    };
    std::vector<Chunk> m_Chunks;
    std::vector<uint32_t> m_Collapsed;
    uint32_t m_Count = 0;
};
