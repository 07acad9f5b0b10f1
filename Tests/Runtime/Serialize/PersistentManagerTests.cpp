// The persistent manager on the main thread: file table, instance IDs, reference translation, on-demand
// reads behind references, reloads, detaching, stream unloading and downloaded files.
#include "Runtime/Objects/PersistentManagerHooks.h"
#include "Runtime/Serialize/FileReference.h"
#include "Runtime/Serialize/LoadedObjectQueue.h"
#include "Runtime/Serialize/SerializedFile.h"
#include "Runtime/Utilities/PathNameUtility.h"
#include "Tests/Runtime/Serialize/PersistentTestSupport.h"

using namespace serializetests;

namespace
{
// A textures file and a materials file that refers to it.
class PersistentManagerFilesTest : public PersistentManagerTest
{
protected:
    void SetUp() override
    {
        PersistentManagerTest::SetUp();
        SerializedFileWriter textures;
        textures.AddObject(1, 28, Texture2DBody("wood", 64, 32));
        textures.AddObject(2, 28, Texture2DBody("stone", 16, 16));
        WriteFile("textures.assets", textures);

        SerializedFileWriter materials;
        materials.AddExternal("textures.assets");
        materials.AddExternal("never/seen.assets");
        materials.AddObject(2, 21, MaterialBody("wooden", 1, 1, 0.5f));
        materials.AddObject(3, 21, MaterialBody("null path ID", 1, 0, 0.0f));
        materials.AddObject(4, 21, MaterialBody("file ID past the externals", 3, 1, 0.0f));
        materials.AddObject(5, 21, MaterialBody("unnamed file", 2, 9, 0.0f));
        materials.AddObject(6, 21, MaterialBody("same file", 0, 2, 0.0f));
        WriteFile("materials.assets", materials);
    }

    Material* LoadMaterial(int32_t localID)
    {
        return PPtr<Material>(Manager().PathAndLocalIDToInstanceID("materials.assets", localID)).Get();
    }
};
} // namespace

TEST_F(PersistentManagerTest, PathsDifferingInLetterCaseShareAnIndex)
{
    const int32_t index = Manager().IndexOfPathName("Assets/Level.assets", true);
    EXPECT_EQ(Manager().IndexOfPathName("assets/level.ASSETS", true), index);
    EXPECT_EQ(Manager().PathNameOfIndex(index), "Assets/Level.assets"); // the spelling first seen
    EXPECT_EQ(Manager().IndexOfPathName("Unknown", false), -1);
    // Only ASCII letters fold: these two UTF-8 spellings are different files.
    EXPECT_NE(Manager().IndexOfPathName("\xC3\x84.assets", true), Manager().IndexOfPathName("\xC3\xA4.assets", true));
    EXPECT_EQ(Manager().IndexOfPathName("Next", true), index + 3);
    EXPECT_EQ(Manager().ExternalReferenceOfIndex(index).pathName, "Assets/Level.assets");
}

TEST_F(PersistentManagerTest, PersistentIDsContinueAboveTheFloor)
{
    EXPECT_EQ(Manager().PathAndLocalIDToInstanceID("mainData", 1), 2);
    Manager().RaiseInstanceIDFloor();
    EXPECT_EQ(Manager().PathAndLocalIDToInstanceID("level0", 1), 10002);
    EXPECT_EQ(Manager().PathAndLocalIDToInstanceID("level0", 2), 10004);
    EXPECT_EQ(Manager().PathAndLocalIDToInstanceID("LEVEL0", 1), 10002); // known locations keep their ID
    EXPECT_EQ(Manager().PathAndLocalIDToInstanceID("mainData", 1), 2);
    // The object model's hook does the same for the global managers.
    GetPersistentManagerHooks().raiseFileInstanceIDCounter(20000);
    EXPECT_EQ(Manager().PathAndLocalIDToInstanceID("level0", 3), 20002);
}

