#pragma once
// The memory sink of instantiation: 256-byte blocks of one memory label, kept for reuse until the
// writer dies, so a series of objects can be written and read back through the same blocks.
#include <vector>

#include "Runtime/Memory/MemoryLabels.h"
#include "Runtime/Memory/StlAllocator.h"
#include "Runtime/Serialize/CacheWriterBase.h"

namespace Orvel
{
class BlockMemoryCacheWriter : public CacheWriterBase
{
public:
    enum
    {
        kBlockSize = 256,
        kReservedBlocks = 256,
    };

    explicit BlockMemoryCacheWriter(MemLabelId label);
    ~BlockMemoryCacheWriter() override;
    BlockMemoryCacheWriter(const BlockMemoryCacheWriter&) = delete;
    BlockMemoryCacheWriter& operator=(const BlockMemoryCacheWriter&) = delete;

    bool CompleteWriting(size_t size) override;
    void LockBlock(SInt32 blockIndex, UInt8** begin, UInt8** end) override;
    void UnlockBlock(SInt32) override { --m_LockCount; }
    size_t GetBlockSize() const override { return kBlockSize; }
    const char* GetSinkName() const override { return "MemoryStream"; }
    size_t GetSinkLength() const override { return m_TotalSize; }
    void* GetAddressOfMemory() override;

    UInt8** GetBlocks() { return m_Blocks.data(); }
    size_t GetBlockCount() const { return m_Blocks.size(); }
    int GetLockCount() const { return m_LockCount; }

private:
    size_t m_TotalSize;
    int m_LockCount;
    MemLabelId m_Label;
    std::vector<UInt8*, StlAllocator<UInt8*, kMemSerialization>> m_Blocks;
};
} // namespace Orvel
