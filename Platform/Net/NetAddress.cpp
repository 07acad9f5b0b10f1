#include "Platform/Net/NetAddress.h"

#include <arpa/inet.h>
#include <netdb.h>
#include <sys/socket.h>
#include <time.h>

#include <chrono>
#include <cstring>
#include <random>
#include <thread>

const SystemAddress kUnassignedSystemAddress;

SystemAddress SystemAddress::FromHostOrder(uint32_t hostOrderAddress, uint16_t port)
{
    SystemAddress address;
    address.binaryAddress = htonl(hostOrderAddress);
    address.port = port;
    return address;
}

SystemAddress SystemAddress::FromHostText(const std::string& host, uint16_t port)
{
    const std::string text = host == "localhost" ? std::string("127.0.0.1") : host;
    in_addr parsed{};
    if (inet_pton(AF_INET, text.c_str(), &parsed) != 1)
    {
        const std::string resolved = ResolveHostName(text);
        if (resolved.empty() || inet_pton(AF_INET, resolved.c_str(), &parsed) != 1)
            return kUnassignedSystemAddress;
    }
    SystemAddress address;
    address.binaryAddress = parsed.s_addr;
    address.port = port;
    return address;
}

std::string SystemAddress::ToString(bool withPort) const
{
    if (IsUnassigned())
        return "UNASSIGNED_SYSTEM_ADDRESS";
    in_addr raw{};
    raw.s_addr = binaryAddress;
    char text[INET_ADDRSTRLEN] = {};
    inet_ntop(AF_INET, &raw, text, sizeof(text));
    std::string result(text);
    if (withPort)
    {
        result += ':';
        result += std::to_string(port);
    }
    return result;
}

std::string NetGUID::ToString() const { return IsUnassigned() ? std::string("UNASSIGNED_GUID") : std::to_string(value); }

NetGUID MakeRandomNetGUID()
{
    static thread_local std::mt19937_64 generator{std::random_device{}()};
    NetGUID guid;
    do
        guid.value = generator();
    while (guid.IsUnassigned());
    return guid;
}

std::string ResolveHostName(const std::string& host)
{
    if (host.empty())
        return {};
    addrinfo hints{};
    hints.ai_family = AF_INET;
    hints.ai_socktype = SOCK_DGRAM;
    addrinfo* found = nullptr;
    if (getaddrinfo(host.c_str(), nullptr, &hints, &found) != 0 || found == nullptr)
        return {};
    char text[INET_ADDRSTRLEN] = {};
    const sockaddr_in* first = reinterpret_cast<const sockaddr_in*>(found->ai_addr);
    inet_ntop(AF_INET, &first->sin_addr, text, sizeof(text));
    freeaddrinfo(found);
    return text;
}

uint64_t NetTimeMS()
{
    timespec now{};
    clock_gettime(CLOCK_MONOTONIC, &now);
    return static_cast<uint64_t>(now.tv_sec) * 1000u + static_cast<uint64_t>(now.tv_nsec) / 1000000u;
}

void NetSleepMS(uint32_t milliseconds)
{
    if (milliseconds == 0)
        std::this_thread::yield();
    else
        std::this_thread::sleep_for(std::chrono::milliseconds(milliseconds));
}
