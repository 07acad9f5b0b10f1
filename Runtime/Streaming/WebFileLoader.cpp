#include "Runtime/Streaming/WebFileLoader.h"

#include <algorithm>
#include <cstring>
#include <vector>

#include "Runtime/Memory/MemoryMacros.h"
#include "Runtime/Player/PlayerLoopHooks.h"
#include "Runtime/Streaming/FileStreamDiskCache.h"
#include "Runtime/Streaming/MemoryFileStreams.h"
#include "Runtime/Utilities/InitializeAndCleanup.h"

namespace
{
// The list lock also guards reference counts and stream creation.
Mutex& ListLock()
{
    static Mutex mutex;
    return mutex;
}
WebFileLoader* s_First = nullptr;
WebFileLoader* s_Last = nullptr;
int32_t s_LiveCount = 0;
WebFileLoader::RegisterFilesFunction s_RegisterFiles = nullptr;
WebFileLoader::RegisterFilesFunction s_UnregisterFiles = nullptr;

Mutex& PoolLock()
{
    static Mutex mutex;
    return mutex;
}
// The spare chunk buffers. The list is never destroyed: the runtime's cleanup, which frees the spares, runs
// from an exit handler that may come after the static destructors of a list made later in the run.
std::vector<uint8_t*>& SpareBuffers()
{
    static auto* buffers = new std::vector<uint8_t*>();
    return *buffers;
}

void FreeSpareBuffers()
{
    Mutex::AutoLock lock(PoolLock());
    for (uint8_t* buffer : SpareBuffers())
        ORVEL_FREE(kMemFile, buffer);
    SpareBuffers().clear();
}

void InitializeWebFileLoaders() { GetPlayerLoopSlots().updateWebFileLoaders = &UpdateAllWebFileLoaders; }

void CleanupWebFileLoaders()
{
    ShutdownWebFileLoaders();
    FreeSpareBuffers();
    if (GetPlayerLoopSlots().updateWebFileLoaders == &UpdateAllWebFileLoaders)
        GetPlayerLoopSlots().updateWebFileLoaders = nullptr;
}
ORVEL_RUNTIME_INITIALIZE_AND_CLEANUP(InitializeWebFileLoaders, CleanupWebFileLoaders, 0);
} // namespace

WebFileLoader::WebFileLoader(const std::string& cacheURL, int32_t cacheVersion, uint32_t expectedCrc)
    : m_CacheURL(cacheURL), m_HasCacheURL(!cacheURL.empty()), m_CacheVersion(cacheVersion), m_ExpectedCrc(expectedCrc)
{
    m_Worker.SetName("OrvelWebFileLoader");
    m_Worker.Run(&WorkerMain, this);
    Mutex::AutoLock lock(ListLock());
    m_Previous = s_Last;
    (s_Last != nullptr ? s_Last->m_Next : s_First) = this;
    s_Last = this;
    m_Linked = true;
    ++s_LiveCount;
}

WebFileLoader::~WebFileLoader()
{
    m_StopRequested.store(true);
    m_Worker.WaitForExit(true);
    // Whatever reads the content in place must let go of it before it is freed.
    if (m_RegisterFiles.load() && s_UnregisterFiles != nullptr)
        s_UnregisterFiles(*this);
    DestroyStream();
    {
        Mutex::AutoLock lock(m_QueueMutex);
        for (const Chunk& chunk : m_Queue)
            ReleaseChunkBuffer(chunk.buffer);
        m_Queue.clear();
    }
    Unlink();
}

void WebFileLoader::Retain()
{
    Mutex::AutoLock lock(ListLock());
    ++m_ReferenceCount;
}

void WebFileLoader::Release()
{
    {
        Mutex::AutoLock lock(ListLock());
        if (--m_ReferenceCount > 0)
            return;
    }
    ORVEL_DELETE(this, kMemFile);
}

void WebFileLoader::SetRegisterFilesFunction(RegisterFilesFunction function) { s_RegisterFiles = function; }
WebFileLoader::RegisterFilesFunction WebFileLoader::GetRegisterFilesFunction() { return s_RegisterFiles; }
void WebFileLoader::SetUnregisterFilesFunction(RegisterFilesFunction function) { s_UnregisterFiles = function; }
WebFileLoader::RegisterFilesFunction WebFileLoader::GetUnregisterFilesFunction() { return s_UnregisterFiles; }

bool WebFileLoader::IsLinked() const
{
    Mutex::AutoLock lock(ListLock());
    return m_Linked;
}

void WebFileLoader::Unlink()
{
    Mutex::AutoLock lock(ListLock());
    if (!m_Linked)
        return;
    (m_Previous != nullptr ? m_Previous->m_Next : s_First) = m_Next;
    (m_Next != nullptr ? m_Next->m_Previous : s_Last) = m_Previous;
    m_Next = m_Previous = nullptr;
    m_Linked = false;
    --s_LiveCount;
}

std::string WebFileLoader::GetError() const
{
    Mutex::AutoLock lock(m_ErrorLock);
    return m_Error;
}

