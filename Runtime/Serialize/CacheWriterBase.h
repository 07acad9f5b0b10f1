#pragma once
// The block sink of binary writes: a destination presented as numbered blocks to lock, fill and unlock.
#include <cstddef>

#include "Runtime/Serialize/SerializeTypes.h"

class CacheWriterBase
{
public:
    virtual ~CacheWriterBase() {}

    // The data is complete with this final size; true on success.
    virtual bool CompleteWriting(size_t size) = 0;
    virtual void LockBlock(SInt32 blockIndex, UInt8** begin, UInt8** end) = 0;
    virtual void UnlockBlock(SInt32 blockIndex) = 0;
    virtual size_t GetBlockSize() const = 0;
    virtual const char* GetSinkName() const = 0;
    virtual size_t GetSinkLength() const = 0;
    virtual void* GetAddressOfMemory() = 0;
};
