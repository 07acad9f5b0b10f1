#include "Runtime/Serialize/MemoryCacherReadBlocks.h"

#include <algorithm>

MemoryCacherReadBlocks::MemoryCacherReadBlocks(UInt8** blocks, UInt64 totalSize, size_t blockSize)
    : m_Blocks(blocks), m_TotalSize(totalSize), m_BlockSize(blockSize)
{
}

void MemoryCacherReadBlocks::ReadDirect(void* destination, UInt64 position, size_t size)
{
    ReadThroughBlocks(*this, destination, position, size);
}

void MemoryCacherReadBlocks::LockBlock(SInt32 blockIndex, UInt8** begin, UInt8** end)
{
    const UInt64 blockStart = static_cast<UInt64>(blockIndex) * m_BlockSize;
    if (blockIndex < 0 || m_Blocks == nullptr || blockStart >= m_TotalSize)
    {
        *begin = *end = nullptr;
        return;
    }
    *begin = m_Blocks[blockIndex];
    *end = *begin + std::min<UInt64>(m_BlockSize, m_TotalSize - blockStart);
}
