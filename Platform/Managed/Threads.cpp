// Thread attachment, safepoints and stopping the world, monitors, and System.Threading.Thread.
#include "Platform/Managed/Threads.h"

#include <algorithm>
#include <atomic>
#include <chrono>
#include <condition_variable>
#include <memory>
#include <mutex>
#include <thread>
#include <unordered_map>
#include <vector>

#include "Platform/Managed/AppDomain.h"
#include "Platform/Managed/Exception.h"
#include "Platform/Managed/Interrupt.h"
#include "Platform/Managed/Runtime.h"
#include "Platform/Managed/String.h"

namespace System::Threading
{
ORVEL_DECLARE_EXCEPTION(SynchronizationLockException, SystemException)
ORVEL_DEFINE_CLASS(SynchronizationLockException, SystemException, "mscorlib.dll", "System.Threading",
                   "SynchronizationLockException")
{
    ORVEL_CONSTRUCTOR(String*);
}
void SynchronizationLockException::Ctor()
{
    SystemException::Ctor(managed::InternLiteral("Object synchronization method was called from an unsynchronized block of code."));
}

ORVEL_DEFINE_CLASS(ThreadInterruptedException, SystemException, "mscorlib.dll", "System.Threading",
                   "ThreadInterruptedException")
{
    ORVEL_CONSTRUCTOR(String*);
}
void ThreadInterruptedException::Ctor()
{
    SystemException::Ctor(managed::InternLiteral("Thread was interrupted from a waiting state."));
}
} // namespace System::Threading

