// The native bodies behind the script-side MasterServer and the network's tester and proxy settings.
// Without the managers every query reads its neutral value and every operation does nothing.
#include <arpa/inet.h>

#include <cstdlib>

#include "Platform/Host/HostDeploymentSettings.h"
#include "Runtime/Mono/ScriptingArrays.h"
#include "Runtime/Mono/ScriptingStartup.h"
#include "Runtime/Networking/MasterServerInterface.h"
#include "Runtime/Networking/NetworkManager.h"
#include "Runtime/ScriptBindings/BindingConversions.h"

namespace
{
const HostRecord* HostAt(int32_t index)
{
    MasterServerInterface* master = FindMasterServerInterface();
    if (master == nullptr || index < 0 || static_cast<size_t>(index) >= master->GetHostList().size())
        return nullptr;
    return &master->GetHostList()[static_cast<size_t>(index)];
}

void MasterServer_RegisterHost(ScriptingStringPtr gameType, ScriptingStringPtr gameName, ScriptingStringPtr comment)
{
    if (MasterServerInterface* master = FindMasterServerInterface())
        master->RegisterHost(ScriptingStringToCpp(gameType), ScriptingStringToCpp(gameName), ScriptingStringToCpp(comment));
}

void MasterServer_UnregisterHost()
{
    if (MasterServerInterface* master = FindMasterServerInterface())
        master->UnregisterHost();
}

void MasterServer_RequestHostList(ScriptingStringPtr gameType)
{
    if (MasterServerInterface* master = FindMasterServerInterface())
        master->QueryHostList(ScriptingStringToCpp(gameType));
}

int32_t MasterServer_Internal_GetHostCount()
{
    MasterServerInterface* master = FindMasterServerInterface();
    return master != nullptr ? static_cast<int32_t>(master->GetHostList().size()) : 0;
}

ScriptingStringRef MasterServer_Internal_GetHostText(int32_t index, int32_t field)
{
    const HostRecord* host = HostAt(index);
    if (host == nullptr)
        return ScriptingStringFromCpp(std::string());
    const std::string* texts[] = {&host->gameType, &host->gameName, &host->comment, &host->guid};
    return ScriptingStringFromCpp(field >= 0 && field < 4 ? *texts[field] : std::string());
}

int32_t MasterServer_Internal_GetHostNumber(int32_t index, int32_t field)
{
    const HostRecord* host = HostAt(index);
    if (host == nullptr)
        return 0;
    const int32_t numbers[] = {host->useNat, host->connectedPlayers, host->playerLimit, host->port, host->passwordProtected ? 1 : 0,
                               static_cast<int32_t>(host->ip.size())};
    return field >= 0 && field < 6 ? numbers[field] : 0;
}

ScriptingStringRef MasterServer_Internal_GetHostAddress(int32_t index, int32_t slot)
{
    const HostRecord* host = HostAt(index);
    if (host == nullptr || slot < 0 || static_cast<size_t>(slot) >= host->ip.size())
        return ScriptingStringFromCpp(std::string());
    return ScriptingStringFromCpp(host->ip[static_cast<size_t>(slot)]);
}

void MasterServer_ClearHostList()
{
    if (MasterServerInterface* master = FindMasterServerInterface())
        master->ClearHostList();
}

// An unresolved address (IPv4 part 0) reads as empty text.
std::string AddressText(const SystemAddress& address) { return address.binaryAddress == 0 ? std::string() : address.ToString(false); }

// Dotted text only: names are looked up when the address is used, from the deployment setting.
SystemAddress WithDottedHost(const SystemAddress& address, const std::string& text)
{
    SystemAddress result = address;
    in_addr parsed{};
    result.binaryAddress = inet_pton(AF_INET, text.c_str(), &parsed) == 1 ? parsed.s_addr : 0;
    return result;
}

ScriptingStringRef MasterServer_get_ipAddress()
{
    MasterServerInterface* master = FindMasterServerInterface();
    return ScriptingStringFromCpp(master != nullptr ? AddressText(master->GetMasterAddress()) : std::string());
}

void MasterServer_set_ipAddress(ScriptingStringPtr address)
{
    if (MasterServerInterface* master = FindMasterServerInterface())
        master->SetMasterAddress(WithDottedHost(master->GetMasterAddress(), ScriptingStringToCpp(address)));
}

int32_t MasterServer_get_port()
{
    MasterServerInterface* master = FindMasterServerInterface();
    return master != nullptr ? master->GetMasterAddress().port : 0;
}

void MasterServer_set_port(int32_t port)
{
    MasterServerInterface* master = FindMasterServerInterface();
    if (master == nullptr || port < 1 || port > 65535)
        return;
    SystemAddress address = master->GetMasterAddress();
    address.port = static_cast<uint16_t>(port);
    master->SetMasterAddress(address);
}

int32_t MasterServer_get_updateRate()
{
    MasterServerInterface* master = FindMasterServerInterface();
    return master != nullptr ? master->GetUpdateRate() : 0;
}

void MasterServer_set_updateRate(int32_t seconds)
{
    if (MasterServerInterface* master = FindMasterServerInterface())
        master->SetUpdateRate(seconds);
}

bool MasterServer_get_dedicatedServer()
{
    MasterServerInterface* master = FindMasterServerInterface();
    return master != nullptr && master->GetDedicatedServer();
}

void MasterServer_set_dedicatedServer(bool dedicated)
{
    if (MasterServerInterface* master = FindMasterServerInterface())
        master->SetDedicatedServer(dedicated);
}

// A NAT host from the host list: its GUID as the master server lists it (decimal text; -4 when it is not
// one) and its listed addresses (the seen one first).
int32_t Network_Internal_ConnectToNatHost(ScriptingStringPtr guidText, ScriptingArrayPtr addresses, int32_t port)
{
    NetworkManager* manager = FindNetworkManager();
    if (manager == nullptr)
        return -2;
    const std::string text = ScriptingStringToCpp(guidText);
    if (text.empty() || text.size() > 20 || text.find_first_not_of("0123456789") != std::string::npos || port < 1 || port > 65535)
        return -4;
    NetGUID guid;
    guid.value = std::strtoull(text.c_str(), nullptr, 10);
    std::vector<std::string> hosts;
    const uint32_t count = ScriptingArrayLength(addresses);
    for (uint32_t i = 0; i < count; ++i)
    {
        const ScriptingStringPtr address =
            *static_cast<ScriptingStringPtr*>(ScriptingArrayElementPtr(addresses, static_cast<int32_t>(i), sizeof(ScriptingStringPtr)));
        if (address != nullptr)
            hosts.push_back(ScriptingStringToCpp(address));
    }
    return manager->ConnectToNatHost(guid, hosts, static_cast<uint16_t>(port), std::string());
}

int32_t Network_Internal_TestConnection(bool force, int32_t mode)
{
    NetworkManager* manager = FindNetworkManager();
    return manager != nullptr ? manager->TestConnection(force, mode) : -2;
}

bool Network_get_useProxy()
{
    NetworkManager* manager = FindNetworkManager();
    return manager != nullptr && manager->GetUseProxy();
}

void Network_set_useProxy(bool use)
{
    if (NetworkManager* manager = FindNetworkManager())
        manager->SetUseProxy(use);
}

ScriptingStringRef Network_get_proxyIP()
{
    NetworkManager* manager = FindNetworkManager();
    if (manager == nullptr)
        return ScriptingStringFromCpp(std::string());
    // A proxy set for this host shows before the first connect; without one nothing is looked up or logged.
    if (manager->GetProxyAddress().binaryAddress == 0 && !host::GetHostSetting(host::kNetProxy).empty())
        manager->ResolveProxy();
    return ScriptingStringFromCpp(AddressText(manager->GetProxyAddress()));
}

void Network_set_proxyIP(ScriptingStringPtr address)
{
    if (NetworkManager* manager = FindNetworkManager())
        manager->SetProxyAddress(WithDottedHost(manager->GetProxyAddress(), ScriptingStringToCpp(address)));
}

int32_t Network_get_proxyPort()
{
    NetworkManager* manager = FindNetworkManager();
    return manager != nullptr ? manager->GetProxyAddress().port : 0;
}

void Network_set_proxyPort(int32_t port)
{
    NetworkManager* manager = FindNetworkManager();
    if (manager == nullptr || port < 1 || port > 65535)
        return;
    SystemAddress address = manager->GetProxyAddress();
    address.port = static_cast<uint16_t>(port);
    manager->SetProxyAddress(address);
}

ScriptingStringRef Network_get_proxyPassword()
{
    NetworkManager* manager = FindNetworkManager();
    return ScriptingStringFromCpp(manager != nullptr ? manager->GetProxyPassword() : std::string());
}

void Network_set_proxyPassword(ScriptingStringPtr password)
{
    if (NetworkManager* manager = FindNetworkManager())
        manager->SetProxyPassword(ScriptingStringToCpp(password));
}

void RegisterMasterServerBindings()
{
    RegisterInternalCall("OrvelEngine.MasterServer::RegisterHost", &MasterServer_RegisterHost);
    RegisterInternalCall("OrvelEngine.MasterServer::UnregisterHost", &MasterServer_UnregisterHost);
    RegisterInternalCall("OrvelEngine.MasterServer::RequestHostList", &MasterServer_RequestHostList);
    RegisterInternalCall("OrvelEngine.MasterServer::Internal_GetHostCount", &MasterServer_Internal_GetHostCount);
    RegisterInternalCall("OrvelEngine.MasterServer::Internal_GetHostText", &MasterServer_Internal_GetHostText);
    RegisterInternalCall("OrvelEngine.MasterServer::Internal_GetHostNumber", &MasterServer_Internal_GetHostNumber);
    RegisterInternalCall("OrvelEngine.MasterServer::Internal_GetHostAddress", &MasterServer_Internal_GetHostAddress);
    RegisterInternalCall("OrvelEngine.MasterServer::ClearHostList", &MasterServer_ClearHostList);
    RegisterInternalCall("OrvelEngine.MasterServer::get_ipAddress", &MasterServer_get_ipAddress);
    RegisterInternalCall("OrvelEngine.MasterServer::set_ipAddress", &MasterServer_set_ipAddress);
    RegisterInternalCall("OrvelEngine.MasterServer::get_port", &MasterServer_get_port);
    RegisterInternalCall("OrvelEngine.MasterServer::set_port", &MasterServer_set_port);
    RegisterInternalCall("OrvelEngine.MasterServer::get_updateRate", &MasterServer_get_updateRate);
    RegisterInternalCall("OrvelEngine.MasterServer::set_updateRate", &MasterServer_set_updateRate);
    RegisterInternalCall("OrvelEngine.MasterServer::get_dedicatedServer", &MasterServer_get_dedicatedServer);
    RegisterInternalCall("OrvelEngine.MasterServer::set_dedicatedServer", &MasterServer_set_dedicatedServer);
    RegisterInternalCall("OrvelEngine.Network::Internal_TestConnection", &Network_Internal_TestConnection);
    RegisterInternalCall("OrvelEngine.Network::Internal_ConnectToNatHost", &Network_Internal_ConnectToNatHost);
    RegisterInternalCall("OrvelEngine.Network::get_useProxy", &Network_get_useProxy);
    RegisterInternalCall("OrvelEngine.Network::set_useProxy", &Network_set_useProxy);
    RegisterInternalCall("OrvelEngine.Network::get_proxyIP", &Network_get_proxyIP);
    RegisterInternalCall("OrvelEngine.Network::set_proxyIP", &Network_set_proxyIP);
    RegisterInternalCall("OrvelEngine.Network::get_proxyPort", &Network_get_proxyPort);
    RegisterInternalCall("OrvelEngine.Network::set_proxyPort", &Network_set_proxyPort);
    RegisterInternalCall("OrvelEngine.Network::get_proxyPassword", &Network_get_proxyPassword);
    RegisterInternalCall("OrvelEngine.Network::set_proxyPassword", &Network_set_proxyPassword);
}

const bool s_MasterServerBindingsAdded = [] {
    AddInternalCallRegistration(&RegisterMasterServerBindings);
    return true;
}();
} // namespace
