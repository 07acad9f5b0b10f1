#pragma once
// The legacy networking demo's report: as a server it starts listening on 127.0.0.1:25000 and registers on
// the master server; as a client it asks the master server for the host list and connects to the listed host
// (a host behind NAT on its own addresses when it shares ours, else through the facilitator; directly to
// 127.0.0.1:25000 when no master server is set), pings 127.0.0.1 and runs a connection test. With a proxy set
// for the host both sides go through it. It logs what the network tells it.
#include <cstdint>

#include "Platform/Managed/Declarations.h"
#include "ScriptAPI/MonoBehaviour.h"
#include "ScriptAPI/Networking/Ping.h"

class SampleLegacyNetReport : public OrvelEngine::MonoBehaviour
{
    ORVEL_CLASS(SampleLegacyNetReport)
public:
    ORVEL_DECLARE_FIELD(m_Role, int32_t); // 0 server, 1 client
    ORVEL_DECLARE_FIELD(m_Port, int32_t);
    ORVEL_DECLARE_FIELD_WITH(m_Ping, (.Private()), managed::Ref<OrvelEngine::Ping>);
    ORVEL_DECLARE_FIELD_WITH(m_TesterStatus, (.Private()), int32_t);
    ORVEL_DECLARE_FIELD_WITH(m_Connecting, (.Private()), bool);

    void Ctor() {}
    ORVEL_DECLARE_METHOD(Start, void());
    ORVEL_DECLARE_METHOD(Update, void());
    ORVEL_DECLARE_METHOD(OnPlayerConnected, void(int32_t player));
    ORVEL_DECLARE_METHOD(OnPlayerDisconnected, void(int32_t player));
    ORVEL_DECLARE_METHOD(OnConnectedToServer, void());
    ORVEL_DECLARE_METHOD(OnDisconnectedFromServer, void(int32_t reason));
    ORVEL_DECLARE_METHOD(OnFailedToConnect, void(int32_t error));
    ORVEL_DECLARE_METHOD(OnServerInitialized, void(int32_t player));
    ORVEL_DECLARE_METHOD(OnMasterServerEvent, void(int32_t event));
    ORVEL_DECLARE_METHOD(OnFailedToConnectToMasterServer, void(int32_t error));

private:
    void ConnectTo(System::String* host, int32_t port);
    void UseProxyWhenSet();
};
