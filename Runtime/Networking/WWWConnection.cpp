#include "Runtime/Networking/WWWConnection.h"

#include <algorithm>
#include <iterator>
#include <strings.h>

#include "Runtime/Utilities/Log.h"

namespace
{
constexpr char kDelegateClassName[] = "OrvelWWWConnectionDelegate";
constexpr char kProviderClassName[] = "OrvelWWWRequestDefaultProvider";
// The body buffer starts with the expected length, but never more than this: a server's
// Content-Length is a claim, and the buffer grows with what really arrives.
constexpr size_t kMaxInitialBodyCapacity = 1 << 20;
constexpr size_t kUnknownLengthBodyCapacity = 1024;
constexpr char kBodyTooLargeError[] = "The response body is too large (2 GiB or more).";
uint64_t s_ResponseBodyLimit = kWWWMaxResponseBodyBytes;

OrvelWWWConnectionDelegate* NewBaseDelegate() { return new OrvelWWWConnectionDelegate(); }
OrvelWWWRequestProvider* NewDefaultProvider() { return new OrvelWWWRequestDefaultProvider(); }

std::map<std::string, WWWDelegateClass>& DelegateClasses()
{
    static auto* classes = new std::map<std::string, WWWDelegateClass>{{kDelegateClassName, &NewBaseDelegate}};
    return *classes;
}

std::map<std::string, WWWRequestProviderClass>& ProviderClasses()
{
    static auto* classes = new std::map<std::string, WWWRequestProviderClass>{{kProviderClassName, &NewDefaultProvider}};
    return *classes;
}

OrvelWWWConnectionDelegate* StartConnection(void* udata, const WWWHeaderDictionary& headers, const char* url,
                                            const char* method, const void* body, uint32_t length)
{
    OrvelWWWConnectionDelegate* delegate = OrvelWWWConnectionDelegate::newDelegateWithCStringURL(url, udata);
    WWWHeaderDictionary all = headers;
    if (body != nullptr)
    {
        // The real length replaces any given value, whatever the letter case of its name.
        for (auto it = all.begin(); it != all.end();)
            it = strcasecmp(it->first.c_str(), "Content-Length") == 0 ? all.erase(it) : std::next(it);
        all["Content-Length"] = std::to_string(static_cast<int32_t>(length));
    }
    host::URLRequest* request = OrvelWWWConnectionDelegate::newRequestForHTTPMethod(method, delegate->url, all);
    if (body != nullptr)
        request->body.assign(static_cast<const uint8_t*>(body), static_cast<const uint8_t*>(body) + length);
    delegate->connection = host::URLConnection::Start(*request, delegate);
    delete request;
    return delegate;
}
} // namespace

void RegisterWWWDelegateClass(const char* name, WWWDelegateClass create)
{
    if (create != nullptr)
        DelegateClasses()[name] = create;
    else
        DelegateClasses().erase(name);
}

void RegisterWWWRequestProviderClass(const char* name, WWWRequestProviderClass create)
{
    if (create != nullptr)
        ProviderClasses()[name] = create;
    else
        ProviderClasses().erase(name);
}

OrvelWWWConnectionDelegate::~OrvelWWWConnectionDelegate() { cleanup(); }

OrvelWWWConnectionDelegate* OrvelWWWConnectionDelegate::newDelegateWithCStringURL(const char* url, void* udata)
{
    return newDelegateWithURL(url != nullptr ? url : "", udata);
}

OrvelWWWConnectionDelegate* OrvelWWWConnectionDelegate::newDelegateWithURL(const std::string& url, void* udata)
{
    const auto found = DelegateClasses().find(kDelegateClassName);
    OrvelWWWConnectionDelegate* delegate = nullptr;
    if (found != DelegateClasses().end())
        delegate = found->second();
    if (delegate == nullptr)
    {
        ErrorString("You MUST subclass OrvelWWWConnectionDelegate");
        delegate = new OrvelWWWConnectionDelegate();
    }
    delegate->initWithURL(url, udata);
    return delegate;
}

host::URLRequest* OrvelWWWConnectionDelegate::newRequestForHTTPMethod(const char* method, const std::string& url,
                                                                       const WWWHeaderDictionary& headers)
{
    // Looked up once and kept for the life of the process.
    static OrvelWWWRequestProvider* provider = [] {
        const auto found = ProviderClasses().find(kProviderClassName);
        OrvelWWWRequestProvider* made = found != ProviderClasses().end() ? found->second() : nullptr;
        if (made == nullptr)
        {
            ErrorString("You MUST implement OrvelWWWRequestProvider protocol");
            made = new OrvelWWWRequestDefaultProvider();
        }
        return made;
    }();
    return provider->allocRequestForHTTPMethod(method, url, headers);
}

host::URLRequest* OrvelWWWRequestDefaultProvider::allocRequestForHTTPMethod(const char* method, const std::string& url,
                                                                             const WWWHeaderDictionary& headers)
{
    host::URLRequest* request = new host::URLRequest();
    request->url = url;
    request->method = method;
    request->headers.assign(headers.begin(), headers.end());
    return request;
}

void OrvelWWWConnectionDelegate::initWithURL(const std::string& requestURL, void* engineRequest)
{
    retryCount = 0;
    url = requestURL;
    std::string withoutCredentials = extractUserPassFromUrl(requestURL);
    if (!withoutCredentials.empty())
        url = withoutCredentials;
    udata = engineRequest;
}

