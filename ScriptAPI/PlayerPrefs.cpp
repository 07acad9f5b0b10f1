#include "ScriptAPI/PlayerPrefs.h"

#include "Platform/Managed/InternalCalls.h"

namespace OrvelEngine
{
using managed::Ref;
using System::String;

ORVEL_DEFINE_CLASS(PreferenceStoreException, System::Exception, "OrvelEngine.dll", "OrvelEngine",
                   "PreferenceStoreException")
{
}

ORVEL_DEFINE_CLASS(PlayerPrefs, System::Object, "OrvelEngine.dll", "OrvelEngine", "PlayerPrefs") {}

namespace
{
[[noreturn]] void PlayerPrefsRaiseNotStored()
{
    managed::Raise(managed::New<PreferenceStoreException>(ORVEL_STR("Could not store preference value")));
}
} // namespace

bool PlayerPrefs::TrySetInt(String* key, int32_t value)
{
    return ORVEL_ICALL(bool (*)(String*, int32_t), "OrvelEngine.PlayerPrefs::TrySetInt(System.String,System.Int32)")(
        key, value);
}

bool PlayerPrefs::TrySetFloat(String* key, float value)
{
    return ORVEL_ICALL(bool (*)(String*, float), "OrvelEngine.PlayerPrefs::TrySetFloat(System.String,System.Single)")(
        key, value);
}

bool PlayerPrefs::TrySetSetString(String* key, String* value)
{
    return ORVEL_ICALL(bool (*)(String*, String*),
                       "OrvelEngine.PlayerPrefs::TrySetSetString(System.String,System.String)")(key, value);
}

void PlayerPrefs::SetInt(String* key, int32_t value)
{
    if (!TrySetInt(key, value))
        PlayerPrefsRaiseNotStored();
}

void PlayerPrefs::SetFloat(String* key, float value)
{
    if (!TrySetFloat(key, value))
        PlayerPrefsRaiseNotStored();
}

void PlayerPrefs::SetString(String* key, String* value)
{
    if (!TrySetSetString(key, value))
        PlayerPrefsRaiseNotStored();
}

int32_t PlayerPrefs::GetInt(String* key, int32_t defaultValue)
{
    return ORVEL_ICALL(int32_t (*)(String*, int32_t), "OrvelEngine.PlayerPrefs::GetInt(System.String,System.Int32)")(
        key, defaultValue);
}

float PlayerPrefs::GetFloat(String* key, float defaultValue)
{
    return ORVEL_ICALL(float (*)(String*, float), "OrvelEngine.PlayerPrefs::GetFloat(System.String,System.Single)")(
        key, defaultValue);
}

Ref<String> PlayerPrefs::GetString(String* key, String* defaultValue)
{
    return ORVEL_ICALL(Ref<String> (*)(String*, String*),
                       "OrvelEngine.PlayerPrefs::GetString(System.String,System.String)")(key, defaultValue);
}

Ref<String> PlayerPrefs::GetString(String* key)
{
    return GetString(key, String::Empty());
}

bool PlayerPrefs::HasKey(String* key)
{
    return ORVEL_ICALL(bool (*)(String*), "OrvelEngine.PlayerPrefs::HasKey(System.String)")(key);
}

void PlayerPrefs::DeleteKey(String* key)
{
    ORVEL_ICALL(void (*)(String*), "OrvelEngine.PlayerPrefs::DeleteKey(System.String)")(key);
}
} // namespace OrvelEngine
