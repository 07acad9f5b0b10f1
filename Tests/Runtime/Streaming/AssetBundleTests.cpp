#include <gtest/gtest.h>

#include <cstring>

#include "Runtime/Networking/WWW.h"
#include "Runtime/Objects/ManagerContext.h"
#include "Runtime/Player/DelayedCallManager.h"
#include "Runtime/Player/TimeManager.h"
#include "Runtime/Objects/Object.h"
#include "Runtime/Scene/AddComponent.h"
#include "Runtime/Scene/DestroyObjects.h"
#include "Runtime/Scene/GameObject.h"
#include "Runtime/Scene/Transform.h"
#include "Runtime/Serialize/PersistentManager.h"
#include "Runtime/Streaming/AssetBundle.h"
#include "Runtime/Streaming/AssetBundleCreateOperation.h"
#include "Runtime/Streaming/DownloadCache.h"
#include "Runtime/Streaming/FileStream.h"
#include "Runtime/Streaming/WebFileLoader.h"
#include "Tests/Runtime/Streaming/StreamingTestSupport.h"
#include "Tests/Support/EngineTestStart.h"
#include "Tests/Support/LoopbackHttpPeer.h"
#include "Tests/Runtime/Utilities/LogCapture.h"
#include "Tools/SerializedFileWriter/ObjectBodyWriter.h"
#include "Tools/SerializedFileWriter/SceneObjectBodies.h"
#include "Tools/SerializedFileWriter/SerializedFileWriter.h"

using Orvel::GameObject;
using Orvel::Transform;

namespace
{
class AssetBundleTest : public testing::Test
{
protected:
    static void SetUpTestSuite()
    {
        StartEngineForTests();
        CreatePersistentManager();
    }
    static void TearDownTestSuite()
    {
        CleanupPersistentManager();
        StopEngineForTests();
    }

    static AssetBundle* NewBundle()
    {
        return static_cast<AssetBundle*>(
            Object::CreateObjectByClassID(AssetBundle::kClassID, 0, kMemBaseObject, kCreateObjectDefault));
    }
    static Object* NewNamed(int32_t classID, const char* name)
    {
        Object* object = Object::CreateObjectByClassID(classID, 0, kMemBaseObject, kCreateObjectDefault);
        object->SetName(name);
        return object;
    }
    static GameObject* NewGameObject(const char* name)
    {
        const char* components[] = {"Transform", nullptr};
        return Orvel::CreateGameObjectWithComponents(name, components);
    }
    // Unloads the sample bundle: its cube with the cube's transform, what it preloaded, and the bundle.
    static void DestroyBundleAndObjects(AssetBundle* bundle)
    {
        if (Object* transform = bundle->LoadByClassID("cube", Transform::kClassID))
            DeleteObjectImmediately(transform);
        if (Object* cube = bundle->LoadByClassID("cube", GameObject::kClassID))
            DeleteObjectImmediately(cube);
        for (const PPtr<Object>& preloaded : bundle->m_PreloadTable)
            if (Object* object = Object::FindLoadedObject(preloaded.GetInstanceID()))
                DeleteObjectImmediately(object);
        DeleteObjectImmediately(bundle);
    }
    // A finished in-memory download of the container, held by the answered loader's one reference.
    static WebFileLoader* Download(const std::vector<uint8_t>& container)
    {
        WebFileLoader* loader = new WebFileLoader(std::string(), 0, 0);
        loader->Retain();
        loader->FeedData(container.data(), container.size(), true);
        loader->WaitForCompletion();
        return loader;
    }
    static void Add(AssetBundle& bundle, const std::string& key, Object* asset, int32_t preloadIndex = 0,
                    int32_t preloadSize = 0)
    {
        AssetBundle::AssetInfo info;
        info.preloadIndex = preloadIndex;
        info.preloadSize = preloadSize;
        info.asset = PPtr<Object>(asset);
        bundle.m_Container.insert({key, info});
    }
};
} // namespace

