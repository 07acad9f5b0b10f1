// Loading a level from its files on the preload thread: the shared-assets file's preload list, the
// shared assets, the level's own objects handed to activation; and the preload data's serialized form.
#include <gtest/gtest.h>

#include <algorithm>

#include "PreloadTestSupport.h"
#include "Runtime/Objects/TextAsset.h"
#include "Runtime/Player/BuildSettings.h"
#include "Runtime/Player/PreloadData.h"
#include "Runtime/Serialize/LoadedObjectQueue.h"
#include "Runtime/Serialize/PersistentManager.h"
#include "Runtime/Utilities/BaseDirectory.h"
#include "SettingsTestSupport.h"
#include "Tests/Platform/Host/TemporaryFolder.h"
#include "Tools/SerializedFileWriter/ObjectBodyWriter.h"
#include "Tools/SerializedFileWriter/SerializedFileWriter.h"

using namespace preloadtest;
using Strings = std::vector<std::string>;

namespace
{
std::vector<uint8_t> TextAssetBody(const std::string& name)
{
    return ObjectBodyWriter().String(name).String("text").String("").Bytes();
}

std::vector<uint8_t> PreloadDataBody(const std::vector<std::pair<int32_t, int32_t>>& references)
{
    ObjectBodyWriter body;
    body.String("").Int32(static_cast<int32_t>(references.size()));
    for (const auto& [fileID, pathID] : references)
        body.Int32(fileID).Int32(pathID);
    return body.Bytes();
}

Strings s_Activated;

std::string NameOf(Object* object)
{
    return object->GetCachedClassID() == TextAsset::kClassID ? std::string(static_cast<TextAsset*>(object)->GetName())
                                                             : Object::ClassNameOfID(object->GetCachedClassID());
}

void ActivateLevel(int, const std::string&, LoadedObjectQueue& queue)
{
    for (int i = 0; i < LoadedObjectQueue::kQueueCount; i++)
    {
        for (const LoadedObjectQueue::Entry& entry : queue.GetQueue(i))
            s_Activated.push_back(NameOf(entry.object));
    }
    queue.RegisterObjects();
    queue.FinishLoadAllByID(3);
}

bool IsLoaded(const std::string& name)
{
    std::vector<Object*> objects;
    Object::ListObjectsOfClass(TextAsset::kClassID, &objects, false);
    return std::any_of(objects.begin(), objects.end(),
                       [&](Object* object) { return static_cast<TextAsset*>(object)->GetName() == name; });
}

class PreloadLevelOperationTest : public PreloadTest
{
public:
    void SetUp() override
    {
        PreloadTest::SetUp();
        s_Activated.clear();
        GetPreloadSlots().activateLoadedLevel = &ActivateLevel;
        SetBaseDirectory(m_Folder.Path());
        CreatePersistentManager(2);
    }
    void TearDown() override
    {
        PreloadTest::TearDown();
        std::vector<Object*> objects;
        Object::ListObjectsOfClass(TextAsset::kClassID, &objects, false);
        Object::ListObjectsOfClass(PreloadData::kClassID, &objects, false);
        for (Object* object : objects)
            DeleteObjectImmediately(object);
        CleanupPersistentManager();
        ClearBaseDirectory();
    }

    void Write(const std::string& name, const SerializedFileWriter& writer)
    {
        const std::vector<uint8_t> bytes = writer.Build();
        m_Folder.WriteFile(name, std::string(bytes.begin(), bytes.end()));
    }

