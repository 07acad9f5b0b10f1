#pragma once
// A file on disk read on demand into a small cache of blocks, least recently used evicted first.
#include <map>
#include <string>

#include "Runtime/Serialize/CacheReaderBase.h"

class FileCacherRead : public CacheReaderBase
{
public:
    // A relative path is taken from the current directory. A file that cannot be opened logs an error
    // and leaves a reader of length 0.
    FileCacherRead(const std::string& path, size_t blockSize, size_t maximumCachedBlocks);
    ~FileCacherRead() override;
    FileCacherRead(const FileCacherRead&) = delete;
    FileCacherRead& operator=(const FileCacherRead&) = delete;

    void ReadDirect(void* destination, UInt64 position, size_t size) override;
    void LockBlock(SInt32 blockIndex, UInt8** begin, UInt8** end) override;
    void UnlockBlock(SInt32 blockIndex) override;
    size_t GetBlockSize() const override { return m_BlockSize; }
    const char* GetSourceName() const override { return m_Path.c_str(); }
    UInt64 GetSourceLength() const override { return m_FileSize; }
    void* GetAddressOfMemory() override;

    size_t GetCachedBlockCount() const { return m_Blocks.size(); }
    bool IsBlockCached(SInt32 blockIndex) const { return m_Blocks.count(blockIndex) != 0; }

private:
    struct CacheBlock
    {
        UInt8* data;
        int lockCount;
        UInt64 lastUse;
    };

    void EvictOneBlock();
    void ReadFromFile(void* destination, UInt64 position, size_t size);

    std::string m_Path;
    UInt64 m_FileSize;
    int m_File;
    size_t m_BlockSize;
    size_t m_MaximumCachedBlocks;
    UInt64 m_UseCounter;
    std::map<SInt32, CacheBlock> m_Blocks;
};