TEST_F(AssetBundleTest, ANewBundleIsHiddenAndCompatible)
{
    AssetBundle* bundle = NewBundle();
    EXPECT_EQ(bundle->GetHideFlags(), 4u);
    EXPECT_EQ(bundle->m_RuntimeCompatibility, 1u);
    EXPECT_TRUE(bundle->ReservedFlagQuery());
    DeleteObjectImmediately(bundle);
}

TEST_F(AssetBundleTest, LoadFindsEntriesByLowerCaseNameTypeAndComponent)
{
    AssetBundle* bundle = NewBundle();
    Object* text = NewNamed(49, "cube");
    GameObject* cube = NewGameObject("Cube");
    Add(*bundle, "cube", text);
    Add(*bundle, "cube", cube);
    Add(*bundle, "Capital", cube);
    // Same name, first a text asset then a game object: the type decides.
    EXPECT_EQ(bundle->LoadByClassID("cube", GameObject::kClassID), cube);
    EXPECT_EQ(bundle->LoadByClassID("CUBE", 49), text);
    // A component type on a game-object entry answers the component.
    EXPECT_EQ(bundle->LoadByClassID("Cube", Transform::kClassID), cube->QueryComponent<Transform>());
    // Stored keys are compared as they are: one with capitals is never found.
    EXPECT_EQ(bundle->LoadByClassID("Capital", GameObject::kClassID), nullptr);
    EXPECT_EQ(bundle->LoadByClassID("missing", GameObject::kClassID), nullptr);
    EXPECT_EQ(bundle->Load("cube", nullptr), nullptr);
    DeleteObjectImmediately(bundle);
}

TEST_F(AssetBundleTest, TheEntrysPreloadRangeIsLoadedFirst)
{
    // The bundle's objects live in a serialized file: resolving a reference reads the object.
    SerializedFileWriter writer;
    writer.versionText = "1.6.0";
    writer.AddObject(1, 49, ObjectBodyWriter().String("first").String("1").String("").Bytes());
    writer.AddObject(2, 49, ObjectBodyWriter().String("second").String("2").String("").Bytes());
    writer.AddObject(3, 49, ObjectBodyWriter().String("asset").String("3").String("").Bytes());
    const std::vector<uint8_t> bytes = writer.Build();
    std::vector<uint8_t> block(kContentBlockSize);
    std::memcpy(block.data(), bytes.data(), bytes.size());
    uint8_t* blocks[] = {block.data()};
    ASSERT_TRUE(GetPersistentManager()->LoadFromMemory("preload-file", blocks, 0, bytes.size()));
    PersistentManager& manager = *GetPersistentManager();
    const int32_t first = manager.PathAndLocalIDToInstanceID("preload-file", 1);
    const int32_t second = manager.PathAndLocalIDToInstanceID("preload-file", 2);
    const int32_t asset = manager.PathAndLocalIDToInstanceID("preload-file", 3);

    AssetBundle* bundle = NewBundle();
    bundle->m_PreloadTable = {PPtr<Object>(first), PPtr<Object>(second)};
    AssetBundle::AssetInfo withRange{1, 1, PPtr<Object>(asset)};
    AssetBundle::AssetInfo withoutRange{0, 0, PPtr<Object>(asset)};
    bundle->m_Container.insert({"ranged", withRange});
    bundle->m_Container.insert({"plain", withoutRange});
    ASSERT_NE(bundle->LoadByClassID("plain", 49), nullptr);
    EXPECT_EQ(Object::FindLoadedObject(first), nullptr);
    EXPECT_EQ(Object::FindLoadedObject(second), nullptr);
    ASSERT_NE(bundle->LoadByClassID("ranged", 49), nullptr);
    EXPECT_EQ(Object::FindLoadedObject(first), nullptr);
    EXPECT_NE(Object::FindLoadedObject(second), nullptr);
    DeleteObjectImmediately(bundle);
}

