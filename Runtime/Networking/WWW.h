#pragma once
// The engine's download request: reference counted (one reference held by its creator), made by
// WWW::Create for the platform. When a download's first bytes parse as a container header the request
// gets a web-file loader, which then decides when the request is done and what its error is.
#include <atomic>
#include <cstdint>
#include <map>
#include <string>

class AudioClip;
class Object;
class WebFileLoader;

class WWW
{
public:
    typedef std::map<std::string, std::string> WWWHeaders;
    typedef void (*DoneFunction)(Object* object, void* userData);
    typedef void (*CleanupFunction)(void* userData);

    // postData with postLength > 0 makes a POST. URLs beginning with "http" get the header "X-Orvel-Version".
    static WWW* Create(const char* url, const char* postData, int32_t postLength, const WWWHeaders& headers,
                       bool cached = false, int32_t cacheVersion = 0, uint32_t crc = 0);

    WWW(const WWW&) = delete;
    WWW& operator=(const WWW&) = delete;

    void Retain() { m_RefCount.fetch_add(1, std::memory_order_relaxed); }
    // Deletes the request when the last reference goes.
    void Release();

    virtual const uint8_t* GetData() = 0;
    virtual const uint8_t* GetPartialData() = 0;
    virtual int32_t GetSize() = 0;
    virtual int32_t GetPartialSize() = 0;
    virtual double GetETA() = 0;
    virtual void LockPartialData() = 0;
    virtual void UnlockPartialData() = 0;
    virtual void Cancel() = 0;
    virtual float GetProgress() = 0;
    virtual float GetUploadProgress() = 0;
    // The error text (a container's failure with " URL: " and the URL); empty while there is none.
    virtual std::string GetError();
    virtual void SetError(const std::string& text) { m_Error = text; }
    virtual std::string GetUrl() = 0;
    virtual std::string GetResponseHeaders() { return m_ResponseHeaders; }
    virtual bool IsDownloadingDone() = 0;
    // With a web-file loader, waits for it; it never stops it.
    virtual void BlockUntilDone();
    virtual int32_t GetSecurityPolicy() { return 1; }
    virtual int32_t GetRequestKind() = 0;
    WebFileLoader* GetWebFileLoader() const { return m_WebFileLoader; }
    virtual bool IsCached();
    virtual void SetThreadPriority(int32_t priority);
    // With a loader, the loader's answer; else whether the transfer itself has finished.
    virtual bool IsDone();
    // The length the server announced (0 when none).
    virtual uint64_t ExpectedLength() = 0;

    // Called by the platform whenever bytes arrive and once more (last) when the transfer ends.
    void FeedDownloadedData(bool last);
    // The loader's completeFileSize once its header is parsed, else 0.
    uint32_t GetLoaderCompleteFileSize() const;
    // Seconds left at the rate seen since start (seconds since start-up); remaining bytes out.
    static double GetDownloadEta(uint32_t received, uint32_t expected, double startTime, uint32_t* remaining = nullptr);
    // Retains the request and polls it from the delayed-call manager (mode 10); once it is done, calls
    // function(object, userData) once. The cleanup releases the request and calls cleanup(userData).
    static void CallWhenDone(WWW* request, DoneFunction function, Object* object, void* userData, CleanupFunction cleanup);
    // The poll CallWhenDone schedules, for cancelling an object's pending polls by callback.
    static DoneFunction GetCallWhenDonePoll();

    int32_t GetFedBytes() const { return m_BytesFed; }
    bool IsHeaderExamined() const { return m_HeaderExamined; }
    int32_t GetThreadPriority() const { return m_ThreadPriority; }
    int32_t GetReferenceCount() const { return m_RefCount.load(std::memory_order_relaxed); }

    // The audio clip this download feeds (it holds a reference); the clip clears it when it goes.
    AudioClip* GetAudioClip() const { return m_AudioClip; }
    void SetAudioClip(AudioClip* clip) { m_AudioClip = clip; }

protected:
    WWW(bool cached, int32_t cacheVersion, uint32_t crc);
    virtual ~WWW();

private:
    WebFileLoader* m_WebFileLoader = nullptr;
    bool m_HeaderExamined = false;
    int32_t m_BytesFed = 0;
    std::string m_Error;
    bool m_Cached;
    int32_t m_CacheVersion;
    uint32_t m_CRC;
    int32_t m_ThreadPriority = 2;
    std::string m_ResponseHeaders;
    std::atomic<int32_t> m_RefCount{1};
    AudioClip* m_AudioClip = nullptr;
};
