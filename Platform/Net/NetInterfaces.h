#pragma once
// The machine's interface addresses, read through a replaceable source so tests can hand in fixed lists.
#include <netinet/in.h>

#include <string>
#include <vector>

struct NetInterfaceEntry
{
    std::string name;
    bool hasAddress = false;
    bool up = false;
    int family = AF_UNSPEC;
    in_addr ipv4{}; // meaningful when family is AF_INET
};

// Fills the list in the system's order; false (errno set) when the system cannot tell.
typedef bool (*NetInterfaceSource)(std::vector<NetInterfaceEntry>& entries);

bool ReadSystemInterfaces(std::vector<NetInterfaceEntry>& entries);
// Null restores the system's list.
void SetNetInterfaceSource(NetInterfaceSource source);
bool ReadNetInterfaces(std::vector<NetInterfaceEntry>& entries);
