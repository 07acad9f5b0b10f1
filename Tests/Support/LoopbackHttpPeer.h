#pragma once
// A small HTTP/1.1 server on 127.0.0.1 for tests of URL loading: it answers each request with what
// the test's handler returns and records every request it saw. One thread, one connection at a time
// (keep-alive honoured); it stops when destroyed or after an idle limit, so a stuck test ends.
#include <atomic>
#include <cstdint>
#include <functional>
#include <mutex>
#include <string>
#include <thread>
#include <utility>
#include <vector>

#include "Tests/Support/LoopbackListener.h"

struct HttpPeerRequest
{
    std::string method;
    std::string target;
    std::vector<std::pair<std::string, std::string>> headers;
    std::string body;
    // The value of the first header of this name (any letter case); empty when absent.
    std::string Header(const std::string& name) const;
    bool HasHeader(const std::string& name) const;
};

struct HttpPeerResponse
{
    int status = 200;
    std::string reason = "OK";
    std::vector<std::pair<std::string, std::string>> headers;
    std::string body;
    // Without a length the body ends when the connection closes.
    bool sendLength = true;
    // Closes the connection after this response (a client's kept connection would hold the peer).
    bool close = false;
};

class LoopbackHttpPeer
{
public:
    typedef std::function<HttpPeerResponse(const HttpPeerRequest&)> Handler;

    explicit LoopbackHttpPeer(Handler handler, double idleLimitSeconds = 30.0);
    ~LoopbackHttpPeer();
    LoopbackHttpPeer(const LoopbackHttpPeer&) = delete;
    LoopbackHttpPeer& operator=(const LoopbackHttpPeer&) = delete;

    uint16_t Port() const { return m_Port; }
    // "http://127.0.0.1:<port>" followed by the path.
    std::string URL(const std::string& path) const;
    std::vector<HttpPeerRequest> Requests();

private:
    void Run();
    void Serve(int fd);

    Handler m_Handler;
    double m_IdleLimit;
    LoopbackListener m_Listener{8};
    uint16_t m_Port = 0;
    std::atomic<bool> m_Stop{false};
    std::mutex m_Mutex;
    std::vector<HttpPeerRequest> m_Requests;
    std::thread m_Thread;
};
