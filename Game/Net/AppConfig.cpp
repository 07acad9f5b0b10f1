#include "Game/Net/AppConfig.h"

#include <cctype>
#include <cstring>
#include <string>
#include <utility>
#include <vector>

#include "Game/Net/ConnectionFailureText.h"
#include "Game/Net/DeploymentSettings.h"
#include "Game/Net/NativeBridge.h"
#include "Game/Net/ServerDocumentFetch.h"
#include "Platform/Managed/Runtime.h"
#include "Platform/Managed/Threads.h"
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

namespace
{
// Used when no document is set: it names no server and no update page.
constexpr char kAppConfigEmptyDocument[] = "no server\nno update page\n";

managed::Ref<System::String> AppConfigSetting(const DeploymentSettings::Setting& setting)
{
    return NativeBridge::GetDeploymentSetting(System::String::New(setting.name).Borrow());
}

std::string AppConfigSettingText(const DeploymentSettings::Setting& setting)
{
    managed::Ref<System::String> value = AppConfigSetting(setting);
    return value == nullptr ? std::string() : value->ToUtf8();
}

// The document setting; a settings file line writes its line ends as the two characters \n.
std::string AppConfigFallbackDocument()
{
    std::string text = AppConfigSettingText(DeploymentSettings::kServerDocument);
    for (size_t at = text.find("\\n"); at != std::string::npos; at = text.find("\\n", at + 1))
        text.replace(at, 2, "\n");
    return text.empty() ? std::string(kAppConfigEmptyDocument) : text;
}

size_t AppConfigDocumentCap()
{
    managed::Ref<System::String> text = AppConfigSetting(DeploymentSettings::kServerDocumentMaxBytes);
    int32_t cap = 0;
    if (text != nullptr && bcl::TryParseInt32(text, cap) && cap > 0)
        return static_cast<size_t>(cap);
    return AppConfig::kDefaultDocumentMaxBytes;
}

std::string AppConfigTrim(const std::string& text)
{
    const size_t first = text.find_first_not_of(" \t\r\n\v\f");
    if (first == std::string::npos)
        return std::string();
    return text.substr(first, text.find_last_not_of(" \t\r\n\v\f") - first + 1);
}

std::vector<std::string> AppConfigLines(const std::string& document)
{
    std::vector<std::string> lines;
    size_t start = 0;
    while (start < document.size())
    {
        size_t end = document.find('\n', start);
        if (end == std::string::npos)
            end = document.size();
        lines.push_back(AppConfigTrim(document.substr(start, end - start)));
        start = end + 1;
    }
    return lines;
}

bool AppConfigStartsWith(const std::string& line, const char* prefix)
{
    const size_t length = std::strlen(prefix);
    if (line.size() < length)
        return false;
    for (size_t i = 0; i < length; ++i)
        if (std::tolower(static_cast<unsigned char>(line[i])) != std::tolower(static_cast<unsigned char>(prefix[i])))
            return false;
    return true;
}

bool AppConfigIsHostLine(const std::string& line)
{
    return AppConfigStartsWith(line, AppConfig::kHostLinePrefix);
}

// The host and port of a host line: the rest split at every ':' and ' '; too few pieces raise
// IndexOutOfRangeException, a port that is not a number FormatException or OverflowException.
std::pair<std::string, int32_t> AppConfigHostOf(const std::string& line)
{
    const std::string rest = AppConfigTrim(line.substr(std::strlen(AppConfig::kHostLinePrefix)));
    std::vector<std::string> pieces(1);
    for (char c : rest)
    {
        if (c == ':' || c == ' ')
            pieces.emplace_back();
        else
            pieces.back() += c;
    }
    if (pieces.size() < 2)
        managed::RaiseIndexOutOfRange();
    return {pieces[0], bcl::ParseInt32(System::String::New(pieces[1]).Borrow())};
}

std::vector<std::string> AppConfigWords(const std::string& line)
{
    std::vector<std::string> words(1);
    for (char c : line)
    {
        if (c == ' ')
            words.emplace_back();
        else
            words.back() += c;
    }
    return words;
}

// A channel line of this build: its first word is the prefix, the separator and the channel.
bool AppConfigIsChannelLine(const std::string& line, const std::string& channelKey)
{
    return AppConfigStartsWith(line, AppConfig::kUpdateUrlPrefix) && AppConfigTrim(AppConfigWords(line)[0]) == channelKey;
}

// The channel line's address (its second word); IndexOutOfRangeException when it has none.
std::string AppConfigChannelAddress(const std::string& line)
{
    const std::vector<std::string> words = AppConfigWords(line);
    if (words.size() < 2)
        managed::RaiseIndexOutOfRange();
    return AppConfigTrim(words[1]);
}

std::string AppConfigChannelKey()
{
    return std::string(AppConfig::kUpdateUrlPrefix) + AppConfig::kUpdateChannelSeparator +
           AppConfigSettingText(DeploymentSettings::kChannelId);
}
} // namespace

