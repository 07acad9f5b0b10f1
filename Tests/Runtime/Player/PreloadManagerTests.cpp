// The preload thread: order of operations, activation held and released, synchronous loads, unloading,
// stopping the thread, completions.
#include <gtest/gtest.h>

#include "PreloadTestSupport.h"
#include "Runtime/Player/AsyncOperation.h"
#include "Runtime/Scene/GameObject.h"
#include "Runtime/Threads/Thread.h"

using namespace preloadtest;
using Orvel::GameObject;
using Strings = std::vector<std::string>;

namespace
{
void RecordActivation(int levelIndex, const std::string& levelPath, LoadedObjectQueue&)
{
    GetJournal().Add("activate " + std::to_string(levelIndex) + " " + levelPath);
}

void JournalComplete(Object*, void* name) { GetJournal().Add(std::string("complete ") + static_cast<const char*>(name)); }
void JournalCleanup(void* name) { GetJournal().Add(std::string("cleanup ") + static_cast<const char*>(name)); }

class PreloadManagerTest : public PreloadTest
{
public:
    void SetUp() override
    {
        PreloadTest::SetUp();
        GetPreloadSlots().activateLoadedLevel = &RecordActivation;
        m_Target = Object::CreateObjectByClassID(GameObject::kClassID, 0, kMemBaseObject, kCreateObjectDefault);
    }
    void TearDown() override
    {
        PreloadTest::TearDown();
        if (m_Target != nullptr)
            DeleteObjectImmediately(m_Target);
    }

