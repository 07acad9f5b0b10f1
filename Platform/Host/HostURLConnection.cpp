#include "Platform/Host/HostURLConnection.h"
#include "Platform/Host/URLResponseHeadLines.h"

#include <curl/curl.h>

#include <algorithm>
#include <chrono>
#include <cstdlib>
#include <cstring>
#include <string>
#include <strings.h>

namespace host
{
namespace
{
// The system loader's default time-out: a request that makes no progress for this long fails.
constexpr long kIdleTimeoutSeconds = 60;
constexpr long kMaxRedirects = 16;
} // namespace

struct URLConnection::State
{
    CURL* easy = nullptr;
    curl_slist* headerList = nullptr;
    URLConnectionDelegate* delegate = nullptr;
    URLRequest request;
    char errorBuffer[CURL_ERROR_SIZE] = {};
    std::string refusal; // set when the request is refused before anything is sent
    std::string failure; // set when the response is refused while it arrives; the transfer's own error is then moot
    bool cancelled = false;
    bool added = false;

    // The response head being collected.
    URLResponse head;
    bool headDelivered = false;
    bool challenged = false;
    long challengeScheme = CURLAUTH_BASIC;
    int32_t challengesAnswered = 0;
    int64_t uploadReported = 0;
};

namespace
{
std::string TransferError(const URLConnection::State& s, CURLcode result)
{
    if (!s.failure.empty())
        return s.failure;
    return s.errorBuffer[0] != 0 ? s.errorBuffer : curl_easy_strerror(result);
}
} // namespace

struct URLLoader
{
    CURLM* multi = nullptr;
    std::vector<URLConnection*> connections;
    int callbackDepth = 0;

    static URLLoader& Get()
    {
        static URLLoader* loader = [] {
            curl_global_init(CURL_GLOBAL_DEFAULT);
            URLLoader* created = new URLLoader();
            created->multi = curl_multi_init();
            return created;
        }();
        return *loader;
    }

    static void Destroy(URLConnection* connection)
    {
        URLLoader& loader = Get();
        URLConnection::State& s = *connection->m_State;
        if (s.added)
            curl_multi_remove_handle(loader.multi, s.easy);
        s.added = false;
        loader.connections.erase(std::remove(loader.connections.begin(), loader.connections.end(), connection),
                                 loader.connections.end());
        delete connection;
    }

    // Frees cancelled connections once no callback is running.
    void Sweep()
    {
        if (callbackDepth > 0)
            return;
        std::vector<URLConnection*> copy = connections;
        for (URLConnection* connection : copy)
            if (connection->m_State->cancelled)
                Destroy(connection);
    }

    void DeliverRefusals()
    {
        std::vector<URLConnection*> copy = connections;
        for (URLConnection* connection : copy)
        {
            URLConnection::State& s = *connection->m_State;
            if (s.cancelled || s.refusal.empty())
                continue;
            s.cancelled = true;
            callbackDepth++;
            if (s.delegate != nullptr)
                s.delegate->DidFail(s.refusal);
            callbackDepth--;
        }
    }

    void Restart(URLConnection::State& s)
    {
        curl_multi_remove_handle(multi, s.easy);
        s.head = URLResponse();
        s.headDelivered = false;
        s.challenged = false;
        s.uploadReported = 0;
        s.errorBuffer[0] = 0;
        s.failure.clear();
        curl_multi_add_handle(multi, s.easy);
    }

    void Complete(URLConnection* connection, CURLcode result)
    {
        URLConnection::State& s = *connection->m_State;
        if (s.cancelled)
            return;
        callbackDepth++;
        if (s.challenged && result == CURLE_OK)
        {
            const URLCredentialAnswer answer = s.delegate->WillSendRequestForAuthenticationChallenge(s.challengesAnswered);
            s.challengesAnswered++;
            if (!s.cancelled && answer.useCredential)
            {
                curl_easy_setopt(s.easy, CURLOPT_USERNAME, answer.user.c_str());
                curl_easy_setopt(s.easy, CURLOPT_PASSWORD, answer.password.c_str());
                curl_easy_setopt(s.easy, CURLOPT_HTTPAUTH, s.challengeScheme);
                Restart(s);
            }
            else if (!s.cancelled)
            {
                s.cancelled = true;
                s.delegate->DidFail("The server asked for credentials and the challenge was cancelled");
            }
        }
        else if (result != CURLE_OK)
        {
            s.cancelled = true;
            s.delegate->DidFail(TransferError(s, result));
        }
        else
        {
            s.cancelled = true;
            if (!s.headDelivered)
                s.delegate->DidReceiveResponse(s.head);
            s.delegate->DidFinishLoading();
        }
        callbackDepth--;
    }

