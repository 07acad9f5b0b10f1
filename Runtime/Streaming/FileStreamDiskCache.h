#pragma once
// The container streams of cached downloads: each file of the content is written into a temporary folder of
// the download cache as its bytes arrive; at the end the folder gets its "__info" file and is moved into place
// under the entry folder name of the URL and version. Nothing is kept in memory beyond one 256 KB piece, and
// no CRC is checked.
#include <memory>

#include "Runtime/Streaming/MemoryFileStreams.h"

class DiskCacheWriter;

class CompressedFileStreamDiskCache : public CompressedFileStream
{
public:
    CompressedFileStreamDiskCache(const std::string& url, int32_t version);
    ~CompressedFileStreamDiskCache() override;

    void AddFile(const std::string& name, uint64_t start, uint64_t end) override;
    void Finish() override;
    void Abort() override;
    int GetKind() const override { return kCompressedDiskCache; }
    void StoreDecompressed(size_t count) override;

    const std::string& GetTemporaryFolder() const;

private:
    std::unique_ptr<DiskCacheWriter> m_Writer;
    bool m_FirstPiece = true;
};

class UncompressedFileStreamDiskCache : public UncompressedFileStream
{
public:
    UncompressedFileStreamDiskCache(const std::string& url, int32_t version);
    ~UncompressedFileStreamDiskCache() override;

    void AddFile(const std::string& name, uint64_t start, uint64_t end) override;
    void Finish() override;
    void Abort() override;
    void ProcessData(const uint8_t* bytes, size_t length) override;
    int GetKind() const override { return kUncompressedDiskCache; }

    const std::string& GetTemporaryFolder() const;

private:
    std::unique_ptr<DiskCacheWriter> m_Writer;
    uint8_t* m_Staging = nullptr;
    bool m_DirectoryRead = false;
};
