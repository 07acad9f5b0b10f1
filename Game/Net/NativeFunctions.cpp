// The native plug-in functions: host resolution, the keychain device identity and the
// deployment settings.
#include "Game/Net/NativeFunctions.h"

#include <arpa/inet.h>
#include <netdb.h>
#include <sys/socket.h>

#include <cstdlib>
#include <cstring>
#include <fstream>
#include <string>

#include "Game/Net/CHKeychain.h"
#include "Game/Net/DeploymentSettings.h"
#include "Platform/Host/HostSettings.h"
#include "Platform/Host/RunFailure.h"
#include "Platform/Managed/Runtime.h"

namespace
{
char* HeapCopy(const std::string& text)
{
    char* copy = static_cast<char*>(std::malloc(text.size() + 1));
    if (copy != nullptr)
        std::memcpy(copy, text.c_str(), text.size() + 1);
    return copy;
}

bool ReadSettingsFile(const std::string& name, std::string& value)
{
    std::ifstream file(host::ContainerPath() + "/" + DeploymentSettings::kSettingsFile);
    std::string line;
    bool found = false;
    while (file && std::getline(file, line))
    {
        if (!line.empty() && line.back() == '\r')
            line.pop_back();
        if (line.empty() || line[0] == '#')
            continue;
        const size_t equals = line.find('=');
        if (equals == std::string::npos || line.compare(0, equals, name) != 0)
            continue;
        value = line.substr(equals + 1);  // a later line for the same name wins
        found = true;
    }
    return found;
}
} // namespace

extern "C" char* getIPv6Address(const char* host, const char* port)
{
    (void)port;  // the service fills only the port of the results, which is not returned
    if (host == nullptr)
        return nullptr;
    addrinfo hints{};
    hints.ai_flags = AI_V4MAPPED;  // no address-configuration filter: it hides the loopback addresses here
    hints.ai_family = AF_UNSPEC;
    hints.ai_socktype = SOCK_STREAM;
    addrinfo* results = nullptr;
    const int error = getaddrinfo(host, "http", &hints, &results);
    if (error != 0)
    {
        managed::LogRuntimeMessage(managed::kLogInfo, "getaddrinfo error: %s", gai_strerror(error));
        return nullptr;
    }
    std::string answer;
    if (results != nullptr)
    {
        char address[32] = {};
        const addrinfo* first = results;
        const bool v6 = first->ai_family == AF_INET6;
        const void* raw = v6 ? static_cast<const void*>(&reinterpret_cast<const sockaddr_in6*>(first->ai_addr)->sin6_addr)
                             : static_cast<const void*>(&reinterpret_cast<const sockaddr_in*>(first->ai_addr)->sin_addr);
        if (inet_ntop(v6 ? AF_INET6 : AF_INET, raw, address, sizeof(address)) != nullptr)
            answer = std::string(address) + (v6 ? "&&ipv6" : "&&ipv4");
    }
    freeaddrinfo(results);
    // The resolver's two messages as one line of the log.
    managed::LogRuntimeMessage(managed::kLogInfo, "getaddrinfo OK: %s resolves to %s", host,
                               answer.empty() ? "no address" : answer.substr(0, answer.find("&&")).c_str());
    return answer.empty() ? nullptr : HeapCopy(answer);
}

extern "C" char* keychainDeviceId()
{
    const std::string identity = CHKeychain::Uuid();
    return identity.empty() ? nullptr : HeapCopy(identity);
}

extern "C" char* deploymentSetting(const char* name)
{
    if (name == nullptr)
        return nullptr;
    for (const DeploymentSettings::Setting& setting : DeploymentSettings::kSettings)
    {
        if (std::strcmp(setting.name, name) != 0)
            continue;
        if (const char* value = std::getenv(setting.environmentVariable))
            return HeapCopy(value);
        std::string value;
        return ReadSettingsFile(name, value) ? HeapCopy(value) : nullptr;
    }
    return nullptr;
}

extern "C" void reportRunFailure(const char* line)
{
    if (line != nullptr)
        host::ReportRunFailure(line);
}

extern "C" void withdrawRunFailure()
{
    host::WithdrawRunFailure();
}

extern "C" char* unloadableLevel()
{
    const std::string level = host::UnloadableLevel();
    return level.empty() ? nullptr : HeapCopy(level);
}
