#include "Runtime/Utilities/YesNoPreferences.h"

#include "Platform/Host/PlayerPrefs.h"

std::string GetStringPreference(const std::string& key) { return PlayerPrefs::GetString(key); }

bool GetYesNoPreference(const std::string& key, bool defaultValue)
{
    return YesNoPreferenceValue(PlayerPrefs::GetString(key), defaultValue);
}

void SetYesNoPreference(const std::string& key, bool value) { PlayerPrefs::SetString(key, YesNoPreferenceText(value)); }