    Object* m_Target = nullptr;
};

TEST_F(PreloadManagerTest, HigherPriorityRunsFirstAndEqualPrioritiesInQueueOrder)
{
    std::vector<RecordingOperation*> operations = {NewOperation("a", false), NewOperation("b", false),
                                                   NewOperation("c", true), NewOperation("d", false)};
    operations[1]->SetPriority(5);
    operations[2]->SetPriority(5);
    for (RecordingOperation* operation : operations)
        GetPreloadManager().EnqueueLoadingOperation(operation);
    EXPECT_EQ(operations[0]->GetReferenceCount(), 2);

    ASSERT_TRUE(RunFramesUntil([&] {
        for (RecordingOperation* operation : operations)
        {
            if (operation->GetReferenceCount() != 1)
                return false;
        }
        return true;
    }));
    EXPECT_EQ(GetJournal().Entries(), (Strings{"load b", "load c", "main c", "load a", "load d"}));
    for (RecordingOperation* operation : operations)
    {
        EXPECT_TRUE(operation->IsDone());
        operation->Release();
    }
    EXPECT_EQ(RecordingOperation::DestroyedCount(), 4);
}

TEST_F(PreloadManagerTest, HeldActivationStaysAtNinetyPercentUntilAllowedThenActivatesInTheNextFrame)
{
    AsyncOperation* operation = CreatePreloadLevelOperation("level0", "", 1, 0, false);
    operation->SetAllowSceneActivation(false);
    operation->SetCompletionCallback(&JournalComplete, m_Target, const_cast<char*>("level"), &JournalCleanup);
    Frame();
    ASSERT_TRUE(WaitUntilAwaiting(static_cast<PreloadManagerOperation*>(operation)));
    for (int frame = 0; frame < 3; frame++)
        Frame();
    EXPECT_FLOAT_EQ(operation->GetProgress(), 0.9f);
    EXPECT_FALSE(operation->IsDone());
    EXPECT_TRUE(GetJournal().Entries().empty()); // the previous level is still in place

    operation->SetAllowSceneActivation(true);
    EXPECT_TRUE(GetJournal().Entries().empty());
    Frame();
    // The completion may follow in the same frame when the thread has already let go of the operation.
    ASSERT_FALSE(GetJournal().Entries().empty());
    EXPECT_EQ(GetJournal().Entries()[0], "activate 1 level0");
    EXPECT_FLOAT_EQ(operation->GetProgress(), 1.0f);
    EXPECT_TRUE(operation->IsDone());

    ASSERT_TRUE(RunFramesUntil([&] { return operation->GetReferenceCount() == 1; }));
    for (int frame = 0; frame < 3; frame++)
        Frame();
    EXPECT_EQ(GetJournal().Entries(), (Strings{"activate 1 level0", "complete level", "cleanup level"}));
    operation->Release();
}

TEST_F(PreloadManagerTest, ASynchronousLoadBehindAnAsynchronousOneMakesTheFrameWaitForBoth)
{
    AsyncOperation* first = CreatePreloadLevelOperation("level1", "", 1, 0, false);
    AsyncOperation* second = CreatePreloadLevelOperation("level2", "", 2, 0, true);
    Frame();
    EXPECT_TRUE(first->IsDone());
    EXPECT_TRUE(second->IsDone());
    EXPECT_EQ(GetJournal().Entries(), (Strings{"activate 1 level1", "activate 2 level2"}));
    first->Release();
    second->Release();
}

TEST_F(PreloadManagerTest, ASynchronousLoadBehindAHeldActivationCompletesInALaterFrame)
{
    AsyncOperation* held = CreatePreloadLevelOperation("level1", "", 1, 0, false);
    held->SetAllowSceneActivation(false);
    AsyncOperation* synchronous = CreatePreloadLevelOperation("level2", "", 2, 0, true);
    // The frame returns although the synchronous load cannot finish while the other waits for activation.
    Frame();
    EXPECT_TRUE(WaitUntilAwaiting(static_cast<PreloadManagerOperation*>(held)));
    Frame();
    EXPECT_FALSE(held->IsDone());
    EXPECT_FALSE(synchronous->IsDone());

    held->SetAllowSceneActivation(true);
    ASSERT_TRUE(RunFramesUntil([&] { return synchronous->IsDone(); }));
    EXPECT_EQ(GetJournal().Entries(), (Strings{"activate 1 level1", "activate 2 level2"}));
    held->Release();
    synchronous->Release();
}

TEST_F(PreloadManagerTest, UnloadingCollectsOnTheMainThreadAndIsDoneOnlyAfterAFrame)
{
    static bool s_OnMainThread = false;
    s_OnMainThread = false;
    SetUnloadUnusedAssetsFunction([](bool includeScripting) {
        s_OnMainThread = Thread::CurrentThreadIsMainThread();
        GetJournal().Add(includeScripting ? "collect with scripts" : "collect");
    });
    AsyncOperation* operation = CreateUnloadUnusedAssetsOperation();
    operation->SetAllowSceneActivation(false); // ignored: nothing holds an unloading operation
    EXPECT_TRUE(operation->GetAllowSceneActivation());
    EXPECT_FALSE(operation->IsDone());
    EXPECT_FLOAT_EQ(operation->GetProgress(), 0.0f);

    ASSERT_TRUE(RunFramesUntil([&] { return operation->IsDone(); }));
    EXPECT_FLOAT_EQ(operation->GetProgress(), 1.0f);
    EXPECT_EQ(GetJournal().Entries(), (Strings{"collect with scripts"}));
    EXPECT_TRUE(s_OnMainThread);
    operation->Release();
}

TEST_F(PreloadManagerTest, StoppingWhileAnActivationWaitsActivatesFirstAndCancelsWhatIsQueued)
{
    AsyncOperation* held = CreatePreloadLevelOperation("level3", "", 3, 0, false);
    held->SetAllowSceneActivation(false);
    held->SetCompletionCallback(&JournalComplete, m_Target, const_cast<char*>("held"), &JournalCleanup);
    RecordingOperation* queued = NewOperation("queued", false);
    queued->SetCompletionCallback(&JournalComplete, m_Target, const_cast<char*>("queued"), &JournalCleanup);
    GetPreloadManager().EnqueueLoadingOperation(queued);
    Frame();
    ASSERT_TRUE(WaitUntilAwaiting(static_cast<PreloadManagerOperation*>(held)));

    StopPreloadThread();
    EXPECT_FALSE(GetPreloadManager().IsThreadRunning());
    EXPECT_TRUE(held->IsDone());
    EXPECT_FALSE(queued->IsDone());
    EXPECT_EQ(GetJournal().Entries(),
              (Strings{"activate 3 level3", "complete held", "cleanup held", "cleanup queued"}));
    EXPECT_EQ(held->GetReferenceCount(), 1);
    EXPECT_EQ(queued->GetReferenceCount(), 1);
    EXPECT_FALSE(GetPreloadManager().IsPreloadBusy());
    held->Release();
    queued->Release();
}

TEST_F(PreloadManagerTest, AnOperationWhoseCompletionObjectIsGoneIsStillReleased)
{
    RecordingOperation* operation = NewOperation("gone", false);
    operation->SetCompletionCallback(&JournalComplete, m_Target, const_cast<char*>("gone"), &JournalCleanup);
    DeleteObjectImmediately(m_Target);
    m_Target = nullptr;
    GetPreloadManager().EnqueueLoadingOperation(operation);
    operation->Release(); // the creator lets go first: the manager's reference is the last
    ASSERT_TRUE(RunFramesUntil([] { return RecordingOperation::DestroyedCount() == 1; }));
    EXPECT_EQ(GetJournal().Entries(), (Strings{"load gone", "cleanup gone"}));
}

TEST_F(PreloadManagerTest, TheThreadStartsAgainAfterAStop)
{
    RecordingOperation* first = NewOperation("first", false);
    GetPreloadManager().EnqueueLoadingOperation(first);
    ASSERT_TRUE(RunFramesUntil([&] { return first->GetReferenceCount() == 1; }));
    StopPreloadThread();
    RecordingOperation* second = NewOperation("second", true);
    GetPreloadManager().EnqueueLoadingOperation(second);
    ASSERT_TRUE(RunFramesUntil([&] { return second->GetReferenceCount() == 1; }));
    EXPECT_EQ(GetJournal().Entries(), (Strings{"load first", "load second", "main second"}));
    first->Release();
    second->Release();
}
} // namespace

namespace
{
TEST(PreloadIntegrationBudget, FollowsTheThreadPriorityLevel)
{
    const struct
    {
        int level;
        double seconds;
    } cases[] = {{0, 0.002}, {1, 0.004}, {2, 0.010}, {3, 0.004}, {4, 0.050}, {-1, 0.004}, {7, 0.004}};
    for (const auto& entry : cases)
        EXPECT_DOUBLE_EQ(PreloadManager::IntegrationBudgetOfPriority(entry.level), entry.seconds) << entry.level;
}
} // namespace