namespace managed
{
struct ThreadRecord
{
    std::thread::id id;
    int attachCount = 0;
    int safeDepth = 0;   // guarded by the state mutex
    bool parked = false;  // guarded by the state mutex
};

constinit thread_local ThreadRecord* t_AttachedThread = nullptr;
std::atomic<bool> g_StopRequested{false};

namespace
{
struct ThreadState
{
    std::mutex mutex;
    std::condition_variable changed;
    std::vector<ThreadRecord*> threads;
    std::thread::id stopper;
    int stopDepth = 0;
};

ThreadState& State()
{
    static ThreadState* const state = new ThreadState();
    return *state;
}

std::atomic<UnhandledExceptionHandler> g_UnhandledHandler{nullptr};

bool IsStopper(const ThreadState& state)
{
    return state.stopDepth > 0 && state.stopper == std::this_thread::get_id();
}
} // namespace

ThreadRecord* ThreadAttach(Domain*)
{
    if (t_AttachedThread != nullptr)
    {
        ++t_AttachedThread->attachCount;
        return t_AttachedThread;
    }
    ThreadState& state = State();
    std::unique_lock<std::mutex> lock(state.mutex);
    // A thread that attaches while the world is stopped waits for it to start again.
    state.changed.wait(lock, [&] { return !g_StopRequested.load() || IsStopper(state); });
    auto* thread = new ThreadRecord();
    thread->id = std::this_thread::get_id();
    thread->attachCount = 1;
    state.threads.push_back(thread);
    t_AttachedThread = thread;
    return thread;
}

void ThreadDetach(ThreadRecord* thread)
{
    if (thread == nullptr || thread != t_AttachedThread)
        return;  // a thread detaches only itself
    if (--thread->attachCount > 0)
        return;
    ThreadState& state = State();
    {
        std::lock_guard<std::mutex> lock(state.mutex);
        std::erase(state.threads, thread);
        state.changed.notify_all();
    }
    delete thread;
    t_AttachedThread = nullptr;
}

ThreadRecord* CurrentThread()
{
    return t_AttachedThread;
}

size_t AttachedThreadCount()
{
    ThreadState& state = State();
    std::lock_guard<std::mutex> lock(state.mutex);
    return state.threads.size();
}

void ParkAtSafepoint()
{
    ThreadState& state = State();
    if (!g_StopRequested.load(std::memory_order_acquire) || t_AttachedThread == nullptr)
        return;
    std::unique_lock<std::mutex> lock(state.mutex);
    if (IsStopper(state))
        return;
    t_AttachedThread->parked = true;
    state.changed.notify_all();
    state.changed.wait(lock, [&] { return !g_StopRequested.load(); });
    t_AttachedThread->parked = false;
}

SafeRegion::SafeRegion()
{
    if (t_AttachedThread == nullptr)
        return;
    ThreadState& state = State();
    std::lock_guard<std::mutex> lock(state.mutex);
    ++t_AttachedThread->safeDepth;
    state.changed.notify_all();
}

SafeRegion::~SafeRegion()
{
    if (t_AttachedThread == nullptr)
        return;
    ThreadState& state = State();
    std::unique_lock<std::mutex> lock(state.mutex);
    // Leaving the region while another thread has the world stopped waits for the restart.
    state.changed.wait(lock, [&] { return !g_StopRequested.load() || IsStopper(state); });
    --t_AttachedThread->safeDepth;
}

void RuntimeMutex::lock()
{
    if (m_Mutex.try_lock())
        return;
    SafeRegion region;
    m_Mutex.lock();
}

void StopTheWorld()
{
    ThreadState& state = State();
    std::unique_lock<std::mutex> lock(state.mutex);
    if (IsStopper(state))
    {
        ++state.stopDepth;
        return;
    }
    if (g_StopRequested.load())
    {
        // Another thread is stopping the world: this one parks until it is done.
        if (t_AttachedThread)
            t_AttachedThread->parked = true;
        state.changed.notify_all();
        state.changed.wait(lock, [&] { return !g_StopRequested.load(); });
        if (t_AttachedThread)
            t_AttachedThread->parked = false;
    }
    g_StopRequested.store(true, std::memory_order_release);
    state.stopper = std::this_thread::get_id();
    state.stopDepth = 1;
    auto allStopped = [&] {
        for (const ThreadRecord* thread : state.threads)
        {
            if (thread != t_AttachedThread && !thread->parked && thread->safeDepth == 0)
                return false;
        }
        return true;
    };
    bool warned = false;
    while (!state.changed.wait_for(lock, std::chrono::seconds(2), allStopped))
    {
        if (!warned)
            LogRuntimeMessage(kLogWarning, "Waiting for attached threads to reach a safepoint");
        warned = true;
    }
}

void StartTheWorld()
{
    ThreadState& state = State();
    std::lock_guard<std::mutex> lock(state.mutex);
    if (!IsStopper(state))
        return;
    if (--state.stopDepth == 0)
    {
        g_StopRequested.store(false, std::memory_order_release);
        state.stopper = std::thread::id();
        state.changed.notify_all();
    }
}

ThreadAttachScope::ThreadAttachScope() : m_Thread(ThreadAttach(GetDomain())) {}
ThreadAttachScope::~ThreadAttachScope()
{
    ThreadDetach(m_Thread);
}

void SetUnhandledExceptionHandler(UnhandledExceptionHandler handler)
{
    g_UnhandledHandler.store(handler, std::memory_order_release);
}

void ReportUnhandledException(System::Object* exception)
{
    std::string text;
    if (exception != nullptr)
    {
        Ref<System::String> description = exception->ToString();
        text = description ? description->ToUtf8() : std::string();
    }
    LogRuntimeMessage(kLogError, "Unhandled exception: %s", text.c_str());
    RaiseUnhandledExceptionEvent(exception);
    if (UnhandledExceptionHandler handler = g_UnhandledHandler.load(std::memory_order_acquire))
    {
        Ref<System::Object> ignored;
        CatchManaged([&] { handler(exception); }, &ignored);
    }
}

// ---- Monitors ----

namespace
{
struct MonitorRecord
{
    std::mutex mutex;
    std::condition_variable changed;
    std::thread::id owner;
    int recursion = 0;
    int waiters = 0;
    int pulses = 0;
};

struct MonitorTable
{
    std::mutex mutex;
    std::unordered_map<const System::Object*, MonitorRecord*> monitors;
};

MonitorTable& Monitors()
{
    static MonitorTable* const table = new MonitorTable();
    return *table;
}

MonitorRecord* GetMonitor(System::Object* object, bool create)
{
    MonitorTable& table = Monitors();
    std::lock_guard<std::mutex> lock(table.mutex);
    auto found = table.monitors.find(object);
    if (found != table.monitors.end())
        return found->second;
    if (!create)
        return nullptr;
    auto* monitor = new MonitorRecord();
    table.monitors.emplace(object, monitor);
    object->LockWord().fetch_or(kLockFlagHasMonitor, std::memory_order_relaxed);
    return monitor;
}

[[noreturn]] void RaiseNotOwner()
{
    Raise(CreateException(System::Threading::SynchronizationLockException::Class(), nullptr));
}

bool Acquire(MonitorRecord* monitor, std::unique_lock<std::mutex>& lock, int32_t timeoutMs)
{
    std::thread::id self = std::this_thread::get_id();
    if (monitor->owner == self)
    {
        ++monitor->recursion;
        return true;
    }
    auto free = [&] { return monitor->owner == std::thread::id(); };
    if (!free())
    {
        if (timeoutMs == 0)
            return false;
        lock.unlock();
        {
            SafeRegion region;
            lock.lock();
            if (timeoutMs < 0)
                monitor->changed.wait(lock, free);
            else if (!monitor->changed.wait_for(lock, std::chrono::milliseconds(timeoutMs), free))
            {
                lock.unlock();
                lock.release();
                return false;
            }
            lock.unlock();
        }
        lock.lock();
        if (!free())
            return Acquire(monitor, lock, timeoutMs);
    }
    monitor->owner = self;
    monitor->recursion = 1;
    return true;
}
} // namespace

// The monitor of an object that the calling thread holds, returned locked; raises otherwise.
MonitorRecord* OwnedMonitor(System::Object* object)
{
    MonitorRecord* monitor = GetMonitor(NullCheck(object), false);
    if (monitor == nullptr)
        RaiseNotOwner();
    monitor->mutex.lock();
    if (monitor->owner != std::this_thread::get_id())
    {
        monitor->mutex.unlock();
        RaiseNotOwner();
    }
    return monitor;
}

void MonitorEnter(System::Object* object)
{
    MonitorRecord* monitor = GetMonitor(NullCheck(object), true);
    std::unique_lock<std::mutex> lock(monitor->mutex);
    Acquire(monitor, lock, -1);
}

bool MonitorTryEnter(System::Object* object, int32_t millisecondsTimeout)
{
    MonitorRecord* monitor = GetMonitor(NullCheck(object), true);
    std::unique_lock<std::mutex> lock(monitor->mutex);
    bool acquired = Acquire(monitor, lock, millisecondsTimeout);
    if (!acquired && lock.owns_lock())
        lock.unlock();
    return acquired;
}

void MonitorExit(System::Object* object)
{
    MonitorRecord* monitor = OwnedMonitor(object);
    std::unique_lock<std::mutex> lock(monitor->mutex, std::adopt_lock);
    if (--monitor->recursion == 0)
    {
        monitor->owner = std::thread::id();
        monitor->changed.notify_all();
    }
}

bool MonitorWait(System::Object* object, int32_t millisecondsTimeout)
{
    MonitorRecord* monitor = OwnedMonitor(object);
    std::unique_lock<std::mutex> lock(monitor->mutex, std::adopt_lock);
    int recursion = monitor->recursion;
    monitor->owner = std::thread::id();
    monitor->recursion = 0;
    ++monitor->waiters;
    monitor->changed.notify_all();
    WaitResult result;
    lock.unlock();
    {
        SafeRegion region;
        lock.lock();
        result = WaitInterruptibly(lock, monitor->changed, millisecondsTimeout < 0 ? -1 : millisecondsTimeout,
                                   [&] { return monitor->pulses > 0; });
        if (result == WaitResult::kSatisfied)
            --monitor->pulses;
        --monitor->waiters;
        if (monitor->pulses > monitor->waiters)
            monitor->pulses = monitor->waiters;  // a pulse meant for an interrupted waiter
        auto free = [&] { return monitor->owner == std::thread::id(); };
        monitor->changed.wait(lock, free);
        monitor->owner = std::this_thread::get_id();
        monitor->recursion = recursion;
        lock.unlock();
    }
    // An interrupted waiter owns the monitor again when it raises, like one that was pulsed.
    if (result == WaitResult::kInterrupted)
        RaiseThreadInterrupted();
    return result == WaitResult::kSatisfied;
}

// ---- Interrupts ----

struct InterruptState
{
    std::atomic<bool> pending{false};
    std::mutex mutex;  // guards the registered wait
    std::mutex* waitMutex = nullptr;
    std::condition_variable* waitCondition = nullptr;
    // What Thread.Sleep waits on.
    std::mutex sleepMutex;
    std::condition_variable sleepCondition;
};

namespace
{
thread_local InterruptState* t_Interrupt = nullptr;

void Interrupt(InterruptState* state)
{
    state->pending.store(true);
    std::lock_guard<std::mutex> guard(state->mutex);
    if (state->waitCondition != nullptr)
    {
        // Taking the wait's own lock orders the wake-up after the waiter's last look at the flag.
        std::lock_guard<std::mutex> waitGuard(*state->waitMutex);
        state->waitCondition->notify_all();
    }
}
} // namespace

WaitResult WaitInterruptibly(std::unique_lock<std::mutex>& lock, std::condition_variable& condition,
                             int32_t millisecondsTimeout, const std::function<bool()>& predicate)
{
    InterruptState* state = t_Interrupt;
    if (state == nullptr)
    {
        if (millisecondsTimeout < 0)
        {
            condition.wait(lock, predicate);
            return WaitResult::kSatisfied;
        }
        return condition.wait_for(lock, std::chrono::milliseconds(millisecondsTimeout), predicate)
                   ? WaitResult::kSatisfied
                   : WaitResult::kTimedOut;
    }
    // The registration is made and dropped without the wait's lock held, so that an interrupter
    // (registration lock, then wait lock) never waits in the other order. The predicate is looked
    // at again once the lock is back: another thread may have taken what woke this one.
    const auto deadline = std::chrono::steady_clock::now() + std::chrono::milliseconds(std::max(millisecondsTimeout, 0));
    for (;;)
    {
        lock.unlock();
        {
            std::lock_guard<std::mutex> guard(state->mutex);
            state->waitMutex = lock.mutex();
            state->waitCondition = &condition;
        }
        lock.lock();
        auto woken = [&] { return state->pending.load() || predicate(); };
        if (millisecondsTimeout < 0)
            condition.wait(lock, woken);
        else
            condition.wait_until(lock, deadline, woken);
        lock.unlock();
        {
            std::lock_guard<std::mutex> guard(state->mutex);
            state->waitMutex = nullptr;
            state->waitCondition = nullptr;
        }
        lock.lock();
        if (state->pending.exchange(false))
            return WaitResult::kInterrupted;
        if (predicate())
            return WaitResult::kSatisfied;
        if (millisecondsTimeout >= 0 && std::chrono::steady_clock::now() >= deadline)
            return WaitResult::kTimedOut;
    }
}

void RaiseThreadInterrupted()
{
    Raise(CreateException(System::Threading::ThreadInterruptedException::Class(), nullptr));
}

void MonitorPulse(System::Object* object)
{
    MonitorRecord* monitor = OwnedMonitor(object);
    std::unique_lock<std::mutex> lock(monitor->mutex, std::adopt_lock);
    if (monitor->pulses < monitor->waiters)
        ++monitor->pulses;
    monitor->changed.notify_all();
}

void MonitorPulseAll(System::Object* object)
{
    MonitorRecord* monitor = OwnedMonitor(object);
    std::unique_lock<std::mutex> lock(monitor->mutex, std::adopt_lock);
    monitor->pulses = monitor->waiters;
    monitor->changed.notify_all();
}

void ForgetMonitor(const System::Object* object)
{
    MonitorTable& table = Monitors();
    std::lock_guard<std::mutex> lock(table.mutex);
    auto found = table.monitors.find(object);
    if (found == table.monitors.end())
        return;
    delete found->second;
    table.monitors.erase(found);
}
} // namespace managed

