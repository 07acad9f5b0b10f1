#include "Platform/Host/PlayerPrefs.h"

#include <cstdint>

#include "Platform/Host/UserDefaults.h"

namespace
{
// Keys reach the store with every '@' replaced by '_'.
std::string StoreKey(const std::string& key)
{
    std::string converted = key;
    for (char& c : converted)
    {
        if (c == '@')
            c = '_';
    }
    return converted;
}

bool Lookup(const std::string& key, host::UserDefaults::Value& value)
{
    return host::UserDefaults::Standard().ValueForKey(StoreKey(key), value);
}
} // namespace

bool PlayerPrefs::SetInt(const std::string& key, int value)
{
    host::UserDefaults::Standard().SetInteger(StoreKey(key), value);
    return true;
}

bool PlayerPrefs::SetFloat(const std::string& key, float value)
{
    host::UserDefaults::Standard().SetFloat(StoreKey(key), value);
    return true;
}

bool PlayerPrefs::SetString(const std::string& key, const std::string& value)
{
    host::UserDefaults::Standard().SetString(StoreKey(key), value);
    return true;
}

int PlayerPrefs::GetInt(const std::string& key, int defaultValue)
{
    host::UserDefaults::Value value;
    if (!Lookup(key, value) || value.kind != host::UserDefaults::kIntegerValue)
        return defaultValue;
    return static_cast<int>(static_cast<int32_t>(static_cast<uint32_t>(value.integer))); // wider values truncate
}

float PlayerPrefs::GetFloat(const std::string& key, float defaultValue)
{
    host::UserDefaults::Value value;
    if (!Lookup(key, value) || value.kind != host::UserDefaults::kFloatValue)
        return defaultValue;
    return value.real;
}

std::string PlayerPrefs::GetString(const std::string& key, const std::string& defaultValue)
{
    host::UserDefaults::Value value;
    if (!Lookup(key, value) || value.kind != host::UserDefaults::kStringValue)
        return defaultValue;
    return value.text;
}

bool PlayerPrefs::HasKey(const std::string& key)
{
    host::UserDefaults::Value value;
    return Lookup(key, value);
}

void PlayerPrefs::DeleteKey(const std::string& key) { host::UserDefaults::Standard().RemoveObjectForKey(StoreKey(key)); }

void PlayerPrefs::DeleteAll() { host::UserDefaults::Standard().RemoveAllObjects(); }

void PlayerPrefs::Sync() { host::UserDefaults::Standard().Synchronize(); }
