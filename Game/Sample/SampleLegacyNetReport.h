#pragma once
// The legacy networking demo's report: as a server it starts listening on 127.0.0.1:25000, as a client it
// connects there; it logs what the network tells it (start, connection and disconnection messages).
#include <cstdint>

#include "Platform/Managed/Declarations.h"
#include "ScriptAPI/MonoBehaviour.h"

class SampleLegacyNetReport : public OrvelEngine::MonoBehaviour
{
    ORVEL_CLASS(SampleLegacyNetReport)
public:
    ORVEL_DECLARE_FIELD(m_Role, int32_t); // 0 server, 1 client
    ORVEL_DECLARE_FIELD(m_Port, int32_t);

    void Ctor() {}
    ORVEL_DECLARE_METHOD(Start, void());
    ORVEL_DECLARE_METHOD(OnPlayerConnected, void(int32_t player));
    ORVEL_DECLARE_METHOD(OnPlayerDisconnected, void(int32_t player));
    ORVEL_DECLARE_METHOD(OnConnectedToServer, void());
    ORVEL_DECLARE_METHOD(OnDisconnectedFromServer, void(int32_t reason));
    ORVEL_DECLARE_METHOD(OnFailedToConnect, void(int32_t error));
};
