#include "Runtime/Networking/iPhoneWWW.h"

#include <algorithm>
#include <cstdio>

#include "Runtime/Networking/WWWConnection.h"
#include "Runtime/Utilities/SystemUtility.h"

namespace
{
iPhoneWWW& Request(void* udata) { return *static_cast<iPhoneWWW*>(udata); }
} // namespace

iPhoneWWW::iPhoneWWW(const char* url, const char* postData, int32_t postLength, const WWWHeaders& headers, bool cached,
                     int32_t cacheVersion, uint32_t crc)
    : WWW(cached, cacheVersion, crc)
{
    m_StartTime = SecondsSinceStart();
    const WWWHeaderDictionary dictionary(headers.begin(), headers.end());
    if (postData != nullptr && postLength > 0)
        m_Connection = WWWConnectionStartPost(this, dictionary, url, postData, static_cast<uint32_t>(postLength));
    else
        m_Connection = WWWConnectionStartGet(this, dictionary, url);
}

iPhoneWWW::~iPhoneWWW() { WWWConnectionDestroy(m_Connection); }

const uint8_t* iPhoneWWW::GetData() { return WWWConnectionDataBytes(m_Connection); }
const uint8_t* iPhoneWWW::GetPartialData() { return WWWConnectionDataBytes(m_Connection); }
int32_t iPhoneWWW::GetSize() { return static_cast<int32_t>(WWWConnectionDataLength(m_Connection)); }
int32_t iPhoneWWW::GetPartialSize() { return static_cast<int32_t>(WWWConnectionDataLength(m_Connection)); }
double iPhoneWWW::GetETA() { return m_Done ? 0.0 : m_TimeLeft; }
void iPhoneWWW::LockPartialData() { WWWConnectionLockData(m_Connection); }
void iPhoneWWW::UnlockPartialData() { WWWConnectionUnlockData(m_Connection); }

void iPhoneWWW::Cancel()
{
    if (!m_Done)
        WWWConnectionRequestAbort(m_Connection);
}

float iPhoneWWW::GetProgress()
{
    if (m_Done)
        return 1.0f;
    const uint64_t expected = ExpectedLength();
    if (expected == 0)
        return 0.0f;
    return static_cast<float>(WWWConnectionDataLength(m_Connection)) / static_cast<float>(expected);
}

float iPhoneWWW::GetUploadProgress() { return m_ResponseReceived ? 1.0f : static_cast<float>(m_UploadProgress); }

std::string iPhoneWWW::GetError() { return !m_Error.empty() ? m_Error : WWW::GetError(); }

uint64_t iPhoneWWW::ExpectedLength() { return m_ExpectedLength != 0 ? m_ExpectedLength : GetLoaderCompleteFileSize(); }

void iPhoneWWW::BlockUntilDone()
{
    // The loader is waited for once the transfer has delivered everything; before that it has more to come.
    if (m_Done)
        WWW::BlockUntilDone();
}

std::string iPhoneWWW::GetUrl() { return WWWConnectionURL(m_Connection); }

void iPhoneWWW::StatusError(int32_t status, const char* statusText)
{
    char prefix[32];
    std::snprintf(prefix, sizeof(prefix), "%d: ", status);
    m_Error = std::string(prefix) + (statusText != nullptr ? statusText : "");
    m_Done = true;
}

void iPhoneWWW::Response(uint64_t expectedLength, const char* headerText)
{
    m_ResponseReceived = true;
    m_ExpectedLength = static_cast<uint32_t>(expectedLength);
    if (headerText != nullptr)
        m_ResponseHeaders = headerText;
}

void iPhoneWWW::Data(uint32_t received, uint32_t expectedLength)
{
    // Without an announced length a container's own size stands in.
    const uint32_t expected = expectedLength != 0 ? expectedLength : GetLoaderCompleteFileSize();
    m_TimeLeft = GetDownloadEta(received, expected, m_StartTime);
    FeedDownloadedData(false);
}

void iPhoneWWW::Failure(const char* errorText)
{
    m_Done = true;
    m_Error = errorText != nullptr ? errorText : "";
    FeedDownloadedData(true);
}

void iPhoneWWW::Finished()
{
    m_Done = true;
    FeedDownloadedData(true);
}

void iPhoneWWW::Upload(uint32_t written, uint32_t expected)
{
    m_UploadProgress = expected != 0 ? static_cast<float>(written) / static_cast<float>(expected) : 0.0f;
}

void OnWWWStatusError(void* udata, int32_t status, const char* statusText) { Request(udata).StatusError(status, statusText); }
void OnWWWResponse(void* udata, uint64_t expectedLength, const char* headerText) { Request(udata).Response(expectedLength, headerText); }
void OnWWWData(void* udata, uint32_t received, uint32_t expectedLength) { Request(udata).Data(received, expectedLength); }
void OnWWWFailure(void* udata, const char* errorText) { Request(udata).Failure(errorText); }
void OnWWWFinished(void* udata) { Request(udata).Finished(); }
void OnWWWUploadProgress(void* udata, uint32_t written, uint32_t expected) { Request(udata).Upload(written, expected); }
