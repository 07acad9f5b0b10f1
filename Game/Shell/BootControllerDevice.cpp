// The boot controller's device look-up: the first Ethernet interface's hardware address.
#include <ifaddrs.h>
#include <linux/if_arp.h>
#include <linux/if_packet.h>
#include <sys/socket.h>

#include <cstdio>
#include <string>

#include "Game/Shell/BootController.h"

managed::Ref<System::String> BootController::GetEthernetAddress()
{
    ifaddrs* list = nullptr;
    if (getifaddrs(&list) != 0)
        return nullptr;
    std::string address;
    for (ifaddrs* entry = list; entry != nullptr && address.empty(); entry = entry->ifa_next)
    {
        if (entry->ifa_addr == nullptr || entry->ifa_addr->sa_family != AF_PACKET)
            continue;
        const auto* link = reinterpret_cast<const sockaddr_ll*>(entry->ifa_addr);
        if (link->sll_hatype != ARPHRD_ETHER)
            continue;
        // Upper-case hexadecimal digits, no separators, as the address's text form reads.
        for (int i = 0; i < link->sll_halen && i < 8; ++i)
        {
            char digits[3];
            snprintf(digits, sizeof digits, "%02X", link->sll_addr[i]);
            address += digits;
        }
    }
    freeifaddrs(list);
    if (address.empty())
        return nullptr;
    return System::String::New(address);
}
