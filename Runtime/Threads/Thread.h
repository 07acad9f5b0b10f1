#pragma once
// A named engine thread with a stack size, a priority level and its own temporary-memory set-up.
#include <pthread.h>

#include <atomic>
#include <cstdint>

typedef pthread_t ThreadId;

class Thread
{
public:
    typedef void* (*EntryFunction)(void* userData);

    enum Priority
    {
        kLowPriority = 0,
        kBelowNormalPriority = 1,
        kNormalPriority = 2,
        kHighestPriority = 4,
    };

    // How Sleep splits its seconds for the platform call.
    struct SleepDuration
    {
        int64_t seconds;
        int64_t nanoseconds;
    };

    Thread();
    ~Thread(); // does nothing: a running thread must be joined with WaitForExit first
    Thread(const Thread&) = delete;
    Thread& operator=(const Thread&) = delete;

    void Run(EntryFunction entry, void* userData, unsigned stackSize = 0, int processorHint = -1);
    void WaitForExit(bool signalQuit = true);
    void SetPriority(int level);
    int GetPriority() const { return m_Priority; }

    bool IsRunning() const { return m_Running.load(); }
    bool IsQuitSignaled() const { return m_ShouldQuit.load(); }
    void SignalQuit() { m_ShouldQuit.store(true); }
    void* GetUserData() const { return m_UserData; }
    void SetName(const char* name) { m_Name = name; }
    const char* GetName() const { return m_Name; }

    static void Sleep(double seconds);
    static SleepDuration SplitSleepSeconds(double seconds);
    static ThreadId GetCurrentThreadID();
    static bool EqualsCurrentThreadID(ThreadId id);

    // The main thread is the one that ran the static initialisers; engine start-up records it again.
    static void SetMainThreadID(ThreadId id);
    static ThreadId GetMainThreadID();
    static bool CurrentThreadIsMainThread();

private:
    static void* RunThreadWrapper(void* self);
    void ApplyPriority(int level);

    pthread_t m_Thread;
    bool m_HasThread;
    int m_DefaultPriority;
    void* m_UserData;
    EntryFunction m_EntryPoint;
    // Written by the thread itself and polled by others, so both flags are atomic.
    std::atomic<bool> m_Running;
    std::atomic<bool> m_ShouldQuit;
    int m_Priority;
    const char* m_Name;
};
