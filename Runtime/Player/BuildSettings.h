#pragma once
// The build the player runs: its levels in build order, capability flags fixed when the build was
// made, the version string of the build and a table of class hashes. Slot 10 of the manager table.
#include <string>
#include <utility>
#include <vector>

#include "Runtime/Objects/GameManager.h"
#include "Runtime/Serialize/SerializeTypes.h"

class BuildSettings : public GlobalGameManager
{
    REGISTER_DERIVED_CLASS(BuildSettings, GlobalGameManager, 141)
    DECLARE_OBJECT_SERIALIZE()
public:
    typedef std::vector<std::pair<SInt32, UInt32>> ClassHashes;

    BuildSettings(MemLabelId label, ObjectCreationMode mode);

    // Derives the level file names ("mainData", then "level%d" from 0) and the version number; an empty
    // level list becomes one level with an empty path, so the build always has a first level.
    void FinishLoad(int32_t mode) override;

    // The level's file name; empty for an index outside the levels.
    std::string GetLevelPathName(int32_t levelIndex) const;
    // The first level whose scene name (last path component without extension) equals the name,
    // ASCII letters folded; -1 when none does.
    int32_t GetLevelIndexByName(const std::string& name) const;

    const std::vector<std::string>& GetLevels() const { return m_Levels; }
    const std::vector<std::string>& GetLevelFileNames() const { return m_LevelFileNames; }
    const std::string& GetVersion() const { return m_Version; }
    uint32_t GetVersionNumber() const { return m_VersionNumber; }
    const ClassHashes& GetRuntimeClassHashes() const { return m_RuntimeClassHashes; }

    std::vector<std::string> m_Levels;
    bool isEmbedded;
    bool hasShadows;
    bool hasSoftShadows;
    bool hasLocalLightShadows;
    bool enableDynamicBatching;
    bool isDebugBuild;
    bool usesOnMouseEvents;
    bool hasOculusPlugin;
    std::string m_Version;

private:
    std::vector<std::string> m_LevelFileNames;
    uint32_t m_VersionNumber;
    ClassHashes m_RuntimeClassHashes;
};

// The manager in slot 10 (expected to exist), or none.
BuildSettings& GetBuildSettings();
BuildSettings* FindBuildSettings();
