#pragma once
// The family of container streams: each turns the data region of one container into content as its pieces
// arrive, keeps the list of the directory's files and checks the result at the end. Every failure is kept as
// the stream's error text; a stream has failed exactly when that text is not empty.
#include <atomic>
#include <cstddef>
#include <cstdint>
#include <string>
#include <vector>

#include "Runtime/Threads/Mutex.h"

enum
{
    kContentBlockSize = 102400,
    kDecompressOutputSize = 262144,
};

struct WebFileEntry
{
    std::string name;
    uint64_t end;
    uint8_t** blocks; // the stream's block table; null for disk-caching streams
    uint64_t start;
};

class FileStream
{
public:
    enum Kind
    {
        kCompressedMemory = 0,
        kCompressedDiskCache = 1,
        kUncompressedMemory = 2,
        kUncompressedDiskCache = 3,
    };

    FileStream() = default;
    virtual ~FileStream() = default;
    FileStream(const FileStream&) = delete;
    FileStream& operator=(const FileStream&) = delete;

    // Called by the directory parse, under the lock, for each entry.
    virtual void AddFile(const std::string& name, uint64_t start, uint64_t end) = 0;
    virtual void Finish() = 0;
    virtual void Abort() = 0;
    virtual void ProcessData(const uint8_t* bytes, size_t length) = 0;
    virtual int GetKind() const = 0;
    virtual uint64_t GetTotalSize() const = 0;
    virtual uint64_t GetProducedSize() const = 0;

    Mutex& GetLock() { return m_Lock; }
    // The caller holds the lock while another thread may parse the directory.
    const std::vector<WebFileEntry>& GetFiles() const { return m_Files; }
    void ClearFiles() { m_Files.clear(); }

    // The worker sets the error while the main thread may look at it.
    std::string GetError() const;
    void SetError(const std::string& text);
    bool HasFailed() const { return m_Failed.load(std::memory_order_acquire); }

    uint32_t GetExpectedCrc() const { return m_ExpectedCrc; }
    void SetExpectedCrc(uint32_t crc) { m_ExpectedCrc = crc; }

protected:
    std::vector<WebFileEntry> m_Files;

private:
    Mutex m_Lock;
    mutable Mutex m_ErrorLock;
    std::string m_Error;
    std::atomic<bool> m_Failed{false};
    uint32_t m_ExpectedCrc = 0;
};

// Limits on what a container's own bytes may ask for: its content size and its LZMA dictionary. Streams
// created after a change use the new values.
struct ContainerLimits
{
    uint64_t maxContentBytes = 256ull * 1024 * 1024;
    uint64_t maxDictionaryBytes = 64ull * 1024 * 1024;
};
ContainerLimits& GetContainerLimits();