TEST_F(PersistentManagerFilesTest, ObjectsAreReadWhenTheirReferenceIsFirstUsed)
{
    Material* material = LoadMaterial(2);
    ASSERT_NE(material, nullptr);
    EXPECT_STREQ(material->GetName(), "wooden");
    EXPECT_TRUE(material->IsPersistent());
    ASSERT_EQ(FinishLoadLog().size(), 1u);
    EXPECT_EQ(FinishLoadLog()[0].mode, 1);
    // The external file never named before got an index when the file opened.
    EXPECT_GE(Manager().IndexOfPathName("never/seen.assets", false), 0);
    EXPECT_EQ(Manager().GetActiveFileDepth(), 0u);

    // The texture is in another file, read on first use.
    const int32_t textureID = material->m_MainTex.GetInstanceID();
    EXPECT_EQ(textureID, Manager().PathAndLocalIDToInstanceID("textures.assets", 1));
    EXPECT_EQ(Object::FindLoadedObject(textureID), nullptr);
    Texture2D* texture = material->m_MainTex.Get();
    ASSERT_NE(texture, nullptr);
    EXPECT_EQ(texture->m_Width, 64);
    EXPECT_TRUE(Manager().IsStreamLoaded("Textures.assets"));

    EXPECT_EQ(LoadMaterial(3)->m_MainTex.GetInstanceID(), 0); // path ID 0
    EXPECT_EQ(LoadMaterial(4)->m_MainTex.GetInstanceID(), 0); // file ID beyond the external references
    Material* unnamed = LoadMaterial(5);
    EXPECT_NE(unnamed->m_MainTex.GetInstanceID(), 0);
    EXPECT_FALSE(Manager().IsObjectLoadable(unnamed->m_MainTex.GetInstanceID()));
    EXPECT_EQ(unnamed->m_MainTex.Get(), nullptr); // its file does not exist
    EXPECT_EQ(LoadMaterial(6)->m_MainTex.GetInstanceID(), Manager().PathAndLocalIDToInstanceID("materials.assets", 2));

    EXPECT_EQ(LoadMaterial(99), nullptr);
    EXPECT_FALSE(Manager().IsObjectLoadable(Manager().PathAndLocalIDToInstanceID("materials.assets", 99)));
    EXPECT_TRUE(Manager().IsObjectLoadable(Manager().PathAndLocalIDToInstanceID("textures.assets", 2)));
}

TEST_F(PersistentManagerFilesTest, WritingAReferenceToAnotherFileAddsAnExternalReference)
{
    Material* material = LoadMaterial(2);
    const int32_t stoneID = Manager().PathAndLocalIDToInstanceID("textures.assets", 2);
    const int32_t otherID = Manager().PathAndLocalIDToInstanceID("more/textures.assets", 7);
    const int32_t materialsIndex = Manager().IndexOfPathName("materials.assets", false);
    SerializedFile* materials = Manager().GetSerializedFile("materials.assets");
    ASSERT_NE(materials, nullptr);

    Manager().PushActiveFile(materialsIndex);
    FileReference known = InstanceIDToFileRef(stoneID);
    EXPECT_EQ(known.m_FileID, 1);
    EXPECT_EQ(known.m_PathID, 2);
    FileReference self = InstanceIDToFileRef(material->GetInstanceID());
    EXPECT_EQ(self.m_FileID, 0);
    FileReference added = InstanceIDToFileRef(otherID);
    EXPECT_EQ(added.m_FileID, 3); // a new, third external reference
    EXPECT_EQ(added.m_PathID, 7);
    EXPECT_EQ(materials->GetExternalReference(2).pathName, "more/textures.assets");
    EXPECT_EQ(FileRefToInstanceID(added), otherID);
    EXPECT_EQ(InstanceIDToFileRef(0).m_FileID, 0);
    EXPECT_EQ(InstanceIDToFileRef(-44).m_PathID, 0);
    Manager().PopActiveFile();
    // With no file active every reference is null.
    EXPECT_EQ(FileRefToInstanceID(added), 0);
}

TEST_F(PersistentManagerFilesTest, IdleStreamsCloseAndReopenButDownloadedFilesStay)
{
    ASSERT_NE(LoadMaterial(2), nullptr);
    SerializedFileWriter downloaded;
    downloaded.AddObject(1, 49, TextAssetBody("from the web", "w"));
    std::vector<UInt8> bytes = downloaded.Build();
    UInt8* blocks[] = {bytes.data()};
    ASSERT_TRUE(Manager().LoadFromMemory("bundle/data", blocks, 0, bytes.size()));
    EXPECT_TRUE(Manager().IsMemoryStream("bundle/data"));
    EXPECT_FALSE(Manager().LoadFromMemory("bundle/data", blocks, 0, bytes.size())); // the slot is taken

    LogCapture log;
    Manager().UnloadIdleStreams();
    EXPECT_TRUE(log.Contains("Unloading 1 Unused Serialized files (Serialized files now loaded: 1 / Dirty serialized "
                             "files: 0)\n"))
        << log.Text();
    EXPECT_FALSE(Manager().IsStreamLoaded("materials.assets"));
    EXPECT_TRUE(Manager().IsStreamLoaded("bundle/data"));

    // IDs survive: an object of the closed file is read after reopening it.
    Material* other = LoadMaterial(3);
    ASSERT_NE(other, nullptr);
    EXPECT_STREQ(other->GetName(), "null path ID");
    EXPECT_TRUE(Manager().IsStreamLoaded("materials.assets"));
    TextAsset* web = PPtr<TextAsset>(Manager().PathAndLocalIDToInstanceID("bundle/data", 1)).Get();
    ASSERT_NE(web, nullptr);
    EXPECT_EQ(web->GetScript(), "w");

    Manager().UnloadStream("bundle/data");
    EXPECT_FALSE(Manager().IsStreamLoaded("bundle/data"));
    EXPECT_FALSE(Manager().IsMemoryStream("bundle/data"));

    // A downloaded file that fails to open leaves its slot empty.
    bytes[8] = 0x7F;
    EXPECT_FALSE(Manager().LoadFromMemory("bundle/broken", blocks, 0, bytes.size()));
    EXPECT_FALSE(Manager().IsStreamLoaded("bundle/broken"));
}