void WebFileLoader::Fail(const std::string& text)
{
    {
        Mutex::AutoLock lock(m_ErrorLock);
        m_Error = text;
    }
    m_Failed.store(true);
}

bool WebFileLoader::IsDone() const
{
    if (m_Failed.load())
        return true;
    if (m_ExpectedCrc == 0)
        return m_Ready.load();
    return m_Finished.load() && m_Ready.load();
}

void WebFileLoader::SetPriority(int priority) { m_Worker.SetPriority(priority); }

uint8_t* WebFileLoader::AcquireChunkBuffer()
{
    while (m_ChunksInFlight.fetch_add(1) + 1 > kMaxChunksInFlight)
    {
        m_ChunksInFlight.fetch_sub(1);
        if (m_Failed.load() || m_StopRequested.load())
            return nullptr;
        Thread::Sleep(0.05);
    }
    {
        Mutex::AutoLock lock(PoolLock());
        if (!SpareBuffers().empty())
        {
            uint8_t* buffer = SpareBuffers().back();
            SpareBuffers().pop_back();
            return buffer;
        }
    }
    return static_cast<uint8_t*>(ORVEL_MALLOC(kMemFile, kWebFileChunkSize));
}

void WebFileLoader::ReleaseChunkBuffer(uint8_t* buffer)
{
    m_ChunksInFlight.fetch_sub(1);
    {
        Mutex::AutoLock lock(PoolLock());
        if (SpareBuffers().size() < kMaxSpareChunkBuffers)
        {
            SpareBuffers().push_back(buffer);
            return;
        }
    }
    ORVEL_FREE(kMemFile, buffer);
}

void WebFileLoader::FeedData(const uint8_t* bytes, size_t length, bool last)
{
    while (length != 0)
    {
        Chunk chunk{0, nullptr};
        {
            Mutex::AutoLock lock(m_QueueMutex);
            if (!m_Queue.empty() && m_Queue.back().used < kWebFileChunkSize)
            {
                chunk = m_Queue.back();
                m_Queue.pop_back();
            }
        }
        if (chunk.buffer == nullptr)
        {
            chunk.buffer = AcquireChunkBuffer();
            if (chunk.buffer == nullptr)
                break; // the loader failed or stops: the rest is dropped
        }
        const size_t part = std::min<size_t>(kWebFileChunkSize - chunk.used, length);
        std::memcpy(chunk.buffer + chunk.used, bytes, part);
        chunk.used += static_cast<uint32_t>(part);
        bytes += part;
        length -= part;
        Mutex::AutoLock lock(m_QueueMutex);
        m_Queue.push_back(chunk);
    }
    if (last)
        m_AllDataReceived.store(true);
}

void* WebFileLoader::WorkerMain(void* self)
{
    static_cast<WebFileLoader*>(self)->RunWorker();
    return nullptr;
}

void WebFileLoader::RunWorker()
{
    while (!m_StopRequested.load() && !m_Worker.IsQuitSignaled())
    {
        const bool allReceived = m_AllDataReceived.load();
        bool ended = false;
        for (;;)
        {
            Chunk chunk{0, nullptr};
            {
                Mutex::AutoLock lock(m_QueueMutex);
                if (m_Queue.empty())
                {
                    if (allReceived)
                    {
                        if (CheckLength())
                            CompleteStream();
                        ended = true;
                    }
                    break;
                }
                if (m_Queue.front().used < kWebFileChunkSize && !allReceived)
                    break;
                chunk = m_Queue.front();
                m_Queue.pop_front();
            }
            const bool ok = ProcessChunk(chunk.buffer, chunk.used);
            ReleaseChunkBuffer(chunk.buffer);
            if (!ok)
            {
                ended = true;
                break;
            }
            if (m_StopRequested.load())
                break;
        }
        if (ended)
            return;
        if (!m_StopRequested.load())
            Thread::Sleep(0.05);
    }
    if (FileStream* stream = m_Stream.load())
        stream->Abort();
}

bool WebFileLoader::ProcessChunk(const uint8_t* bytes, size_t length)
{
    if (!m_HeaderParsed.load())
    {
        if (ParseWebFileHeader(m_Header, bytes, bytes + length) != kWebFileHeaderComplete)
        {
            Fail(kWebFileBadHeaderText);
            m_StopRequested.store(true);
            return true;
        }
        // A stored region's size comes from the header: it must make sense before anything is allocated.
        if (!m_Header.compressed)
        {
            if (m_Header.completeFileSize < m_Header.headerSize)
            {
                Fail(kWebFileBadLengthText);
                m_Finished.store(true);
                return false;
            }
            if (m_Header.completeFileSize - m_Header.headerSize > GetContainerLimits().maxContentBytes)
            {
                Fail(kWebFileBadHeaderText);
                return false;
            }
        }
        m_HeaderParsed.store(true);
        bytes += m_Header.headerSize;
        length -= m_Header.headerSize;
    }
    bool createdNow = false;
    if (m_Stream.load() == nullptr)
    {
        CreateStream();
        createdNow = true;
    }
    FileStream* stream = m_Stream.load();
    stream->ProcessData(bytes, length);
    if (stream->HasFailed())
    {
        if (createdNow && m_HasCacheURL.load())
        {
            // The cache cannot be written: the same bytes go to a memory stream, once, silently.
            stream->Abort();
            DestroyStream();
            m_HasCacheURL.store(false);
            stream = CreateStream();
            stream->ProcessData(bytes, length);
            if (!stream->HasFailed())
            {
                m_BytesHandled.fetch_add(length);
                return true;
            }
        }
        Fail(stream->GetError());
        stream->Abort();
        return false;
    }
    m_BytesHandled.fetch_add(length);
    return true;
}

