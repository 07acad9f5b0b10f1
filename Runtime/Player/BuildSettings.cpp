#include "Runtime/Player/BuildSettings.h"

#include "Runtime/Objects/LibraryClassRegistration.h"
#include "Runtime/Objects/ManagerContext.h"
#include "Runtime/Objects/ObjectSerialize.h"
#include "Runtime/Player/SettingsClasses.h"
#include "Runtime/Utilities/Format.h"
#include "Runtime/Utilities/PathNameUtility.h"
#include "Runtime/Utilities/VersionNumber.h"
#include "Runtime/Utilities/Word.h"

ORVEL_REGISTER_LIBRARY_CLASSES(RegisterSettingsClasses);

namespace
{
const char kDefaultVersion[] = "1.6.0";
const char kFirstLevelFileName[] = "mainData";
} // namespace

BuildSettings::BuildSettings(MemLabelId label, ObjectCreationMode mode)
    : GlobalGameManager(label, mode),
      isEmbedded(false),
      hasShadows(true),
      hasSoftShadows(true),
      hasLocalLightShadows(true),
      enableDynamicBatching(true),
      isDebugBuild(true),
      usesOnMouseEvents(true),
      hasOculusPlugin(false),
      m_Version(kDefaultVersion),
      m_VersionNumber(VersionStringToNumber(kDefaultVersion))
{
}

void BuildSettings::FinishLoad(int32_t /*mode*/)
{
    m_LevelFileNames = m_Levels;
    if (m_Levels.empty())
    {
        m_LevelFileNames.emplace_back(kFirstLevelFileName);
        m_Levels.emplace_back();
    }
    else
    {
        m_LevelFileNames[0] = kFirstLevelFileName;
        for (size_t i = 1; i < m_LevelFileNames.size(); ++i)
            m_LevelFileNames[i] = Format("level%d", static_cast<int>(i - 1));
    }
    m_VersionNumber = VersionStringToNumber(m_Version);
}

std::string BuildSettings::GetLevelPathName(int32_t levelIndex) const
{
    if (levelIndex < 0 || static_cast<size_t>(levelIndex) >= m_LevelFileNames.size())
        return std::string();
    return m_LevelFileNames[static_cast<size_t>(levelIndex)];
}

int32_t BuildSettings::GetLevelIndexByName(const std::string& name) const
{
    for (size_t i = 0; i < m_Levels.size(); ++i)
        if (StrICmp(StripPathExtension(LastPathComponent(m_Levels[i])), name) == 0)
            return static_cast<int32_t>(i);
    return -1;
}

template <class TransferFunction>
void BuildSettings::Transfer(TransferFunction& transfer)
{
    Super::Transfer(transfer);
    transfer.SetVersion(2);
    transfer.TransferStringArray(m_Levels, "levels");
    TRANSFER(isEmbedded);
    TRANSFER(hasShadows);
    TRANSFER(hasSoftShadows);
    TRANSFER(hasLocalLightShadows);
    TRANSFER(enableDynamicBatching);
    TRANSFER(isDebugBuild);
    TRANSFER(usesOnMouseEvents);
    TRANSFER(hasOculusPlugin);
    transfer.Align();
    TRANSFER(m_Version);
    // Stored in the order read, so a list of pairs with the shape of a map.
    transfer.TransferWithTypeString(m_RuntimeClassHashes, "runtimeClassHashes", "map");
}

BuildSettings& GetBuildSettings() { return *FindBuildSettings(); }

BuildSettings* FindBuildSettings()
{
    Object* manager = GetGlobalManager(kBuildSettings);
    return manager != nullptr && manager->GetClassID() == BuildSettings::kClassID ? static_cast<BuildSettings*>(manager)
                                                                                  : nullptr;
}

IMPLEMENT_OBJECT_CLASS(BuildSettings)
IMPLEMENT_OBJECT_SERIALIZE(BuildSettings)