TEST_F(PersistentManagerFilesTest, DetachedObjectsAreNotLoadableAgain)
{
    Material* material = LoadMaterial(2);
    const int32_t oldID = material->GetInstanceID();
    DeleteObjectImmediately(material); // a persistent object detaches itself, marking its row destroyed
    EXPECT_FALSE(Manager().IsObjectLoadable(oldID));
    EXPECT_EQ(PPtr<Material>(oldID).Get(), nullptr);
    const int32_t newID = Manager().PathAndLocalIDToInstanceID("materials.assets", 2);
    EXPECT_NE(newID, oldID);
    EXPECT_FALSE(Manager().IsObjectLoadable(newID));
    EXPECT_EQ(PPtr<Material>(newID).Get(), nullptr);

    // Without marking, the location is forgotten but the row stays readable under a new ID.
    Material* kept = LoadMaterial(3);
    const int32_t keptID = kept->GetInstanceID();
    Manager().DetachObjectFromFile(keptID, false);
    EXPECT_FALSE(kept->IsPersistent());
    EXPECT_FALSE(Manager().IsObjectLoadable(keptID));
    const int32_t again = Manager().PathAndLocalIDToInstanceID("materials.assets", 3);
    EXPECT_NE(again, keptID);
    EXPECT_TRUE(Manager().IsObjectLoadable(again));

    // A run-time object that is not persistent is left alone.
    Texture2D* runtime = CreateStandIn<Texture2D>();
    Manager().DetachObjectFromFile(runtime->GetInstanceID(), true);
    EXPECT_EQ(Object::FindLoadedObject(runtime->GetInstanceID()), runtime);
}

TEST_F(PersistentManagerFilesTest, ReloadReadsTheObjectAgain)
{
    Material* material = LoadMaterial(2);
    material->m_Shininess = 9.0f;
    FinishLoadLog().clear();
    EXPECT_TRUE(Manager().ReloadFromDisk(material));
    EXPECT_EQ(material->m_Shininess, 0.5f);
    ASSERT_EQ(FinishLoadLog().size(), 1u);
    EXPECT_EQ(FinishLoadLog()[0].mode, 1);

    LogCapture log;
    Texture2D* runtime = CreateStandIn<Texture2D>();
    EXPECT_FALSE(Manager().ReloadFromDisk(runtime));
    EXPECT_TRUE(log.Contains("Trying to reload asset from disk that is not stored on disk"));
    Material* other = LoadMaterial(3);
    ASSERT_NE(other, nullptr);
    Manager().UnloadIdleStreams();
    ASSERT_EQ(remove((m_Folder / "materials.assets").c_str()), 0);
    EXPECT_FALSE(Manager().ReloadFromDisk(other));
    EXPECT_TRUE(log.Contains("Trying to reload asset but can't find object on disk"));
}

TEST_F(PersistentManagerTest, PathRemapAndBuiltinResourceFiles)
{
    SerializedFileWriter writer;
    writer.AddObject(5, 49, TextAssetBody("builtin", "b"));
    WriteFile("resources/default.bytes", writer);
    WriteFile("resources/other.bytes", writer);
    Manager().SetPathRemap("Library/Orvel Default Resources", m_Folder / "resources/default.bytes");
    Manager().SetPathRemap("library/orvel default resources", m_Folder / "resources/other.bytes"); // first one kept
    Manager().SetPathRemap("library/elsewhere", "x");
    Manager().SetPathRemap("library/elsewhere", ""); // removed

    TextAsset* asset = PPtr<TextAsset>(Manager().PathAndLocalIDToInstanceID("library/orvel default resources", 5)).Get();
    ASSERT_NE(asset, nullptr);
    EXPECT_EQ(asset->GetHideFlags(), 0xFu); // a built-in resource file's objects are hidden
    ASSERT_EQ(remove((m_Folder / "resources/other.bytes").c_str()), 0);
    SerializedFile* file = Manager().GetSerializedFile("library/orvel default resources");
    ASSERT_NE(file, nullptr);
    EXPECT_EQ(std::string(file->GetPathName()), m_Folder / "resources/default.bytes");
    EXPECT_EQ(Manager().GetSerializedFile("library/elsewhere"), nullptr);
}

