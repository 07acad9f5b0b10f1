#pragma once
// Engine preferences stored as "yes"/"no" texts in the host's preferences store.
#include <string>

std::string GetStringPreference(const std::string& key);
// True for a stored "yes", false for "no", the default for anything else (compared exactly).
bool GetYesNoPreference(const std::string& key, bool defaultValue);
void SetYesNoPreference(const std::string& key, bool value);

// The reading rule alone: what a stored text means.
inline bool YesNoPreferenceValue(const std::string& storedText, bool defaultValue)
{
    if (storedText == "yes")
        return true;
    if (storedText == "no")
        return false;
    return defaultValue;
}
inline const char* YesNoPreferenceText(bool value) { return value ? "yes" : "no"; }
