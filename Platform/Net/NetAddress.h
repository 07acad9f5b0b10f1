#pragma once
// Endpoints and identities of the networking layer: an IPv4 address with its port, a peer's 64-bit
// GUID, their text forms, host name resolution and the layer's millisecond clock.
#include <cstdint>
#include <string>

struct SystemAddress
{
    // The IPv4 address in network byte order and the port in host order; all bits set = unassigned.
    uint32_t binaryAddress = 0xFFFFFFFFu;
    uint16_t port = 0xFFFF;

    static SystemAddress FromHostOrder(uint32_t hostOrderAddress, uint16_t port);
    // Dotted text, "localhost", or a name that is looked up; an unassigned address when none fits.
    static SystemAddress FromHostText(const std::string& host, uint16_t port);

    bool IsUnassigned() const { return binaryAddress == 0xFFFFFFFFu && port == 0xFFFF; }
    // "a.b.c.d:port" (or "a.b.c.d"), "UNASSIGNED_SYSTEM_ADDRESS" for the unassigned address.
    std::string ToString(bool withPort = true) const;

    bool operator==(const SystemAddress& other) const { return binaryAddress == other.binaryAddress && port == other.port; }
    bool operator!=(const SystemAddress& other) const { return !(*this == other); }
    bool operator<(const SystemAddress& other) const
    {
        return binaryAddress != other.binaryAddress ? binaryAddress < other.binaryAddress : port < other.port;
    }
};

extern const SystemAddress kUnassignedSystemAddress;

struct NetGUID
{
    uint64_t value = UINT64_MAX;
    bool IsUnassigned() const { return value == UINT64_MAX; }
    // Decimal text, "UNASSIGNED_GUID" for the unassigned one.
    std::string ToString() const;
    bool operator==(const NetGUID& other) const { return value == other.value; }
    bool operator!=(const NetGUID& other) const { return value != other.value; }
};

// A fresh random GUID (never the unassigned value).
NetGUID MakeRandomNetGUID();

// Dotted IPv4 text of a host name, or empty when it does not resolve.
std::string ResolveHostName(const std::string& host);

// The layer's clock: milliseconds of a monotonic clock, 64 bits wide.
uint64_t NetTimeMS();
// Gives the processor up for about the given milliseconds (0 only yields).
void NetSleepMS(uint32_t milliseconds);
