#pragma once
// The platform's download request: every engine HTTP request runs through the connection delegate
// (WWWConnection.h) and comes back through the OnWWW callbacks on the main thread.
#include "Runtime/Networking/WWW.h"

class OrvelWWWConnectionDelegate;

class iPhoneWWW : public WWW
{
public:
    iPhoneWWW(const char* url, const char* postData, int32_t postLength, const WWWHeaders& headers, bool cached,
              int32_t cacheVersion, uint32_t crc);

    const uint8_t* GetData() override;
    const uint8_t* GetPartialData() override;
    int32_t GetSize() override;
    int32_t GetPartialSize() override;
    double GetETA() override;
    // Locks the body against growth while another thread reads it.
    void LockPartialData() override;
    void UnlockPartialData() override;
    void Cancel() override;
    float GetProgress() override;
    float GetUploadProgress() override;
    std::string GetError() override;
    std::string GetUrl() override;
    std::string GetResponseHeaders() override { return m_ResponseHeaders; }
    bool IsDownloadingDone() override { return m_Done; }
    void BlockUntilDone() override;
    int32_t GetRequestKind() override { return 1; }
    uint64_t ExpectedLength() override;

    // What the delegate's callbacks change.
    void StatusError(int32_t status, const char* statusText);
    void Response(uint64_t expectedLength, const char* headerText);
    void Data(uint32_t received, uint32_t expectedLength);
    void Failure(const char* errorText);
    void Finished();
    void Upload(uint32_t written, uint32_t expected);

protected:
    ~iPhoneWWW() override;

private:
    OrvelWWWConnectionDelegate* m_Connection = nullptr;
    std::string m_ResponseHeaders;
    std::string m_Error;
    double m_StartTime = 0.0;
    double m_TimeLeft = 0.0;
    double m_UploadProgress = 0.0;
    uint64_t m_ExpectedLength = 0;
    bool m_Done = false;
    bool m_ResponseReceived = false;
};
