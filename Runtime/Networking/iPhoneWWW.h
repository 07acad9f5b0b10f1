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

    const uint8_t* DataBytes() override;
    const uint8_t* PartialDataBytes() override;
    int32_t DataSize() override;
    int32_t PartialDataSize() override;
    double TimeLeftEstimate() override;
    // Locks the body against growth while another thread reads it.
    void BeginPartialDataRead() override;
    void EndPartialDataRead() override;
    void RequestCancel() override;
    float DownloadProgress() override;
    float UploadProgress() override;
    std::string GetError() override;
    std::string URLText() override;
    std::string ResponseHeaderText() override { return m_ResponseHeaders; }
    bool IsDownloadComplete() override { return m_Done; }
    int32_t RequestKind() override { return 1; }
    bool IsDone() override { return m_Done; }
    void FeedDownloadedData(bool finished) override { WWW::FeedDownloadedData(finished); }
    uint64_t ExpectedLength() override { return m_ExpectedLength; }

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
