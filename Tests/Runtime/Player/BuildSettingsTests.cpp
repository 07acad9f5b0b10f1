// The build settings: defaults, serialized form, the level names derived after load, and lookups.
#include <gtest/gtest.h>

#include "Runtime/Player/BuildSettings.h"
#include "Runtime/Serialize/SerializedStateUtilities.h"
#include "Runtime/Serialize/TypeTree.h"
#include "Runtime/Utilities/VersionNumber.h"
#include "SettingsTestSupport.h"
#include "Tests/Runtime/Utilities/LogCapture.h"
#include "Tools/SerializedFileWriter/ObjectBodyWriter.h"

using namespace settingstest;

namespace
{
class BuildSettingsTest : public testing::Test
{
protected:
    void SetUp() override
    {
        m_Settings = static_cast<BuildSettings*>(
            Object::CreateObjectByClassID(BuildSettings::kClassID, 0, kMemBaseObject, kCreateObjectDefault));
        ASSERT_NE(m_Settings, nullptr);
    }
    void TearDown() override { DeleteObjectImmediately(m_Settings); }

    // Levels, the eight flags in order, the version, then the class hashes.
    static std::vector<uint8_t> Body(const std::vector<std::string>& levels, const std::vector<bool>& flags,
                                     const std::string& version, const std::vector<std::pair<int32_t, uint32_t>>& hashes)
    {
        ObjectBodyWriter body;
        body.Int32(static_cast<int32_t>(levels.size()));
        for (const std::string& level : levels)
            body.String(level);
        for (bool flag : flags)
            body.Bool(flag);
        body.Align().String(version).Int32(static_cast<int32_t>(hashes.size()));
        for (const auto& [classID, hash] : hashes)
            body.Int32(classID).UInt32Value(hash);
        return body.Bytes();
    }

    void ReadAndFinish(const std::vector<std::string>& levels)
    {
        Read(*m_Settings, Body(levels, std::vector<bool>(8, true), "4.3.1f1", {}));
        m_Settings->FinishLoad(0);
    }

    BuildSettings* m_Settings = nullptr;
};

TEST_F(BuildSettingsTest, DefaultsAreThoseOfAFreshBuild)
{
    EXPECT_TRUE(m_Settings->GetLevels().empty());
    EXPECT_EQ(Write(*m_Settings), Body({}, {false, true, true, true, true, true, true, false}, "1.6.0", {}));
    EXPECT_EQ(m_Settings->GetVersionNumber(), VersionStringToNumber("1.6.0"));
}

TEST_F(BuildSettingsTest, ReadThenWriteGivesTheSameBytesAndKeepsTheHashOrder)
{
    const std::vector<uint8_t> body = Body({"Scenes/Menu.scn", "Scenes/Fish.scn"},
                                           {true, false, true, false, false, true, false, true}, "4.3.1f1",
                                           {{114, 0xDEADBEEFu}, {1, 7u}});
    Read(*m_Settings, body);
    EXPECT_EQ(Write(*m_Settings), body);
    EXPECT_TRUE(m_Settings->isEmbedded);
    EXPECT_FALSE(m_Settings->hasShadows);
    EXPECT_TRUE(m_Settings->hasOculusPlugin);
    ASSERT_EQ(m_Settings->GetRuntimeClassHashes().size(), 2u);
    EXPECT_EQ(m_Settings->GetRuntimeClassHashes()[0].first, 114);
    // The version number follows the version text only once the after-load step has run.
    EXPECT_EQ(m_Settings->GetVersion(), "4.3.1f1");
    EXPECT_EQ(m_Settings->GetVersionNumber(), VersionStringToNumber("1.6.0"));
    m_Settings->FinishLoad(0);
    EXPECT_EQ(m_Settings->GetVersionNumber(), VersionStringToNumber("4.3.1f1"));
}

TEST_F(BuildSettingsTest, LevelFileNamesAndLookups)
{
    ReadAndFinish({"Scenes/Menu.scn", "Scenes/Fish.scn", "Other/fish.scn", "Levels/Boss"});
    EXPECT_EQ(m_Settings->GetLevelFileNames(),
              (std::vector<std::string>{"mainData", "level0", "level1", "level2"}));
    struct Lookup
    {
        const char* name;
        int32_t index;
    };
    for (const Lookup& lookup : {Lookup{"fish", 1}, Lookup{"FISH", 1}, Lookup{"Fish.scn", -1}, Lookup{"menu", 0},
                                 Lookup{"Boss", 3}, Lookup{"", -1}, Lookup{"Scenes/Fish", -1}})
        EXPECT_EQ(m_Settings->GetLevelIndexByName(lookup.name), lookup.index) << lookup.name;
    EXPECT_EQ(m_Settings->GetLevelPathName(1), "level0");
    EXPECT_EQ(m_Settings->GetLevelPathName(4), "");
    EXPECT_EQ(m_Settings->GetLevelPathName(-1), "");
}

TEST_F(BuildSettingsTest, AnEmptyLevelListBecomesOneLevel)
{
    ReadAndFinish({});
    EXPECT_EQ(m_Settings->GetLevels(), std::vector<std::string>{""});
    EXPECT_EQ(m_Settings->GetLevelPathName(0), "mainData");
    EXPECT_EQ(m_Settings->GetLevelIndexByName("anything"), -1);
}

TEST_F(BuildSettingsTest, HostileCountsLeaveTheListsEmpty)
{
    ObjectBodyWriter body;
    body.Int32(0x7FFFFFFF).Int32(3);
    LogCapture log;
    Read(*m_Settings, body.Bytes());
    EXPECT_TRUE(log.Contains("is corrupted"));
    EXPECT_TRUE(m_Settings->GetLevels().empty());
    EXPECT_TRUE(m_Settings->GetRuntimeClassHashes().empty());
}

TEST_F(BuildSettingsTest, TypeTreeNamesTheFieldsInOrder)
{
    TypeTree tree;
    BuildTypeTree(*m_Settings, tree, 0);
    EXPECT_EQ(tree.m_Version, 2);
    std::vector<std::string> names;
    for (size_t i = 0; i < tree.GetChildCount(); ++i)
        names.push_back(tree.GetChild(i).m_Name + ":" + tree.GetChild(i).m_Type);
    EXPECT_EQ(names, (std::vector<std::string>{"levels:vector", "isEmbedded:bool", "hasShadows:bool",
                                               "hasSoftShadows:bool", "hasLocalLightShadows:bool",
                                               "enableDynamicBatching:bool", "isDebugBuild:bool",
                                               "usesOnMouseEvents:bool", "hasOculusPlugin:bool", "m_Version:string",
                                               "runtimeClassHashes:map"}));
}
} // namespace
