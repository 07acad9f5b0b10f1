#pragma once
// Downloaded data held in equal blocks, read in place; the blocks are borrowed, never freed here.
#include "Runtime/Serialize/CacheReaderBase.h"

class MemoryCacherReadBlocks : public CacheReaderBase
{
public:
    MemoryCacherReadBlocks(UInt8** blocks, UInt64 totalSize, size_t blockSize);

    void ReadDirect(void* destination, UInt64 position, size_t size) override;
    void LockBlock(SInt32 blockIndex, UInt8** begin, UInt8** end) override;
    void UnlockBlock(SInt32) override {}
    size_t GetBlockSize() const override { return m_BlockSize; }
    const char* GetSourceName() const override { return "none"; }
    UInt64 GetSourceLength() const override { return m_TotalSize; }
    void* GetAddressOfMemory() override { return m_Blocks != nullptr ? m_Blocks[0] : nullptr; }

private:
    UInt8** m_Blocks;
    UInt64 m_TotalSize;
    size_t m_BlockSize;
};