TEST_F(AssetBundleTest, DataEndingBeforeTheRuntimeCompatibilityLeavesZero)
{
    ObjectBodyWriter body;
    body.String("short").Int32(0).Int32(0).Int32(0).Int32(0).PPtr(0, 0).Int32(0).Int32(0);
    SerializedFileWriter writer;
    writer.versionText = "1.6.0";
    writer.AddObject(1, AssetBundle::kClassID, body.Bytes());
    const std::vector<uint8_t> bytes = writer.Build();
    std::vector<uint8_t> block(kContentBlockSize);
    std::memcpy(block.data(), bytes.data(), bytes.size());
    uint8_t* blocks[] = {block.data()};
    ASSERT_TRUE(GetPersistentManager()->LoadFromMemory("short-bundle", blocks, 0, bytes.size()));
    AssetBundle* bundle =
        PPtr<AssetBundle>(GetPersistentManager()->PathAndLocalIDToInstanceID("short-bundle", 1)).Get();
    ASSERT_NE(bundle, nullptr);
    EXPECT_EQ(bundle->m_RuntimeCompatibility, 0u);
    EXPECT_STREQ(bundle->GetName(), "short");
}

TEST_F(AssetBundleTest, AChildItsParentDoesNotListIsAddedToTheParentWhenRead)
{
    // Bundle data whose parent transform lists no children while its child names it as the father.
    SerializedFileWriter writer;
    writer.versionText = "1.6.0";
    writer.AddObject(1, GameObject::kClassID, GameObjectBody(2, "Parent"));
    writer.AddObject(2, Transform::kClassID, TransformBody(1, {}, 0));
    writer.AddObject(3, GameObject::kClassID, GameObjectBody(4, "Child"));
    writer.AddObject(4, Transform::kClassID, TransformBody(3, {}, 2, 1.0f));
    const std::vector<uint8_t> bytes = writer.Build();
    std::vector<uint8_t> block(kContentBlockSize);
    std::memcpy(block.data(), bytes.data(), bytes.size());
    uint8_t* blocks[] = {block.data()};
    PersistentManager& manager = *GetPersistentManager();
    ASSERT_TRUE(manager.LoadFromMemory("unlisted-child", blocks, 0, bytes.size()));
    LogCapture log;
    GameObject* child = PPtr<GameObject>(manager.PathAndLocalIDToInstanceID("unlisted-child", 3)).Get();
    ASSERT_NE(child, nullptr);
    Transform* parent = child->GetTransform()->GetParent();
    ASSERT_NE(parent, nullptr);
    EXPECT_EQ(parent->GetChildrenCount(), 1);
    EXPECT_EQ(parent->GetChild(0), child->GetTransform());
    EXPECT_TRUE(log.Contains("Transform's parent does not list it as a child")) << log.Text();
    // Destroying the parent takes the child with it: nothing is left pointing at a destroyed parent.
    const int32_t childID = child->GetInstanceID();
    DestroyObjectFully(parent->GetGameObjectPtr(), true);
    EXPECT_EQ(Object::FindLoadedObject(childID), nullptr);
    manager.UnloadStream("unlisted-child");
}

