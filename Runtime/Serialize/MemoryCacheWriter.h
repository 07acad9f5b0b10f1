#pragma once
// Writes into a growable byte array in 256-byte blocks; the array is borrowed and must outlive the writer.
#include <vector>

#include "Runtime/Serialize/CacheWriterBase.h"

class MemoryCacheWriter : public CacheWriterBase
{
public:
    enum
    {
        kBlockSize = 256
    };

    explicit MemoryCacheWriter(std::vector<UInt8>& array) : m_Array(array), m_LockCount(0) {}

    bool CompleteWriting(size_t size) override;
    void LockBlock(SInt32 blockIndex, UInt8** begin, UInt8** end) override;
    void UnlockBlock(SInt32) override { --m_LockCount; }
    size_t GetBlockSize() const override { return kBlockSize; }
    const char* GetSinkName() const override { return "MemoryStream"; }
    size_t GetSinkLength() const override { return m_Array.size(); }
    void* GetAddressOfMemory() override;

    int GetLockCount() const { return m_LockCount; }

private:
    std::vector<UInt8>& m_Array;
    int m_LockCount;
};
