#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "CollectTestClasses.h"
#include "PlayerTestSupport.h"
#include "Runtime/Objects/PersistentManagerHooks.h"
#include "Runtime/Player/BuiltinResources.h"
#include "Runtime/Player/ResourceManager.h"
#include "SettingsTestSupport.h"

namespace
{
std::vector<int32_t> s_Reads;

// Replaces the persistent manager: reads are recorded and find nothing; built-in IDs are derived from
// the local ID.
class ResourcesTest : public testing::Test
{
protected:
    void SetUp() override
    {
        m_SavedHooks = GetPersistentManagerHooks();
        PersistentManagerHooks hooks = m_SavedHooks;
        hooks.readObject = [](int32_t id) -> Object* {
            s_Reads.push_back(id);
            return nullptr;
        };
        hooks.pathAndLocalIDToInstanceID = [](const char*, int32_t localID) { return 200000 + localID * 2; };
        SetPersistentManagerHooks(hooks);
        s_Reads.clear();
        manager = static_cast<ResourceManager*>(
            Object::CreateObjectByClassID(ResourceManager::kClassID, 0, kMemBaseObject, kCreateObjectDefault));
    }
    void TearDown() override
    {
        DeleteObjectImmediately(manager);
        for (Object* object : m_Made)
            DeleteObjectImmediately(object);
        CleanupBuiltinResources();
        SetPersistentManagerHooks(m_SavedHooks);
    }

    template <class T>
    T* Make(int32_t instanceID)
    {
        Object* object = Object::CreateObjectByClassID(T::kClassID, instanceID, kMemBaseObject, kCreateObjectDefault);
        m_Made.push_back(object);
        return static_cast<T*>(object);
    }

    static ResourceManager_Dependency Record(int32_t object, std::vector<int32_t> dependencies)
    {
        ResourceManager_Dependency record;
        record.m_Object = PPtr<Object>(object);
        for (int32_t id : dependencies)
            record.m_Dependencies.push_back(PPtr<Object>(id));
        return record;
    }

