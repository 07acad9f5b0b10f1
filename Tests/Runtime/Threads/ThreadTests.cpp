#include <gtest/gtest.h>

#include <atomic>
#include <cerrno>
#include <cmath>
#include <limits>
#include <string>

#include "Runtime/Threads/Semaphore.h"
#include "Runtime/Threads/Thread.h"
#include "Tests/Runtime/Utilities/LogCapture.h"

namespace
{
void* ReturnAtOnce(void* userData) { return userData; }

void* LoopUntilQuit(void* userData)
{
    Thread* thread = static_cast<Thread*>(userData);
    while (!thread->IsQuitSignaled())
        Thread::Sleep(0.001);
    return nullptr;
}

struct SelfJoin
{
    Thread thread;
    Semaphore started;
    Semaphore done;
    pthread_t platformThread;
};

void* JoinItself(void* userData)
{
    SelfJoin* context = static_cast<SelfJoin*>(userData);
    context->platformThread = pthread_self();
    context->started.Wait(); // Run has returned and recorded the handle
    context->thread.WaitForExit(false);
    context->done.Signal();
    return nullptr;
}
} // namespace

TEST(Thread, EntryReturningAtOnceJoinsCleanly)
{
    LogCapture capture;
    Thread thread;
    thread.SetName("Quick");
    int value = 0;
    thread.Run(&ReturnAtOnce, &value, 256 * 1024);
    thread.WaitForExit();
    EXPECT_FALSE(thread.IsRunning());
    EXPECT_EQ(thread.GetUserData(), &value);
    EXPECT_EQ(capture.Text(), "");

    // The record can be run again once joined.
    thread.Run(&ReturnAtOnce, nullptr);
    thread.WaitForExit();
    EXPECT_FALSE(thread.IsRunning());
    EXPECT_EQ(capture.Text(), "");
}

TEST(Thread, WaitForExitSignalsQuitToALoopingEntry)
{
    Thread thread;
    thread.Run(&LoopUntilQuit, &thread);
    EXPECT_TRUE(thread.IsRunning());
    EXPECT_FALSE(thread.IsQuitSignaled());
    thread.WaitForExit(true);
    EXPECT_TRUE(thread.IsQuitSignaled());
    EXPECT_FALSE(thread.IsRunning());
}

TEST(Thread, JoiningItselfLogsBothMessagesAndClearsTheHandle)
{
#if defined(__SANITIZE_THREAD__)
    GTEST_SKIP() << "the thread sanitizer's join bookkeeping does not survive a thread joining itself";
#endif
    LogCapture capture;
    SelfJoin context;
    context.thread.SetName("Loader");
    context.thread.Run(&JoinItself, &context);
    context.started.Signal();
    context.done.Wait();
    EXPECT_TRUE(capture.Contains("***Thread 'Loader' tried to join itself!***"));
    EXPECT_TRUE(capture.Contains("Error joining threads: " + std::to_string(EDEADLK)));
    EXPECT_FALSE(context.thread.IsRunning());

    // The handle is gone: the owner's wait joins nothing and logs nothing more.
    const size_t before = capture.Lines().size();
    context.thread.WaitForExit();
    EXPECT_EQ(capture.Lines().size(), before);
    pthread_join(context.platformThread, nullptr);
}

TEST(Thread, SetPriorityBeforeRunChangesNothing)
{
    LogCapture capture;
    Thread thread;
    thread.SetPriority(Thread::kBelowNormalPriority);
    EXPECT_EQ(thread.GetPriority(), Thread::kNormalPriority);

    thread.Run(&LoopUntilQuit, &thread);
    for (int level : {Thread::kLowPriority, Thread::kBelowNormalPriority, Thread::kHighestPriority,
                      Thread::kNormalPriority})
    {
        thread.SetPriority(level);
        EXPECT_EQ(thread.GetPriority(), level);
    }
    thread.WaitForExit();
    EXPECT_EQ(capture.Text(), "");
}

TEST(Thread, SleepSplitsSecondsAndNanoseconds)
{
    struct Case
    {
        double seconds;
        int64_t wholeSeconds;
        int64_t nanoseconds;
    };
    const Case cases[] = {
        {0.25, 0, 250000000},
        {1.5, 1, 500000000},
        {2.0, 2, 0},
        {0.0000015, 0, 1000}, // whole microseconds only
        {0.0, 0, 0},
        {-3.5, 0, 0},
        {std::numeric_limits<double>::quiet_NaN(), 0, 0},
        {1e300, 2147483647, 0},
    };
    for (const Case& c : cases)
    {
        SCOPED_TRACE(c.seconds);
        const Thread::SleepDuration duration = Thread::SplitSleepSeconds(c.seconds);
        EXPECT_EQ(duration.seconds, c.wholeSeconds);
        EXPECT_EQ(duration.nanoseconds, c.nanoseconds);
    }
}

TEST(Thread, MainThreadIsTheOneThatRanStaticInitialisers)
{
    EXPECT_TRUE(Thread::CurrentThreadIsMainThread());
    bool workerIsMain = true;
    Thread thread;
    struct Probe
    {
        static void* Run(void* result)
        {
            *static_cast<bool*>(result) = Thread::CurrentThreadIsMainThread();
            return nullptr;
        }
    };
    thread.Run(&Probe::Run, &workerIsMain);
    thread.WaitForExit();
    EXPECT_FALSE(workerIsMain);
}
