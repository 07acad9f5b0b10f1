#include "Runtime/Networking/WWW.h"

#include <algorithm>

#include "Runtime/Memory/MemoryMacros.h"
#include "Runtime/Objects/Object.h"
#include "Runtime/Networking/iPhoneWWW.h"
#include "Runtime/Player/DelayedCallManager.h"
#include "Runtime/Serialize/SerializedFileFormat.h"
#include "Runtime/Streaming/WebFileLoader.h"
#include "Runtime/Utilities/SystemUtility.h"

namespace
{
struct DoneWatch
{
    WWW* request;
    WWW::DoneFunction function;
    void* userData;
    WWW::CleanupFunction cleanup;
};

void CleanupDoneWatch(void* userData)
{
    DoneWatch* watch = static_cast<DoneWatch*>(userData);
    watch->request->Release();
    if (watch->cleanup != nullptr)
        watch->cleanup(watch->userData);
    ORVEL_DELETE(watch, kMemNetwork);
}

bool IsThisWatch(void* userData, void* cancelData) { return userData == cancelData; }

void PollDoneWatch(Object* object, void* userData)
{
    DoneWatch* watch = static_cast<DoneWatch*>(userData);
    if (!watch->request->IsDone())
        return;
    watch->function(object, watch->userData);
    if (DelayedCallManager* manager = GetDelayedCallManager())
        manager->CancelCalls(object != nullptr ? object->GetInstanceID() : 0, &PollDoneWatch, &IsThisWatch, watch);
}
} // namespace

WWW::WWW(bool cached, int32_t cacheVersion, uint32_t crc) : m_Cached(cached), m_CacheVersion(cacheVersion), m_CRC(crc) {}

WWW::~WWW()
{
    if (m_WebFileLoader != nullptr)
        m_WebFileLoader->Release();
}

WWW* WWW::Create(const char* url, const char* postData, int32_t postLength, const WWWHeaders& headers, bool cached,
                 int32_t cacheVersion, uint32_t crc)
{
    const std::string text = url != nullptr ? url : "";
    WWWHeaders all = headers;
    if (text.size() >= 4 && text.compare(0, 4, "http") == 0)
        all["X-Orvel-Version"] = kOrvelVersionText;
    return new iPhoneWWW(text.c_str(), postData, postLength, all, cached, cacheVersion, crc);
}

void WWW::Release()
{
    if (m_RefCount.fetch_sub(1, std::memory_order_acq_rel) == 1)
        delete this;
}

std::string WWW::GetError()
{
    if (!m_Error.empty())
        return m_Error;
    if (m_WebFileLoader != nullptr && m_WebFileLoader->HasFailed())
    {
        m_Error = m_WebFileLoader->GetError() + " URL: " + GetUrl();
        return m_Error;
    }
    return std::string();
}

bool WWW::IsDone() { return m_WebFileLoader != nullptr ? m_WebFileLoader->IsDone() : IsDownloadingDone(); }

bool WWW::IsCached() { return m_WebFileLoader != nullptr ? m_WebFileLoader->HasCacheURL() : m_Cached; }

void WWW::SetThreadPriority(int32_t priority)
{
    m_ThreadPriority = priority;
    if (m_WebFileLoader != nullptr)
        m_WebFileLoader->SetPriority(priority);
}

void WWW::BlockUntilDone()
{
    if (m_WebFileLoader != nullptr)
        m_WebFileLoader->WaitForCompletion();
}

void WWW::FeedDownloadedData(bool last)
{
    if (!m_HeaderExamined)
    {
        WebFileHeader header;
        LockPartialData();
        const uint8_t* bytes = GetPartialData();
        const int32_t size = GetPartialSize();
        const int result = bytes != nullptr && size > 0 ? ParseWebFileHeader(header, bytes, bytes + size)
                                                         : kWebFileHeaderNeedsMoreBytes;
        UnlockPartialData();
        if (result == kWebFileHeaderInvalid)
            m_HeaderExamined = true;
        else if (result == kWebFileHeaderComplete)
        {
            m_WebFileLoader = m_Cached ? ORVEL_NEW(WebFileLoader, kMemFile)(GetUrl(), m_CacheVersion, m_CRC)
                                       : ORVEL_NEW(WebFileLoader, kMemFile)(std::string(), 0, m_CRC);
            m_WebFileLoader->SetPriority(m_ThreadPriority);
            m_WebFileLoader->Retain();
            m_HeaderExamined = true;
        }
    }
    if (m_WebFileLoader != nullptr)
    {
        LockPartialData();
        const int32_t size = GetPartialSize();
        const uint8_t* bytes = GetPartialData();
        if (size > m_BytesFed && bytes != nullptr)
            m_WebFileLoader->FeedData(bytes + m_BytesFed, static_cast<size_t>(size - m_BytesFed), last);
        else if (last)
            m_WebFileLoader->FeedData(nullptr, 0, true);
        m_BytesFed = std::max(m_BytesFed, size);
        UnlockPartialData();
    }
}

uint32_t WWW::GetLoaderCompleteFileSize() const
{
    return m_WebFileLoader != nullptr ? m_WebFileLoader->GetCompleteFileSize() : 0;
}

double WWW::GetDownloadEta(uint32_t received, uint32_t expected, double startTime, uint32_t* remaining)
{
    const uint32_t left = expected > received ? expected - received : 0;
    if (remaining != nullptr)
        *remaining = left;
    const double elapsed = std::max(SecondsSinceStart() - startTime, 0.1);
    const double rate = received / elapsed;
    return rate > 0.0 ? left / rate : 0.0;
}

void WWW::CallWhenDone(WWW* request, DoneFunction function, Object* object, void* userData, CleanupFunction cleanup)
{
    DelayedCallManager* manager = GetDelayedCallManager();
    request->Retain();
    DoneWatch* watch = ORVEL_NEW(DoneWatch, kMemNetwork)(DoneWatch{request, function, userData, cleanup});
    if (manager == nullptr)
    {
        CleanupDoneWatch(watch);
        return;
    }
    manager->ScheduleCall(&PollDoneWatch, object, watch, &CleanupDoneWatch, 10, 0.0f, -1.0f);
}

WWW::DoneFunction WWW::GetCallWhenDonePoll()
{
    return &PollDoneWatch;
}
