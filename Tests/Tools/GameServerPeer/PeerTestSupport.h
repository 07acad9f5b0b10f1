#pragma once
// Helpers of the peer tests: a peer running on its own thread, and a small raw socket client that
// plays the game client's side of the wire.
#include <chrono>
#include <optional>
#include <sstream>
#include <string>
#include <thread>

#include <arpa/inet.h>
#include <netinet/in.h>
#include <poll.h>
#include <sys/socket.h>
#include <unistd.h>

#include <gtest/gtest.h>

#include "Runtime/Memory/MemoryMacros.h"
#include "Tools/GameServerPeer/GameServerPeer.h"

namespace PeerTest
{
// A test key, not a deployment secret.
inline const std::string kTestKey = "0123456789abcdef";

inline GameServerPeer::PeerSettings MakeSettings()
{
    GameServerPeer::PeerSettings settings;
    settings.key = kTestKey;
    settings.idleTimeoutMs = 10000;
    return settings;
}

// Settings for a player run: the frame log on the status stream, no idle stop (a slow start of the player
// must not stop it) and a server document naming the main listener.
inline GameServerPeer::PeerSettings MakePlayerRunSettings()
{
    GameServerPeer::PeerSettings settings = MakeSettings();
    settings.logPath = "-";
    settings.idleTimeoutMs = 0;
    settings.document = {true, "host 127.0.0.1:{port}\nupdate http://127.0.0.1/update\n", true};
    return settings;
}

// Settings with a parsed script; a script that does not parse fails the test.
inline GameServerPeer::PeerSettings MakeScripted(const std::string& scriptText)
{
    GameServerPeer::PeerSettings settings = MakeSettings();
    const std::string error = GameServerPeer::ParseScript(scriptText, settings.script);
    EXPECT_EQ(error, "");
    settings.hasScript = true;
    return settings;
}

// A peer started at once and run on a thread of its own; stopped when the object goes.
class RunningPeer
{
public:
    explicit RunningPeer(GameServerPeer::PeerSettings settings) : m_Peer(std::move(settings), m_Status, m_Report)
    {
        m_StartError = m_Peer.Start();
        if (m_StartError.empty())
            m_Thread = std::thread([this] {
                InitializeThreadMemory();
                m_Result = m_Peer.Run();
            });
    }
    ~RunningPeer()
    {
        m_Peer.RequestStop();
        if (m_Thread.joinable())
            m_Thread.join();
    }
    RunningPeer(const RunningPeer&) = delete;
    RunningPeer& operator=(const RunningPeer&) = delete;

    const std::string& StartError() const { return m_StartError; }
    uint16_t MainPort() const { return m_Peer.MainPort(); }
    uint16_t RedirectPort() const { return m_Peer.RedirectPort(); }
    uint16_t DocumentPort() const { return m_Peer.DocumentPort(); }
    // Asks the peer to stop; Wait then gives its result.
    void Stop() { m_Peer.RequestStop(); }

    // Waits for the peer to stop by itself and gives its result.
    int Wait()
    {
        if (m_Thread.joinable())
            m_Thread.join();
        return m_Result;
    }
    // Only after Wait.
    std::string Report() const { return m_Report.str(); }
    std::string Status() const { return m_Status.str(); }

private:
    std::ostringstream m_Status;
    std::ostringstream m_Report;
    GameServerPeer::Peer m_Peer;
    std::string m_StartError;
    std::thread m_Thread;
    int m_Result = -1;
};

// The client end of one loopback TCP connection.
class RawClient
{
public:
    RawClient(uint16_t port, bool v6 = false)
    {
        m_Fd = socket(v6 ? AF_INET6 : AF_INET, SOCK_STREAM | SOCK_CLOEXEC, 0);
        int result = -1;
        if (v6)
        {
            sockaddr_in6 address{};
            address.sin6_family = AF_INET6;
            address.sin6_addr = in6addr_loopback;
            address.sin6_port = htons(port);
            result = connect(m_Fd, reinterpret_cast<sockaddr*>(&address), sizeof(address));
        }
        else
        {
            sockaddr_in address{};
            address.sin_family = AF_INET;
            address.sin_addr.s_addr = htonl(INADDR_LOOPBACK);
            address.sin_port = htons(port);
            result = connect(m_Fd, reinterpret_cast<sockaddr*>(&address), sizeof(address));
        }
        m_Connected = result == 0;
    }
    ~RawClient()
    {
        if (m_Fd >= 0)
            close(m_Fd);
    }
    RawClient(const RawClient&) = delete;
    RawClient& operator=(const RawClient&) = delete;

