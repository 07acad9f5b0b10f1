#pragma once
// AppConfig: the client's fixed settings. So far it gives the configured game server
// (ServerConfig), which this installation takes from its deployment settings (GameSettings.h).
#include <cstdint>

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
};
