#include "ScriptAPI/Networking/Network.h"

#include "Platform/Managed/InternalCalls.h"
#include "ScriptAPI/Networking/MasterServer.h"

namespace OrvelEngine
{
using managed::Ref;
using System::String;

ORVEL_DEFINE_ENUM(NetworkPeerType, "OrvelEngine.dll", "OrvelEngine", "NetworkPeerType");
ORVEL_DEFINE_ENUM(NetworkConnectionError, "OrvelEngine.dll", "OrvelEngine", "NetworkConnectionError");
ORVEL_DEFINE_ENUM(NetworkDisconnection, "OrvelEngine.dll", "OrvelEngine", "NetworkDisconnection");
ORVEL_DEFINE_ENUM(ConnectionTesterStatus, "OrvelEngine.dll", "OrvelEngine", "ConnectionTesterStatus");

ORVEL_DEFINE_STRUCT(NetworkPlayer, "OrvelEngine.dll", "OrvelEngine", "NetworkPlayer") {}

ORVEL_DEFINE_STRUCT(NetworkViewID, "OrvelEngine.dll", "OrvelEngine", "NetworkViewID") {}

ORVEL_DEFINE_CLASS(Network, System::Object, "OrvelEngine.dll", "OrvelEngine", "Network")
{
    c.Sealed();
}

NetworkConnectionError Network::InitializeServer(int32_t connections, int32_t listenPort, bool useNat)
{
    return static_cast<NetworkConnectionError>(ORVEL_ICALL(int32_t (*)(int32_t, int32_t, bool),
                                                           "OrvelEngine.Network::InitializeServer(System.Int32,System.Int32,System.Boolean)")(
        connections, listenPort, useNat));
}

NetworkConnectionError Network::Connect(String* ip, int32_t remotePort)
{
    return static_cast<NetworkConnectionError>(
        ORVEL_ICALL(int32_t (*)(String*, int32_t), "OrvelEngine.Network::Connect(System.String,System.Int32)")(ip, remotePort));
}

NetworkConnectionError Network::Connect(HostData* host)
{
    if (host == nullptr)
        return NetworkConnectionError::EmptyConnectTarget;
    // A host behind NAT is reached on its own addresses when it shares ours, else through the facilitator.
    if (host->useNat && host->guid != nullptr)
        return static_cast<NetworkConnectionError>(
            ORVEL_ICALL(int32_t (*)(String*, managed::Array<String>*, int32_t),
                        "OrvelEngine.Network::Internal_ConnectToNatHost(System.String,System.String[],System.Int32)")(
                host->guid.Get(), host->ip.Get(), host->port));
    if (host->ip == nullptr || host->ip->get_Length() == 0)
        return NetworkConnectionError::EmptyConnectTarget;
    return Connect((*host->ip)[0].Get(), host->port);
}

ConnectionTesterStatus Network::TestConnection(bool forceTest)
{
    return static_cast<ConnectionTesterStatus>(
        ORVEL_ICALL(int32_t (*)(bool, int32_t), "OrvelEngine.Network::Internal_TestConnection(System.Boolean,System.Int32)")(forceTest, 2));
}

ConnectionTesterStatus Network::TestConnectionNAT(bool forceTest)
{
    return static_cast<ConnectionTesterStatus>(
        ORVEL_ICALL(int32_t (*)(bool, int32_t), "OrvelEngine.Network::Internal_TestConnection(System.Boolean,System.Int32)")(forceTest, 1));
}

bool Network::get_useProxy() { return ORVEL_ICALL(bool (*)(), "OrvelEngine.Network::get_useProxy()")(); }

void Network::set_useProxy(bool use) { ORVEL_ICALL(void (*)(bool), "OrvelEngine.Network::set_useProxy(System.Boolean)")(use); }

Ref<String> Network::get_proxyIP() { return ORVEL_ICALL(Ref<String> (*)(), "OrvelEngine.Network::get_proxyIP()")(); }

void Network::set_proxyIP(String* address) { ORVEL_ICALL(void (*)(String*), "OrvelEngine.Network::set_proxyIP(System.String)")(address); }

int32_t Network::get_proxyPort() { return ORVEL_ICALL(int32_t (*)(), "OrvelEngine.Network::get_proxyPort()")(); }

void Network::set_proxyPort(int32_t port) { ORVEL_ICALL(void (*)(int32_t), "OrvelEngine.Network::set_proxyPort(System.Int32)")(port); }

Ref<String> Network::get_proxyPassword() { return ORVEL_ICALL(Ref<String> (*)(), "OrvelEngine.Network::get_proxyPassword()")(); }

void Network::set_proxyPassword(String* password)
{
    ORVEL_ICALL(void (*)(String*), "OrvelEngine.Network::set_proxyPassword(System.String)")(password);
}

void Network::Disconnect() { ORVEL_ICALL(void (*)(), "OrvelEngine.Network::Disconnect()")(); }

NetworkPeerType Network::get_peerType()
{
    return static_cast<NetworkPeerType>(ORVEL_ICALL(int32_t (*)(), "OrvelEngine.Network::get_peerType()")());
}

bool Network::get_isServer() { return ORVEL_ICALL(bool (*)(), "OrvelEngine.Network::get_isServer()")(); }

bool Network::get_isClient() { return ORVEL_ICALL(bool (*)(), "OrvelEngine.Network::get_isClient()")(); }

Ref<managed::Array<NetworkPlayer>> Network::get_connections()
{
    const int32_t count = ORVEL_ICALL(int32_t (*)(), "OrvelEngine.Network::Internal_GetConnectionCount()")();
    Ref<managed::Array<NetworkPlayer>> players = managed::Array<NetworkPlayer>::New(count > 0 ? count : 0);
    for (int32_t i = 0; i < count; ++i)
        (*players)[i] = NetworkPlayer::FromIndex(
            ORVEL_ICALL(int32_t (*)(int32_t), "OrvelEngine.Network::Internal_GetConnectionPlayerID(System.Int32)")(i));
    return players;
}

NetworkPlayer Network::get_player()
{
    return NetworkPlayer::FromIndex(ORVEL_ICALL(int32_t (*)(), "OrvelEngine.Network::Internal_GetPlayerID()")());
}

float Network::get_sendRate() { return ORVEL_ICALL(float (*)(), "OrvelEngine.Network::get_sendRate()")(); }

void Network::set_sendRate(float rate) { ORVEL_ICALL(void (*)(float), "OrvelEngine.Network::set_sendRate(System.Single)")(rate); }

bool Network::get_isMessageQueueRunning() { return ORVEL_ICALL(bool (*)(), "OrvelEngine.Network::get_isMessageQueueRunning()")(); }

void Network::set_isMessageQueueRunning(bool running)
{
    ORVEL_ICALL(void (*)(bool), "OrvelEngine.Network::set_isMessageQueueRunning(System.Boolean)")(running);
}

void Network::SetLevelPrefix(int32_t prefix) { ORVEL_ICALL(void (*)(int32_t), "OrvelEngine.Network::SetLevelPrefix(System.Int32)")(prefix); }

Ref<String> Network::get_incomingPassword()
{
    return ORVEL_ICALL(Ref<String> (*)(), "OrvelEngine.Network::get_incomingPassword()")();
}

void Network::set_incomingPassword(String* password)
{
    ORVEL_ICALL(void (*)(String*), "OrvelEngine.Network::set_incomingPassword(System.String)")(password);
}

double Network::get_time() { return ORVEL_ICALL(double (*)(), "OrvelEngine.Network::get_time()")(); }

Ref<OrvelEngine::Object> Network::Instantiate(OrvelEngine::Object* prefab, Vector3 position, Quaternion rotation, int32_t group)
{
    return ORVEL_ICALL(OrvelEngine::Object* (*)(OrvelEngine::Object*, Vector3*, Quaternion*, int32_t),
                       "OrvelEngine.Network::INTERNAL_Instantiate(OrvelEngine.Object,OrvelEngine.Vector3&,OrvelEngine.Quaternion&,System.Int32)")(
        prefab, &position, &rotation, group);
}

void Network::Destroy(NetworkViewID viewID)
{
    ORVEL_ICALL(void (*)(NetworkViewID*), "OrvelEngine.Network::Internal_Destroy(OrvelEngine.NetworkViewID&)")(&viewID);
}

void Network::RemoveRPCs(NetworkPlayer player)
{
    NetworkViewID all{};
    ORVEL_ICALL(void (*)(int32_t, NetworkViewID*, uint32_t),
                "OrvelEngine.Network::Internal_RemoveRPCs(System.Int32,OrvelEngine.NetworkViewID&,System.UInt32)")(player.m_Index, &all,
                                                                                                                   0xFFFFFFFFu);
}

void Network::RemoveRPCsForView(NetworkViewID viewID)
{
    ORVEL_ICALL(void (*)(int32_t, NetworkViewID*, uint32_t),
                "OrvelEngine.Network::Internal_RemoveRPCs(System.Int32,OrvelEngine.NetworkViewID&,System.UInt32)")(-1, &viewID, 0xFFFFFFFFu);
}

NetworkViewID Network::AllocateViewID()
{
    NetworkViewID id{};
    ORVEL_ICALL(void (*)(NetworkViewID*), "OrvelEngine.Network::Internal_AllocateViewID(OrvelEngine.NetworkViewID&)")(&id);
    return id;
}

void Network::SetSendingEnabled(int32_t group, bool enabled)
{
    ORVEL_ICALL(void (*)(int32_t, bool), "OrvelEngine.Network::SetSendingEnabled(System.Int32,System.Boolean)")(group, enabled);
}

void Network::SetReceivingEnabled(NetworkPlayer player, int32_t group, bool enabled)
{
    ORVEL_ICALL(void (*)(int32_t, int32_t, bool), "OrvelEngine.Network::Internal_SetReceivingEnabled(System.Int32,System.Int32,System.Boolean)")(
        player.m_Index, group, enabled);
}
} // namespace OrvelEngine
