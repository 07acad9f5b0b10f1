#pragma once
// AppConfig: the client's fixed settings. So far it gives the configured game server
// (ServerConfig) and the rotating list of game servers (ServerList), both of which this
// installation takes from its deployment settings (GameSettings.h).
#include <cstdint>

#include "Platform/Bcl/Collections/List.h"

#include "Platform/Managed/ClassBuilder.h"
#include "Platform/Managed/String.h"

class ServerConfig : public System::Object
{
    ORVEL_CLASS(ServerConfig)
public:
    managed::Ref<System::String> Host;
    int32_t Port;
    managed::Ref<System::String> UpdateUrl;

    void Ctor();
    // Host, "|", Port in decimal, "|", UpdateUrl.
    managed::Ref<System::String> ToString_Impl();
};

class AppConfig : public System::Object
{
    ORVEL_CLASS(AppConfig)
public:
    static managed::Ref<AppConfig> s_Instance;

    static AppConfig* get_Instance();
    // A new record of the configured server, never null: the host and update page texts (empty
    // when not set) and the port (0 when not set). FormatException or OverflowException when the
    // port setting is not a 32-bit decimal number.
    managed::Ref<ServerConfig> GetServerConfig();
    managed::Ref<ServerConfig> ReloadServerConfig() { return GetServerConfig(); }
    // Refills ServerList from the server list setting and rewinds it. On failure (no setting, a
    // malformed entry) a warning is logged; the list keeps what was read before the failure.
    static void FetchServerList();
};

// The game servers to connect to in turn: hosts and ports as parallel lists, each handed out by
// its own cursor. Used from the main thread only (connects without a host and port).
class ServerList : public System::Object
{
    ORVEL_CLASS(ServerList)
public:
    static managed::Ref<System::Collections::Generic::List<int32_t>> ports;
    static managed::Ref<System::Collections::Generic::List<System::String>> hosts;
    static int32_t hostCursor;
    static int32_t portCursor;

    static void Clear();
    static void Add(System::String* host, int32_t port);
    // The next host, or the empty text when all were handed out.
    static managed::Ref<System::String> NextHost();
    // The next port, or 0 when all were handed out.
    static int32_t NextPort();
    // True when every server was handed out (and before the first fetch).
    static bool IsExhausted();
};
