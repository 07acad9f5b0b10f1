// Tags, layers and sorting layers: what reading the manager registers, the stable written form and
// the lookups.
#include <cstdio>

#include "Runtime/Objects/ManagerContext.h"
#include "Runtime/Scene/TagManager.h"
#include "Runtime/Serialize/SerializedStateUtilities.h"
#include "Runtime/Serialize/TypeTree.h"
#include "Runtime/Utilities/Log.h"
#include "SceneTestSupport.h"
#include "Tools/SerializedFileWriter/ObjectBodyWriter.h"

using namespace Orvel;
using namespace scenetest;

namespace
{
struct Layer
{
    std::string name;
    uint32_t userID;
    uint32_t uniqueID;
};

std::vector<uint8_t> Body(const std::vector<std::string>& tags, const std::vector<std::string>& layers,
                          const std::vector<Layer>& sortingLayers)
{
    ObjectBodyWriter body;
    body.Int32(static_cast<int32_t>(tags.size()));
    for (const std::string& tag : tags)
        body.String(tag);
    for (size_t i = 0; i < TagManager::kLayerCount; ++i)
        body.String(i < layers.size() ? layers[i] : std::string());
    body.Int32(static_cast<int32_t>(sortingLayers.size()));
    for (const Layer& layer : sortingLayers)
        body.String(layer.name).UInt32Value(layer.userID).UInt32Value(layer.uniqueID);
    return body.Bytes();
}

const std::vector<std::string> kBuiltinLayerNames = {"Default", "TransparentFX", "Ignore Raycast", "", "Water", "UI", "", ""};

class TagManagerTest : public SceneTest
{
protected:
    void SetUp() override
    {
        SceneTest::SetUp();
        m_Manager = static_cast<TagManager*>(
            Object::CreateObjectByClassID(TagManager::kClassID, 0, kMemBaseObject, kCreateObjectDefault));
        ASSERT_NE(m_Manager, nullptr);
        SetGlobalManager(kTagManager, m_Manager);
    }
    void TearDown() override
    {
        SetGlobalManager(kTagManager, nullptr);
        DeleteObjectImmediately(m_Manager);
        SceneTest::TearDown();
    }

    std::vector<uint8_t> Write()
    {
        std::vector<uint8_t> bytes;
        WriteObjectToMemory(*m_Manager, bytes, 0);
        return bytes;
    }
    void Read(const std::vector<uint8_t>& bytes) { ReadObjectFromMemory(*m_Manager, bytes, 0); }

