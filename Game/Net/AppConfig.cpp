#include "Game/Net/AppConfig.h"

#include <string>
#include <vector>

#include "Game/Net/DeploymentSettings.h"
#include "Game/Net/NativeBridge.h"
#include "Platform/Bcl/Formatting.h"
#include "Platform/Managed/Runtime.h"

ORVEL_DEFINE_CLASS(ServerConfig, System::Object, "Assembly-CSharp.dll", "", "ServerConfig")
{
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
}


AppConfig* AppConfig::get_Instance()
{
    if (s_Instance == nullptr)
        s_Instance = managed::New<AppConfig>();
    return s_Instance;
}

namespace
{
managed::Ref<System::String> Setting(const DeploymentSettings::Setting& setting)
{
    return NativeBridge::GetDeploymentSetting(System::String::New(setting.name).Borrow());
}
} // namespace

managed::Ref<ServerConfig> AppConfig::GetServerConfig()
{
    auto config = managed::New<ServerConfig>();
    if (managed::Ref<System::String> host = Setting(DeploymentSettings::kServerHost))
        config->Host = host->Trim();
    if (managed::Ref<System::String> port = Setting(DeploymentSettings::kServerPort))
        config->Port = bcl::ParseInt32(port);
    if (managed::Ref<System::String> url = Setting(DeploymentSettings::kUpdateUrl))
        config->UpdateUrl = url->Trim();
    return config;
}

namespace
{
// One server entry: split at every ":" and every space, the first piece is the host, the second
// the decimal port; further pieces are ignored. Too few pieces raise IndexOutOfRangeException, a
// port that is not a number FormatException or OverflowException.
void AddServerEntry(const std::string& entry)
{
    std::vector<std::string> pieces(1);
    for (char c : entry)
    {
        if (c == ':' || c == ' ')
            pieces.emplace_back();
        else
            pieces.back() += c;
    }
    if (pieces.size() < 2)
        managed::RaiseIndexOutOfRange();
    const int32_t port = bcl::ParseInt32(System::String::New(pieces[1]).Borrow());
    ServerList::Add(System::String::New(pieces[0]).Borrow(), port);
}

std::string TrimSpaces(const std::string& text)
{
    const size_t first = text.find_first_not_of(" \t\r\n");
    if (first == std::string::npos)
        return std::string();
    return text.substr(first, text.find_last_not_of(" \t\r\n") - first + 1);
}
} // namespace

void AppConfig::FetchServerList()
{
    managed::Ref<System::String> document = Setting(DeploymentSettings::kServerList);
    if (System::String::IsNullOrEmpty(document))
    {
        managed::LogRuntimeMessage(managed::kLogWarning, "The game server list is not set (setting \"%s\").",
                                   DeploymentSettings::kServerList.name);
        return;
    }
    ServerList::Clear();
    const std::string text = document->ToUtf8();
    const bool parsed = managed::CatchManaged(
        [&] {
            size_t start = 0;
            while (start <= text.size())
            {
                size_t end = text.find(',', start);
                if (end == std::string::npos)
                    end = text.size();
                const std::string entry = TrimSpaces(text.substr(start, end - start));
                if (!entry.empty())
                    AddServerEntry(entry);
                start = end + 1;
            }
        },
        nullptr);
    if (!parsed)
        managed::LogRuntimeMessage(managed::kLogWarning, "The game server list (setting \"%s\") is malformed.",
                                   DeploymentSettings::kServerList.name);
}

// ---- ServerList ----

ORVEL_DEFINE_CLASS(ServerList, System::Object, "Assembly-CSharp.dll", "", "ServerList")
{
}


namespace
{
void EnsureServerLists()
{
    if (ServerList::ports == nullptr)
        ServerList::ports = managed::New<System::Collections::Generic::List<int32_t>>();
    if (ServerList::hosts == nullptr)
        ServerList::hosts = managed::New<System::Collections::Generic::List<System::String>>();
}
} // namespace

void ServerList::Clear()
{
    EnsureServerLists();
    ports->Clear();
    hosts->Clear();
    hostCursor = 0;
    portCursor = 0;
}

void ServerList::Add(System::String* host, int32_t port)
{
    EnsureServerLists();
    hosts->Add(host);
    ports->Add(port);
}

managed::Ref<System::String> ServerList::NextHost()
{
    EnsureServerLists();
    if (hostCursor >= hosts->get_Count())
        return System::String::Empty();
    return hosts->get_Item(hostCursor++);
}

int32_t ServerList::NextPort()
{
    EnsureServerLists();
    if (portCursor >= ports->get_Count())
        return 0;
    return ports->get_Item(portCursor++);
}

bool ServerList::IsExhausted()
{
    EnsureServerLists();
    if (portCursor >= ports->get_Count())
        return true;
    return hostCursor >= hosts->get_Count();
}
