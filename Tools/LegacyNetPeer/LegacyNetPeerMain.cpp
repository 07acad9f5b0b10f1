// orvel-legacy-net-peer: plays the legacy network layer's outside services on loopback from a script.
#include <cstdio>
#include <cstring>
#include <fstream>
#include <memory>
#include <string>
#include <vector>

#include "Platform/Net/NetAddress.h"
#include "Tools/LegacyNetPeer/LegacyNetServices.h"

using namespace legacynetpeer;

int main(int argc, char** argv)
{
    std::string script, logPath = "-";
    for (int i = 1; i < argc; ++i)
    {
        const std::string option = argv[i];
        if ((option == "--script" || option == "--log") && i + 1 < argc)
            (option == "--script" ? script : logPath) = argv[++i];
        else
        {
            std::fprintf(stderr, "usage: orvel-legacy-net-peer --script PATH [--log PATH|-]\n");
            return 2;
        }
    }
    PeerSettings settings;
    std::string error;
    if (script.empty() || !ReadPeerScript(script, settings, error))
    {
        std::fprintf(stderr, "%s\n", script.empty() ? "a --script is required" : error.c_str());
        return 2;
    }
    std::ofstream logFile;
    if (logPath != "-")
    {
        logFile.open(logPath);
        if (!logFile)
        {
            std::fprintf(stderr, "%s: cannot be written\n", logPath.c_str());
            return 2;
        }
    }
    LineSink sink = [&](const std::string& line) {
        if (logFile.is_open())
            logFile << line << std::endl;
        else
        {
            std::printf("%s\n", line.c_str());
            std::fflush(stdout);
        }
    };
    std::vector<std::unique_ptr<Service>> services;
    std::vector<int32_t> ports;
    if (settings.masterPort >= 0)
        services.emplace_back(new MasterService(settings, sink)), ports.push_back(settings.masterPort);
    if (settings.facilitatorPort >= 0)
        services.emplace_back(new FacilitatorService(sink)), ports.push_back(settings.facilitatorPort);
    if (settings.testerPort >= 0)
        services.emplace_back(new TesterService(settings, sink)), ports.push_back(settings.testerPort);
    if (settings.proxyPort >= 0)
        services.emplace_back(new ProxyService(settings, sink)), ports.push_back(settings.proxyPort);
    if (services.empty())
    {
        std::fprintf(stderr, "%s: the script plays no service\n", script.c_str());
        return 2;
    }
    for (size_t i = 0; i < services.size(); ++i)
    {
        if (!services[i]->Start(static_cast<uint16_t>(ports[i]), 32))
        {
            std::fprintf(stderr, "%s: port %d cannot be bound\n", services[i]->Name(), ports[i]);
            return 2;
        }
        std::printf("listening %s 127.0.0.1 %u\n", services[i]->Name(), services[i]->Port());
    }
    std::fflush(stdout);
    const uint64_t end = NetTimeMS() + static_cast<uint64_t>(settings.runForSeconds * 1000.0);
    while (NetTimeMS() < end)
    {
        for (auto& service : services)
            service->Pump();
        NetSleepMS(2);
    }
    return 0;
}