FileStream* WebFileLoader::CreateStream()
{
    Mutex::AutoLock lock(ListLock());
    const bool cached = m_HasCacheURL.load();
    const uint64_t storedSize = static_cast<uint64_t>(m_Header.completeFileSize) - m_Header.headerSize;
    FileStream* stream = nullptr;
    if (m_Header.compressed)
    {
        if (cached)
            stream = ORVEL_NEW(CompressedFileStreamDiskCache, kMemFile)(m_CacheURL, m_CacheVersion);
        else
            stream = ORVEL_NEW(CompressedFileStreamMemory, kMemFile)();
    }
    else
    {
        UncompressedFileStream* stored = cached
                                             ? ORVEL_NEW(UncompressedFileStreamDiskCache, kMemFile)(m_CacheURL, m_CacheVersion)
                                             : ORVEL_NEW(UncompressedFileStream, kMemFile)();
        stored->SetTotalSize(storedSize);
        stream = stored;
    }
    stream->SetExpectedCrc(m_ExpectedCrc);
    m_Stream.store(stream);
    return stream;
}

void WebFileLoader::DestroyStream()
{
    Mutex::AutoLock lock(ListLock());
    FileStream* stream = m_Stream.exchange(nullptr);
    ORVEL_DELETE(stream, kMemFile);
}

bool WebFileLoader::CheckLength()
{
    FileStream* stream = m_Stream.load();
    if (m_Failed.load() || (stream != nullptr && stream->GetProducedSize() == stream->GetTotalSize()))
        return true;
    Fail(kWebFileBadLengthText);
    m_Finished.store(true);
    if (stream != nullptr)
        stream->Abort();
    return false;
}

void WebFileLoader::CompleteStream()
{
    FileStream* stream = m_Stream.load();
    stream->Finish();
    if (stream->HasFailed())
        Fail(stream->GetError());
    m_Finished.store(true);
}

void WebFileLoader::UpdateReadiness()
{
    FileStream* stream = m_Stream.load();
    if (m_Failed.load() || stream == nullptr || !m_HeaderParsed.load())
        return;
    const int32_t levelCount = static_cast<int32_t>(m_Header.levelCount);
    int32_t levels = m_LevelsReady.load();
    // A container without levels is ready once all of its content has been handled.
    if (levelCount == 0)
    {
        if (m_Finished.load() && !m_Ready.load())
        {
            m_Ready.store(true);
            Unlink();
        }
        return;
    }
    if (levels == levelCount)
        return;
    const uint64_t produced = stream->GetProducedSize();
    int32_t n = levels;
    while (n < levelCount && m_Header.levels[static_cast<size_t>(n)].contentEnd <= produced)
        ++n;
    if (n == levels)
        return;
    const int kind = stream->GetKind();
    if (kind == FileStream::kCompressedDiskCache || kind == FileStream::kUncompressedDiskCache)
    {
        if (!m_Finished.load())
            return;
    }
    else
    {
        if (!RefreshDirectory(*stream, false))
            return;
        if (m_RegisterFiles.load() && s_RegisterFiles != nullptr)
            s_RegisterFiles(*this);
    }
    m_LevelsReady.store(n);
    m_Ready.store(n >= static_cast<int32_t>(m_Header.levelsToDownload));
    if (n == levelCount)
        Unlink();
}

void WebFileLoader::WaitForCompletion()
{
    m_Worker.WaitForExit(false);
    UpdateReadiness();
}

void UpdateAllWebFileLoaders()
{
    Mutex::AutoLock lock(ListLock());
    for (WebFileLoader* loader = s_First; loader != nullptr;)
    {
        WebFileLoader* next = loader->m_Next;
        loader->UpdateReadiness();
        loader = next;
    }
}

void ShutdownWebFileLoaders()
{
    Mutex::AutoLock lock(ListLock());
    for (WebFileLoader* loader = s_First; loader != nullptr;)
    {
        WebFileLoader* next = loader->m_Next;
        loader->m_StopRequested.store(true);
        loader->m_Worker.WaitForExit(true);
        loader->m_Next = loader->m_Previous = nullptr;
        loader->m_Linked = false;
        loader = next;
    }
    s_First = s_Last = nullptr;
    s_LiveCount = 0;
}

int32_t GetLiveWebFileLoaderCount()
{
    Mutex::AutoLock lock(ListLock());
    return s_LiveCount;
}

int32_t GetSpareChunkBufferCount()
{
    Mutex::AutoLock lock(PoolLock());
    return static_cast<int32_t>(SpareBuffers().size());
}
