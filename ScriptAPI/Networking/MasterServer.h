#pragma once
// OrvelEngine.MasterServer: a game server announces itself on the master server and clients fetch the
// announced servers of a game type as HostData. Results arrive as the messages "OnMasterServerEvent",
// "OnFailedToConnectToMasterServer" and "OnDisconnectedFromMasterServer".
#include <cstdint>

#include "Platform/Managed/Array.h"
#include "Platform/Managed/ClassBuilder.h"
#include "Platform/Managed/Declarations.h"
#include "Platform/Managed/String.h"

namespace OrvelEngine
{
enum class MasterServerEvent : int32_t
{
    EmptyGameType = 0,
    EmptyGameName = 1,
    HostNotRunning = 2,
    RegistrationSucceeded = 3,
    HostListReceived = 4
};
ORVEL_DECLARE_ENUM(MasterServerEvent);

// One announced server of a host list.
class HostData : public System::Object
{
    ORVEL_CLASS(HostData)
public:
    ORVEL_DECLARE_FIELD(useNat, bool);
    ORVEL_DECLARE_FIELD(gameType, managed::Ref<System::String>);
    ORVEL_DECLARE_FIELD(gameName, managed::Ref<System::String>);
    ORVEL_DECLARE_FIELD(connectedPlayers, int32_t);
    ORVEL_DECLARE_FIELD(playerLimit, int32_t);
    ORVEL_DECLARE_FIELD(ip, managed::Ref<managed::Array<System::String>>);
    ORVEL_DECLARE_FIELD(port, int32_t);
    ORVEL_DECLARE_FIELD(passwordProtected, bool);
    ORVEL_DECLARE_FIELD(comment, managed::Ref<System::String>);
    ORVEL_DECLARE_FIELD(guid, managed::Ref<System::String>);

    void Ctor() {}
};

class MasterServer : public System::Object
{
    ORVEL_CLASS(MasterServer)
public:
    ORVEL_DECLARE_STATIC_METHOD(RegisterHost, void(System::String* gameType, System::String* gameName, System::String* comment));
    ORVEL_DECLARE_STATIC_METHOD(UnregisterHost, void());
    ORVEL_DECLARE_STATIC_METHOD(RequestHostList, void(System::String* gameType));
    // The last host list received; empty before any.
    ORVEL_DECLARE_STATIC_METHOD(PollHostList, managed::Ref<managed::Array<HostData>>());
    ORVEL_DECLARE_STATIC_METHOD(ClearHostList, void());
    ORVEL_DECLARE_STATIC_METHOD(get_ipAddress, managed::Ref<System::String>());
    ORVEL_DECLARE_STATIC_METHOD(set_ipAddress, void(System::String* address));
    ORVEL_DECLARE_STATIC_METHOD(get_port, int32_t());
    ORVEL_DECLARE_STATIC_METHOD(set_port, void(int32_t port));
    ORVEL_DECLARE_STATIC_METHOD(get_updateRate, int32_t());
    ORVEL_DECLARE_STATIC_METHOD(set_updateRate, void(int32_t seconds));
    ORVEL_DECLARE_STATIC_METHOD(get_dedicatedServer, bool());
    ORVEL_DECLARE_STATIC_METHOD(set_dedicatedServer, void(bool dedicated));
};
} // namespace OrvelEngine
