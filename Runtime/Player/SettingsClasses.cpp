#include "Runtime/Player/SettingsClasses.h"

#include "Runtime/Player/BuildSettings.h"
#include "Runtime/Player/PlayerSettings.h"

void RegisterSettingsClasses()
{
    REGISTER_CLASS_CALLBACKS(BuildSettings, nullptr, nullptr, nullptr);
    REGISTER_CLASS_CALLBACKS(PlayerSettings, &PlayerSettings::RegisterOldFieldNames, nullptr, nullptr);
}
