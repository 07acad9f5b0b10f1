// The native bodies behind the script-side PlayerPrefs class, over the host's preferences (where every
// '@' of a key becomes '_'). Keys and values cross as UTF-8 bytes, whatever they hold. The setters never
// refuse on this platform, and the store is written by the host on pause and quit, not here.
#include "Platform/Host/PlayerPrefs.h"
#include "Runtime/Mono/ScriptingStartup.h"
#include "Runtime/ScriptBindings/BindingConversions.h"

namespace
{
bool PlayerPrefs_TrySetInt(ScriptingStringPtr key, int32_t value)
{
    return PlayerPrefs::SetInt(ScriptingStringToCpp(key), value);
}

bool PlayerPrefs_TrySetFloat(ScriptingStringPtr key, float value)
{
    return PlayerPrefs::SetFloat(ScriptingStringToCpp(key), value);
}

bool PlayerPrefs_TrySetSetString(ScriptingStringPtr key, ScriptingStringPtr value)
{
    return PlayerPrefs::SetString(ScriptingStringToCpp(key), ScriptingStringToCpp(value));
}

int32_t PlayerPrefs_GetInt(ScriptingStringPtr key, int32_t defaultValue)
{
    return PlayerPrefs::GetInt(ScriptingStringToCpp(key), defaultValue);
}

float PlayerPrefs_GetFloat(ScriptingStringPtr key, float defaultValue)
{
    return PlayerPrefs::GetFloat(ScriptingStringToCpp(key), defaultValue);
}

ScriptingStringRef PlayerPrefs_GetString(ScriptingStringPtr key, ScriptingStringPtr defaultValue)
{
    return ScriptingStringFromCpp(PlayerPrefs::GetString(ScriptingStringToCpp(key), ScriptingStringToCpp(defaultValue)));
}

bool PlayerPrefs_HasKey(ScriptingStringPtr key) { return PlayerPrefs::HasKey(ScriptingStringToCpp(key)); }

void PlayerPrefs_DeleteKey(ScriptingStringPtr key) { PlayerPrefs::DeleteKey(ScriptingStringToCpp(key)); }

void RegisterPlayerPrefsBindings()
{
    RegisterInternalCall("OrvelEngine.PlayerPrefs::TrySetInt", &PlayerPrefs_TrySetInt);
    RegisterInternalCall("OrvelEngine.PlayerPrefs::TrySetFloat", &PlayerPrefs_TrySetFloat);
    RegisterInternalCall("OrvelEngine.PlayerPrefs::TrySetSetString", &PlayerPrefs_TrySetSetString);
    RegisterInternalCall("OrvelEngine.PlayerPrefs::GetInt", &PlayerPrefs_GetInt);
    RegisterInternalCall("OrvelEngine.PlayerPrefs::GetFloat", &PlayerPrefs_GetFloat);
    RegisterInternalCall("OrvelEngine.PlayerPrefs::GetString", &PlayerPrefs_GetString);
    RegisterInternalCall("OrvelEngine.PlayerPrefs::HasKey", &PlayerPrefs_HasKey);
    RegisterInternalCall("OrvelEngine.PlayerPrefs::DeleteKey", &PlayerPrefs_DeleteKey);
}

const bool s_PlayerPrefsBindingsAdded = [] {
    AddInternalCallRegistration(&RegisterPlayerPrefsBindings);
    return true;
}();
} // namespace
