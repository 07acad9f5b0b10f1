#include "Runtime/Serialize/MemoryCacheReader.h"

#include <algorithm>
#include <cstring>

void MemoryCacheReader::ReadDirect(void* destination, UInt64 position, size_t size)
{
    // Only bytes inside the array are copied; the rest reads as zeros.
    const size_t available = position < m_Size ? std::min<UInt64>(m_Size - position, size) : 0;
    if (available != 0)
        memcpy(destination, m_Data + position, available);
    if (available < size)
        memset(static_cast<UInt8*>(destination) + available, 0, size - available);
}

void MemoryCacheReader::LockBlock(SInt32 blockIndex, UInt8** begin, UInt8** end)
{
    ++m_LockCount;
    const UInt64 blockStart = static_cast<UInt64>(blockIndex) * kBlockSize;
    if (blockIndex < 0 || blockStart >= m_Size)
    {
        *begin = *end = nullptr;
        return;
    }
    *begin = const_cast<UInt8*>(m_Data) + blockStart;
    *end = *begin + std::min<UInt64>(m_Size - blockStart, kBlockSize);
}