    bool Perform(int timeoutMs)
    {
        int running = 0;
        callbackDepth++;
        curl_multi_perform(multi, &running);
        callbackDepth--;
        ReadCompletions();
        if (running > 0 && timeoutMs > 0)
        {
            curl_multi_poll(multi, nullptr, 0, timeoutMs, nullptr);
            callbackDepth++;
            curl_multi_perform(multi, &running);
            callbackDepth--;
            ReadCompletions();
        }
        return running > 0;
    }

    void ReadCompletions()
    {
        int left = 0;
        while (CURLMsg* message = curl_multi_info_read(multi, &left))
        {
            if (message->msg != CURLMSG_DONE)
                continue;
            for (URLConnection* connection : connections)
                if (connection->m_State->easy == message->easy_handle)
                {
                    Complete(connection, message->data.result);
                    break;
                }
        }
    }
};

namespace
{
size_t OnHeader(char* buffer, size_t size, size_t count, void* user)
{
    URLConnection::State& s = *static_cast<URLConnection::State*>(user);
    const size_t length = size * count;
    if (s.cancelled)
        return 0;
    if (length >= 5 && std::memcmp(buffer, "HTTP/", 5) == 0)
        s.challenged = false;
    bool digest = false;
    switch (ReadURLHeadLine(buffer, length, s.head, digest))
    {
    case URLHeadLine::kMore:
        return length;
    case URLHeadLine::kChallenged:
        s.challenged = true;
        // Answered with the scheme the server asked for; a basic answer goes out with the next request.
        s.challengeScheme = digest ? CURLAUTH_DIGEST : CURLAUTH_BASIC;
        return length;
    case URLHeadLine::kFinal:
        break;
    case URLHeadLine::kTooLarge:
        s.failure = "The response head is larger than " + std::to_string(kURLMaxHeadBytes / 1024) + " KB";
        return 0;
    }
    s.headDelivered = true;
    s.delegate->DidReceiveResponse(s.head);
    return s.cancelled ? 0 : length;
}

size_t OnData(char* buffer, size_t size, size_t count, void* user)
{
    URLConnection::State& s = *static_cast<URLConnection::State*>(user);
    const size_t length = size * count;
    if (s.cancelled)
        return 0;
    if (s.challenged || !s.headDelivered || length == 0)
        return length;
    s.delegate->DidReceiveData(reinterpret_cast<const uint8_t*>(buffer), length);
    return s.cancelled ? 0 : length;
}

int OnProgress(void* user, curl_off_t, curl_off_t, curl_off_t uploadTotal, curl_off_t uploadNow)
{
    URLConnection::State& s = *static_cast<URLConnection::State*>(user);
    if (s.cancelled)
        return 1;
    if (uploadTotal > 0 && uploadNow > s.uploadReported)
    {
        const int64_t written = uploadNow - s.uploadReported;
        s.uploadReported = uploadNow;
        s.delegate->DidSendBodyData(written, uploadNow, uploadTotal);
    }
    return s.cancelled ? 1 : 0;
}

std::string CheckRequest(const URLRequest& request)
{
    for (const auto& header : request.headers)
        if (HasHeaderBreak(header.first) || HasHeaderBreak(header.second))
            return "The request was refused: a header name or value holds a line break or NUL";
    if (HasHeaderBreak(request.method) || HasHeaderBreak(request.url))
        return "The request was refused: the method or URL holds a line break or NUL";
    return std::string();
}
// One transfer of the request on its own easy handle, with the loader's rules (http and https only,
// checked certificates, no credentials to another host).
bool ConfigureTransfer(URLConnection::State& s)
{
    s.easy = curl_easy_init();
    CURL* easy = s.easy;
    if (easy == nullptr)
        return false;
    curl_easy_setopt(easy, CURLOPT_URL, s.request.url.c_str());
    curl_easy_setopt(easy, CURLOPT_PROTOCOLS_STR, "http,https");
    curl_easy_setopt(easy, CURLOPT_REDIR_PROTOCOLS_STR, "http,https");
    curl_easy_setopt(easy, CURLOPT_FOLLOWLOCATION, 1L);
    curl_easy_setopt(easy, CURLOPT_MAXREDIRS, kMaxRedirects);
    curl_easy_setopt(easy, CURLOPT_UNRESTRICTED_AUTH, 0L);
    curl_easy_setopt(easy, CURLOPT_SSL_VERIFYPEER, 1L);
    curl_easy_setopt(easy, CURLOPT_SSL_VERIFYHOST, 2L);
    curl_easy_setopt(easy, CURLOPT_CONNECTTIMEOUT, kIdleTimeoutSeconds);
    curl_easy_setopt(easy, CURLOPT_LOW_SPEED_LIMIT, 1L);
    curl_easy_setopt(easy, CURLOPT_LOW_SPEED_TIME, kIdleTimeoutSeconds);
    curl_easy_setopt(easy, CURLOPT_NOSIGNAL, 1L);
    curl_easy_setopt(easy, CURLOPT_ERRORBUFFER, s.errorBuffer);
    curl_easy_setopt(easy, CURLOPT_HEADERFUNCTION, &OnHeader);
    curl_easy_setopt(easy, CURLOPT_HEADERDATA, &s);
    curl_easy_setopt(easy, CURLOPT_WRITEFUNCTION, &OnData);
    curl_easy_setopt(easy, CURLOPT_WRITEDATA, &s);
    curl_easy_setopt(easy, CURLOPT_XFERINFOFUNCTION, &OnProgress);
    curl_easy_setopt(easy, CURLOPT_XFERINFODATA, &s);
    curl_easy_setopt(easy, CURLOPT_NOPROGRESS, 0L);
    if (s.request.method == "POST")
    {
        curl_easy_setopt(easy, CURLOPT_POST, 1L);
        curl_easy_setopt(easy, CURLOPT_POSTFIELDSIZE_LARGE, static_cast<curl_off_t>(s.request.body.size()));
        curl_easy_setopt(easy, CURLOPT_POSTFIELDS, s.request.body.empty() ? "" : reinterpret_cast<const char*>(s.request.body.data()));
        // The body goes at once, without waiting for an interim response.
        s.headerList = curl_slist_append(s.headerList, "Expect:");
    }
    else if (s.request.method != "GET")
        curl_easy_setopt(easy, CURLOPT_CUSTOMREQUEST, s.request.method.c_str());
    for (const auto& header : s.request.headers)
    {
        // "Name;" sends a header with an empty value; "Name:" would remove it.
        const std::string line = header.second.empty() ? header.first + ";" : header.first + ": " + header.second;
        s.headerList = curl_slist_append(s.headerList, line.c_str());
    }
    curl_easy_setopt(easy, CURLOPT_HTTPHEADER, s.headerList);
    return true;
}
} // namespace

bool SplitURLCredentials(const std::string& url, std::string& urlWithout, std::string& user, std::string& password)
{
    CURLU* parsed = curl_url();
    bool split = false;
    if (curl_url_set(parsed, CURLUPART_URL, url.c_str(), CURLU_NON_SUPPORT_SCHEME) == CURLUE_OK)
    {
        char* userPart = nullptr;
        if (curl_url_get(parsed, CURLUPART_USER, &userPart, CURLU_URLDECODE) == CURLUE_OK && userPart != nullptr)
        {
            char* passwordPart = nullptr;
            curl_url_get(parsed, CURLUPART_PASSWORD, &passwordPart, CURLU_URLDECODE);
            curl_url_set(parsed, CURLUPART_USER, nullptr, 0);
            curl_url_set(parsed, CURLUPART_PASSWORD, nullptr, 0);
            char* rest = nullptr;
            if (curl_url_get(parsed, CURLUPART_URL, &rest, 0) == CURLUE_OK && rest != nullptr)
            {
                urlWithout = rest;
                user = userPart;
                password = passwordPart != nullptr ? passwordPart : "";
                split = true;
            }
            curl_free(rest);
            curl_free(passwordPart);
        }
        curl_free(userPart);
    }
    curl_url_cleanup(parsed);
    return split;
}

bool HasHeaderBreak(const std::string& text)
{
    return text.find_first_of(std::string("\r\n\0", 3)) != std::string::npos;
}

URLConnection::~URLConnection()
{
    if (m_State->easy != nullptr)
        curl_easy_cleanup(m_State->easy);
    curl_slist_free_all(m_State->headerList);
    delete m_State;
}

URLConnection* URLConnection::Start(const URLRequest& request, URLConnectionDelegate* delegate)
{
    URLLoader& loader = URLLoader::Get();
    URLConnection* connection = new URLConnection();
    connection->m_State = new State();
    State& s = *connection->m_State;
    s.delegate = delegate;
    s.request = request;
    loader.connections.push_back(connection);
    s.refusal = CheckRequest(request);
    if (!s.refusal.empty())
        return connection;

    if (!ConfigureTransfer(s))
    {
        s.refusal = "The request could not be prepared";
        return connection;
    }
    CURL* easy = s.easy;
    curl_multi_add_handle(loader.multi, easy);
    s.added = true;
    return connection;
}

void URLConnection::Cancel()
{
    m_State->cancelled = true;
    m_State->delegate = nullptr;
    URLLoader& loader = URLLoader::Get();
    if (loader.callbackDepth == 0)
        URLLoader::Destroy(this);
}

bool PumpURLConnections(int timeoutMs)
{
    URLLoader& loader = URLLoader::Get();
    loader.DeliverRefusals();
    loader.Sweep();
    const bool running = loader.Perform(timeoutMs);
    loader.Sweep();
    return running || GetRunningURLConnectionCount() > 0;
}

bool WaitForURLConnections(bool (*predicate)(void* user), void* user, double timeoutSeconds)
{
    const auto deadline = std::chrono::steady_clock::now() + std::chrono::duration<double>(timeoutSeconds);
    while (!predicate(user))
    {
        if (std::chrono::steady_clock::now() >= deadline)
            return false;
        PumpURLConnections(10);
    }
    return true;
}

size_t GetRunningURLConnectionCount()
{
    URLLoader& loader = URLLoader::Get();
    size_t count = 0;
    for (URLConnection* connection : loader.connections)
        if (!connection->GetState()->cancelled)
            count++;
    return count;
}

namespace
{
// Collects what a synchronous transfer delivers.
struct SynchronousCollector : URLConnectionDelegate
{
    URLResponse response;
    std::vector<uint8_t> data;
    bool responded = false;
    std::string failure;

