#include "Platform/Net/NetInterfaces.h"

#include <ifaddrs.h>
#include <net/if.h>

#include <atomic>

namespace
{
std::atomic<NetInterfaceSource> s_InterfaceSource{nullptr};
}

bool ReadSystemInterfaces(std::vector<NetInterfaceEntry>& entries)
{
    ifaddrs* list = nullptr;
    if (getifaddrs(&list) != 0)
        return false;
    for (const ifaddrs* item = list; item != nullptr; item = item->ifa_next)
    {
        NetInterfaceEntry entry;
        entry.name = item->ifa_name != nullptr ? item->ifa_name : "";
        entry.hasAddress = item->ifa_addr != nullptr;
        entry.up = (item->ifa_flags & IFF_UP) != 0;
        if (entry.hasAddress)
        {
            entry.family = item->ifa_addr->sa_family;
            if (entry.family == AF_INET)
                entry.ipv4 = reinterpret_cast<const sockaddr_in*>(item->ifa_addr)->sin_addr;
        }
        entries.push_back(entry);
    }
    freeifaddrs(list);
    return true;
}

void SetNetInterfaceSource(NetInterfaceSource source) { s_InterfaceSource.store(source); }

bool ReadNetInterfaces(std::vector<NetInterfaceEntry>& entries)
{
    const NetInterfaceSource source = s_InterfaceSource.load();
    return source != nullptr ? source(entries) : ReadSystemInterfaces(entries);
}