    bool Connected() const { return m_Connected; }
    void Close()
    {
        close(m_Fd);
        m_Fd = -1;
    }

    bool Write(const std::string& bytes)
    {
        size_t done = 0;
        while (done < bytes.size())
        {
            const ssize_t written = send(m_Fd, bytes.data() + done, bytes.size() - done, MSG_NOSIGNAL);
            if (written <= 0)
                return false;
            done += static_cast<size_t>(written);
        }
        return true;
    }

    // A framed, encrypted message with the given JSON text.
    bool SendJson(const std::string& json, const std::string& key = kTestKey)
    {
        return Write(GameServerPeer::MakeFrame(GameServerPeer::EncryptBody(json, key).value()));
    }

    // Exactly count bytes, or none when the connection ends or the time runs out first.
    std::optional<std::string> Read(size_t count, int timeoutMs = 5000)
    {
        while (m_Pending.size() < count)
            if (!Fill(timeoutMs))
                return std::nullopt;
        std::string bytes = m_Pending.substr(0, count);
        m_Pending.erase(0, count);
        return bytes;
    }

    // Everything until the peer closes the connection (or the time runs out).
    std::string ReadUntilClosed(int timeoutMs = 5000)
    {
        while (Fill(timeoutMs))
        {
        }
        return std::exchange(m_Pending, std::string());
    }

    // True when the peer has closed the connection within the time.
    bool WaitClosed(int timeoutMs = 5000)
    {
        while (Fill(timeoutMs))
        {
        }
        return m_Closed;
    }

    // One whole frame; its decrypted JSON text.
    std::optional<std::string> ReadMessage(int timeoutMs = 5000)
    {
        const std::optional<std::string> header = Read(4, timeoutMs);
        if (!header)
            return std::nullopt;
        const auto* bytes = reinterpret_cast<const unsigned char*>(header->data());
        const uint32_t length = static_cast<uint32_t>(bytes[0]) << 24 | static_cast<uint32_t>(bytes[1]) << 16 |
                                static_cast<uint32_t>(bytes[2]) << 8 | bytes[3];
        if (length < 4 || length > 1024 * 1024)
            return std::nullopt;
        const std::optional<std::string> body = Read(length - 4, timeoutMs);
        if (!body)
            return std::nullopt;
        return GameServerPeer::DecryptBody(*body, kTestKey);
    }

    // True when nothing arrives within the time.
    bool Quiet(int timeoutMs) { return m_Pending.empty() && !Fill(timeoutMs) && m_Pending.empty(); }

private:
    bool Fill(int timeoutMs)
    {
        if (m_Fd < 0 || m_Closed)
            return false;
        pollfd polled{m_Fd, POLLIN, 0};
        if (poll(&polled, 1, timeoutMs) <= 0)
            return false;
        char buffer[4096];
        const ssize_t count = recv(m_Fd, buffer, sizeof(buffer), 0);
        if (count <= 0)
        {
            m_Closed = true;
            return false;
        }
        m_Pending.append(buffer, static_cast<size_t>(count));
        return true;
    }

    int m_Fd = -1;
    bool m_Connected = false;
    bool m_Closed = false;
    std::string m_Pending;
};
} // namespace PeerTest
