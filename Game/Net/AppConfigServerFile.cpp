// The server configuration file: one ServerConfig as plain XML in the persistent data folder, not
// enciphered. Nothing in the client reads or writes it; it is kept for tools and for a build that
// wants to remember the last configured server.
#include <string>

#include "Game/Data/XmlFile.h"
#include "Game/Net/AppConfig.h"
#include "Platform/Bcl/Formatting.h"
#include "Platform/Managed/Exception.h"
#include "Platform/Managed/Runtime.h"
#include "Platform/Managed/Threads.h"

using managed::Ref;
using System::String;

namespace
{
constexpr char kServerFileRoot[] = "ServerConfig";

// A missing element reads as null, as the field's default.
Ref<String> ServerFileText(pugi::xml_node node)
{
    return node ? String::New(node.text().get()) : Ref<String>();
}
} // namespace

Ref<ServerConfig> AppConfig::LoadServerConfigFile()
{
    Ref<ServerConfig> config;
    ORVEL_LOCK(this)
    {
        pugi::xml_document document;
        std::string error;
        const XmlFile::LoadResult loaded = XmlFile::Load(serverConfigPath->ToUtf8(), document, error);
        if (loaded == XmlFile::LoadResult::Missing)
            return nullptr;
        const pugi::xml_node root = document.child(kServerFileRoot);
        const bool read = loaded == XmlFile::LoadResult::Loaded && root && managed::CatchManaged([&] {
            Ref<ServerConfig> parsed = managed::New<ServerConfig>();
            parsed->Host = ServerFileText(root.child("Host"));
            if (const pugi::xml_node port = root.child("Port"))
                parsed->Port = bcl::ParseInt32(String::New(port.text().get()).Borrow());
            parsed->UpdateUrl = ServerFileText(root.child("UpdateUrl"));
            config = parsed;
        }, nullptr);
        if (!read)
        {
            managed::LogRuntimeMessage(managed::kLogWarning, "The server configuration file is damaged; it is ignored.");
            return nullptr;
        }
    }
    return config;
}

void AppConfig::SaveServerConfigFile(ServerConfig* config)
{
    managed::NullCheck(config);
    ORVEL_LOCK(this)
    {
        pugi::xml_document document;
        pugi::xml_node root = document.append_child(kServerFileRoot);
        // A null text is left out, so it reads back as null.
        if (config->Host != nullptr)
            root.append_child("Host").text().set(config->Host->ToUtf8().c_str());
        root.append_child("Port").text().set(config->Port);
        if (config->UpdateUrl != nullptr)
            root.append_child("UpdateUrl").text().set(config->UpdateUrl->ToUtf8().c_str());
        std::string error;
        if (!XmlFile::Save(serverConfigPath->ToUtf8(), document, error))
            managed::RaiseInvalidOperation(("The server configuration file could not be written: " + error).c_str());
    }
}
