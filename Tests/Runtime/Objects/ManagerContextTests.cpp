#include <gtest/gtest.h>

#include "ObjectsTestSupport.h"
#include "Runtime/Objects/ManagerContext.h"
#include "Runtime/Objects/SubsystemSlots.h"

using namespace testclasses;

namespace
{
// A "mainData" holding the five settings managers the engine preloads, in local IDs 1-5.
class ManagerContextTest : public testing::Test
{
protected:
    void SetUp() override
    {
        m_File.AddObject(1, 129); // PlayerSettings
        m_File.AddObject(2, 13);  // InputManager
        m_File.AddObject(3, 141); // BuildSettings
        m_File.AddObject(4, 30);  // GraphicsSettings
        m_File.AddObject(5, 47);  // QualitySettings
        m_File.AddObject(6, 4);   // a Transform, not a manager
        m_File.Install();
    }
    void TearDown() override
    {
        SetPersistentManagerHooks(PersistentManagerHooks{});
        DeleteAllObjectsOfClass(9);
        DeleteAllObjectsOfClass(0);
        for (int32_t slot = 0; slot < kManagerCount; slot++)
            EXPECT_EQ(GetGlobalManager(slot), nullptr) << slot; // destroyed managers leave their slots
    }
    FakePersistentManager m_File{"mainData"};
};

TEST_F(ManagerContextTest, ResolvesSlotClassesByName)
{
    EXPECT_EQ(GetManagerClassID(kPlayerSettings), 129);
    EXPECT_EQ(GetManagerClassID(kTagManager), 78);
    EXPECT_EQ(GetManagerClassID(kTimeManager), -1); // no such class in this program
    EXPECT_EQ(GetManagerClassID(kRenderSettings), 104);
    EXPECT_STREQ(GetManagerClassName(kNavMeshSettings), "NavMeshSettings");
    EXPECT_EQ(GetGlobalManager(22), nullptr);
    EXPECT_EQ(GetGlobalManager(-1), nullptr);
}

TEST_F(ManagerContextTest, PreloadReadsTheFiveSettingsManagersInOrder)
{
    EXPECT_EQ(PreloadGlobalManagers("mainData"), "");
    // PlayerSettings, InputManager, BuildSettings, GraphicsSettings, QualitySettings.
    EXPECT_EQ(m_File.readInstanceIDs, (std::vector<int32_t>{2, 4, 6, 8, 10}));
    EXPECT_EQ(GetGlobalManager(kBuildSettings)->GetInstanceID(), 6);
    EXPECT_STREQ(GetGlobalManager(kQualitySettings)->GetName(), "QualitySettings");
    EXPECT_EQ(m_File.lockDepth, 0);
}

TEST_F(ManagerContextTest, PreloadFailsAtTheFirstMissingManager)
{
    m_File.m_Objects.erase(2); // no InputManager
    EXPECT_EQ(PreloadGlobalManagers("mainData"), "Could..... not preload global game manager #1   i=1");
    EXPECT_EQ(PreloadGlobalManagers("otherData"), "Could..... not preload global game manager #0   i=0");
}

TEST_F(ManagerContextTest, LoadCreatesMissingManagersFromCodeAndMovesTheIDCountersApart)
{
    Object* probe = Object::CreateObjectByClassID(4, 0, kMemBaseObject, kCreateObjectDefault);
    const int32_t probeID = probe->GetInstanceID();
    DeleteObjectImmediately(probe);

    std::string result;
    std::string output = CaptureOutput([&] { result = PlayerLoadGlobalManagers("mainData"); });
    EXPECT_EQ(result, "");
    EXPECT_NE(output.find("Loading manager failed, creating from code 78\n"), std::string::npos) << output;
    EXPECT_NE(output.find("Loading manager failed, creating from code 11\n"), std::string::npos) << output;

    auto* tags = static_cast<TagManager*>(GetGlobalManager(kTagManager));
    ASSERT_NE(tags, nullptr);
    EXPECT_EQ(tags->resetCalls, 1);
    EXPECT_EQ(tags->finishLoadModes, std::vector<int32_t>{0});
    EXPECT_EQ(GetGlobalManager(kPlayerSettings)->GetInstanceID(), 2);
    EXPECT_EQ(GetGlobalManager(kTimeManager), nullptr);
    EXPECT_EQ(FindGlobalManagerAsGameManager(kAudioManager), GetGlobalManager(kAudioManager));
    EXPECT_EQ(m_File.raisedFileCounter, 10000);

    Object* next = Object::CreateObjectByClassID(4, 0, kMemBaseObject, kCreateObjectDefault);
    if (probeID > -10000)
        EXPECT_EQ(next->GetInstanceID(), -10002);
    else
        EXPECT_EQ(next->GetInstanceID() % 2, 0);
}

TEST_F(ManagerContextTest, TwoLoadedAudioManagersAreTooManyInstances)
{
    m_File.AddObject(7, 11);
    Object* extra = Object::CreateObjectByClassID(11, 0, kMemBaseObject, kCreateObjectDefault);
    std::string result;
    CaptureOutput([&] { result = PlayerLoadGlobalManagers("mainData"); });
    EXPECT_EQ(result, "PlayerLoadGlobalManagers:  Too many instances of AudioManager\n");
    EXPECT_EQ(GetGlobalManager(kAudioManager), nullptr);
    EXPECT_EQ(m_File.raisedFileCounter, 0);
    DeleteObjectImmediately(extra);
}

TEST_F(ManagerContextTest, LevelManagersKeepOneOfDuplicatesAndCreateMissingOnes)
{
    Object* first = Object::CreateObjectByClassID(104, 0, kMemBaseObject, kCreateObjectDefault);
    Object* second = Object::CreateObjectByClassID(104, 0, kMemBaseObject, kCreateObjectDefault);
    std::string output = CaptureOutput([] { LoadLevelGameManagers(nullptr); });
    EXPECT_NE(output.find("Multiple managers are loaded of type: RenderSettings"), std::string::npos) << output;
    EXPECT_EQ(output.find("creating from code"), std::string::npos) << output;

    Object* render = GetGlobalManager(kRenderSettings);
    EXPECT_TRUE(render == first || render == second);
    auto* lightmaps = static_cast<LightmapSettings*>(GetGlobalManager(kLightmapSettings));
    ASSERT_NE(lightmaps, nullptr);
    EXPECT_EQ(lightmaps->resetCalls, 1);
    EXPECT_NE(GetGlobalManager(kTagManager), nullptr); // global slots are filled again as well

    std::vector<int32_t> levelIDs;
    ListLevelGameManagerIDs(levelIDs);
    EXPECT_EQ(levelIDs, (std::vector<int32_t>{render->GetInstanceID(), lightmaps->GetInstanceID()}));

    const int32_t lightmapsID = lightmaps->GetInstanceID();
    DestroyLevelGameManagers();
    EXPECT_EQ(GetGlobalManager(kRenderSettings), nullptr);
    EXPECT_EQ(GetGlobalManager(kLightmapSettings), nullptr);
    EXPECT_EQ(Object::FindLoadedObject(lightmapsID), nullptr);
    EXPECT_NE(GetGlobalManager(kTagManager), nullptr);
}

TEST_F(ManagerContextTest, DestroyedManagerLeavesItsSlot)
{
    Object* tags = Object::CreateObjectByClassID(78, 0, kMemBaseObject, kCreateObjectDefault);
    SetGlobalManager(kTagManager, tags);
    EXPECT_TRUE(HasGlobalManager(kTagManager));
    DeleteObjectImmediately(tags);
    EXPECT_FALSE(HasGlobalManager(kTagManager));
}
} // namespace
