#include "Runtime/Serialize/FileCacherRead.h"

#include <algorithm>
#include <cstring>
#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include "Runtime/Memory/MemoryMacros.h"
#include "Runtime/Serialize/SerializeLog.h"
#include "Runtime/Utilities/Log.h"

namespace
{
std::string MakeAbsolute(const std::string& path)
{
    if (!path.empty() && path[0] == '/')
        return path;
    char buffer[4096];
    if (getcwd(buffer, sizeof(buffer)) == nullptr)
        return path;
    std::string absolute(buffer);
    if (path.empty())
        return absolute;
    if (absolute.empty() || absolute.back() != '/')
        absolute += '/';
    return absolute + path;
}
} // namespace

FileCacherRead::FileCacherRead(const std::string& path, size_t blockSize, size_t maximumCachedBlocks)
    : m_Path(MakeAbsolute(path)), m_FileSize(0), m_File(-1), m_BlockSize(blockSize),
      m_MaximumCachedBlocks(maximumCachedBlocks), m_UseCounter(0)
{
    m_File = open(m_Path.c_str(), O_RDONLY | O_CLOEXEC);
    struct stat info;
    if (m_File >= 0 && fstat(m_File, &info) == 0 && S_ISREG(info.st_mode))
        m_FileSize = static_cast<UInt64>(info.st_size);
    else
    {
        if (m_File >= 0)
            close(m_File);
        m_File = -1;
        ErrorString(FormatSerializeMessage("Could not open file %s for read", m_Path.c_str()).c_str());
    }
}

FileCacherRead::~FileCacherRead()
{
    for (auto& entry : m_Blocks)
        ORVEL_FREE(kMemFile, entry.second.data);
    if (m_File >= 0)
        close(m_File);
}

void FileCacherRead::ReadFromFile(void* destination, UInt64 position, size_t size)
{
    UInt8* out = static_cast<UInt8*>(destination);
    size_t done = 0;
    while (done < size && m_File >= 0)
    {
        const ssize_t got = pread(m_File, out + done, size - done, static_cast<off_t>(position + done));
        if (got <= 0)
        {
            ErrorString(FormatSerializeMessage("Reading from file %s failed", m_Path.c_str()).c_str());
            break;
        }
        done += static_cast<size_t>(got);
    }
    // Bytes the file could not give read as zeros, never as stale memory.
    if (done < size)
        memset(out + done, 0, size - done);
}

void FileCacherRead::ReadDirect(void* destination, UInt64 position, size_t size)
{
    if (position > m_FileSize || m_FileSize - position < size)
        LogMessage("m_FileSize - position < size", 0, "", __LINE__, LogModeCritical | LogModeFatal | LogModeError);
    ReadFromFile(destination, position, size);
}

void FileCacherRead::LockBlock(SInt32 blockIndex, UInt8** begin, UInt8** end)
{
    const UInt64 blockStart = static_cast<UInt64>(blockIndex) * m_BlockSize;
    if (blockIndex < 0 || m_BlockSize == 0 || blockStart >= m_FileSize)
    {
        *begin = *end = nullptr;
        return;
    }
    auto found = m_Blocks.find(blockIndex);
    if (found == m_Blocks.end())
    {
        if (m_Blocks.size() >= m_MaximumCachedBlocks)
            EvictOneBlock();
        CacheBlock block;
        block.data = static_cast<UInt8*>(ORVEL_MALLOC_ALIGNED(kMemFile, m_BlockSize, 16));
        block.lockCount = 0;
        block.lastUse = 0;
        const UInt64 length = std::min<UInt64>(m_FileSize - blockStart, m_BlockSize);
        ReadFromFile(block.data, blockStart, static_cast<size_t>(length));
        found = m_Blocks.emplace(blockIndex, block).first;
    }
    CacheBlock& block = found->second;
    block.lastUse = ++m_UseCounter;
    ++block.lockCount;
    *begin = block.data;
    *end = block.data + std::min<UInt64>(m_BlockSize, m_FileSize - blockStart);
}

void FileCacherRead::UnlockBlock(SInt32 blockIndex)
{
    auto found = m_Blocks.find(blockIndex);
    if (found == m_Blocks.end() || found->second.lockCount == 0)
        return;
    if (--found->second.lockCount == 0 && m_Blocks.size() > m_MaximumCachedBlocks)
        EvictOneBlock();
}

void FileCacherRead::EvictOneBlock()
{
    auto oldest = m_Blocks.end();
    for (auto it = m_Blocks.begin(); it != m_Blocks.end(); ++it)
    {
        if (it->second.lockCount == 0 && (oldest == m_Blocks.end() || it->second.lastUse < oldest->second.lastUse))
            oldest = it;
    }
    if (oldest == m_Blocks.end())
        return; // every block is locked: the cache holds more than its maximum until some are unlocked
    ORVEL_FREE(kMemFile, oldest->second.data);
    m_Blocks.erase(oldest);
}

void* FileCacherRead::GetAddressOfMemory()
{
    ErrorString("GetAddressOfMemory called on CacheReaderBase which does not support it");
    return nullptr;
}
