#include "Runtime/Networking/NetworkDefaultAddress.h"

#include <arpa/inet.h>

#include <atomic>
#include <cstdlib>

#include "Runtime/Utilities/Log.h"

namespace
{
std::atomic<HostNameResolver> s_Resolver{nullptr};

// "host", "host:port"; false for a port that is not a number from 1 to 65535.
bool SplitEndpoint(const std::string& endpoint, std::string& host, uint16_t& port, bool& hasPort)
{
    const size_t colon = endpoint.rfind(':');
    hasPort = colon != std::string::npos;
    host = hasPort ? endpoint.substr(0, colon) : endpoint;
    if (!hasPort)
        return true;
    const std::string digits = endpoint.substr(colon + 1);
    if (digits.empty() || digits.size() > 5 || digits.find_first_not_of("0123456789") != std::string::npos)
        return false;
    const long value = std::strtol(digits.c_str(), nullptr, 10);
    if (value < 1 || value > 65535)
        return false;
    port = static_cast<uint16_t>(value);
    return true;
}
} // namespace

void SetHostNameResolver(HostNameResolver resolver) { s_Resolver.store(resolver); }

void ResolveDefaultAddress(SystemAddress& address, const std::string& defaultHost, const std::string&, const char* errorText)
{
    if (address.binaryAddress != 0)
        return;
    std::string host;
    uint16_t port = address.port;
    bool hasPort = false;
    if (defaultHost.empty() || !SplitEndpoint(defaultHost, host, port, hasPort) || host.empty())
    {
        ErrorString(errorText);
        return;
    }
    in_addr parsed{};
    if (inet_pton(AF_INET, host.c_str(), &parsed) != 1)
    {
        const HostNameResolver resolver = s_Resolver.load();
        const std::string dotted = resolver != nullptr ? resolver(host) : ResolveHostName(host);
        if (dotted.empty() || inet_pton(AF_INET, dotted.c_str(), &parsed) != 1)
        {
            ErrorString(errorText);
            return;
        }
    }
    address.binaryAddress = parsed.s_addr;
    if (hasPort)
        address.port = port;
}
