#include <gtest/gtest.h>

#include <pthread.h>
#include <signal.h>

#include <atomic>

#include "Runtime/Threads/FastSemaphore.h"
#include "Runtime/Threads/Semaphore.h"
#include "Runtime/Threads/Thread.h"
#include "Tests/Runtime/Utilities/LogCapture.h"

namespace
{
struct Exclusion
{
    FastSemaphore lock;
    std::atomic<int> inside{0};
    std::atomic<bool> overlapped{false};
    long counter = 0;
};

void* IncrementUnderLock(void* userData)
{
    Exclusion* shared = static_cast<Exclusion*>(userData);
    for (int i = 0; i < 100000; ++i)
    {
        shared->lock.Wait();
        if (shared->inside.fetch_add(1) != 0)
            shared->overlapped = true;
        ++shared->counter;
        shared->inside.fetch_sub(1);
        shared->lock.Signal();
    }
    return nullptr;
}

struct Waiter
{
    Semaphore semaphore;
    std::atomic<bool> woke{false};
};

void* WaitOnce(void* userData)
{
    Waiter* waiter = static_cast<Waiter*>(userData);
    waiter->semaphore.Wait();
    waiter->woke = true;
    return nullptr;
}

void IgnoreSignal(int) {}
} // namespace

TEST(FastSemaphore, TwoThreadsNeverOverlapInside)
{
    Exclusion shared;
    Thread first;
    Thread second;
    first.Run(&IncrementUnderLock, &shared);
    second.Run(&IncrementUnderLock, &shared);
    first.WaitForExit();
    second.WaitForExit();
    EXPECT_FALSE(shared.overlapped);
    EXPECT_EQ(shared.counter, 200000);
}

TEST(Semaphore, SignalsAreCountedAndWakeAWaiter)
{
    LogCapture capture;
    Waiter waiter;
    waiter.semaphore.Signal();
    waiter.semaphore.Signal();
    waiter.semaphore.Wait();
    waiter.semaphore.Wait(); // both signals were kept

    Thread thread;
    thread.Run(&WaitOnce, &waiter);
    waiter.semaphore.Signal();
    thread.WaitForExit();
    EXPECT_TRUE(waiter.woke);
    EXPECT_EQ(capture.Text(), "");
}

TEST(Semaphore, InterruptedWaitKeepsWaiting)
{
    // A handler installed without restart makes a blocked wait return with EINTR.
    struct sigaction action = {};
    struct sigaction previous = {};
    action.sa_handler = &IgnoreSignal;
    sigemptyset(&action.sa_mask);
    action.sa_flags = 0;
    ASSERT_EQ(sigaction(SIGUSR1, &action, &previous), 0);

    LogCapture capture;
    Waiter waiter;
    pthread_t platformThread;
    ASSERT_EQ(pthread_create(&platformThread, nullptr, &WaitOnce, &waiter), 0);
    for (int i = 0; i < 5; ++i)
    {
        Thread::Sleep(0.01);
        pthread_kill(platformThread, SIGUSR1);
    }
    Thread::Sleep(0.02);
    EXPECT_FALSE(waiter.woke);
    waiter.semaphore.Signal();
    pthread_join(platformThread, nullptr);
    EXPECT_TRUE(waiter.woke);
    EXPECT_EQ(capture.Text(), "");
    sigaction(SIGUSR1, &previous, nullptr);
}
