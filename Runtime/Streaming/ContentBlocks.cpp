#include "Runtime/Streaming/ContentBlocks.h"

#include <algorithm>
#include <cstring>

#include "Runtime/Memory/MemoryMacros.h"
#include "Runtime/Streaming/FileStream.h"
#include "Runtime/Streaming/WebFileFormat.h"
#include "Runtime/Utilities/Format.h"
#include "Runtime/Utilities/Log.h"

ContentBlocks::~ContentBlocks()
{
    if (m_Table == nullptr)
        return;
    for (uint64_t i = 0; i < m_Count; ++i)
        ORVEL_FREE(kMemFile, m_Table[i]);
    ORVEL_FREE(kMemFile, m_Table);
}

bool ContentBlocks::Create(uint64_t totalSize)
{
    if (m_Table != nullptr)
        return true;
    const uint64_t count = totalSize / kContentBlockSize + 1;
    void* table = ORVEL_MALLOC_NULL(kMemFile, count * sizeof(uint8_t*));
    if (table == nullptr)
        return false;
    std::memset(table, 0, count * sizeof(uint8_t*));
    m_Table = static_cast<uint8_t**>(table);
    m_Count = count;
    return true;
}

bool ContentBlocks::Write(uint64_t offset, const uint8_t* bytes, size_t length, std::string& error)
{
    if (length == 0)
        return true;
    const uint64_t last = (offset + length - 1) / kContentBlockSize;
    if (m_Table == nullptr || last >= m_Count)
    {
        error = "Could not allocate small decompress buffer block (size 102400)";
        return false;
    }
    // Every block the bytes reach exists before one byte is copied.
    for (uint64_t block = offset / kContentBlockSize; block <= last; ++block)
    {
        if (m_Table[block] != nullptr)
            continue;
        m_Table[block] = static_cast<uint8_t*>(ORVEL_MALLOC_NULL(kMemFile, kContentBlockSize));
        if (m_Table[block] == nullptr)
        {
            LogToConsole("Could not allocate small decompress buffer block (size %d)\n", kContentBlockSize);
            error = "Could not allocate small decompress buffer block (size 102400)";
            return false;
        }
        ++m_Allocated;
    }
    while (length != 0)
    {
        const uint64_t inBlock = offset % kContentBlockSize;
        const size_t part = static_cast<size_t>(std::min<uint64_t>(kContentBlockSize - inBlock, length));
        std::memcpy(m_Table[offset / kContentBlockSize] + inBlock, bytes, part);
        offset += part;
        bytes += part;
        length -= part;
    }
    return true;
}

void ContentBlocks::Read(uint64_t offset, uint8_t* out, size_t length) const
{
    while (length != 0)
    {
        const uint64_t inBlock = offset % kContentBlockSize;
        const size_t part = static_cast<size_t>(std::min<uint64_t>(kContentBlockSize - inBlock, length));
        std::memcpy(out, m_Table[offset / kContentBlockSize] + inBlock, part);
        offset += part;
        out += part;
        length -= part;
    }
}

uint32_t ContentBlocks::Crc(uint32_t crc, uint64_t start, uint64_t end) const
{
    while (start < end)
    {
        const uint64_t inBlock = start % kContentBlockSize;
        const uint64_t part = std::min<uint64_t>(kContentBlockSize - inBlock, end - start);
        crc = Crc32Update(crc, m_Table[start / kContentBlockSize] + inBlock, static_cast<size_t>(part));
        start += part;
    }
    return crc;
}
