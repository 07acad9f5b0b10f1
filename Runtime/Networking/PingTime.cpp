#include "Runtime/Networking/PingTime.h"

#include <arpa/inet.h>
#include <netinet/in.h>
#include <netinet/ip_icmp.h>
#include <sys/socket.h>
#include <sys/time.h>
#include <unistd.h>

#include <atomic>
#include <cerrno>
#include <cstdio>
#include <cstring>
#include <vector>

#include "Platform/Net/NetAddress.h"
#include "Platform/Net/NetInterfaces.h"
#include "Runtime/Utilities/Log.h"

namespace
{
std::atomic<PingReceiveFunction> s_PingReceive{nullptr};
std::atomic<PingSocketFunction> s_PingSocket{nullptr};

void PrintSystemError(const char* text)
{
    const int error = errno;
    std::fprintf(stderr, "%s: %s\n", text, std::strerror(error));
}

// The measured milliseconds, or -1 for every way the measurement can fail.
int32_t MeasureEcho(const std::string& address)
{
    sockaddr_in target{};
    target.sin_family = AF_INET;
    if (inet_pton(AF_INET, address.c_str(), &target.sin_addr) != 1)
        target.sin_addr.s_addr = inet_addr(address.c_str());
    // Ping sockets need no privileges where net.ipv4.ping_group_range allows them.
    const PingSocketFunction open = s_PingSocket.load();
    const int socketFd = open != nullptr ? open(AF_INET, SOCK_DGRAM, IPPROTO_ICMP) : socket(AF_INET, SOCK_DGRAM, IPPROTO_ICMP);
    if (socketFd < 0)
    {
        PrintSystemError("Ping: Error creating socket");
        return -1;
    }
    timeval timeout{1, 0};
    if (setsockopt(socketFd, SOL_SOCKET, SO_RCVTIMEO, &timeout, sizeof(timeout)) != 0)
    {
        PrintSystemError("Ping: Error setting socket options");
        close(socketFd);
        return -1;
    }
    if (connect(socketFd, reinterpret_cast<const sockaddr*>(&target), sizeof(target)) != 0)
    {
        PrintSystemError("Ping: Error during connect");
        close(socketFd);
        return -1;
    }
    uint8_t request[kIcmpEchoLength];
    BuildIcmpEchoRequest(request);
    const uint64_t start = NetTimeMS();
    if (send(socketFd, request, sizeof(request), 0) != static_cast<ssize_t>(sizeof(request)))
    {
        PrintSystemError("Ping: Error sending ICMP packet");
        close(socketFd);
        return -1;
    }
    uint8_t reply[kIcmpEchoLength];
    const PingReceiveFunction receive = s_PingReceive.load();
    const ssize_t received = receive != nullptr ? receive(socketFd, reply, sizeof(reply)) : recv(socketFd, reply, sizeof(reply), 0);
    int32_t result = -1;
    if (received < 0)
        PrintSystemError("Ping: Error receiving ICMP packet response. Possibly a timeout.");
    else if (received == 0)
        LogToConsole("Ping: Nothing to receive");
    else
        result = static_cast<int32_t>(NetTimeMS() - start);
    if (close(socketFd) != 0)
        PrintSystemError("Ping: Error closing socket");
    return result;
}
} // namespace

PingTime::PingTime(const std::string& address) : m_Address(address) {}

void PingTime::Retain()
{
    Mutex::AutoLock lock(m_Lock);
    ++m_References;
}

void PingTime::Release()
{
    m_Lock.Lock();
    const bool last = --m_References == 0;
    m_Lock.Unlock();
    if (last)
        delete this;
}

std::string PingTime::CopyAddress()
{
    Mutex::AutoLock lock(m_Lock);
    return m_Address;
}

int32_t PingTime::GetTime()
{
    Mutex::AutoLock lock(m_Lock);
    return m_Time;
}

bool PingTime::IsDone()
{
    Mutex::AutoLock lock(m_Lock);
    return m_Done;
}

void PingTime::SetTime(int32_t time)
{
    Mutex::AutoLock lock(m_Lock);
    m_Time = time;
}

void PingTime::SetDone(bool done)
{
    Mutex::AutoLock lock(m_Lock);
    m_Done = done;
}

int32_t PingTime::GetReferenceCount()
{
    Mutex::AutoLock lock(m_Lock);
    return m_References;
}

void* PingThreadMain(void* pingTime)
{
    PingTime* ping = static_cast<PingTime*>(pingTime);
    ping->SetTime(-1);
    ping->SetDone(false);
    const std::string address = ping->CopyAddress();
    int32_t result = -1;
    if (address.empty())
        ErrorString("No IP present in PingTime structure.");
    else
        result = MeasureEcho(address);
    // Every ending is an answer: an owner waiting for done must never wait for ever.
    ping->SetTime(result);
    ping->SetDone(true);
    ping->Release();
    return nullptr;
}

uint16_t IcmpChecksum(const uint8_t* bytes, size_t length)
{
    uint64_t sum = 0;
    size_t i = 0;
    for (; i + 1 < length; i += 2)
    {
        uint16_t word;
        std::memcpy(&word, bytes + i, 2);
        sum += word;
    }
    if (i < length)
        sum += bytes[i];
    sum = (sum & 0xFFFF) + (sum >> 16);
    sum += sum >> 16;
    return static_cast<uint16_t>(~sum & 0xFFFF);
}

void BuildIcmpEchoRequest(uint8_t (&request)[kIcmpEchoLength])
{
    std::memset(request, 0, sizeof(request));
    request[0] = ICMP_ECHO;
    std::memset(request + 8, 'X', kIcmpEchoLength - 8);
    const uint16_t checksum = IcmpChecksum(request, sizeof(request));
    std::memcpy(request + 2, &checksum, 2);
}

void SetPingReceiveFunction(PingReceiveFunction receive) { s_PingReceive.store(receive); }

void SetPingSocketFunction(PingSocketFunction open) { s_PingSocket.store(open); }

int GetLocalIPv4Addresses(char (&buffer)[kLocalAddressBufferSize])
{
    std::memset(buffer, 0, sizeof(buffer));
    std::vector<NetInterfaceEntry> entries;
    if (!ReadNetInterfaces(entries))
    {
        PrintSystemError("Error getting interface addresses");
        return 0;
    }
    int count = 0;
    for (const NetInterfaceEntry& entry : entries)
    {
        if (!entry.hasAddress || !entry.up || entry.family != AF_INET)
            continue;
        char* slot = buffer + static_cast<size_t>(count) * kLocalAddressSlotSize;
        if (inet_ntop(AF_INET, &entry.ipv4, slot, kLocalAddressSlotSize) == nullptr)
        {
            LogToConsole("%s: inet_ntop failed!\n", entry.name.c_str());
            continue;
        }
        // Loopback tells nobody where to reach us: the next address takes its slot.
        if (std::strcmp(slot, "127.0.0.1") == 0)
        {
            std::memset(slot, 0, kLocalAddressSlotSize);
            continue;
        }
        if (++count == kLocalAddressSlots)
            break;
    }
    return count;
}
