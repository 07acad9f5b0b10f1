#pragma once
// The legacy network layer's outside endpoints: an address whose IPv4 part is still 0 takes the host of
// its deployment setting when it is first used.
#include <string>

#include "Platform/Net/NetAddress.h"

// Dotted IPv4 text of a name, or empty; tests count the lookups through it.
typedef std::string (*HostNameResolver)(const std::string& host);
// Null restores the system's lookup.
void SetHostNameResolver(HostNameResolver resolver);

// When the address's IPv4 part is 0: the default host ("host[:port]", a setting's value) fills it, its port
// replacing the address's when it names one. An empty or unknown host logs the error text and leaves the
// address as it was; an empty one is never looked up. The alternative host is not consulted.
void ResolveDefaultAddress(SystemAddress& address, const std::string& defaultHost, const std::string& alternativeHost,
                           const char* errorText);
