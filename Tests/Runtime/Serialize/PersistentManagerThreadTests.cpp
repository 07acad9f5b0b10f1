// Loading-thread reads and their integration on the main thread.
#include <atomic>
#include <chrono>

#include "Runtime/Serialize/LoadedObjectQueue.h"
#include "Runtime/Threads/Thread.h"
#include "Tests/Runtime/Serialize/PersistentTestSupport.h"

using namespace serializetests;

namespace
{
// Runs a piece of work on an engine thread, the way the preload thread runs a loading operation.
class LoadingThread
{
public:
    explicit LoadingThread(std::function<void()> work) : m_Work(std::move(work)) { m_Thread.Run(&Entry, this); }
    ~LoadingThread() { Join(); }
    void Join()
    {
        if (!m_Joined)
            m_Thread.WaitForExit(false);
        m_Joined = true;
    }
    bool IsRunning() const { return m_Thread.IsRunning(); }

private:
    static void* Entry(void* self)
    {
        static_cast<LoadingThread*>(self)->m_Work();
        return nullptr;
    }

    std::function<void()> m_Work;
    Thread m_Thread;
    bool m_Joined = false;
};

template <class Condition>
bool WaitUntil(Condition condition)
{
    const auto limit = std::chrono::steady_clock::now() + std::chrono::seconds(20);
    while (!condition())
    {
        if (std::chrono::steady_clock::now() > limit)
            return false;
        Thread::Sleep(0.001);
    }
    return true;
}

class LoadingThreadTest : public PersistentManagerTest
{
protected:
    void WriteTextures(int count)
    {
        SerializedFileWriter textures;
        for (int i = 1; i <= count; ++i)
            textures.AddObject(i, 28, Texture2DBody("t" + std::to_string(i), i, i));
        WriteFile("textures.assets", textures);
    }
    int32_t TextureID(int32_t localID) { return Manager().PathAndLocalIDToInstanceID("textures.assets", localID); }
};
} // namespace

TEST_F(LoadingThreadTest, SceneObjectsTakeReservedIDsAndAreNotPersistent)
{
    SerializedFileWriter level;
    level.AddObject(1, 1, GameObjectBody({{0, 2}, {0, 5}}, "root"));
    level.AddObject(2, 4, ObjectBodyWriter().PPtr(0, 1).Float(2.5f).Bytes());
    level.AddObject(5, 114, MonoBehaviourBody(1, 0, {7}));
    WriteFile("level1", level);
    Manager().GetRemapper().SetHighestInstanceID(20000);

    std::vector<int32_t> localIDs;
    std::vector<int32_t> instanceIDs;
    float target = 0.0f;
    LoadProgress progress;
    progress.target = &target;
    progress.scale = 0.9f;
    LoadingThread loader([&] {
        Manager().LoadFileCompletelyOnWorker("level1", localIDs, instanceIDs, -1, PersistentManager::kLoadAsSceneObjects,
                                             &progress);
    });
    loader.Join();

    EXPECT_EQ(localIDs, (std::vector<int32_t>{1, 2, 5}));
    EXPECT_EQ(instanceIDs, (std::vector<int32_t>{20004, 20006, 20012}));
    EXPECT_EQ(Manager().GetRemapper().GetHighestInstanceID(), 20012);
    EXPECT_EQ(progress.total, 3.0f);
    EXPECT_EQ(progress.done, 3.0f);
    EXPECT_FLOAT_EQ(target, 0.9f);
    // After the load the range is gone: the IDs no longer map back to the file.
    SerializedObjectLocation location;
    EXPECT_FALSE(Manager().GetRemapper().InstanceIDToLocation(20004, location));
    EXPECT_FALSE(Manager().GetRemapper().IsRangeActive());

    // Read but not registered, not persistent, with references resolved inside the range.
    GameObject* root = static_cast<GameObject*>(Manager().GetPendingObject(20004));
    ASSERT_NE(root, nullptr);
    EXPECT_EQ(Object::FindLoadedObject(20004), nullptr);
    EXPECT_FALSE(root->IsPersistent());
    EXPECT_EQ(root->threadedLoads, 1);
    ASSERT_EQ(root->m_Component.size(), 2u);
    EXPECT_EQ(root->m_Component[0].GetInstanceID(), 20006);
    EXPECT_EQ(root->m_Component[1].GetInstanceID(), 20012);
    Transform* transform = static_cast<Transform*>(Manager().GetPendingObject(20006));
    EXPECT_EQ(transform->m_GameObject.GetInstanceID(), 20004);
    EXPECT_EQ(transform->m_X, 2.5f);

    Manager().IntegrateAllThreadedObjects();
    EXPECT_FALSE(Manager().HasPendingObjects());
    EXPECT_EQ(Object::FindLoadedObject(20004), root);
    ASSERT_EQ(FinishLoadLog().size(), 3u);
    for (size_t i = 0; i < 3; ++i)
    {
        EXPECT_EQ(FinishLoadLog()[i].instanceID, instanceIDs[i]);
        EXPECT_EQ(FinishLoadLog()[i].mode, 3);
    }
    EXPECT_FALSE(Manager().IsObjectLoadable(20012));
}

