#include "Runtime/Networking/WWW.h"

#include "Runtime/Networking/iPhoneWWW.h"
#include "Runtime/Serialize/SerializedFileFormat.h"

WWW::WWW(bool cached, int32_t cacheVersion, uint32_t crc) : m_Cached(cached), m_CacheVersion(cacheVersion), m_CRC(crc)
{
    (void)m_StreamData;
    (void)m_StreamTried;
    (void)m_CacheVersion;
    (void)m_CRC;
}

WWW::~WWW() = default;

WWW* WWW::Create(const char* url, const char* postData, int32_t postLength, const WWWHeaders& headers, bool cached,
                 int32_t cacheVersion, uint32_t crc)
{
    WWWHeaders all = headers;
    all["X-Orvel-Version"] = kOrvelVersionText;
    return new iPhoneWWW(url != nullptr ? url : "", postData, postLength, all, cached, cacheVersion, crc);
}

void WWW::Release()
{
    if (m_RefCount.fetch_sub(1, std::memory_order_acq_rel) == 1)
        delete this;
}

std::string WWW::GetError()
{
    if (m_Error.empty())
        return std::string();
    return m_Error + " URL: " + URLText();
}

void WWW::FeedDownloadedData(bool finished)
{
    m_FedBytes = PartialDataSize();
    m_FedFinished = m_FedFinished || finished;
}
