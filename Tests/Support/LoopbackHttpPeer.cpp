#include "Tests/Support/LoopbackHttpPeer.h"

#include <arpa/inet.h>
#include <netinet/in.h>
#include <poll.h>
#include <strings.h>
#include <sys/socket.h>
#include <unistd.h>

#include <algorithm>
#include <chrono>
#include <cstdlib>

namespace
{
constexpr size_t kMaxHeadBytes = 64 * 1024;
constexpr size_t kMaxBodyBytes = 64 * 1024 * 1024;

bool WaitReadable(int fd, const std::atomic<bool>& stop, double seconds)
{
    const auto deadline = std::chrono::steady_clock::now() + std::chrono::duration<double>(seconds);
    while (!stop.load())
    {
        pollfd p{fd, POLLIN, 0};
        if (poll(&p, 1, 50) > 0)
            return true;
        if (std::chrono::steady_clock::now() >= deadline)
            return false;
    }
    return false;
}

bool SendAll(int fd, const char* data, size_t length)
{
    while (length > 0)
    {
        const ssize_t sent = send(fd, data, length, MSG_NOSIGNAL);
        if (sent <= 0)
            return false;
        data += sent;
        length -= static_cast<size_t>(sent);
    }
    return true;
}
} // namespace

std::string HttpPeerRequest::Header(const std::string& name) const
{
    for (const auto& header : headers)
        if (strcasecmp(header.first.c_str(), name.c_str()) == 0)
            return header.second;
    return std::string();
}

bool HttpPeerRequest::HasHeader(const std::string& name) const
{
    for (const auto& header : headers)
        if (strcasecmp(header.first.c_str(), name.c_str()) == 0)
            return true;
    return false;
}

LoopbackHttpPeer::LoopbackHttpPeer(Handler handler, double idleLimitSeconds)
    : m_Handler(std::move(handler)), m_IdleLimit(idleLimitSeconds)
{
    m_Port = m_Listener.Port();
    m_Thread = std::thread([this] { Run(); });
}

LoopbackHttpPeer::~LoopbackHttpPeer()
{
    m_Stop = true;
    m_Thread.join();
}

std::string LoopbackHttpPeer::URL(const std::string& path) const
{
    return "http://127.0.0.1:" + std::to_string(m_Port) + path;
}

std::vector<HttpPeerRequest> LoopbackHttpPeer::Requests()
{
    std::lock_guard<std::mutex> lock(m_Mutex);
    return m_Requests;
}

void LoopbackHttpPeer::Run()
{
    while (!m_Stop.load() && m_Listener.Fd() >= 0)
    {
        if (!WaitReadable(m_Listener.Fd(), m_Stop, m_IdleLimit))
            return;
        const int fd = accept4(m_Listener.Fd(), nullptr, nullptr, SOCK_CLOEXEC);
        if (fd < 0)
            continue;
        Serve(fd);
        close(fd);
    }
}

void LoopbackHttpPeer::Serve(int fd)
{
    std::string buffer;
    char chunk[65536];
    while (!m_Stop.load())
    {
        // The head.
        size_t headEnd;
        while ((headEnd = buffer.find("\r\n\r\n")) == std::string::npos)
        {
            if (buffer.size() > kMaxHeadBytes || !WaitReadable(fd, m_Stop, m_IdleLimit))
                return;
            const ssize_t got = recv(fd, chunk, sizeof(chunk), 0);
            if (got <= 0)
                return;
            buffer.append(chunk, static_cast<size_t>(got));
        }
        HttpPeerRequest request;
        const std::string head = buffer.substr(0, headEnd);
        buffer.erase(0, headEnd + 4);
        size_t lineEnd = head.find("\r\n");
        const std::string first = head.substr(0, lineEnd);
        const size_t space1 = first.find(' ');
        const size_t space2 = first.find(' ', space1 + 1);
        request.method = first.substr(0, space1);
        request.target = first.substr(space1 + 1, space2 - space1 - 1);
        while (lineEnd != std::string::npos)
        {
            const size_t next = head.find("\r\n", lineEnd + 2);
            const std::string line = head.substr(lineEnd + 2, next == std::string::npos ? std::string::npos : next - lineEnd - 2);
            const size_t colon = line.find(':');
            if (colon != std::string::npos)
            {
                size_t valueStart = colon + 1;
                while (valueStart < line.size() && line[valueStart] == ' ')
                    valueStart++;
                request.headers.emplace_back(line.substr(0, colon), line.substr(valueStart));
            }
            lineEnd = next;
        }
        // The body.
        const size_t length = std::min<size_t>(std::strtoull(request.Header("Content-Length").c_str(), nullptr, 10), kMaxBodyBytes);
        while (buffer.size() < length)
        {
            if (!WaitReadable(fd, m_Stop, m_IdleLimit))
                return;
            const ssize_t got = recv(fd, chunk, sizeof(chunk), 0);
            if (got <= 0)
                return;
            buffer.append(chunk, static_cast<size_t>(got));
        }
        request.body = buffer.substr(0, length);
        buffer.erase(0, length);
        {
            std::lock_guard<std::mutex> lock(m_Mutex);
            m_Requests.push_back(request);
        }

        const HttpPeerResponse response = m_Handler(request);
        std::string out = "HTTP/1.1 " + std::to_string(response.status) + " " + response.reason + "\r\n";
        for (const auto& header : response.headers)
            out += header.first + ": " + header.second + "\r\n";
        if (response.sendLength)
            out += "Content-Length: " + std::to_string(response.body.size()) + "\r\n";
        if (!response.sendLength || response.close)
            out += "Connection: close\r\n";
        out += "\r\n";
        if (!SendAll(fd, out.data(), out.size()) || !SendAll(fd, response.body.data(), response.body.size()))
            return;
        if (!response.sendLength || response.close)
            return;
    }
}
