#pragma once
// Threads and safepoints. Threads that run script code attach to the runtime; the collector
// and the reachability walk stop every other attached thread at a safepoint first. Attached
// threads pass safepoints in runtime calls; blocking calls are safe regions (SafeRegion), in
// which the thread does not touch managed objects. Calls from unattached threads do not crash:
// they work as far as they need no attachment and are refused otherwise.
#include <atomic>
#include <cstdint>
#include <functional>
#include <mutex>

#include "Platform/Managed/ClassBuilder.h"
#include "Platform/Managed/Object.h"
#include "Platform/Managed/Ref.h"

namespace managed
{
struct ThreadRecord;
struct Domain
{
    const char* name;
};

Domain* GetDomain();  // null before the runtime is initialized
// Attaches the calling thread (counted per thread) and returns its record.
ThreadRecord* ThreadAttach(Domain* domain);
void ThreadDetach(ThreadRecord* thread);  // drops one count; detaches at zero
ThreadRecord* CurrentThread();            // null when the calling thread is not attached
size_t AttachedThreadCount();

// Read inline on every script call: the calling thread's record, and whether a collection waits
// for the attached threads to stop.
extern constinit thread_local ThreadRecord* t_AttachedThread;
extern std::atomic<bool> g_StopRequested;
inline bool IsThreadAttached()
{
    return t_AttachedThread != nullptr;
}

void ParkAtSafepoint();
inline void Safepoint()
{
    if (g_StopRequested.load(std::memory_order_acquire))
        ParkAtSafepoint();
}
class SafeRegion
{
public:
    SafeRegion();
    ~SafeRegion();
    SafeRegion(const SafeRegion&) = delete;
    SafeRegion& operator=(const SafeRegion&) = delete;
};

// A mutex for code that may allocate or call the runtime while holding it (use it with
// std::lock_guard). A holder can park at a safepoint with the mutex held; a thread that has to
// wait for it waits in a safe region, so a collection never waits on the waiter. A plain
// std::mutex is for short sections that make no runtime call.
class RuntimeMutex
{
public:
    RuntimeMutex() = default;
    RuntimeMutex(const RuntimeMutex&) = delete;
    RuntimeMutex& operator=(const RuntimeMutex&) = delete;
    void lock();
    bool try_lock() { return m_Mutex.try_lock(); }
    void unlock() { m_Mutex.unlock(); }

private:
    std::mutex m_Mutex;
};

// Stops every other attached thread at a safepoint or in a safe region (nests).
void StopTheWorld();
void StartTheWorld();

// Exceptions that leave a thread body: handed to this handler (after a log line), never
// thrown across the thread boundary.
using UnhandledExceptionHandler = void (*)(System::Object* exception);
void SetUnhandledExceptionHandler(UnhandledExceptionHandler handler);
void ReportUnhandledException(System::Object* exception);

// Attaches for a scope; detaches at its end.
class ThreadAttachScope
{
public:
    ThreadAttachScope();
    ~ThreadAttachScope();
    ThreadAttachScope(const ThreadAttachScope&) = delete;
    ThreadAttachScope& operator=(const ThreadAttachScope&) = delete;

private:
    ThreadRecord* m_Thread;
};

// Monitors ("lock"): recursive, with Wait and Pulse. Blocking is a safe region.
void MonitorEnter(System::Object* object);
bool MonitorTryEnter(System::Object* object, int32_t millisecondsTimeout);
void MonitorExit(System::Object* object);  // raises SynchronizationLockException-like errors
bool MonitorWait(System::Object* object, int32_t millisecondsTimeout);  // -1 waits forever
void MonitorPulse(System::Object* object);
void MonitorPulseAll(System::Object* object);
void ForgetMonitor(const System::Object* object);  // the object died

// The lock keeps its object: `lock (m_Gate) { m_Gate = null; }` exits the monitor it entered,
// on an object that is still alive.
class MonitorLock
{
public:
    explicit MonitorLock(System::Object* object) : m_Object(object) { MonitorEnter(object); }
    template <typename T>
    explicit MonitorLock(const Ref<T>& object) : MonitorLock(reinterpret_cast<System::Object*>(object.Get()))
    {
    }
    ~MonitorLock() { MonitorExit(m_Object.Get()); }
    MonitorLock(const MonitorLock&) = delete;
    MonitorLock& operator=(const MonitorLock&) = delete;

private:
    Ref<System::Object> m_Object;
};
} // namespace managed

// lock (obj) { ... }  ->  ORVEL_LOCK(obj) { ... }
#define ORVEL_LOCK(object) \
    if (::managed::MonitorLock ORVEL_PP_CAT(orvelLock, __LINE__)(object); true)

namespace System::Threading
{
// System.Threading.Thread: runs a callable on its own attached thread. An exception that
// leaves the body is reported through the runtime's unhandled-exception path, never thrown
// across the thread boundary.
class Thread : public System::Object
{
    ORVEL_CLASS(Thread)
public:
    struct Impl;
    Impl* m_Impl;

    ~Thread();
    void Ctor(std::function<void()> body);
    void Start();
    void Join();
    bool Join(int32_t millisecondsTimeout);
    bool get_IsAlive();
    // Ends the thread's current or next blocking wait (Sleep, Join, Monitor.Wait, wait handles)
    // with ThreadInterruptedException.
    void Interrupt();
    // A safe region. -1 sleeps until a thread of this class is interrupted (other threads: not at
    // all); other negative times do not sleep.
    static void Sleep(int32_t milliseconds);
};
} // namespace System::Threading
