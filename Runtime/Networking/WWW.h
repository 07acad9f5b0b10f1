#pragma once
// The engine's download request: reference counted (one reference held by its creator), made by
// WWW::Create for the platform, which adds the engine's own headers. The web-file stream that
// downloaded data is fed to is not built yet: FeedDownloadedData only records what was fed.
#include <atomic>
#include <cstdint>
#include <map>
#include <string>

class AudioClip;

class WWW
{
public:
    typedef std::map<std::string, std::string> WWWHeaders;

    // postData with postLength > 0 makes a POST; the header "X-Orvel-Version" is added.
    static WWW* Create(const char* url, const char* postData, int32_t postLength, const WWWHeaders& headers,
                       bool cached = false, int32_t cacheVersion = 0, uint32_t crc = 0);

    WWW(const WWW&) = delete;
    WWW& operator=(const WWW&) = delete;

    void Retain() { m_RefCount.fetch_add(1, std::memory_order_relaxed); }
    // Deletes the request when the last reference goes.
    void Release();

    virtual const uint8_t* DataBytes() = 0;
    virtual const uint8_t* PartialDataBytes() = 0;
    virtual int32_t DataSize() = 0;
    virtual int32_t PartialDataSize() = 0;
    virtual double TimeLeftEstimate() = 0;
    virtual void BeginPartialDataRead() = 0;
    virtual void EndPartialDataRead() = 0;
    virtual void RequestCancel() = 0;
    virtual float DownloadProgress() = 0;
    virtual float UploadProgress() = 0;
    // The error text; empty while there is none.
    virtual std::string GetError();
    virtual void SetErrorText(const std::string& text) { m_Error = text; }
    virtual std::string URLText() = 0;
    virtual std::string ResponseHeaderText() = 0;
    virtual bool IsDownloadComplete() = 0;
    virtual void FinishStream() {}
    virtual int32_t AccessPolicy() { return 1; }
    virtual int32_t RequestKind() = 0;
    virtual void* Stream() { return nullptr; }
    virtual bool HasStreamOrCachedFlag() { return m_Cached; }
    virtual void SetStreamThreadPriority(int32_t priority) { m_StreamThreadPriority = priority; }
    virtual bool IsDone() = 0;
    // Hands what has arrived to the stream; finished marks the end of the download.
    virtual void FeedDownloadedData(bool finished);
    virtual uint64_t ExpectedLength() = 0;

    int32_t GetFedBytes() const { return m_FedBytes; }
    bool WasFinishedFeeding() const { return m_FedFinished; }
    int32_t GetReferenceCount() const { return m_RefCount.load(std::memory_order_relaxed); }

    // The audio clip this download feeds (it holds a reference); the clip clears it when it goes.
    AudioClip* GetAudioClip() const { return m_AudioClip; }
    void SetAudioClip(AudioClip* clip) { m_AudioClip = clip; }

protected:
    WWW(bool cached, int32_t cacheVersion, uint32_t crc);
    virtual ~WWW();

private:
    void* m_StreamData = nullptr;
    bool m_StreamTried = false;
    int32_t m_FedBytes = 0;
    bool m_FedFinished = false;
    std::string m_Error;
    bool m_Cached;
    int32_t m_CacheVersion;
    uint32_t m_CRC;
    int32_t m_StreamThreadPriority = 2;
    std::atomic<int32_t> m_RefCount{1};
    AudioClip* m_AudioClip = nullptr;
};
