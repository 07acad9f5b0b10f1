#pragma once
// What both disk-caching streams share: the temporary folder with its held "__lock" file, the file being
// written now, and the commit that moves the folder into the cache.
#include <cstdint>
#include <string>

#include "Runtime/Utilities/File.h"

class FileStream;

class DiskCacheWriter
{
public:
    DiskCacheWriter(const std::string& url, int32_t version);
    // Deletes the temporary folder when no commit happened.
    ~DiskCacheWriter();
    DiskCacheWriter(const DiskCacheWriter&) = delete;
    DiskCacheWriter& operator=(const DiskCacheWriter&) = delete;

    // The room check for a content of that size; false with the stream's error set.
    bool CheckRoom(FileStream& stream, uint64_t totalSize);
    // Writes the piece of content bytes [offset, offset + length) into the files it overlaps.
    void WritePiece(FileStream& stream, uint64_t offset, const uint8_t* bytes, uint64_t length);
    // Moves the finished folder into place and indexes it; content is the number of content bytes produced.
    void Commit(FileStream& stream, uint64_t content);
    // Removes the cached copy of the same URL and version.
    void RemoveCachedCopy(FileStream& stream);

    const std::string& GetTemporaryFolder() const { return m_TemporaryFolder; }

private:
    bool OpenOutput(const std::string& name);

    File m_Output;
    File m_LockFile;
    std::string m_CurrentName;
    std::string m_TemporaryFolder;
    std::string m_URL;
    int32_t m_Version;
    uint64_t m_BytesWritten = 0;
};