TEST_F(LoadingThreadTest, ReservedRangesThatDoNotFitAreRefused)
{
    SerializedFileWriter huge;
    huge.AddObject(1, 28, Texture2DBody("a", 1, 1));
    huge.AddObject(0x40000000, 28, Texture2DBody("b", 1, 1)); // start + 2 x local ID passes the largest ID
    WriteFile("huge", huge);
    SerializedFileWriter negative;
    negative.AddObject(-4, 28, Texture2DBody("a", 1, 1)); // would reach below the range
    negative.AddObject(1, 28, Texture2DBody("b", 1, 1));
    WriteFile("negative", negative);
    Manager().GetRemapper().SetHighestInstanceID(20000);

    for (const char* path : {"huge", "negative"})
    {
        std::vector<int32_t> localIDs;
        std::vector<int32_t> instanceIDs;
        LogCapture log;
        Manager().LoadFileCompletelyOnWorker(path, localIDs, instanceIDs, -1, PersistentManager::kLoadAsSceneObjects,
                                             nullptr);
        EXPECT_TRUE(log.Contains(std::string("Failed to read file '") + (m_Folder / path) +
                                 "' because it is corrupted."))
            << log.Text();
        EXPECT_FALSE(Manager().HasPendingObjects()) << path;
        EXPECT_EQ(Manager().GetRemapper().GetHighestInstanceID(), 20000) << path;
        EXPECT_FALSE(Manager().GetRemapper().IsRangeActive()) << path;
    }
    // The remapper refuses a range that does not fit, and answers 0 for local IDs outside an active range.
    InstanceIDRemapper& remapper = Manager().GetRemapper();
    EXPECT_FALSE(remapper.ReserveRange(7, 0x7FFFFFFF));
    ASSERT_TRUE(remapper.ReserveRange(7, 10));
    EXPECT_EQ(remapper.LocationToInstanceID({7, 10}), 20022);
    EXPECT_EQ(remapper.LocationToInstanceID({7, 11}), 0);
    EXPECT_EQ(remapper.LocationToInstanceID({7, -1}), 0);
    remapper.ResetRange();
}

