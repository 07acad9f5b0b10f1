#include "Runtime/Scene/BlockMemoryCacheWriter.h"

#include "Runtime/Memory/MemoryMacros.h"
#include "Runtime/Utilities/Log.h"

namespace Orvel
{
BlockMemoryCacheWriter::BlockMemoryCacheWriter(MemLabelId label) : m_TotalSize(0), m_LockCount(0), m_Label(label)
{
    m_Blocks.reserve(kReservedBlocks);
}

BlockMemoryCacheWriter::~BlockMemoryCacheWriter()
{
    while (!m_Blocks.empty())
    {
        ORVEL_FREE(m_Label, m_Blocks.back());
        m_Blocks.pop_back();
    }
}

bool BlockMemoryCacheWriter::CompleteWriting(size_t size)
{
    m_TotalSize = size;
    return true;
}

void BlockMemoryCacheWriter::LockBlock(SInt32 blockIndex, UInt8** begin, UInt8** end)
{
    while (m_Blocks.size() <= static_cast<size_t>(blockIndex))
        m_Blocks.push_back(static_cast<UInt8*>(ORVEL_MALLOC_ALIGNED(m_Label, kBlockSize, 16)));
    ++m_LockCount;
    *begin = m_Blocks[static_cast<size_t>(blockIndex)];
    *end = *begin + kBlockSize;
}

void* BlockMemoryCacheWriter::GetAddressOfMemory()
{
    ErrorString("GetAddressOfMemory called on CacheWriterBase which does not support it");
    return nullptr;
}
} // namespace Orvel
