// The native bodies behind the script-side Network class, over the network manager. Without a network
// manager every query reads its neutral value and every operation reports failure.
#include "Runtime/Mono/ScriptingStartup.h"
#include "Runtime/Networking/NetworkManager.h"
#include "Runtime/ScriptBindings/BindingConversions.h"

namespace
{
// The script enum's values for a refused start.
constexpr int32_t kNetworkStartFailed = -2;
constexpr int32_t kNetworkBadParameters = -3;
constexpr int32_t kNetworkEmptyTarget = -4;

int32_t Network_InitializeServer(int32_t connections, int32_t listenPort, bool useNat)
{
    NetworkManager* manager = FindNetworkManager();
    if (manager == nullptr)
        return kNetworkStartFailed;
    if (connections < 0 || listenPort < 0 || listenPort > 65535)
        return kNetworkBadParameters;
    return manager->InitializeServer(connections, static_cast<uint16_t>(listenPort), manager->GetIncomingPassword(), useNat) ? 0
                                                                                                                             : kNetworkStartFailed;
}

int32_t Network_Connect(ScriptingStringPtr ip, int32_t remotePort)
{
    NetworkManager* manager = FindNetworkManager();
    if (manager == nullptr)
        return kNetworkStartFailed;
    const std::string host = ScriptingStringToCpp(ip);
    if (host.empty())
        return kNetworkEmptyTarget;
    if (remotePort <= 0 || remotePort > 65535)
        return kNetworkBadParameters;
    return manager->Connect(host, static_cast<uint16_t>(remotePort)) ? 0 : kNetworkStartFailed;
}

void Network_Disconnect()
{
    if (NetworkManager* manager = FindNetworkManager())
        manager->Disconnect(200, false);
}

int32_t Network_get_peerType()
{
    NetworkManager* manager = FindNetworkManager();
    return manager != nullptr ? manager->GetPeerType() : 0;
}

bool Network_get_isServer()
{
    NetworkManager* manager = FindNetworkManager();
    return manager != nullptr && manager->IsServer();
}

bool Network_get_isClient()
{
    NetworkManager* manager = FindNetworkManager();
    return manager != nullptr && manager->IsClient();
}

int32_t Network_Internal_GetConnectionCount()
{
    NetworkManager* manager = FindNetworkManager();
    return manager != nullptr ? static_cast<int32_t>(manager->ConnectionCount()) : 0;
}

// The player ID of the table's entry at the index; -1 past its end.
int32_t Network_Internal_GetConnectionPlayerID(int32_t index)
{
    NetworkManager* manager = FindNetworkManager();
    if (manager == nullptr || index < 0 || static_cast<uint32_t>(index) >= manager->ConnectionCount())
        return -1;
    return manager->CopyPlayerTable()[static_cast<size_t>(index)].playerID;
}

int32_t Network_Internal_GetPlayerID()
{
    NetworkManager* manager = FindNetworkManager();
    return manager != nullptr ? manager->GetPlayerID() : -1;
}

float Network_get_sendRate()
{
    NetworkManager* manager = FindNetworkManager();
    return manager != nullptr ? manager->GetSendRate() : 0.0f;
}

void Network_set_sendRate(float rate)
{
    if (NetworkManager* manager = FindNetworkManager())
        manager->SetSendRate(rate);
}

bool Network_get_isMessageQueueRunning()
{
    NetworkManager* manager = FindNetworkManager();
    return manager != nullptr && manager->IsMessageQueueRunning();
}

void Network_set_isMessageQueueRunning(bool running)
{
    if (NetworkManager* manager = FindNetworkManager())
        manager->SetMessageQueueRunning(running);
}

void Network_SetLevelPrefix(int32_t prefix)
{
    if (NetworkManager* manager = FindNetworkManager())
        manager->SetLevelPrefix(prefix);
}

ScriptingStringRef Network_get_incomingPassword()
{
    NetworkManager* manager = FindNetworkManager();
    return ScriptingStringFromCpp(manager != nullptr ? manager->GetIncomingPassword() : std::string());
}

void Network_set_incomingPassword(ScriptingStringPtr password)
{
    if (NetworkManager* manager = FindNetworkManager())
        manager->SetIncomingPassword(ScriptingStringToCpp(password));
}

double Network_get_time()
{
    NetworkManager* manager = FindNetworkManager();
    return manager != nullptr ? manager->GetNetworkTime() : 0.0;
}

void RegisterNetworkingBindings()
{
    RegisterInternalCall("OrvelEngine.Network::InitializeServer", &Network_InitializeServer);
    RegisterInternalCall("OrvelEngine.Network::Connect", &Network_Connect);
    RegisterInternalCall("OrvelEngine.Network::Disconnect", &Network_Disconnect);
    RegisterInternalCall("OrvelEngine.Network::get_peerType", &Network_get_peerType);
    RegisterInternalCall("OrvelEngine.Network::get_isServer", &Network_get_isServer);
    RegisterInternalCall("OrvelEngine.Network::get_isClient", &Network_get_isClient);
    RegisterInternalCall("OrvelEngine.Network::Internal_GetConnectionCount", &Network_Internal_GetConnectionCount);
    RegisterInternalCall("OrvelEngine.Network::Internal_GetConnectionPlayerID", &Network_Internal_GetConnectionPlayerID);
    RegisterInternalCall("OrvelEngine.Network::Internal_GetPlayerID", &Network_Internal_GetPlayerID);
    RegisterInternalCall("OrvelEngine.Network::get_sendRate", &Network_get_sendRate);
    RegisterInternalCall("OrvelEngine.Network::set_sendRate", &Network_set_sendRate);
    RegisterInternalCall("OrvelEngine.Network::get_isMessageQueueRunning", &Network_get_isMessageQueueRunning);
    RegisterInternalCall("OrvelEngine.Network::set_isMessageQueueRunning", &Network_set_isMessageQueueRunning);
    RegisterInternalCall("OrvelEngine.Network::SetLevelPrefix", &Network_SetLevelPrefix);
    RegisterInternalCall("OrvelEngine.Network::get_incomingPassword", &Network_get_incomingPassword);
    RegisterInternalCall("OrvelEngine.Network::set_incomingPassword", &Network_set_incomingPassword);
    RegisterInternalCall("OrvelEngine.Network::get_time", &Network_get_time);
}

const bool s_NetworkingBindingsAdded = [] {
    AddInternalCallRegistration(&RegisterNetworkingBindings);
    return true;
}();
} // namespace