std::string OrvelWWWConnectionDelegate::extractUserPassFromUrl(const std::string& requestURL)
{
    std::string rest;
    if (!host::SplitURLCredentials(requestURL, rest, user, password))
        return std::string();
    return rest;
}

void OrvelWWWConnectionDelegate::cleanup()
{
    if (connection != nullptr)
        connection->Cancel();
    connection = nullptr;
    url.clear();
    user.clear();
    password.clear();
    responseHeader.clear();
    hasResponseHeader = false;
    std::vector<uint8_t>().swap(data);
    hasData = false;
}

void OrvelWWWConnectionDelegate::DidReceiveResponse(const host::URLResponse& response)
{
    status = 200;
    std::string text;
    text.reserve(1024);
    for (const auto& header : response.headers)
        text += header.first + ": " + header.second + "\n";
    responseHeader = text;
    hasResponseHeader = true;
    status = response.statusCode;
    estimatedLength = response.expectedContentLength > 0 ? static_cast<uint64_t>(response.expectedContentLength) : 0;
    if (status < 200 || status >= 300)
    {
        OnWWWStatusError(udata, status, host::LocalizedStringForStatusCode(status));
        if (connection != nullptr)
            connection->Cancel();
        connection = nullptr;
    }
    OnWWWResponse(udata, estimatedLength, hasResponseHeader ? responseHeader.c_str() : nullptr);
}

void OrvelWWWConnectionDelegate::DidReceiveData(const uint8_t* bytes, size_t length)
{
    if (!hasData)
    {
        const size_t capacity = estimatedLength > 0 ? static_cast<size_t>(std::min<uint64_t>(estimatedLength, kMaxInitialBodyCapacity))
                                                     : kUnknownLengthBodyCapacity;
        data.reserve(capacity);
        hasData = true;
    }
    // Sizes reach scripts as 32-bit counts: a body that would not fit ends the request with an error.
    if (length > s_ResponseBodyLimit || data.size() > s_ResponseBodyLimit - length)
    {
        if (connection != nullptr)
            connection->Cancel();
        connection = nullptr;
        OnWWWFailure(udata, kBodyTooLargeError);
        return;
    }
    uint32_t received;
    {
        std::lock_guard<std::recursive_mutex> guard(dataLock);
        data.insert(data.end(), bytes, bytes + length);
        received = static_cast<uint32_t>(data.size());
    }
    OnWWWData(udata, received, static_cast<uint32_t>(estimatedLength));
    if (shouldAbort && connection != nullptr)
    {
        connection->Cancel();
        connection = nullptr;
    }
}

void OrvelWWWConnectionDelegate::DidSendBodyData(int64_t, int64_t totalBytesWritten, int64_t totalBytesExpected)
{
    OnWWWUploadProgress(udata, static_cast<uint32_t>(totalBytesWritten), static_cast<uint32_t>(totalBytesExpected));
}

void SetWWWResponseBodyLimit(uint64_t bytes) { s_ResponseBodyLimit = bytes; }

void OrvelWWWConnectionDelegate::DidFail(const std::string& errorText)
{
    connection = nullptr; // the loader frees a connection that ended
    OnWWWFailure(udata, errorText.c_str());
}

void OrvelWWWConnectionDelegate::DidFinishLoading()
{
    connection = nullptr;
    OnWWWFinished(udata);
}

host::URLCredentialAnswer OrvelWWWConnectionDelegate::WillSendRequestForAuthenticationChallenge(int32_t)
{
    host::URLCredentialAnswer answer;
    if (retryCount++ == 0 && !user.empty() && !password.empty())
    {
        answer.useCredential = true;
        answer.user = user;
        answer.password = password;
    }
    return answer;
}

OrvelWWWConnectionDelegate* WWWConnectionStartGet(void* udata, const WWWHeaderDictionary& headers, const char* url)
{
    return StartConnection(udata, headers, url, "GET", nullptr, 0);
}

OrvelWWWConnectionDelegate* WWWConnectionStartPost(void* udata, const WWWHeaderDictionary& headers, const char* url,
                                                   const void* body, uint32_t length)
{
    return StartConnection(udata, headers, url, "POST", body != nullptr ? body : "", length);
}

void WWWConnectionDestroy(OrvelWWWConnectionDelegate* delegate)
{
    if (delegate == nullptr)
        return;
    delegate->cleanup();
    delete delegate;
}

const uint8_t* WWWConnectionDataBytes(OrvelWWWConnectionDelegate* delegate)
{
    return delegate != nullptr && delegate->hasData ? delegate->data.data() : nullptr;
}

uint32_t WWWConnectionDataLength(OrvelWWWConnectionDelegate* delegate)
{
    return delegate != nullptr && delegate->hasData ? static_cast<uint32_t>(delegate->data.size()) : 0;
}

void WWWConnectionLockData(OrvelWWWConnectionDelegate* delegate)
{
    if (delegate != nullptr)
        delegate->dataLock.lock();
}

void WWWConnectionUnlockData(OrvelWWWConnectionDelegate* delegate)
{
    if (delegate != nullptr)
        delegate->dataLock.unlock();
}

std::string WWWConnectionURL(OrvelWWWConnectionDelegate* delegate) { return delegate != nullptr ? delegate->url : ""; }

void WWWConnectionRequestAbort(OrvelWWWConnectionDelegate* delegate)
{
    if (delegate != nullptr)
        delegate->shouldAbort = true;
}