    ResourceManager* manager = nullptr;
    PersistentManagerHooks m_SavedHooks{};
    std::vector<Object*> m_Made;
};

std::vector<int32_t> IDsOf(const ResourceManager::Range& range)
{
    std::vector<int32_t> ids;
    for (auto it = range.first; it != range.second; ++it)
        ids.push_back(it->second.GetInstanceID());
    return ids;
}

TEST_F(ResourcesTest, PathsAreFoundLowerCasedAndEqualPathsKeepFileOrder)
{
    ResourceManager::Container& container = manager->GetContainer();
    container.emplace("sounds/fish", PPtr<Object>(20));
    container.emplace("Sounds/Boss", PPtr<Object>(10));
    container.emplace("sounds/fish", PPtr<Object>(4));
    container.emplace("sounds/fish", PPtr<Object>(12));
    // Written and read back: the read inserts in file order.
    const std::vector<UInt8> bytes = settingstest::Write(*manager);
    container.clear();
    settingstest::Read(*manager, bytes);

    EXPECT_EQ(IDsOf(manager->GetPathRange("SOUNDS/Fish")), (std::vector<int32_t>{20, 4, 12}));
    EXPECT_TRUE(IDsOf(manager->GetPathRange("Sounds/Boss")).empty());  // stored with capitals: never found
    EXPECT_TRUE(IDsOf(manager->GetPathRange("sounds/boss")).empty());
    EXPECT_TRUE(IDsOf(manager->GetPathRange("sounds/fis")).empty());
    EXPECT_TRUE(IDsOf(manager->GetPathRange("../../etc/passwd")).empty());
}

TEST_F(ResourcesTest, DependenciesAreWalkedDepthFirstEachRecordOnceThroughCycles)
{
    // 2 -> (4, 6); 4 -> (8, 2); 6 -> (4, 10); 8 -> (6): a cycle through every record. Nothing is loadable
    // here, so every dereference asks the file again; a record is followed only once.
    manager->SetDependentAssets({Record(8, {6}), Record(2, {4, 6}), Record(6, {4, 10}), Record(4, {8, 2})});
    manager->PreloadDependencies(2);
    EXPECT_EQ(s_Reads, (std::vector<int32_t>{4, 8, 6, 4, 10, 2, 6}));

    s_Reads.clear();
    manager->PreloadDependencies(99);  // no record: nothing loads
    EXPECT_TRUE(s_Reads.empty());
}

TEST_F(ResourcesTest, DependencyRecordsAreSortedAfterReading)
{
    manager->SetDependentAssets({Record(8, {12}), Record(2, {8})});
    const std::vector<UInt8> bytes = settingstest::Write(*manager);
    manager->SetDependentAssets({});
    settingstest::Read(*manager, bytes);
    ASSERT_EQ(manager->GetDependentAssets().size(), 2u);
    EXPECT_EQ(manager->GetDependentAssets()[0].m_Object.GetInstanceID(), 2);
    manager->PreloadDependencies(2);
    EXPECT_EQ(s_Reads, (std::vector<int32_t>{8, 12}));
}

TEST_F(ResourcesTest, AChainLongerThanAnyStackIsWalked)
{
    const int32_t kLength = 100000;
    std::vector<ResourceManager_Dependency> records;
    records.reserve(kLength);
    for (int32_t i = 0; i < kLength; ++i)
        records.push_back(Record(2 * (i + 1), {2 * (i + 2)}));
    manager->SetDependentAssets(std::move(records));
    manager->PreloadDependencies(2);
    ASSERT_EQ(s_Reads.size(), static_cast<size_t>(kLength));
    EXPECT_EQ(s_Reads.front(), 4);
    EXPECT_EQ(s_Reads.back(), 2 * (kLength + 1));
}

TEST_F(ResourcesTest, BuiltinResourcesAnswerByExactNameAndClass)
{
    using collecttest::Material;
    using collecttest::Texture2D;
    // Before the table is filled nothing but a few shaders may be asked for.
    EXPECT_EQ(GetBuiltinResources().GetResource(Texture2D::kClassID, "Arial.ttf"), nullptr);

    InitializeBuiltinResources();
    const BuiltinResources& table = GetBuiltinResources();
    EXPECT_EQ(table.GetResourcePath(), "Library/orvel default resources");
    EXPECT_EQ(table.GetEntries().size(), 77u); // with the canvas UI's two default shaders, the terrain's four and "Font.mat"
    EXPECT_TRUE(std::is_sorted(table.GetEntries().begin(), table.GetEntries().end(),
                               [](const BuiltinResources::Entry& a, const BuiltinResources::Entry& b) {
                                   return a.name != b.name ? a.name < b.name : a.classID < b.classID;
                               }));
    Material* fontMaterial = Make<Material>(200000 + 10100 * 2);
    Texture2D* fontTexture = Make<Texture2D>(200000 + 10103 * 2);
    EXPECT_EQ(table.GetResource(Material::kClassID, "Arial.ttf"), fontMaterial);
    EXPECT_EQ(table.GetResource(Texture2D::kClassID, "Arial.ttf"), fontTexture);
    EXPECT_EQ(table.GetResource(collecttest::Mesh::kClassID, "Arial.ttf"), nullptr);  // no such entry, no message
    EXPECT_EQ(table.GetResource(Texture2D::kClassID, "arial.ttf"), nullptr);
    EXPECT_EQ(s_Reads.size(), 0u);

    playertest::LogRecorder log;
    EXPECT_EQ(table.GetResource(Texture2D::kClassID, "GameSkin/slidert humb hover.png"), nullptr);  // not readable
    EXPECT_EQ(s_Reads, std::vector<int32_t>{200000 + 11012 * 2});
    ASSERT_EQ(log.messages.size(), 1u);
    EXPECT_EQ(log.messages[0], "The resource GameSkin/slidert humb hover.png could not be loaded from the resource file!");
}
} // namespace