AppConfig* AppConfig::get_Instance()
{
    if (s_Instance == nullptr)
        s_Instance = managed::New<AppConfig>();
    return s_Instance;
}

AppConfig* AppConfig::GetInstance(System::String* dataFolder)
{
    if (s_Instance == nullptr)
        s_Instance = managed::New<AppConfig>(dataFolder);
    return s_Instance;
}

managed::Ref<System::String> AppConfig::get_ChannelId()
{
    return System::String::New(AppConfigSettingText(DeploymentSettings::kChannelId));
}

std::string AppConfig::FetchDocument()
{
    const std::string url = AppConfigSettingText(DeploymentSettings::kServerDocumentUrl);
    if (url.empty())
        return AppConfigFallbackDocument();
    std::string body;
    std::string error;
    bool fetched = false;
    {
        managed::SafeRegion blocking;
        fetched = ServerDocumentFetch::Get(url, AppConfigDocumentCap(), body, error);
    }
    if (!fetched)
    {
        managed::LogRuntimeMessage(managed::kLogWarning, "The server document at %s could not be fetched: %s.", url.c_str(),
                                   error.c_str());
        ConnectionFailureText::Set("the server document at " + url + " could not be fetched: " + error);
        managed::RaiseInvalidOperation(("The server document could not be fetched: " + error).c_str());
    }
    return body;
}

managed::Ref<ServerConfig> AppConfig::ParseServerConfig(const std::string& document)
{
    const std::vector<std::string> lines = AppConfigLines(document);
    if (lines.size() < 2)
        managed::RaiseIndexOutOfRange();
    managed::Ref<ServerConfig> config = managed::New<ServerConfig>();
    if (AppConfigIsHostLine(lines[0]))
    {
        const auto [host, port] = AppConfigHostOf(lines[0]);
        config->Host = System::String::New(host);
        config->Port = port;
    }
    if (AppConfigStartsWith(lines[1], kUpdateUrlPrefix))
        config->UpdateUrl = System::String::New(AppConfigTrim(lines[1].substr(std::strlen(kUpdateUrlPrefix))));
    const std::string channelKey = AppConfigChannelKey();
    for (size_t i = 2; i < lines.size(); ++i)
        if (AppConfigIsChannelLine(lines[i], channelKey))
        {
            config->UpdateUrl = System::String::New(AppConfigChannelAddress(lines[i]));
            break;
        }
    return config;
}

managed::Ref<ServerConfig> AppConfig::GetServerConfig()
{
    std::string document;
    if (!managed::CatchManaged([&] { document = FetchDocument(); }, nullptr))
        document = AppConfigFallbackDocument();
    return ParseServerConfig(document);
}

bool AppConfig::ParseServerList(const std::string& document)
{
    const std::vector<std::string> lines = AppConfigLines(document);
    size_t index = 0;
    for (; index < lines.size() && AppConfigIsHostLine(lines[index]); ++index)
    {
        const auto [host, port] = AppConfigHostOf(lines[index]);
        ServerList::Add(System::String::New(host).Borrow(), port);
    }
    if (index >= lines.size())
        return false;  // the document must go on after its host lines
    const std::string channelKey = AppConfigChannelKey();
    for (++index; index < lines.size(); ++index)
        if (AppConfigIsChannelLine(lines[index], channelKey) && AppConfigWords(lines[index]).size() < 2)
            return false;
    return true;
}

void AppConfig::FetchServerList()
{
    std::string document;
    bool listed = false;
    managed::Ref<System::Object> failure;
    managed::CatchManaged(
        [&] {
            document = FetchDocument();
            ServerList::Clear();
            listed = ParseServerList(document);
        },
        &failure);
    if (!listed)
    {
        // The waiting panel and the session model's network notice take this over once they are built.
        managed::LogRuntimeMessage(managed::kLogWarning, "The game server list could not be read from the server document.");
    }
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