    void DidReceiveResponse(const URLResponse& head) override
    {
        response = head;
        responded = true;
    }
    void DidReceiveData(const uint8_t* bytes, size_t length) override { data.insert(data.end(), bytes, bytes + length); }
    void DidSendBodyData(int64_t, int64_t, int64_t) override {}
    void DidFail(const std::string& errorText) override { failure = errorText; }
    void DidFinishLoading() override {}
    URLCredentialAnswer WillSendRequestForAuthenticationChallenge(int32_t) override { return URLCredentialAnswer(); }
};
} // namespace

bool SendSynchronousRequest(const URLRequest& request, URLResponse& outResponse, std::vector<uint8_t>& outData,
                            std::string& outError)
{
    URLLoader::Get(); // the library's global set-up
    outResponse = URLResponse();
    outData.clear();
    outError = CheckRequest(request);
    if (!outError.empty())
        return false;
    SynchronousCollector collector;
    URLConnection::State s;
    s.delegate = &collector;
    s.request = request;
    bool done = false;
    if (!ConfigureTransfer(s))
        outError = "The request could not be prepared";
    else
    {
        const CURLcode result = curl_easy_perform(s.easy);
        if (result != CURLE_OK)
            outError = TransferError(s, result);
        else
        {
            // A challenge is not answered here: its response is the answer.
            outResponse = collector.responded ? collector.response : s.head;
            outData = std::move(collector.data);
            done = true;
        }
    }
    if (s.easy != nullptr)
        curl_easy_cleanup(s.easy);
    curl_slist_free_all(s.headerList);
    return done;
}

const char* LocalizedStringForStatusCode(int32_t status)
{
    static const struct
    {
        int32_t status;
        const char* text;
    } kPhrases[] = {
        {100, "continue"}, {101, "switching protocols"}, {200, "no error"}, {201, "created"}, {202, "accepted"},
        {203, "non-authoritative information"}, {204, "no content"}, {205, "reset content"}, {206, "partial content"},
        {300, "multiple choices"}, {301, "moved permanently"}, {302, "found"}, {303, "see other"},
        {304, "not modified"}, {305, "needs proxy"}, {307, "temporarily redirected"}, {308, "permanent redirect"},
        {400, "bad request"}, {401, "unauthorized"}, {402, "payment required"}, {403, "forbidden"},
        {404, "not found"}, {405, "method not allowed"}, {406, "unacceptable"}, {407, "proxy authentication required"},
        {408, "request timed out"}, {409, "conflict"}, {410, "no longer exists"}, {411, "length required"},
        {412, "precondition failed"}, {413, "request too large"}, {414, "requested URL too long"},
        {415, "unsupported media type"}, {416, "requested range not satisfiable"}, {417, "expectation failed"},
        {429, "too many requests"}, {500, "internal server error"}, {501, "unimplemented"}, {502, "bad gateway"},
        {503, "service unavailable"}, {504, "gateway timed out"}, {505, "unsupported version"},
    };
    for (const auto& phrase : kPhrases)
        if (phrase.status == status)
            return phrase.text;
    if (status >= 100 && status < 200)
        return "informational";
    if (status >= 200 && status < 300)
        return "success";
    if (status >= 300 && status < 400)
        return "redirected";
    if (status >= 400 && status < 500)
        return "client error";
    return "server error";
}
} // namespace host
