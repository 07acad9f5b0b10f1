#pragma once
// A byte source presented as numbered blocks that a reader locks, uses and unlocks.
// Block i covers source bytes [i * block size, i * block size + (end - begin)); the last block is short.
#include <cstddef>

#include "Runtime/Serialize/SerializeTypes.h"

class CacheReaderBase
{
public:
    virtual ~CacheReaderBase() {}

    // Copies size bytes from a source position; the caller keeps the range inside the source.
    virtual void ReadDirect(void* destination, UInt64 position, size_t size) = 0;
    // Makes one block available. A block past the end of the source is empty (begin == end).
    virtual void LockBlock(SInt32 blockIndex, UInt8** begin, UInt8** end) = 0;
    virtual void UnlockBlock(SInt32 blockIndex) = 0;
    virtual size_t GetBlockSize() const = 0;
    virtual const char* GetSourceName() const = 0;
    virtual UInt64 GetSourceLength() const = 0;
    // The whole source when it is contiguous in memory, else null.
    virtual void* GetAddressOfMemory() = 0;
};

// The general read of any byte range through LockBlock / UnlockBlock; bytes past the end of the source
// are left untouched.
void ReadThroughBlocks(CacheReaderBase& reader, void* destination, UInt64 position, size_t size);
