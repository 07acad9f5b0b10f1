#include "ScriptAPI/Networking/MasterServer.h"

#include "Platform/Managed/InternalCalls.h"

namespace OrvelEngine
{
using managed::Ref;
using System::String;

ORVEL_DEFINE_ENUM(MasterServerEvent, "OrvelEngine.dll", "OrvelEngine", "MasterServerEvent");

ORVEL_DEFINE_CLASS(HostData, System::Object, "OrvelEngine.dll", "OrvelEngine", "HostData")
{
    c.Sealed();
}

ORVEL_DEFINE_CLASS(MasterServer, System::Object, "OrvelEngine.dll", "OrvelEngine", "MasterServer")
{
    c.Sealed();
}

void MasterServer::RegisterHost(String* gameType, String* gameName, String* comment)
{
    ORVEL_ICALL(void (*)(String*, String*, String*), "OrvelEngine.MasterServer::RegisterHost(System.String,System.String,System.String)")(
        gameType, gameName, comment);
}

void MasterServer::UnregisterHost() { ORVEL_ICALL(void (*)(), "OrvelEngine.MasterServer::UnregisterHost()")(); }

void MasterServer::RequestHostList(String* gameType)
{
    ORVEL_ICALL(void (*)(String*), "OrvelEngine.MasterServer::RequestHostList(System.String)")(gameType);
}

Ref<managed::Array<HostData>> MasterServer::PollHostList()
{
    const int32_t count = ORVEL_ICALL(int32_t (*)(), "OrvelEngine.MasterServer::Internal_GetHostCount()")();
    Ref<managed::Array<HostData>> hosts = managed::Array<HostData>::New(count > 0 ? count : 0);
    auto text = ORVEL_ICALL(Ref<String> (*)(int32_t, int32_t), "OrvelEngine.MasterServer::Internal_GetHostText(System.Int32,System.Int32)");
    auto number = ORVEL_ICALL(int32_t (*)(int32_t, int32_t), "OrvelEngine.MasterServer::Internal_GetHostNumber(System.Int32,System.Int32)");
    auto address = ORVEL_ICALL(Ref<String> (*)(int32_t, int32_t), "OrvelEngine.MasterServer::Internal_GetHostAddress(System.Int32,System.Int32)");
    // Texts: 0 game type, 1 name, 2 comment, 3 extra; numbers: 0 NAT, 1 players, 2 limit, 3 port, 4 password, 5 addresses.
    for (int32_t i = 0; i < count; ++i)
    {
        Ref<HostData> host = managed::New<HostData>();
        host->gameType = text(i, 0);
        host->gameName = text(i, 1);
        host->comment = text(i, 2);
        host->guid = text(i, 3);
        host->useNat = number(i, 0) != 0;
        host->connectedPlayers = number(i, 1);
        host->playerLimit = number(i, 2);
        host->port = number(i, 3);
        host->passwordProtected = number(i, 4) != 0;
        const int32_t addresses = number(i, 5);
        host->ip = managed::Array<String>::New(addresses > 0 ? addresses : 0);
        for (int32_t a = 0; a < addresses; ++a)
            (*host->ip)[a] = address(i, a);
        (*hosts)[i] = host;
    }
    return hosts;
}

void MasterServer::ClearHostList() { ORVEL_ICALL(void (*)(), "OrvelEngine.MasterServer::ClearHostList()")(); }

Ref<String> MasterServer::get_ipAddress() { return ORVEL_ICALL(Ref<String> (*)(), "OrvelEngine.MasterServer::get_ipAddress()")(); }

void MasterServer::set_ipAddress(String* address)
{
    ORVEL_ICALL(void (*)(String*), "OrvelEngine.MasterServer::set_ipAddress(System.String)")(address);
}

int32_t MasterServer::get_port() { return ORVEL_ICALL(int32_t (*)(), "OrvelEngine.MasterServer::get_port()")(); }

void MasterServer::set_port(int32_t port) { ORVEL_ICALL(void (*)(int32_t), "OrvelEngine.MasterServer::set_port(System.Int32)")(port); }

int32_t MasterServer::get_updateRate() { return ORVEL_ICALL(int32_t (*)(), "OrvelEngine.MasterServer::get_updateRate()")(); }

void MasterServer::set_updateRate(int32_t seconds)
{
    ORVEL_ICALL(void (*)(int32_t), "OrvelEngine.MasterServer::set_updateRate(System.Int32)")(seconds);
}

bool MasterServer::get_dedicatedServer() { return ORVEL_ICALL(bool (*)(), "OrvelEngine.MasterServer::get_dedicatedServer()")(); }

void MasterServer::set_dedicatedServer(bool dedicated)
{
    ORVEL_ICALL(void (*)(bool), "OrvelEngine.MasterServer::set_dedicatedServer(System.Boolean)")(dedicated);
}
} // namespace OrvelEngine
