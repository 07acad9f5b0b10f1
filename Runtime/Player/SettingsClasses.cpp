#include "Runtime/Player/SettingsClasses.h"

#include "Runtime/Player/BuildSettings.h"
#include "Runtime/Player/PlayerSettings.h"
#include "Runtime/Player/QualitySettings.h"
#include "Runtime/Player/ResourceManager.h"

void RegisterSettingsClasses()
{
    REGISTER_CLASS_CALLBACKS(BuildSettings, nullptr, nullptr, nullptr);
    REGISTER_CLASS_CALLBACKS(PlayerSettings, &PlayerSettings::RegisterOldFieldNames, nullptr, nullptr);
    REGISTER_CLASS_CALLBACKS(QualitySettings, nullptr, nullptr, nullptr);
    REGISTER_CLASS_CALLBACKS(ResourceManager, nullptr, nullptr, nullptr);
}
