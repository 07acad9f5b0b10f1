#include "Runtime/Serialize/CacheReaderBase.h"

#include <algorithm>
#include <cstring>

void ReadThroughBlocks(CacheReaderBase& reader, void* destination, UInt64 position, size_t size)
{
    if (size == 0)
        return;
    const UInt64 blockSize = reader.GetBlockSize();
    if (blockSize == 0)
        return;
    const UInt64 first = position / blockSize;
    const UInt64 last = (position + size - 1) / blockSize;
    UInt8* out = static_cast<UInt8*>(destination);
    for (UInt64 i = first; i <= last; ++i)
    {
        UInt8* begin = nullptr;
        UInt8* end = nullptr;
        reader.LockBlock(static_cast<SInt32>(i), &begin, &end);
        const SInt64 blockLength = end - begin;
        const SInt64 blockStart = static_cast<SInt64>(i * blockSize);
        // The wanted bytes of this block, relative to its start, clamped into [0, block length].
        const SInt64 from = std::clamp<SInt64>(static_cast<SInt64>(position) - blockStart, 0, blockLength);
        const SInt64 to = std::clamp<SInt64>(static_cast<SInt64>(position + size) - blockStart, 0, blockLength);
        if (to > from)
            memcpy(out + (blockStart + from - static_cast<SInt64>(position)), begin + from, to - from);
        reader.UnlockBlock(static_cast<SInt32>(i));
    }
}