TEST_F(AssetBundleTest, AContainerServedOverHttpBecomesABundleDirectlyAndThroughTheCache)
{
    ScratchContainer container;
    const std::vector<WebFileSource> files = {{kSampleBundleFileName, BuildSampleBundleFile()}};
    const std::string body = [&] {
        const std::vector<uint8_t> bytes = WriteWebFile(files, WebFileWriteOptions());
        return std::string(bytes.begin(), bytes.end());
    }();
    LoopbackHttpPeer peer([&](const HttpPeerRequest&) {
        HttpPeerResponse response;
        response.body = body;
        return response;
    });
    // In memory with its CRC, then cached (the cached copy is then unloaded and found again after a restart).
    for (bool cached : {false, true})
    {
        WWW* request = WWW::Create(peer.URL("/bundles/sample.pack").c_str(), nullptr, 0, {}, cached, 0,
                                   cached ? 0 : WebFileContentCrc(files));
        ASSERT_TRUE(WaitDone(request));
        ASSERT_EQ(request->GetError(), "");
        ASSERT_NE(request->GetWebFileLoader(), nullptr);
        EXPECT_EQ(request->IsCached(), cached);
        AssetBundleCreateOperation* operation = new AssetBundleCreateOperation(request->GetWebFileLoader());
        request->Release(); // the operation and then the bundle keep the content
        ASSERT_TRUE(operation->IsDone());
        AssetBundle* bundle = operation->GetAssetBundle();
        ASSERT_NE(bundle, nullptr) << operation->GetError();
        EXPECT_NE(bundle->GetWebFileLoader(), nullptr);
        Object* cube = bundle->LoadByClassID("Cube", GameObject::kClassID);
        ASSERT_NE(cube, nullptr);
        EXPECT_STREQ(cube->GetName(), "Cube");
        operation->Release();
        // Unloading: the bundle's objects go, and with the bundle its loader and the file registered over it.
        DestroyBundleAndObjects(bundle);
        EXPECT_FALSE(GetPersistentManager()->IsStreamLoaded(kSampleBundleFileName));
    }
    const std::string entry =
        GetDownloadCacheManager().GetCurrentCache().GetPath(GetEntryFolderName("/bundles/sample.pack", 0), false);
    DestroyDownloadCacheManager();
    DownloadCache& restarted = GetDownloadCacheManager().GetCurrentCache();
    restarted.WaitForScan();
    ASSERT_EQ(restarted.GetEntries().size(), 1u);
    EXPECT_EQ(restarted.GetEntries()[0].folder, entry);
    EXPECT_GT(restarted.GetEntries()[0].size, static_cast<int64_t>(files[0].bytes.size()));
}

TEST_F(AssetBundleTest, AFileRegisteredFromADownloadLivesAsLongAsTheLoaderThatHoldsItsContent)
{
    const std::vector<uint8_t> sample =
        WriteWebFile({{kSampleBundleFileName, BuildSampleBundleFile()}}, WebFileWriteOptions());
    PersistentManager& manager = *GetPersistentManager();
    const auto makeBundle = [&](std::string* error) {
        WebFileLoader* loader = Download(sample);
        AssetBundleCreateOperation* operation = new AssetBundleCreateOperation(loader);
        loader->Release(); // as a finished request lets go
        EXPECT_TRUE(operation->IsDone());
        AssetBundle* bundle = operation->GetAssetBundle();
        *error = operation->GetError();
        operation->Release();
        return bundle;
    };
    std::string error;
    AssetBundle* first = makeBundle(&error);
    ASSERT_NE(first, nullptr) << error;

    // The same container again while the first bundle lives: refused, and the first keeps its content (an
    // object it has not read yet still comes from the first download's blocks).
    EXPECT_EQ(makeBundle(&error), nullptr);
    EXPECT_EQ(error, std::string("The AssetBundle could not be loaded: its file ") + kSampleBundleFileName +
                         " is already loaded.");
    Object* cube = first->LoadByClassID("Cube", GameObject::kClassID);
    ASSERT_NE(cube, nullptr);
    EXPECT_STREQ(cube->GetName(), "Cube");

    // Destroying the bundle takes its file back, so the next download of the container makes a bundle.
    DestroyBundleAndObjects(first);
    EXPECT_FALSE(manager.IsStreamLoaded(kSampleBundleFileName));
    AssetBundle* again = makeBundle(&error);
    ASSERT_NE(again, nullptr) << error;
    ASSERT_NE(again->LoadByClassID("Cube", GameObject::kClassID), nullptr);
    DestroyBundleAndObjects(again);

    // A container without a bundle object: its files go with the last reference to its loader.
    SerializedFileWriter writer;
    writer.versionText = "1.6.0";
    writer.AddObject(1, 49, ObjectBodyWriter().String("text").String("1").String("").Bytes());
    const std::vector<uint8_t> plain = WriteWebFile({{"CAB-plain", writer.Build()}}, WebFileWriteOptions());
    for (int i = 0; i < 2; ++i)
    {
        WebFileLoader* loader = Download(plain);
        AssetBundleCreateOperation* operation = new AssetBundleCreateOperation(loader);
        ASSERT_TRUE(operation->IsDone());
        EXPECT_EQ(operation->GetAssetBundle(), nullptr);
        EXPECT_EQ(operation->GetError(), "The AssetBundle could not be loaded.");
        EXPECT_TRUE(manager.IsStreamLoaded("CAB-plain"));
        operation->Release();
        loader->Release();
        EXPECT_FALSE(manager.IsStreamLoaded("CAB-plain"));
    }
}