    TemporaryFolder m_Folder;
};

TEST_F(PreloadLevelOperationTest, ReadsThePreloadListAndSharedAssetsThenHandsTheLevelsObjectsToActivation)
{
    SerializedFileWriter shared;
    shared.AddExternal("other.assets");
    shared.AddObject(1, PreloadData::kClassID, PreloadDataBody({{0, 2}, {0, 0}, {0, 99}, {1, 1}}));
    shared.AddObject(2, TextAsset::kClassID, TextAssetBody("preloaded"));
    shared.AddObject(3, TextAsset::kClassID, TextAssetBody("shared"));
    Write("sharedassets0.assets", shared);
    SerializedFileWriter other;
    other.AddObject(1, TextAsset::kClassID, TextAssetBody("from another file"));
    other.AddObject(2, TextAsset::kClassID, TextAssetBody("not listed"));
    Write("other.assets", other);
    SerializedFileWriter level;
    // A global manager in a level file is never read again: its body here would not even parse.
    level.AddObject(1, BuildSettings::kClassID, {1, 2, 3});
    level.AddObject(2, TextAsset::kClassID, TextAssetBody("scene text"));
    level.AddObject(4, TextAsset::kClassID, TextAssetBody("scene label"));
    Write("level0", level);

    AsyncOperation* operation = CreatePreloadLevelOperation("level0", "sharedassets0.assets", 1, 0, false);
    operation->SetAllowSceneActivation(false);
    ASSERT_TRUE(RunFramesUntil(
        [&] { return GetPreloadManager().GetOperationAwaitingIntegration() == operation; }));
    EXPECT_FLOAT_EQ(operation->GetProgress(), 0.9f);
    // The shared assets were integrated by the frames; the level's objects wait for activation.
    EXPECT_TRUE(IsLoaded("preloaded"));
    EXPECT_TRUE(IsLoaded("shared"));
    EXPECT_TRUE(IsLoaded("from another file"));
    EXPECT_FALSE(IsLoaded("not listed"));
    EXPECT_FALSE(IsLoaded("scene text"));
    EXPECT_TRUE(s_Activated.empty());

    operation->SetAllowSceneActivation(true);
    ASSERT_TRUE(RunFramesUntil([&] { return operation->IsDone(); }));
    EXPECT_EQ(s_Activated, (Strings{"scene text", "scene label"}));
    EXPECT_TRUE(IsLoaded("scene text"));
    EXPECT_FLOAT_EQ(operation->GetProgress(), 1.0f);
    operation->Release();
}

TEST_F(PreloadLevelOperationTest, MissingFilesLoadNothingAndTheOperationStillCompletes)
{
    AsyncOperation* operation = CreatePreloadLevelOperation("level7", "sharedassets7.assets", 7, 0, false);
    ASSERT_TRUE(RunFramesUntil([&] { return operation->IsDone(); }));
    EXPECT_TRUE(s_Activated.empty());
    EXPECT_FLOAT_EQ(operation->GetProgress(), 1.0f);
    operation->Release();
}

TEST_F(PreloadLevelOperationTest, EachModeGoesToItsWayOfInstallingTheLevel)
{
    static Strings s_Calls;
    s_Calls.clear();
    GetPreloadSlots().activateLoadedLevel = [](int index, const std::string& path, LoadedObjectQueue&) {
        s_Calls.push_back("activate " + std::to_string(index) + " " + path);
    };
    GetPreloadSlots().loadLevelAdditive = [](const std::string& path, LoadedObjectQueue&) {
        s_Calls.push_back("add " + path);
    };
    GetPreloadSlots().loadFirstLevelObjects = [](LoadedObjectQueue&) { s_Calls.push_back("first"); };
    AsyncOperation* operations[] = {CreatePreloadLevelOperation("level4", "", 4, 0, false),
                                    CreatePreloadLevelOperation("level5", "", 5, 1, false),
                                    CreatePreloadLevelOperation("mainData", "", 0, 2, true)};
    ASSERT_TRUE(RunFramesUntil([&] { return operations[2]->IsDone(); }));
    EXPECT_EQ(s_Calls, (Strings{"activate 4 level4", "add level5", "first"}));
    for (AsyncOperation* operation : operations)
        operation->Release();
}

TEST(PreloadData, AssetsAreSerializedAsReferencePairs)
{
    PreloadData* data = static_cast<PreloadData*>(
        Object::CreateObjectByClassID(PreloadData::kClassID, 0, kMemBaseObject, kCreateObjectDefault));
    ASSERT_NE(data, nullptr);
    EXPECT_TRUE(data->ReservedFlagQuery());
    EXPECT_EQ(data->GetClassID(), 150);
    data->SetAssets({PPtr<Object>(20002), PPtr<Object>(0), PPtr<Object>(-14)});
    const std::vector<UInt8> bytes = settingstest::Write(*data);
    // Without file references each element is (instance ID, 0).
    EXPECT_EQ(bytes, PreloadDataBody({{20002, 0}, {0, 0}, {-14, 0}}));

    PreloadData* copy = static_cast<PreloadData*>(
        Object::CreateObjectByClassID(PreloadData::kClassID, 0, kMemBaseObject, kCreateObjectDefault));
    settingstest::Read(*copy, bytes);
    EXPECT_EQ(copy->GetAssetInstanceIDs(), (std::vector<int32_t>{20002, 0, -14}));
    DeleteObjectImmediately(copy);
    DeleteObjectImmediately(data);
}
} // namespace
