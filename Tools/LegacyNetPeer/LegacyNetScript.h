#pragma once
// The peer's script: one directive a line (blank lines and lines starting with "#" skipped), read into the
// settings of the services it plays. README.md lists the directives.
#include <cstdint>
#include <string>

namespace legacynetpeer
{
struct Endpoint
{
    std::string host;
    uint16_t port = 0;
};

struct PeerSettings
{
    // -1: the service is not played; 0: a port the system picks.
    int32_t masterPort = -1;
    int32_t facilitatorPort = -1;
    int32_t testerPort = -1;
    int32_t proxyPort = -1;
    std::string masterMessage;
    bool redirect = false;
    Endpoint redirectMaster, redirectFacilitator;
    uint32_t firstIdentifier = 1;
    // Listed in place of the address each host was seen from (hosts behind another NAT); empty: the seen one.
    std::string masterSeenAddress;
    // How the tester answers 253: "254" or "none"; the NAT type code it reports (a code above 4 is invalid).
    std::string testerAnswer = "254";
    int32_t testerNatType = 0;
    uint16_t proxyRelayPort = 40123;
    double runForSeconds = 60.0;
};

// false with the reason (naming the file and line) in error.
bool ReadPeerScript(const std::string& path, PeerSettings& settings, std::string& error);
bool ParsePeerScriptLine(const std::string& line, PeerSettings& settings, std::string& reason);
} // namespace legacynetpeer
