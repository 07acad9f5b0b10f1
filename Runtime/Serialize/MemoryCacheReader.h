#pragma once
// A byte array in memory read in 256-byte blocks; the array is borrowed and must outlive the reader.
#include <vector>

#include "Runtime/Serialize/CacheReaderBase.h"

class MemoryCacheReader : public CacheReaderBase
{
public:
    enum
    {
        kBlockSize = 256
    };

    explicit MemoryCacheReader(const std::vector<UInt8>& array) : MemoryCacheReader(array.data(), array.size()) {}
    MemoryCacheReader(const UInt8* data, size_t size) : m_Data(data), m_Size(size), m_LockCount(0) {}

    void ReadDirect(void* destination, UInt64 position, size_t size) override;
    void LockBlock(SInt32 blockIndex, UInt8** begin, UInt8** end) override;
    void UnlockBlock(SInt32) override { --m_LockCount; }
    size_t GetBlockSize() const override { return kBlockSize; }
    const char* GetSourceName() const override { return "MemoryStream"; }
    UInt64 GetSourceLength() const override { return m_Size; }
    void* GetAddressOfMemory() override { return const_cast<UInt8*>(m_Data); }

    int GetLockCount() const { return m_LockCount; }

private:
    const UInt8* m_Data;
    size_t m_Size;
    int m_LockCount;
};
