#pragma once
// URL loading over libcurl, shaped like the system's connection delegate: a connection runs one
// request and reports to its delegate (response head, body chunks, upload progress, authentication
// challenges, failure or completion). All connections share one multi handle that the main run loop
// pumps (PumpURLConnections), so every callback arrives on the thread that pumps: the main thread.
//
// Redirects are followed to http and https only, credentials never go to another host, certificate
// and host checks stay on, and header names or values holding CR, LF or NUL refuse the request (the
// delegate gets a failure and nothing is sent).
#include <cstdint>
#include <string>
#include <utility>
#include <vector>

namespace host
{
typedef std::vector<std::pair<std::string, std::string>> URLHeaderList;

struct URLRequest
{
    std::string url;
    std::string method = "GET";
    URLHeaderList headers; // sent in this order
    std::vector<uint8_t> body;
};

struct URLResponse
{
    int32_t statusCode = 0;
    int64_t expectedContentLength = -1; // -1 when the server gave none
    URLHeaderList headers;              // in arrival order
    size_t headBytes = 0;               // the lines of this head so far, held against kURLMaxHeadBytes
};

// The largest response head taken: real heads are a few KB; a server's endless head fails the request.
constexpr size_t kURLMaxHeadBytes = 256 * 1024;

// What the delegate answers to an authentication challenge.
struct URLCredentialAnswer
{
    bool useCredential = false; // false cancels the challenge
    std::string user;
    std::string password;
};

class URLConnectionDelegate
{
public:
    virtual ~URLConnectionDelegate() = default;
    virtual void DidReceiveResponse(const URLResponse& response) = 0;
    virtual void DidReceiveData(const uint8_t* bytes, size_t length) = 0;
    virtual void DidSendBodyData(int64_t bytesWritten, int64_t totalBytesWritten, int64_t totalBytesExpected) = 0;
    virtual void DidFail(const std::string& errorText) = 0;
    virtual void DidFinishLoading() = 0;
    // A server asked for credentials (status 401 with a challenge); previousFailures counts the
    // challenges already answered for this connection.
    virtual URLCredentialAnswer WillSendRequestForAuthenticationChallenge(int32_t previousFailures) = 0;
};

class URLConnection
{
public:
    // Starts the request at once on the shared multi handle; the connection belongs to the loader
    // until Cancel. The delegate is not owned.
    static URLConnection* Start(const URLRequest& request, URLConnectionDelegate* delegate);
    // No callback follows; the connection is freed by the loader (safe inside a callback).
    void Cancel();

    URLConnection(const URLConnection&) = delete;
    URLConnection& operator=(const URLConnection&) = delete;

    struct State; // the transfer's state, known to the loader only
    State* GetState() const { return m_State; }

private:
    URLConnection() = default;
    ~URLConnection();
    friend struct URLLoader;
    State* m_State = nullptr;
};

// Runs the transfers for at most timeoutMs waiting for activity, delivering the callbacks on the
// calling thread. True while connections are running.
bool PumpURLConnections(int timeoutMs);
// Pumps until the predicate holds or timeoutSeconds have passed; true when it held.
bool WaitForURLConnections(bool (*predicate)(void* user), void* user, double timeoutSeconds);
// Connections still running (cancelled ones not counted).
size_t GetRunningURLConnectionCount();

// Runs the request to its end on the calling thread, on a transfer of its own (any thread; the shared
// loader is not touched), with the same rules as URLConnection::Start. True with the response and its
// body; false with the failure's text (nothing sent for a refused request). A server's challenge is
// not answered: its response is returned.
bool SendSynchronousRequest(const URLRequest& request, URLResponse& outResponse, std::vector<uint8_t>& outData,
                            std::string& outError);

// The reason phrase of an HTTP status, lower case ("not found", "internal server error").
const char* LocalizedStringForStatusCode(int32_t status);

// Takes user name and password (decoded) out of a URL and leaves every other part as it was
// (query, fragment, port, IPv6 brackets, escaped path). False when the URL has no user part or
// cannot be parsed; then the outputs are left alone.
bool SplitURLCredentials(const std::string& url, std::string& urlWithout, std::string& user, std::string& password);

// True when the text holds CR, LF or NUL.
bool HasHeaderBreak(const std::string& text);
} // namespace host