    TagManager* m_Manager = nullptr;
};

// Built-in layer strings that differ from the program's, a user layer named like a built-in one, a
// user tag named like a built-in one, and the default sorting layer in third place.
std::vector<uint8_t> SampleBody()
{
    std::vector<std::string> layers = {"Wrong0", "Wrong1", "Wrong2", "Wrong3", "Wrong4", "Wrong5", "Wrong6", "Wrong7",
                                       "Ground", "Water"};
    return Body({"Enemy", "Player"}, layers, {{"Back", 5, 50}, {"Mid", 7, 70}, {"Default", 0, 0}, {"Front", 9, 90}});
}

TEST_F(TagManagerTest, ReadingRegistersTagsAndLayersAndReportsDuplicates)
{
    LogRecorder log;
    Read(SampleBody());

    EXPECT_EQ(TagManager::TagNameToID("Enemy"), 20000);
    EXPECT_EQ(TagManager::TagNameToID("Player"), 6);
    EXPECT_EQ(TagManager::TagIDToName(20001), "Player");
    EXPECT_EQ(TagManager::TagIDToName(6), "Player");
    EXPECT_EQ(TagManager::TagIDToName(4), "");
    const LogRecorder::Entry* tagMessage = log.Find("Default GameObject Tag: Player already registered");
    ASSERT_NE(tagMessage, nullptr);
    EXPECT_EQ(tagMessage->mode, LogModeLog);
    EXPECT_EQ(tagMessage->instanceID, m_Manager->GetInstanceID());

    for (int32_t layer = 0; layer < 8; ++layer)
        EXPECT_EQ(TagManager::LayerToName(layer), kBuiltinLayerNames[layer]) << layer;
    EXPECT_EQ(TagManager::LayerToName(9), "Water");
    EXPECT_EQ(TagManager::NameToLayer("Water"), 4);
    EXPECT_EQ(TagManager::NameToLayer("Ground"), 8);
    EXPECT_EQ(TagManager::NameToLayer("Wrong3"), -1);
    // The lowest user layer without a name.
    EXPECT_EQ(TagManager::NameToLayer(""), 10);
    EXPECT_NE(log.Find("Default GameObject BitMask: Water already registered"), nullptr);
}

TEST_F(TagManagerTest, TakenIDsAndLayerSlotsKeepTheirFirstName)
{
    TagManager::ResetToBuiltins();
    LogRecorder log;
    TagManager::RegisterTag(6, "Hero");
    TagManager::RegisterLayer(0, "Floor");
    EXPECT_EQ(TagManager::TagIDToName(6), "Player");
    EXPECT_EQ(TagManager::TagNameToID("Hero"), 6);
    EXPECT_EQ(TagManager::LayerToName(0), "Default");
    EXPECT_EQ(TagManager::NameToLayer("Floor"), 0);
    EXPECT_NE(log.Find("Default GameObject Tag for name: Hero already registered"), nullptr);
    EXPECT_NE(log.Find("Default GameObject BitMask for name: Floor already registered"), nullptr);
}

TEST_F(TagManagerTest, SortingLayerValuesCountFromTheDefaultLayer)
{
    Read(SampleBody());
    EXPECT_EQ(m_Manager->GetDefaultSortingLayerIndex(), 2);
    struct Case
    {
        const char* name;
        int32_t value;
    };
    for (const Case& c : {Case{"Back", -2}, Case{"Mid", -1}, Case{"Default", 0}, Case{"Front", 1}, Case{"", 0},
                          Case{"Nope", 0}, Case{"Mi", 0}})
        EXPECT_EQ(m_Manager->GetSortingLayerValueFromName(c.name), c.value) << c.name;
    EXPECT_EQ(m_Manager->GetSortingLayerUserIDFromValue(-2), 5u);
    EXPECT_EQ(m_Manager->GetSortingLayerUserIDFromValue(-3), 0u);
    EXPECT_EQ(m_Manager->GetSortingLayerUserIDFromValue(2), 0u);
    EXPECT_EQ(m_Manager->GetSortingLayerUniqueIDFromUserID(7), 70u);
    EXPECT_EQ(m_Manager->GetSortingLayerUniqueIDFromUserID(8), 0u);
    EXPECT_EQ(m_Manager->GetSortingLayerValueFromUniqueID(90), 1);
    EXPECT_EQ(m_Manager->GetSortingLayerValueFromUniqueID(0), 0);
    EXPECT_EQ(m_Manager->GetSortingLayerValueFromUniqueID(12345), 0);
}

TEST_F(TagManagerTest, WrittenFormIsStableOverReadAndWrite)
{
    Read(SampleBody());
    const std::vector<uint8_t> first = Write();
    std::vector<std::string> layers = kBuiltinLayerNames;
    layers.push_back("Ground");
    layers.push_back("Water");
    // The program's built-in layer names and a trailing empty tag.
    EXPECT_EQ(first, Body({"Enemy", "Player", ""}, layers,
                          {{"Back", 5, 50}, {"Mid", 7, 70}, {"Default", 0, 0}, {"Front", 9, 90}}));
    Read(first);
    EXPECT_EQ(Write(), first);
}

TEST_F(TagManagerTest, WritingListsUserTagsUpToTheLastWrittenID)
{
    TagManager::ResetToBuiltins();
    EXPECT_EQ(Write(), Body({""}, kBuiltinLayerNames, {{"Default", 0, 0}}));
    TagManager::RegisterTag(30001, "Far");
    TagManager::RegisterTag(30000, "Last");
    TagManager::RegisterTag(20000, "First");
    EXPECT_EQ(Write(), Body({"First", "Last", ""}, kBuiltinLayerNames, {{"Default", 0, 0}}));
}

TEST_F(TagManagerTest, DefaultSortingLayerIsAddedWhenMissing)
{
    Read(Body({}, {}, {{"Back", 5, 50}, {"Front", 9, 90}}));
    ASSERT_EQ(m_Manager->GetSortingLayers().size(), 3u);
    EXPECT_EQ(m_Manager->GetSortingLayers()[0].name, "Default");
    EXPECT_EQ(m_Manager->GetDefaultSortingLayerIndex(), 0);
    EXPECT_EQ(m_Manager->GetSortingLayerValueFromName("Front"), 2);
    EXPECT_EQ(m_Manager->GetSortingLayerUniqueIDFromUserID(0), 0u);
}

TEST_F(TagManagerTest, OutOfRangeLayersAnswerEmptyNames)
{
    LogRecorder log;
    EXPECT_EQ(TagManager::LayerToName(32), "");
    EXPECT_EQ(TagManager::LayerToName(static_cast<uint32_t>(-1)), "");
    ASSERT_EQ(log.Entries().size(), 2u);
    EXPECT_EQ(log.Entries()[0].message, "Layer index out of bounds");
    EXPECT_EQ(log.Entries()[0].mode & LogModeError, LogModeError);
}

TEST_F(TagManagerTest, DamagedDataNeverCrashes)
{
    std::vector<uint8_t> body = SampleBody();
    for (size_t cut : {size_t(0), size_t(3), size_t(9), body.size() / 2, body.size() - 3})
    {
        LogRecorder log;
        Read(std::vector<uint8_t>(body.begin(), body.begin() + static_cast<std::ptrdiff_t>(cut)));
        // The built-in names and a default sorting layer are always there.
        EXPECT_EQ(TagManager::LayerToName(0), "Default");
        EXPECT_EQ(m_Manager->GetSortingLayerValueFromName("Default"), 0);
        EXPECT_LE(m_Manager->GetDefaultSortingLayerIndex(), 3);
    }
}

TEST_F(TagManagerTest, TypeTreeShowsTheStoredFields)
{
    TypeTree tree;
    BuildTypeTree(*m_Manager, tree, 0);
    ASSERT_EQ(tree.GetChildCount(), 34u);
    EXPECT_EQ(tree.GetChild(0).m_Name, "tags");
    EXPECT_EQ(tree.GetChild(0).m_Type, "vector");
    EXPECT_EQ(tree.GetChild(0).m_MetaFlag & 2048u, 2048u);
    EXPECT_EQ(tree.GetChild(1).m_Name, "Builtin Layer 0");
    EXPECT_EQ(tree.GetChild(1).m_MetaFlag & 16u, 16u);
    EXPECT_EQ(tree.GetChild(9).m_Name, "User Layer 8");
    EXPECT_EQ(tree.GetChild(9).m_MetaFlag & 16u, 0u);
    EXPECT_EQ(tree.GetChild(33).m_Name, "m_SortingLayers");
    const TypeTree* entry = FindTypeTreeChildByPath(tree, "m_SortingLayers.Array.data");
    ASSERT_NE(entry, nullptr);
    EXPECT_EQ(entry->m_Type, "SortingLayerEntry");
    ASSERT_EQ(entry->GetChildCount(), 3u);
    EXPECT_EQ(entry->GetChild(2).m_Name, "uniqueID");
}

TEST_F(TagManagerTest, AManagerMadeFromCodeHasNoSortingLayers)
{
    EXPECT_TRUE(m_Manager->GetSortingLayers().empty());
    EXPECT_EQ(m_Manager->GetSortingLayerValueFromName("Default"), 0);
    EXPECT_EQ(m_Manager->GetSortingLayerUserIDFromValue(0), 0u);
    EXPECT_TRUE(m_Manager->ReservedFlagQuery());
}
} // namespace