TEST_F(PersistentManagerTest, DownloadedFilesCannotChooseFilesOutsideTheDataFolder)
{
    // A real serialized file outside the data folder, which a hostile bundle points at.
    TemporaryFolder outside;
    SerializedFileWriter secret;
    secret.AddObject(1, 49, TextAssetBody("secret", "s"));
    ASSERT_TRUE(secret.WriteToFile(outside / "secret.assets"));
    SerializedFileWriter inside;
    inside.AddObject(1, 49, TextAssetBody("inside", "i"));
    WriteFile("shared.assets", inside);

    const std::string relativeToOutside = "../" + LastPathComponent(outside.Path()) + "/secret.assets";
    const std::vector<std::pair<std::string, bool>> references = {
        {"shared.assets", true},
        {m_Folder / "shared.assets", true},
        {"sub/../shared.assets", true},
        {outside / "secret.assets", false},
        {relativeToOutside, false},
        {"../../../../../../../../etc/passwd", false},
    };
    SerializedFileWriter bundle;
    for (size_t i = 0; i < references.size(); ++i)
    {
        bundle.AddExternal(references[i].first);
        bundle.AddObject(static_cast<int64_t>(i) + 1, 21,
                         MaterialBody("m", static_cast<int32_t>(i) + 1, 1, 0.0f));
    }
    std::vector<UInt8> bytes = bundle.Build();
    UInt8* blocks[] = {bytes.data()};
    LogCapture log;
    ASSERT_TRUE(Manager().LoadFromMemory("bundle/hostile", blocks, 0, bytes.size()));
    for (size_t i = 0; i < references.size(); ++i)
    {
        const std::string& path = references[i].first;
        Material* material =
            PPtr<Material>(Manager().PathAndLocalIDToInstanceID("bundle/hostile", static_cast<int32_t>(i) + 1)).Get();
        ASSERT_NE(material, nullptr) << path;
        if (!references[i].second)
        {
            EXPECT_EQ(material->m_MainTex.GetInstanceID(), 0) << path;
            EXPECT_TRUE(log.Contains("The external reference '" + path + "' of 'bundle/hostile' lies outside the data "
                                     "folder and the download cache; it is not followed."))
                << path;
            EXPECT_EQ(Manager().IndexOfPathName(path, false), -1) << path;
        }
        else
            EXPECT_NE(material->m_MainTex.GetInstanceID(), 0) << path;
    }
    EXPECT_FALSE(Manager().IsStreamLoaded(outside / "secret.assets"));
}

TEST_F(PersistentManagerFilesTest, TheObjectModelReachesTheManagerThroughItsHooks)
{
    const PersistentManagerHooks& hooks = GetPersistentManagerHooks();
    {
        PersistentManagerAutoLock lock;
        SerializedFile* file = hooks.getSerializedFile("materials.assets");
        ASSERT_NE(file, nullptr);
        std::vector<int32_t> localIDs;
        hooks.getAllFileIDs(file, localIDs);
        EXPECT_EQ(localIDs, (std::vector<int32_t>{2, 3, 4, 5, 6}));
        EXPECT_EQ(hooks.getClassIDOfObject(file, 2), 21);
    }
    const int32_t id = hooks.pathAndLocalIDToInstanceID("textures.assets", 2);
    EXPECT_TRUE(IsObjectAvailable(id));
    Object* texture = ReadPersistentObject(id);
    ASSERT_NE(texture, nullptr);
    EXPECT_EQ(GetObjectByInstanceIDThreadSafe(id), texture);

    // The level's game managers are finished first and leave the queue.
    Object* manager = CreateStandIn<QualitySettings>();
    LoadedObjectQueue queue(kMemTempAlloc);
    queue.Add(manager);
    queue.Add(texture);
    FinishLoadLog().clear();
    hooks.finishQueuedGameManagers(&queue, 3);
    ASSERT_EQ(FinishLoadLog().size(), 1u);
    EXPECT_EQ(FinishLoadLog()[0].instanceID, manager->GetInstanceID());
    EXPECT_EQ(queue.GetQueue(LoadedObjectQueue::kGameManagerQueue).Size(), 0u);
    EXPECT_EQ(queue.GetTotalCount(), 1u);

    CleanupPersistentManager();
    EXPECT_EQ(GetPersistentManagerHooks().readObject, nullptr);
    EXPECT_EQ(FileRefToInstanceID(FileReference{0, 1}), 0);
}
