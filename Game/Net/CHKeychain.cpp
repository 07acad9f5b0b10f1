#include "Game/Net/CHKeychain.h"

#include <uuid/uuid.h>

#include "Platform/Host/KeyedArchive.h"
#include "Platform/Host/Keychain.h"

void CHKeychain::Save(const std::string& service, const std::string& text)
{
    host::Keychain& keychain = host::Keychain::Default();
    keychain.Delete(service, service);
    keychain.Add(service, service, host::ArchiveText(text));
}

bool CHKeychain::Load(const std::string& service, std::string& text, bool* plain)
{
    std::string data;
    if (!host::Keychain::Default().Copy(service, service, data) || data.empty())
        return false;
    std::string loaded;
    const bool archived = host::LooksLikeArchive(data);
    if (archived)
    {
        if (!host::UnarchiveText(data, loaded))
            return false;
    }
    else
        loaded = data;  // the plain form of earlier installations
    if (loaded.empty() || loaded.find('\0') != std::string::npos)
        return false;
    text = loaded;
    if (plain != nullptr)
        *plain = !archived;
    return true;
}

void CHKeychain::Delete(const std::string& service)
{
    host::Keychain::Default().Delete(service, service);
}

std::string CHKeychain::Uuid()
{
    std::string identity;
    bool plain = false;
    if (Load(kTokenService, identity, &plain))
    {
        if (plain)
            Save(kTokenService, identity);  // moves the identity to the archive form
        return identity;
    }
    uuid_t uuid;
    uuid_generate(uuid);
    char text[37];
    uuid_unparse_upper(uuid, text);
    identity = text;
    Save(kTokenService, identity);
    return identity;
}