namespace
{
// A request whose transfer the test finishes.
class PlainRequest : public WWW
{
public:
    PlainRequest() : WWW(false, 0, 0) {}
    bool done = false;
    const uint8_t* GetData() override { return nullptr; }
    const uint8_t* GetPartialData() override { return nullptr; }
    int32_t GetSize() override { return 0; }
    int32_t GetPartialSize() override { return 0; }
    double GetETA() override { return 0; }
    void LockPartialData() override {}
    void UnlockPartialData() override {}
    void Cancel() override {}
    float GetProgress() override { return 0; }
    float GetUploadProgress() override { return 0; }
    std::string GetUrl() override { return "http://h/p"; }
    bool IsDownloadingDone() override { return done; }
    int32_t GetRequestKind() override { return 1; }
    uint64_t ExpectedLength() override { return 0; }
};

double s_Now = 0.0;
double Now() { return s_Now; }
} // namespace

TEST_F(AssetBundleTest, AWaitOnARequestIsCalledOnceWhenItIsDoneAndThenLetsItGo)
{
    TimeManager* time = static_cast<TimeManager*>(
        Object::CreateObjectByClassID(TimeManager::kClassID, 0, kMemBaseObject, kCreateObjectDefault));
    time->SetClock(&Now);
    time->ResetClocks();
    SetGlobalManager(kTimeManager, time);
    DelayedCallManager* calls = static_cast<DelayedCallManager*>(
        Object::CreateObjectByClassID(DelayedCallManager::kClassID, 0, kMemBaseObject, kCreateObjectDefault));
    SetGlobalManager(kDelayedCallManager, calls);
    Object* owner = NewNamed(49, "owner");

    PlainRequest* request = new PlainRequest();
    static int s_Called = 0;
    static int s_Cleaned = 0;
    s_Called = s_Cleaned = 0;
    WWW::CallWhenDone(request, [](Object*, void*) { ++s_Called; }, owner, nullptr, [](void*) { ++s_Cleaned; });
    EXPECT_EQ(request->GetReferenceCount(), 2);
    const auto frame = [&] {
        s_Now += 0.1;
        time->Update();
        calls->Update(kRunAfterUpdate);
    };
    for (int i = 0; i < 3; ++i)
        frame();
    EXPECT_EQ(s_Called, 0);
    request->done = true;
    for (int i = 0; i < 3; ++i)
        frame();
    EXPECT_EQ(s_Called, 1);
    EXPECT_EQ(s_Cleaned, 1);
    EXPECT_EQ(request->GetReferenceCount(), 1);
    request->Release();

    SetGlobalManager(kDelayedCallManager, nullptr);
    SetGlobalManager(kTimeManager, nullptr);
    DeleteObjectImmediately(owner);
    DeleteObjectImmediately(calls);
    DeleteObjectImmediately(time);
}
