#pragma once
// AppConfig: the client's fixed settings. So far it gives the configured game server
// (ServerConfig) and the rotating list of game servers (ServerList), both of which this
// installation takes from its deployment settings (DeploymentSettings.h).
#include <cstdint>

#include "Platform/Bcl/Collections/List.h"

#include "Platform/Managed/ClassBuilder.h"
#include "Platform/Managed/String.h"

class ServerConfig : public System::Object
{
    ORVEL_CLASS(ServerConfig)
public:
    ORVEL_DECLARE_FIELD(Host, managed::Ref<System::String>);
    ORVEL_DECLARE_FIELD(Port, int32_t);
    ORVEL_DECLARE_FIELD(UpdateUrl, managed::Ref<System::String>);

    void Ctor();
    // Host, "|", Port in decimal, "|", UpdateUrl.
    managed::Ref<System::String> ToString_Impl();
    ORVEL_EXPOSE_TOSTRING();
};

class AppConfig : public System::Object
{
    ORVEL_CLASS(AppConfig)
public:
    ORVEL_DECLARE_STATIC_FIELD_WITH(s_Instance, (.Private()), managed::Ref<AppConfig>);

    static AppConfig* get_Instance();
    ORVEL_EXPOSE(get_Instance);
    // A new record of the configured server, never null: the host and update page texts (empty
    // when not set) and the port (0 when not set). FormatException or OverflowException when the
    // port setting is not a 32-bit decimal number.
    managed::Ref<ServerConfig> GetServerConfig();
    ORVEL_EXPOSE(GetServerConfig);
    managed::Ref<ServerConfig> ReloadServerConfig() { return GetServerConfig(); }
    ORVEL_EXPOSE(ReloadServerConfig);
    // Refills ServerList from the server list setting and rewinds it. On failure (no setting, a
    // malformed entry) a warning is logged; the list keeps what was read before the failure.
    static void FetchServerList();
    ORVEL_EXPOSE(FetchServerList);
};

// The game servers to connect to in turn: hosts and ports as parallel lists, each handed out by
// its own cursor. Used from the main thread only (connects without a host and port).
class ServerList : public System::Object
{
    ORVEL_CLASS(ServerList)
public:
    ORVEL_DECLARE_STATIC_FIELD_WITH(ports, (.Private()), managed::Ref<System::Collections::Generic::List<int32_t>>);
    ORVEL_DECLARE_STATIC_FIELD_WITH(hosts, (.Private()), managed::Ref<System::Collections::Generic::List<System::String>>);
    ORVEL_DECLARE_STATIC_FIELD_WITH(hostCursor, (.Private()), int32_t);
    ORVEL_DECLARE_STATIC_FIELD_WITH(portCursor, (.Private()), int32_t);

    static void Clear();
    ORVEL_EXPOSE(Clear);
    static void Add(System::String* host, int32_t port);
    ORVEL_EXPOSE(Add);
    // The next host, or the empty text when all were handed out.
    static managed::Ref<System::String> NextHost();
    ORVEL_EXPOSE(NextHost);
    // The next port, or 0 when all were handed out.
    static int32_t NextPort();
    ORVEL_EXPOSE(NextPort);
    // True when every server was handed out (and before the first fetch).
    static bool IsExhausted();
    ORVEL_EXPOSE(IsExhausted);
};
