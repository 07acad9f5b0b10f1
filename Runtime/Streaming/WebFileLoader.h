#pragma once
// Takes a container download's bytes as they arrive (any thread), queues them in 128 KB chunks and runs them
// through a container stream on a worker thread of its own. The main thread asks it once per frame how many
// levels of the content are complete. Reference counted; the count starts at 0 and the creator takes the first.
#include <atomic>
#include <cstddef>
#include <cstdint>
#include <deque>
#include <string>

#include "Runtime/Streaming/WebFileFormat.h"
#include "Runtime/Threads/Mutex.h"
#include "Runtime/Threads/Thread.h"

class FileStream;

enum
{
    kWebFileChunkSize = 131072,
    kMaxChunksInFlight = 9,
    kMaxSpareChunkBuffers = 4,
};

class WebFileLoader
{
public:
    // An empty cache URL keeps the content in memory.
    WebFileLoader(const std::string& cacheURL, int32_t cacheVersion, uint32_t expectedCrc);
    // Run by the last Release: stops the worker, frees the stream and every queued chunk.
    ~WebFileLoader();
    WebFileLoader(const WebFileLoader&) = delete;
    WebFileLoader& operator=(const WebFileLoader&) = delete;

    void Retain();
    // The release of the last reference stops the worker and frees the loader with its content.
    void Release();

    // Any thread; last marks all data received.
    void FeedData(const uint8_t* bytes, size_t length, bool last);
    bool IsDone() const;
    // Main thread.
    void UpdateReadiness();
    // Blocks until the worker has ended, then updates readiness.
    void WaitForCompletion();
    void SetPriority(int priority);

    std::string GetError() const;
    bool HasFailed() const { return m_Failed.load(); }
    bool IsReady() const { return m_Ready.load(); }
    bool IsFinished() const { return m_Finished.load(); }
    bool IsHeaderParsed() const { return m_HeaderParsed.load(); }
    bool IsAllDataReceived() const { return m_AllDataReceived.load(); }
    // Whether a cache URL is still set (it is emptied when the content falls back to memory). Worker-written:
    // read it once the loader is done.
    bool HasCacheURL() const { return m_HasCacheURL.load(); }
    const std::string& GetCacheURL() const { return m_CacheURL; }
    int32_t GetCacheVersion() const { return m_CacheVersion; }
    uint32_t GetCompleteFileSize() const { return m_HeaderParsed.load() ? m_Header.completeFileSize : 0; }
    // Valid once the header has been parsed.
    const WebFileHeader& GetHeader() const { return m_Header; }
    int32_t GetLevelsReady() const { return m_LevelsReady.load(); }
    int32_t GetChunksInFlight() const { return m_ChunksInFlight.load(); }
    // Complete files are handed to the persistent manager under their directory names, by the function the
    // asset-bundle side installs (the loader itself knows no persistent manager).
    typedef void (*RegisterFilesFunction)(WebFileLoader& loader);
    static void SetRegisterFilesFunction(RegisterFilesFunction function);
    static RegisterFilesFunction GetRegisterFilesFunction();
    // Called by the destructor while the content still exists: takes back what registering made.
    static void SetUnregisterFilesFunction(RegisterFilesFunction function);
    static RegisterFilesFunction GetUnregisterFilesFunction();
    void SetRegisterFiles(bool registerFiles) { m_RegisterFiles.store(registerFiles); }
    bool GetRegisterFiles() const { return m_RegisterFiles.load(); }
    // The stream, once the first chunk was handled; its files are read under its lock.
    FileStream* GetStream() const { return m_Stream.load(); }
    uint64_t GetBytesHandled() const { return m_BytesHandled.load(); }
    bool IsLinked() const;

private:
    friend void UpdateAllWebFileLoaders();
    friend void ShutdownWebFileLoaders();

    struct Chunk
    {
        uint32_t used;
        uint8_t* buffer;
    };

    static void* WorkerMain(void* self);
    void RunWorker();
    bool ProcessChunk(const uint8_t* bytes, size_t length);
    FileStream* CreateStream();
    void DestroyStream();
    bool CheckLength();
    void CompleteStream();
    void Fail(const std::string& text);
    uint8_t* AcquireChunkBuffer();
    void ReleaseChunkBuffer(uint8_t* buffer);
    void Unlink();

    WebFileLoader* m_Next = nullptr;
    WebFileLoader* m_Previous = nullptr;
    bool m_Linked = false;
    std::atomic<int32_t> m_ChunksInFlight{0};
    std::string m_CacheURL;
    std::atomic<bool> m_HasCacheURL{false};
    int32_t m_CacheVersion;
    std::atomic<int32_t> m_LevelsReady{0};
    int32_t m_ReferenceCount = 0;
    std::atomic<uint64_t> m_BytesHandled{0};
    uint32_t m_ExpectedCrc;
    std::atomic<bool> m_RegisterFiles{false};
    std::atomic<bool> m_Ready{false};
    std::atomic<bool> m_HeaderParsed{false};
    std::atomic<bool> m_StopRequested{false};
    std::atomic<bool> m_AllDataReceived{false};
    std::atomic<bool> m_Finished{false};
    std::atomic<bool> m_Failed{false};
    mutable Mutex m_ErrorLock;
    std::string m_Error;
    WebFileHeader m_Header;
    Thread m_Worker;
    std::atomic<FileStream*> m_Stream{nullptr};
    Mutex m_QueueMutex;
    std::deque<Chunk> m_Queue;
};

// The player loop's per-frame pass over every live loader, in list order.
void UpdateAllWebFileLoaders();
// Stops and joins every live loader's worker and empties the list (the loaders stay with their owners).
void ShutdownWebFileLoaders();
int32_t GetLiveWebFileLoaderCount();
int32_t GetSpareChunkBufferCount();
