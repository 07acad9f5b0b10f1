#pragma once
// Content kept in memory in fixed 102,400-byte blocks: byte n lives in block n / 102,400. The table has a
// slot for every block the total size needs; each block is allocated once, when content first reaches it,
// so a header that announces much more than arrives costs only the table.
#include <cstddef>
#include <cstdint>
#include <string>

class ContentBlocks
{
public:
    ContentBlocks() = default;
    ~ContentBlocks();
    ContentBlocks(const ContentBlocks&) = delete;
    ContentBlocks& operator=(const ContentBlocks&) = delete;

    // Makes the table (total / 102,400 + 1 slots) unless it exists; false when it cannot be had.
    bool Create(uint64_t totalSize);
    // Copies the bytes to content positions offset ..; false (error set, nothing written) when a block cannot
    // be allocated or the bytes lie past the table.
    bool Write(uint64_t offset, const uint8_t* bytes, size_t length, std::string& error);
    // Copies content bytes out; the caller knows they were written.
    void Read(uint64_t offset, uint8_t* out, size_t length) const;
    uint32_t Crc(uint32_t crc, uint64_t start, uint64_t end) const;

    uint8_t** GetTable() const { return m_Table; }
    uint64_t GetCount() const { return m_Count; }
    // How many blocks were allocated (for tests and memory reports).
    uint64_t GetAllocatedCount() const { return m_Allocated; }

private:
    uint8_t** m_Table = nullptr;
    uint64_t m_Count = 0;
    uint64_t m_Allocated = 0;
};
