// Interrupting managed threads: every blocking wait ends with ThreadInterruptedException.
#include <gtest/gtest.h>

#include <atomic>
#include <chrono>
#include <functional>
#include <string>
#include <thread>

#include "Platform/Bcl/Threading/ManualResetEvent.h"
#include "Platform/Managed/Interrupt.h"
#include "Platform/Managed/Runtime.h"
#include "Platform/Managed/Threads.h"

using managed::Ref;
using System::Threading::ManualResetEvent;
using System::Threading::Thread;
using System::Threading::ThreadInterruptedException;

namespace
{
// Runs the wait on a managed thread, interrupts it once it is blocked and tells whether the wait
// ended with the interrupt (and the thread then went on).
bool InterruptedWhileBlocked(const std::function<void()>& wait)
{
    std::atomic<bool> entered{false};
    std::atomic<bool> interrupted{false};
    auto thread = managed::New<Thread>(std::function<void()>([&] {
        entered = true;
        Ref<System::Object> failure;
        managed::CatchManaged(wait, &failure);
        interrupted = failure != nullptr && managed::Is<ThreadInterruptedException>(failure.Get());
    }));
    thread->Start();
    while (!entered)
        std::this_thread::yield();
    std::this_thread::sleep_for(std::chrono::milliseconds(30));  // let it block
    thread->Interrupt();
    EXPECT_TRUE(thread->Join(5000)) << "the interrupted wait ended";
    return interrupted;
}
} // namespace

TEST(BclThreading, AnInterruptEndsEveryBlockingWait)
{
    auto never = managed::New<ManualResetEvent>(false);
    auto gate = managed::New<ManualResetEvent>(false);
    auto blocker = managed::New<Thread>(std::function<void()>([&] { gate->WaitOne(10000); }));
    blocker->Start();
    auto monitor = managed::New<System::Object>();
    struct Case
    {
        const char* name;
        std::function<void()> wait;
    };
    const Case cases[] = {
        {"sleep forever", [] { Thread::Sleep(-1); }},
        {"long sleep", [] { Thread::Sleep(60000); }},
        {"event wait", [&] { never->WaitOne(); }},
        {"timed event wait", [&] { never->WaitOne(60000); }},
        {"join", [&] { blocker->Join(); }},
        {"monitor wait", [&] {
             // The waiter owns the monitor again when the interrupt reaches it.
             ORVEL_LOCK(monitor)
             {
                 Ref<System::Object> failure;
                 managed::CatchManaged([&] { managed::MonitorWait(monitor, -1); }, &failure);
                 managed::MonitorPulse(monitor);  // raises when the monitor is not held
                 if (failure != nullptr)
                     managed::Raise(reinterpret_cast<System::Exception*>(failure.Get()));
             }
         }},
    };
    for (const Case& c : cases)
        EXPECT_TRUE(InterruptedWhileBlocked(c.wait)) << c.name;
    gate->Set();
    EXPECT_TRUE(blocker->Join(5000));
}

TEST(BclThreading, AnInterruptBeforeTheWaitIsKeptAndConsumedOnce)
{
    std::atomic<bool> go{false};
    std::atomic<int> outcome{0};
    auto thread = managed::New<Thread>(std::function<void()>([&] {
        while (!go)
            std::this_thread::yield();
        Ref<System::Object> failure;
        managed::CatchManaged([] { Thread::Sleep(0); }, &failure);
        if (failure != nullptr && managed::Is<ThreadInterruptedException>(failure.Get()))
            outcome = 1;
        // Consumed: the next waits run normally.
        failure = nullptr;
        managed::CatchManaged([] { Thread::Sleep(5); }, &failure);
        if (outcome == 1 && failure == nullptr)
            outcome = 2;
    }));
    thread->Start();
    thread->Interrupt();
    go = true;
    EXPECT_TRUE(thread->Join(5000));
    EXPECT_EQ(outcome.load(), 2);
}

TEST(BclThreading, AnInterruptedMonitorWaiterLeavesTheOthersWaiting)
{
    auto monitor = managed::New<System::Object>();
    std::atomic<int> waiting{0};
    std::atomic<int> interrupted{0};
    std::atomic<int> pulsed{0};
    auto waiter = [&] {
        return managed::New<Thread>(std::function<void()>([&] {
            ORVEL_LOCK(monitor)
            {
                ++waiting;
                Ref<System::Object> failure;
                bool woken = false;
                managed::CatchManaged([&] { woken = managed::MonitorWait(monitor, 10000); }, &failure);
                if (failure != nullptr)
                    ++interrupted;
                else if (woken)
                    ++pulsed;
            }
        }));
    };
    Ref<Thread> first = waiter();
    Ref<Thread> second = waiter();
    first->Start();
    second->Start();
    while (waiting < 2)
        std::this_thread::yield();
    std::this_thread::sleep_for(std::chrono::milliseconds(20));
    first->Interrupt();
    EXPECT_TRUE(first->Join(5000));
    EXPECT_EQ(interrupted.load(), 1);
    ORVEL_LOCK(monitor)
    {
        managed::MonitorPulse(monitor);
    }
    EXPECT_TRUE(second->Join(5000));
    EXPECT_EQ(pulsed.load(), 1) << "the pulse reached the waiter that was not interrupted";
}
