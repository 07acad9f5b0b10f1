#pragma once
// The connection delegate behind every engine download: it builds the request (through the request
// provider), owns the host connection, accumulates the body, answers authentication challenges with
// the credentials taken out of the URL, and reports into the engine request (iPhoneWWW) through the
// OnWWW callbacks. The delegate and provider classes in use are found by name
// ("OrvelWWWConnectionDelegate", "OrvelWWWRequestDefaultProvider"), so a configuration can register
// its own subclass under those names. Main thread only.
#include <cstdint>
#include <map>
#include <mutex>
#include <string>
#include <vector>

#include "Platform/Host/HostURLConnection.h"

typedef std::map<std::string, std::string> WWWHeaderDictionary;

class OrvelWWWConnectionDelegate : public host::URLConnectionDelegate
{
public:
    OrvelWWWConnectionDelegate() = default;
    ~OrvelWWWConnectionDelegate() override;

    static OrvelWWWConnectionDelegate* newDelegateWithCStringURL(const char* url, void* udata);
    static OrvelWWWConnectionDelegate* newDelegateWithURL(const std::string& url, void* udata);
    static host::URLRequest* newRequestForHTTPMethod(const char* method, const std::string& url,
                                                     const WWWHeaderDictionary& headers);

    virtual void initWithURL(const std::string& url, void* udata);
    // Keeps user name and password and returns the URL without them.
    std::string extractUserPassFromUrl(const std::string& url);
    // Cancels the connection and drops the URL, credentials, header text and body.
    void cleanup();

    void DidReceiveResponse(const host::URLResponse& response) override;
    void DidReceiveData(const uint8_t* bytes, size_t length) override;
    void DidSendBodyData(int64_t bytesWritten, int64_t totalBytesWritten, int64_t totalBytesExpected) override;
    void DidFail(const std::string& errorText) override;
    void DidFinishLoading() override;
    host::URLCredentialAnswer WillSendRequestForAuthenticationChallenge(int32_t previousFailures) override;

    void* udata = nullptr;
    host::URLConnection* connection = nullptr;
    std::string url;
    std::string user;
    std::string password;
    bool hasResponseHeader = false;
    std::string responseHeader;
    int32_t status = 0;
    uint64_t estimatedLength = 0;
    int32_t retryCount = 0;
    bool hasData = false;
    std::vector<uint8_t> data;
    // Held while the body grows and while a reader on another thread (a streaming sound) reads it.
    std::recursive_mutex dataLock;
    bool shouldAbort = false;
};

// Makes the request object for a method, URL and headers.
class OrvelWWWRequestProvider
{
public:
    virtual ~OrvelWWWRequestProvider() = default;
    virtual host::URLRequest* allocRequestForHTTPMethod(const char* method, const std::string& url,
                                                        const WWWHeaderDictionary& headers) = 0;
};

class OrvelWWWRequestDefaultProvider : public OrvelWWWRequestProvider
{
public:
    host::URLRequest* allocRequestForHTTPMethod(const char* method, const std::string& url,
                                                const WWWHeaderDictionary& headers) override;
};

// Registers a class under a name (replacing what was there); null removes it.
typedef OrvelWWWConnectionDelegate* (*WWWDelegateClass)();
typedef OrvelWWWRequestProvider* (*WWWRequestProviderClass)();
void RegisterWWWDelegateClass(const char* name, WWWDelegateClass create);
void RegisterWWWRequestProviderClass(const char* name, WWWRequestProviderClass create);

// The largest response body a request keeps: its size must fit a signed 32-bit count. A response that
// grows beyond the limit is cancelled and fails. Tests lower the limit.
constexpr uint64_t kWWWMaxResponseBodyBytes = 0x7fffffff;
void SetWWWResponseBodyLimit(uint64_t bytes);

// The entry points the engine request uses.
OrvelWWWConnectionDelegate* WWWConnectionStartGet(void* udata, const WWWHeaderDictionary& headers, const char* url);
OrvelWWWConnectionDelegate* WWWConnectionStartPost(void* udata, const WWWHeaderDictionary& headers, const char* url,
                                                   const void* body, uint32_t length);
void WWWConnectionDestroy(OrvelWWWConnectionDelegate* delegate);
const uint8_t* WWWConnectionDataBytes(OrvelWWWConnectionDelegate* delegate);
uint32_t WWWConnectionDataLength(OrvelWWWConnectionDelegate* delegate);
void WWWConnectionLockData(OrvelWWWConnectionDelegate* delegate);
void WWWConnectionUnlockData(OrvelWWWConnectionDelegate* delegate);
std::string WWWConnectionURL(OrvelWWWConnectionDelegate* delegate);
void WWWConnectionRequestAbort(OrvelWWWConnectionDelegate* delegate);

// The callbacks into the engine request (defined with iPhoneWWW).
void OnWWWStatusError(void* udata, int32_t status, const char* statusText);
void OnWWWResponse(void* udata, uint64_t expectedLength, const char* headerText);
void OnWWWData(void* udata, uint32_t received, uint32_t expectedLength);
void OnWWWFailure(void* udata, const char* errorText);
void OnWWWFinished(void* udata);
void OnWWWUploadProgress(void* udata, uint32_t written, uint32_t expected);
