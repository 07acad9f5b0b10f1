#include "Game/Net/CHKeychain.h"

#include <uuid/uuid.h>

#include "Platform/Host/Keychain.h"

void CHKeychain::Save(const std::string& service, const std::string& text)
{
    host::Keychain& keychain = host::Keychain::Default();
    keychain.Delete(service, service);
    keychain.Add(service, service, text);
}

bool CHKeychain::Load(const std::string& service, std::string& text)
{
    std::string data;
    if (!host::Keychain::Default().Copy(service, service, data) || data.empty() ||
        data.find('\0') != std::string::npos)
        return false;
    text = data;
    return true;
}

void CHKeychain::Delete(const std::string& service)
{
    host::Keychain::Default().Delete(service, service);
}

std::string CHKeychain::Uuid()
{
    std::string identity;
    if (Load(kTokenService, identity))
        return identity;
    uuid_t uuid;
    uuid_generate(uuid);
    char text[37];
    uuid_unparse_upper(uuid, text);
    identity = text;
    Save(kTokenService, identity);
    return identity;
}
