// The engine's collection points on script objects: the request object and its network client hold
// each other, and only a collection frees them, which the next level load runs; a finalizer that
// touches the engine, queued by a worker thread, runs on the main thread in the next frame.
#include <gtest/gtest.h>

#include <atomic>
#include <thread>

#include "Platform/Managed/ClassBuilder.h"
#include "Runtime/Mono/ScriptingStartup.h"
#include "Runtime/Player/EngineStartup.h"
#include "Runtime/Player/PlayerLoop.h"
#include "Tests/Game/Net/NetTestSupport.h"
#include "Tests/Support/EngineTestStart.h"
#include "Tests/Support/LoopbackListener.h"

using managed::Ref;
using managed::WeakRef;

namespace
{
// Releases an engine resource when it goes: its finalizer runs on the main thread.
class EngineResourceHolder : public System::Object
{
    ORVEL_CLASS(EngineResourceHolder)
public:
    static std::atomic<int> s_Finalized;
    static std::atomic<bool> s_OnMainThread;
    void Finalize()
    {
        s_OnMainThread = managed::IsMainThread();
        s_Finalized.fetch_add(1);
    }
};
std::atomic<int> EngineResourceHolder::s_Finalized{0};
std::atomic<bool> EngineResourceHolder::s_OnMainThread{false};
ORVEL_DEFINE_CLASS(EngineResourceHolder, System::Object, "Assembly-CSharp.dll", "", "EngineResourceHolder")
{
    c.Finalizer<&EngineResourceHolder::Finalize>(true);
}

// The engine as far as the frame and level integration go, with the scripting runtime's
// collection points installed as the player does when scripting starts.
class ScriptCollectionTest : public NetTest::NetClientTest
{
protected:
    static void SetUpTestSuite()
    {
        StartEngineForTests();
        InstallScriptingCollectionSlots();
    }
    void SetUp() override
    {
        NetTest::NetClientTest::SetUp();
        managed::SetMainThreadForTests(true);
    }
    void TearDown() override
    {
        managed::SetMainThreadForTests(false);
        NetTest::NetClientTest::TearDown();
    }
};
} // namespace

TEST_F(ScriptCollectionTest, TheRequestAndItsClientAreCollectedAtTheNextLevelLoad)
{
    LoopbackListener probe;
    const int32_t closedPort = probe.Port();
    probe.Close();
    GameRequest::get_Instance()->Connect(System::String::New("").Borrow(), System::String::New("127.0.0.1").Borrow(), closedPort);
    ASSERT_EQ(NextStatus(GameRequest::get_Instance()->CurrentQueue().Borrow()), kStatusLost);
    Ref<NetClient> client = GameRequest::get_Instance()->CurrentClient();
    ASSERT_NE(client, nullptr);
    ASSERT_TRUE(client->connectThread->Join(NetTest::kWaitMs));
    WeakRef<GameRequest> request(GameRequest::get_Instance());
    WeakRef<NetClient> weakClient(client);
    client = nullptr;
    GameRequest::s_Instance = nullptr;  // the game lets go of its request object
    EXPECT_TRUE(request.IsAlive()) << "the request and its client hold each other";

    PlayerLoop();  // a frame does not collect
    EXPECT_TRUE(request.IsAlive());
    AfterLevelLoaded();
    EXPECT_FALSE(request.IsAlive());
    EXPECT_FALSE(weakClient.IsAlive());
}

TEST_F(ScriptCollectionTest, AFinalizerQueuedByAWorkerRunsOnTheMainThreadInTheNextFrame)
{
    const int before = EngineResourceHolder::s_Finalized;
    Ref<EngineResourceHolder> holder = managed::New<EngineResourceHolder>();
    std::thread worker([moved = std::move(holder)]() mutable { moved = nullptr; });
    worker.join();
    EXPECT_EQ(EngineResourceHolder::s_Finalized, before) << "not on the worker";
    ASSERT_TRUE(PlayerLoop());
    EXPECT_EQ(EngineResourceHolder::s_Finalized, before + 1);
    EXPECT_TRUE(EngineResourceHolder::s_OnMainThread);
    EXPECT_EQ(managed::PendingFinalizerCount(), 0u);
}
