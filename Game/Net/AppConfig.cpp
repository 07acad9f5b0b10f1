#include "Game/Net/AppConfig.h"

#include "Game/Net/GameSettings.h"
#include "Game/Net/NativeBridge.h"
#include "Platform/Bcl/Formatting.h"

ORVEL_DEFINE_CLASS(ServerConfig, System::Object, "Assembly-CSharp.dll", "", "ServerConfig")
{
    c.OverrideToString<&ServerConfig::ToString_Impl>();
    ORVEL_FIELD(Host);
    ORVEL_FIELD(Port);
    ORVEL_FIELD(UpdateUrl);
}

void ServerConfig::Ctor()
{
    Host = System::String::Empty();
    UpdateUrl = System::String::Empty();
}

managed::Ref<System::String> ServerConfig::ToString_Impl()
{
    return bcl::Format(ORVEL_STR("{0}|{1}|{2}"), Host, Port, UpdateUrl);
}

ORVEL_DEFINE_CLASS(AppConfig, System::Object, "Assembly-CSharp.dll", "", "AppConfig")
{
    ORVEL_STATIC_FIELD(s_Instance).Private();
    ORVEL_METHOD(get_Instance);
    ORVEL_METHOD(GetServerConfig);
    ORVEL_METHOD(ReloadServerConfig);
}

managed::Ref<AppConfig> AppConfig::s_Instance;

AppConfig* AppConfig::get_Instance()
{
    if (s_Instance == nullptr)
        s_Instance = managed::New<AppConfig>();
    return s_Instance;
}

namespace
{
managed::Ref<System::String> Setting(const GameSettings::Setting& setting)
{
    return NativeBridge::GetDeploymentSetting(System::String::New(setting.name));
}
} // namespace

managed::Ref<ServerConfig> AppConfig::GetServerConfig()
{
    auto config = managed::New<ServerConfig>();
    if (managed::Ref<System::String> host = Setting(GameSettings::kServerHost))
        config->Host = host->Trim();
    if (managed::Ref<System::String> port = Setting(GameSettings::kServerPort))
        config->Port = bcl::ParseInt32(port);
    if (managed::Ref<System::String> url = Setting(GameSettings::kUpdateUrl))
        config->UpdateUrl = url->Trim();
    return config;
}
