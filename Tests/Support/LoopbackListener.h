#pragma once
// A TCP listener on 127.0.0.1 on a port the system picks, for tests of socket clients.
#include <arpa/inet.h>
#include <netinet/in.h>
#include <sys/socket.h>
#include <unistd.h>

#include <cstdint>

class LoopbackListener
{
public:
    explicit LoopbackListener(int backlog = 4)
    {
        m_Fd = socket(AF_INET, SOCK_STREAM | SOCK_CLOEXEC, 0);
        sockaddr_in address{};
        address.sin_family = AF_INET;
        address.sin_addr.s_addr = htonl(INADDR_LOOPBACK);
        socklen_t size = sizeof(address);
        if (m_Fd >= 0 && bind(m_Fd, reinterpret_cast<sockaddr*>(&address), sizeof(address)) == 0 &&
            listen(m_Fd, backlog) == 0 && getsockname(m_Fd, reinterpret_cast<sockaddr*>(&address), &size) == 0)
            m_Port = ntohs(address.sin_port);
    }
    ~LoopbackListener() { Close(); }
    LoopbackListener(const LoopbackListener&) = delete;
    LoopbackListener& operator=(const LoopbackListener&) = delete;

    // 0 when the listener could not be set up.
    uint16_t Port() const { return m_Port; }
    int Fd() const { return m_Fd; }
    // Stops listening; the port is then free, so connects to it are refused.
    void Close()
    {
        if (m_Fd >= 0)
            close(m_Fd);
        m_Fd = -1;
    }
    sockaddr_in Address() const
    {
        sockaddr_in address{};
        address.sin_family = AF_INET;
        address.sin_addr.s_addr = htonl(INADDR_LOOPBACK);
        address.sin_port = htons(m_Port);
        return address;
    }

private:
    int m_Fd = -1;
    uint16_t m_Port = 0;
};
