#include "Runtime/Serialize/MemoryCacheWriter.h"

#include <algorithm>

#include "Runtime/Utilities/Log.h"

void MemoryCacheWriter::LockBlock(SInt32 blockIndex, UInt8** begin, UInt8** end)
{
    const size_t blockStart = static_cast<size_t>(blockIndex) * kBlockSize;
    const size_t needed = std::max(m_Array.size(), blockStart + kBlockSize);
    if (m_Array.capacity() < needed)
        m_Array.reserve(std::max(needed, m_Array.capacity() * 2));
    m_Array.resize(needed);
    ++m_LockCount;
    *begin = m_Array.data() + blockStart;
    *end = *begin + kBlockSize;
}

bool MemoryCacheWriter::CompleteWriting(size_t size)
{
    m_Array.resize(size);
    m_Array.shrink_to_fit();
    return true;
}

void* MemoryCacheWriter::GetAddressOfMemory()
{
    ErrorString("GetAddressOfMemory called on CacheWriterBase which does not support it");
    return nullptr;
}