TEST_F(LoadingThreadTest, BudgetedIntegrationWhileTheLoaderWaits)
{
    WriteTextures(4);
    const int32_t ids[] = {TextureID(1), TextureID(2), TextureID(3)};
    std::atomic<bool> pendingWhenDone{true};
    LoadingThread loader([&] {
        Manager().LoadObjectsOnWorker(ids, 3, nullptr);
        Manager().WaitForIntegration();
        pendingWhenDone = Manager().HasPendingObjects();
    });
    // A budget of 0 integrates one object per call, and only while the loader waits for it.
    size_t calls = 0;
    size_t productiveCalls = 0;
    while (loader.IsRunning())
    {
        const size_t before = FinishLoadLog().size();
        // Only this thread integrates, so what a call integrated was ready before it.
        const bool ready = Manager().HasObjectsReadyToIntegrate();
        Manager().IntegrateThreadedObjects(0.0);
        const size_t added = FinishLoadLog().size() - before;
        EXPECT_LE(added, 1u);
        EXPECT_TRUE(ready || added == 0);
        productiveCalls += added;
        ++calls;
        Thread::Sleep(0.001);
    }
    loader.Join();
    EXPECT_FALSE(pendingWhenDone);
    EXPECT_EQ(productiveCalls, 3u);
    ASSERT_EQ(FinishLoadLog().size(), 3u);
    for (size_t i = 0; i < 3; ++i)
    {
        EXPECT_EQ(FinishLoadLog()[i].instanceID, ids[i]); // in reading order
        EXPECT_EQ(FinishLoadLog()[i].mode, 3);
        Object* object = Object::FindLoadedObject(ids[i]);
        ASSERT_NE(object, nullptr);
        EXPECT_TRUE(object->IsPersistent());
    }

    // Outside a wait, integration does nothing.
    const int32_t fourth = TextureID(4);
    Manager().LoadObjectsOnWorker(&fourth, 1, nullptr);
    Manager().IntegrateThreadedObjects(10.0);
    EXPECT_TRUE(Manager().HasPendingObjects());
    EXPECT_FALSE(Manager().HasObjectsReadyToIntegrate()); // pending, but nobody waits for it: a waiting loop sleeps
    EXPECT_EQ(Object::FindLoadedObject(fourth), nullptr);
    Manager().IntegrateAllThreadedObjects();
    EXPECT_NE(Object::FindLoadedObject(fourth), nullptr);
}

TEST_F(LoadingThreadTest, PendingObjectsAreAnsweredToReadersOnBothThreads)
{
    WriteTextures(2);
    const int32_t id = TextureID(1);
    Object* fromLoader = nullptr;
    Object* again = nullptr;
    LoadingThread loader([&] {
        fromLoader = Manager().ReadObjectOnWorker(id);
        again = Manager().ReadObjectOnWorker(id); // pending: the same object, not a second read
    });
    loader.Join();
    ASSERT_NE(fromLoader, nullptr);
    EXPECT_EQ(again, fromLoader);
    EXPECT_TRUE(Manager().IsPendingOrLoading(id));
    EXPECT_EQ(Object::FindLoadedObject(id), nullptr);

    // The main thread's read integrates the pending object.
    Texture2D* texture = PPtr<Texture2D>(id).Get();
    EXPECT_EQ(texture, fromLoader);
    EXPECT_EQ(Object::FindLoadedObject(id), fromLoader);
    ASSERT_EQ(FinishLoadLog().size(), 1u);
    EXPECT_EQ(FinishLoadLog()[0].mode, 3);
    EXPECT_FALSE(Manager().HasPendingObjects());
}

TEST_F(LoadingThreadTest, ProgressStepsForEveryIDEvenWhenNothingIsRead)
{
    WriteTextures(2);
    const int32_t loaded = TextureID(1);
    ASSERT_NE(PPtr<Texture2D>(loaded).Get(), nullptr);
    const int32_t second = TextureID(2);
    const int32_t ids[] = {loaded, 0, second, second, 424242};
    float target = 0.0f;
    LoadProgress progress;
    progress.target = &target;
    progress.total = 5.0f;
    Manager().LoadObjectsOnWorker(ids, 5, &progress);
    EXPECT_EQ(progress.done, 5.0f);
    EXPECT_FLOAT_EQ(target, 1.0f);
    // The loaded object is not read again and the listed-twice one is read once.
    LoadedObjectQueue queue(kMemTempAlloc);
    Manager().MovePendingToQueue(queue);
    EXPECT_EQ(queue.GetTotalCount(), 1u);
    EXPECT_FALSE(Manager().HasPendingObjects());
    queue.RegisterObjects();
    Manager().IntegrateQueue(queue);
    ASSERT_EQ(FinishLoadLog().size(), 2u); // the on-demand read (mode 1), then the queued one (mode 3)
    EXPECT_EQ(FinishLoadLog()[1].instanceID, second);
    EXPECT_EQ(FinishLoadLog()[1].mode, 3);

    LoadProgress empty;
    empty.target = &target;
    target = 0.0f;
    empty.Step();
    EXPECT_EQ(target, 1.0f); // a total of 0 reports completion
}

