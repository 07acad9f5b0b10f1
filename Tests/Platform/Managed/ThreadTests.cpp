#include <gtest/gtest.h>

#include <atomic>
#include <thread>

#include "Platform/Managed/Collector.h"
#include "Platform/Managed/Exception.h"
#include "Platform/Managed/Invoke.h"
#include "Platform/Managed/Threads.h"
#include "Tests/Platform/Managed/TestClasses.h"

using managed::Ref;
using namespace TestScripts;

TEST(ManagedThreads, AttachIsCountedPerThread)
{
    size_t before = managed::AttachedThreadCount();
    std::thread worker([&] {
        EXPECT_FALSE(managed::IsThreadAttached());
        managed::ThreadRecord* first = managed::ThreadAttach(nullptr);
        managed::ThreadRecord* second = managed::ThreadAttach(nullptr);
        EXPECT_EQ(first, second);
        EXPECT_EQ(managed::AttachedThreadCount(), before + 1);
        managed::ThreadDetach(second);
        EXPECT_TRUE(managed::IsThreadAttached());
        managed::ThreadDetach(first);
        EXPECT_FALSE(managed::IsThreadAttached());
    });
    worker.join();
    EXPECT_EQ(managed::AttachedThreadCount(), before);
}

TEST(ManagedThreads, CollectionWaitsForAttachedThreadsAtSafepoints)
{
    std::atomic<bool> stop{false};
    std::atomic<int> rounds{0};
    std::thread worker([&] {
        managed::ThreadAttachScope attach;
        while (!stop)
        {
            Ref<Node> a = managed::New<Node>();  // allocation passes a safepoint
            a->m_Next = managed::New<Node>();
            a->m_Next->m_Next = a;
            ++rounds;
        }
    });
    std::thread sleeper([&] {
        managed::ThreadAttachScope attach;
        System::Threading::Thread::Sleep(50);  // a safe region
    });
    while (rounds.load() == 0)
        std::this_thread::yield();
    for (int i = 0; i < 5; ++i)
        managed::CollectGarbage();
    stop = true;
    worker.join();
    sleeper.join();
    managed::CollectGarbage();
    EXPECT_GT(rounds.load(), 0);
}

TEST(ManagedThreads, MonitorsExcludeAndWaitPulse)
{
    Ref<Node> gate = managed::New<Node>();
    int counter = 0;
    std::vector<std::thread> workers;
    for (int t = 0; t < 4; ++t)
    {
        workers.emplace_back([&] {
            managed::ThreadAttachScope attach;
            for (int i = 0; i < 1000; ++i)
            {
                ORVEL_LOCK(gate) { ++counter; }
            }
        });
    }
    for (auto& w : workers)
        w.join();
    EXPECT_EQ(counter, 4000);

    bool ready = false;
    std::thread waiter([&] {
        managed::ThreadAttachScope attach;
        ORVEL_LOCK(gate)
        {
            while (!ready)
                managed::MonitorWait(gate, -1);
        }
    });
    {
        ORVEL_LOCK(gate)
        {
            ready = true;
            managed::MonitorPulseAll(gate);
        }
    }
    waiter.join();
    EXPECT_THROW(managed::MonitorExit(gate), managed::ManagedException);
    EXPECT_THROW(managed::MonitorEnter(nullptr), managed::ManagedException);
}

TEST(ManagedThreads, CallsFromUnattachedThreadsDoNotCrash)
{
    // A cycle that only a collection frees; a collection asked for off the main thread leaves it.
    managed::SetMainThreadForTests(true);
    {
        Ref<Node> a = managed::New<Node>();
        a->m_Next = managed::New<Node>();
        a->m_Next->m_Next = a;
    }
    std::thread worker([] {
        EXPECT_FALSE(managed::IsThreadAttached());
        managed::Safepoint();
        { managed::SafeRegion region; }
        Ref<Behaviour> behaviour = managed::New<Behaviour>();
        Ref<System::Object> exception;
        managed::InvokeMethod(Behaviour::Class()->FindMethod("Throw", 0, 0), behaviour, nullptr, &exception);
        EXPECT_NE(exception, nullptr);
        managed::ThreadDetach(nullptr);
        const size_t tracked = managed::TrackedObjectCount();
        EXPECT_EQ(managed::CollectGarbage(), 0u);
        EXPECT_EQ(managed::TrackedObjectCount(), tracked);
    });
    worker.join();
    EXPECT_GE(managed::CollectGarbage(), 2u);
    managed::SetMainThreadForTests(false);
}

TEST(ManagedThreads, ThreadRunsItsBodyAndReportsEscapingExceptions)
{
    static std::atomic<int> reported{0};
    managed::SetUnhandledExceptionHandler([](System::Object*) { reported.fetch_add(1); });
    std::atomic<bool> attached{false};
    Ref<System::Threading::Thread> thread =
        managed::New<System::Threading::Thread>(std::function<void()>([&] {
            attached = managed::IsThreadAttached();
            managed::RaiseInvalidOperation("escaped");
        }));
    thread->Start();
    EXPECT_TRUE(thread->Join(10000));
    EXPECT_TRUE(attached);
    EXPECT_EQ(reported.load(), 1);
    EXPECT_FALSE(thread->get_IsAlive());
    EXPECT_THROW(thread->Start(), managed::ManagedException);
    managed::SetUnhandledExceptionHandler(nullptr);
}
