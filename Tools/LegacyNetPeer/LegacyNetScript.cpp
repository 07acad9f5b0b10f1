#include "Tools/LegacyNetPeer/LegacyNetScript.h"

#include <arpa/inet.h>

#include <cstdlib>
#include <fstream>
#include <sstream>

namespace legacynetpeer
{
namespace
{
bool ReadPort(std::istringstream& in, int32_t& port, bool allowZero)
{
    std::string word;
    if (!(in >> word) || word.find_first_not_of("0123456789") != std::string::npos || word.size() > 5)
        return false;
    const long value = std::strtol(word.c_str(), nullptr, 10);
    if (value > 65535 || (!allowZero && value == 0))
        return false;
    port = static_cast<int32_t>(value);
    return true;
}

bool ReadEndpoint(std::istringstream& in, Endpoint& endpoint)
{
    std::string word;
    if (!(in >> word))
        return false;
    const size_t colon = word.rfind(':');
    if (colon == std::string::npos)
        return false;
    endpoint.host = word.substr(0, colon);
    std::istringstream port(word.substr(colon + 1));
    int32_t value = 0;
    if (endpoint.host.empty() || !ReadPort(port, value, false))
        return false;
    endpoint.port = static_cast<uint16_t>(value);
    return true;
}
} // namespace

bool ParsePeerScriptLine(const std::string& line, PeerSettings& settings, std::string& reason)
{
    std::istringstream in(line);
    std::string directive;
    if (!(in >> directive) || directive[0] == '#')
        return true;
    bool ok = true;
    if (directive == "master")
        ok = ReadPort(in, settings.masterPort, true);
    else if (directive == "facilitator")
        ok = ReadPort(in, settings.facilitatorPort, true);
    else if (directive == "tester")
        ok = ReadPort(in, settings.testerPort, true);
    else if (directive == "proxy")
        ok = ReadPort(in, settings.proxyPort, true);
    else if (directive == "master-message")
    {
        std::getline(in >> std::ws, settings.masterMessage);
        ok = !settings.masterMessage.empty();
    }
    else if (directive == "master-redirect")
        ok = settings.redirect = ReadEndpoint(in, settings.redirectMaster) && ReadEndpoint(in, settings.redirectFacilitator);
    else if (directive == "master-seen-address")
    {
        in_addr parsed{};
        ok = (in >> settings.masterSeenAddress) && inet_pton(AF_INET, settings.masterSeenAddress.c_str(), &parsed) == 1;
    }
    else if (directive == "master-first-identifier")
    {
        int32_t value = 0;
        ok = ReadPort(in, value, true);
        settings.firstIdentifier = static_cast<uint32_t>(value);
    }
    else if (directive == "tester-answer")
        ok = (in >> settings.testerAnswer) && (settings.testerAnswer == "254" || settings.testerAnswer == "none");
    else if (directive == "tester-nat-type")
        ok = ReadPort(in, settings.testerNatType, true) && settings.testerNatType < 256;
    else if (directive == "proxy-relay-port")
    {
        int32_t value = 0;
        ok = ReadPort(in, value, true);
        settings.proxyRelayPort = static_cast<uint16_t>(value);
    }
    else if (directive == "run-for")
        ok = (in >> settings.runForSeconds) && settings.runForSeconds > 0 && settings.runForSeconds <= 3600;
    else
    {
        reason = "unknown directive \"" + directive + "\"";
        return false;
    }
    std::string rest;
    if (ok && directive != "master-message" && (in >> rest))
        ok = false;
    if (!ok)
        reason = "bad arguments to \"" + directive + "\"";
    return ok;
}

bool ReadPeerScript(const std::string& path, PeerSettings& settings, std::string& error)
{
    std::ifstream in(path);
    if (!in)
    {
        error = path + ": cannot be read";
        return false;
    }
    std::string line, reason;
    for (int number = 1; std::getline(in, line); ++number)
        if (!ParsePeerScriptLine(line, settings, reason))
        {
            error = path + ":" + std::to_string(number) + ": " + reason;
            return false;
        }
    return true;
}
} // namespace legacynetpeer