TEST_F(LoadingThreadTest, IntegrationStallsOnAnObjectStillBeingRead)
{
    WriteTextures(1);
    const int32_t id = TextureID(1);
    std::atomic<bool> inThreadedLoad{false};
    std::atomic<bool> release{false};
    OnFinishLoadThreaded() = [&](Object&) {
        inThreadedLoad = true;
        while (!release)
            Thread::Sleep(0.001);
    };
    LoadingThread reader([&] { Manager().ReadObjectOnWorker(id); });
    ASSERT_TRUE(WaitUntil([&] { return inThreadedLoad.load(); }));
    LoadingThread waiter([&] { Manager().WaitForIntegration(); });

    LogCapture log;
    ASSERT_TRUE(WaitUntil([&] {
        Manager().IntegrateThreadedObjects(0.0);
        return log.Contains("Stalling Integration because ThreadAwake for object is not completed");
    }));
    EXPECT_EQ(Object::FindLoadedObject(id), nullptr);
    release = true;
    reader.Join();
    ASSERT_TRUE(WaitUntil([&] {
        Manager().IntegrateThreadedObjects(0.0);
        return !waiter.IsRunning();
    }));
    waiter.Join();
    EXPECT_NE(Object::FindLoadedObject(id), nullptr);
}

TEST_F(LoadingThreadTest, ReferencesResolvedWhileAFileIsReadGiveOneObjectPerID)
{
    // A material resolves its texture while it is read on the loading thread, the way a script component
    // resolves its script; the texture is written after it or before it, and the file is read as assets or as
    // scene objects.
    struct Case
    {
        const char* file;
        bool textureFirst;
        int32_t options;
    };
    const Case cases[] = {{"later", false, 0},
                          {"earlier", true, 0},
                          {"laterScene", false, PersistentManager::kLoadAsSceneObjects},
                          {"earlierScene", true, PersistentManager::kLoadAsSceneObjects}};
    Object* resolved = nullptr;
    OnFinishLoadThreaded() = [&](Object& object) {
        if (object.GetClassID() == Material::kClassID)
            resolved = static_cast<Material&>(object).m_MainTex.Get();
    };
    for (const Case& test : cases)
    {
        SCOPED_TRACE(test.file);
        SerializedFileWriter writer;
        if (test.textureFirst)
            writer.AddObject(1, 28, Texture2DBody("tex", 2, 2));
        writer.AddObject(2, 21, MaterialBody("mat", 0, test.textureFirst ? 1 : 3, 0.5f));
        if (!test.textureFirst)
            writer.AddObject(3, 28, Texture2DBody("tex", 2, 2));
        WriteFile(test.file, writer);
        Manager().GetRemapper().SetHighestInstanceID(20000);
        resolved = nullptr;

        std::vector<int32_t> localIDs;
        std::vector<int32_t> instanceIDs;
        LoadingThread loader([&] {
            Manager().LoadFileCompletelyOnWorker(test.file, localIDs, instanceIDs, -1, test.options, nullptr);
        });
        loader.Join();
        ASSERT_EQ(instanceIDs.size(), 2u);
        const int32_t textureID = instanceIDs[test.textureFirst ? 0 : 1];
        ASSERT_NE(resolved, nullptr);
        EXPECT_EQ(Manager().GetPendingObject(textureID), resolved);
        EXPECT_EQ(Object::FindLoadedObject(textureID), nullptr); // registered only on the main thread

        Manager().IntegrateAllThreadedObjects();
        EXPECT_EQ(Object::FindLoadedObject(textureID), resolved);
        EXPECT_EQ(static_cast<Texture2D*>(resolved)->threadedLoads, 1);
        // Each object read once: one FinishLoad per ID.
        ASSERT_EQ(FinishLoadLog().size(), 2u);
        EXPECT_NE(FinishLoadLog()[0].instanceID, FinishLoadLog()[1].instanceID);
        DeleteAllObjects();
        FinishLoadLog().clear();
    }
}