// ---- System.Threading.Thread ----

namespace System::Threading
{
struct Thread::Impl
{
    std::function<void()> body;
    std::thread thread;
    std::mutex mutex;
    std::condition_variable finished;
    bool started = false;
    bool done = false;
    std::shared_ptr<managed::InterruptState> interrupt = std::make_shared<managed::InterruptState>();
};

ORVEL_DEFINE_CLASS(Thread, Object, "mscorlib.dll", "System.Threading", "Thread")
{
    c.Sealed();
    ORVEL_METHOD(Start);
    ORVEL_METHOD_AS(Join, void (Thread::*)());
    ORVEL_METHOD(get_IsAlive);
    ORVEL_METHOD(Interrupt);
}

Thread::~Thread()
{
    delete m_Impl;
}

void Thread::Ctor(std::function<void()> body)
{
    if (!body)
        managed::RaiseArgumentNull("start");
    m_Impl = new Impl();
    m_Impl->body = std::move(body);
}

void Thread::Start()
{
    managed::NullCheck(m_Impl);
    {
        std::lock_guard<std::mutex> lock(m_Impl->mutex);
        if (m_Impl->started)
            managed::RaiseInvalidOperation("Thread is running or terminated; it cannot restart.");
        m_Impl->started = true;
    }
    managed::Ref<Thread> self(this);
    m_Impl->thread = std::thread([self, interrupt = m_Impl->interrupt]() mutable {
        managed::t_Interrupt = interrupt.get();
        {
            // Everything managed this thread holds goes while it is still attached: a count that
            // drops after detaching could free an object under a collection running elsewhere.
            managed::ThreadAttachScope attach;
            {
                managed::Ref<Object> exception;
                std::function<void()> body = std::move(self->m_Impl->body);
                managed::CatchManaged([&] { body(); }, &exception);
                if (exception)
                    managed::ReportUnhandledException(exception);
            }
            {
                std::lock_guard<std::mutex> lock(self->m_Impl->mutex);
                self->m_Impl->done = true;
                self->m_Impl->finished.notify_all();
            }
            self = nullptr;
        }
        managed::t_Interrupt = nullptr;
    });
    // Join waits on the completion flag, so the platform thread is never joined: detaching it at
    // once frees its resources when it ends, even when the managed object outlives it.
    m_Impl->thread.detach();
}

void Thread::Join()
{
    Join(-1);
}

bool Thread::Join(int32_t millisecondsTimeout)
{
    managed::NullCheck(m_Impl);
    {
        std::lock_guard<std::mutex> lock(m_Impl->mutex);
        if (!m_Impl->started)
            managed::RaiseInvalidOperation("Thread has not been started.");
    }
    managed::WaitResult result;
    {
        managed::SafeRegion region;
        std::unique_lock<std::mutex> lock(m_Impl->mutex);
        result = managed::WaitInterruptibly(lock, m_Impl->finished, millisecondsTimeout < 0 ? -1 : millisecondsTimeout,
                                            [&] { return m_Impl->done; });
    }
    if (result == managed::WaitResult::kInterrupted)
        managed::RaiseThreadInterrupted();
    return result == managed::WaitResult::kSatisfied;
}

bool Thread::get_IsAlive()
{
    if (m_Impl == nullptr)
        return false;
    std::lock_guard<std::mutex> lock(m_Impl->mutex);
    return m_Impl->started && !m_Impl->done;
}

void Thread::Interrupt()
{
    managed::NullCheck(m_Impl);
    managed::Interrupt(m_Impl->interrupt.get());
}

void Thread::Sleep(int32_t milliseconds)
{
    managed::InterruptState* state = managed::t_Interrupt;
    if (state == nullptr)
    {
        managed::SafeRegion region;
        std::this_thread::sleep_for(std::chrono::milliseconds(milliseconds < 0 ? 0 : milliseconds));
        return;
    }
    managed::WaitResult result;
    {
        managed::SafeRegion region;
        std::unique_lock<std::mutex> lock(state->sleepMutex);
        result = managed::WaitInterruptibly(lock, state->sleepCondition,
                                            milliseconds == -1 ? -1 : std::max(milliseconds, 0),
                                            [] { return false; });
    }
    if (result == managed::WaitResult::kInterrupted)
        managed::RaiseThreadInterrupted();
}
} // namespace System::Threading
