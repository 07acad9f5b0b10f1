#include "Runtime/Threads/Thread.h"

#include <cerrno>
#include <cmath>
#include <cstdio>
#include <ctime>

#include "Runtime/Memory/MemoryMacros.h"
#include "Runtime/Utilities/Log.h"

namespace
{
// Longer sleeps are cut to this many seconds (about 68 years); it keeps the conversion defined.
const double kMaxSleepSeconds = 2147483647.0;
} // namespace

Thread::Thread()
    : m_Thread()
    , m_HasThread(false)
    , m_DefaultPriority(0)
    , m_UserData(nullptr)
    , m_EntryPoint(nullptr)
    , m_Running(false)
    , m_ShouldQuit(false)
    , m_Priority(kNormalPriority)
    , m_Name(nullptr)
{
}

Thread::~Thread() {}

void* Thread::RunThreadWrapper(void* self)
{
    Thread* thread = static_cast<Thread*>(self);
    InitializeThreadMemory();
    void* result = thread->m_EntryPoint(thread->m_UserData);
    thread->m_Running.store(false, std::memory_order_seq_cst);
    CleanupThreadMemory();
    return result;
}

void Thread::Run(EntryFunction entry, void* userData, unsigned stackSize, int processorHint)
{
    (void)processorHint; // no processor affinity on this platform
    m_ShouldQuit.store(false);
    m_UserData = userData;
    m_EntryPoint = entry;
    m_Running.store(true);

    pthread_attr_t attributes;
    pthread_attr_init(&attributes);
    if (stackSize != 0)
    {
        const int error = pthread_attr_setstacksize(&attributes, stackSize);
        if (error != 0)
        {
            char message[96];
            snprintf(message, sizeof(message), "Invalid thread stack size %u (error %d); using the default", stackSize,
                     error);
            ErrorString(message);
        }
    }
    const int error = pthread_create(&m_Thread, &attributes, RunThreadWrapper, this);
    pthread_attr_destroy(&attributes);
    if (error != 0)
    {
        // Without a thread there is nothing to join and nothing running.
        char message[64];
        snprintf(message, sizeof(message), "Error creating thread: %d", error);
        ErrorString(message);
        m_HasThread = false;
        m_Running.store(false);
        return;
    }
    m_HasThread = true;
    // The name shows in the system's thread lists from the start (the kernel keeps 15 characters).
    if (m_Name != nullptr)
    {
        char name[16];
        snprintf(name, sizeof(name), "%s", m_Name);
        pthread_setname_np(m_Thread, name);
    }

    int policy = 0;
    sched_param param{};
    if (pthread_getschedparam(m_Thread, &policy, &param) == 0)
        m_DefaultPriority = param.sched_priority;

    if (m_Priority != kNormalPriority)
        ApplyPriority(m_Priority);
}

void Thread::ApplyPriority(int level)
{
    int policy = 0;
    sched_param param{};
    if (pthread_getschedparam(m_Thread, &policy, &param) != 0)
    {
        ErrorString("pthread_getschedparam(m_Thread, &policy, &param)");
        return;
    }
    const int minimum = sched_get_priority_min(policy);
    const int maximum = sched_get_priority_max(policy);
    int priority;
    if (level == kHighestPriority)
        priority = maximum;
    else if (level == kNormalPriority)
        priority = m_DefaultPriority;
    else if (level == kBelowNormalPriority)
        priority = minimum + (m_DefaultPriority - minimum) / 2;
    else
        priority = minimum;

    if (priority == param.sched_priority)
        return;
    param.sched_priority = priority;
    if (pthread_setschedparam(m_Thread, policy, &param) != 0)
        ErrorString("pthread_setschedparam(m_Thread, policy, &param)");
}

void Thread::SetPriority(int level)
{
    if (!m_Running.load() || level == m_Priority)
        return;
    m_Priority = level;
    ApplyPriority(level);
}

void Thread::WaitForExit(bool signalQuit)
{
    if (m_Running.load() && signalQuit)
        m_ShouldQuit.store(true);

    const bool joiningItself = m_HasThread && EqualsCurrentThreadID(m_Thread);
    if (joiningItself)
    {
        char message[256];
        snprintf(message, sizeof(message), "***Thread '%s' tried to join itself!***", m_Name != nullptr ? m_Name : "");
        ErrorString(message);
    }
    if (m_HasThread)
    {
        // A thread joining itself gets the deadlock error without the call: POSIX only says the call
        // may detect it, and a checking runtime may not survive it.
        const int error = joiningItself ? EDEADLK : pthread_join(m_Thread, nullptr);
        if (error != 0)
        {
            char message[64];
            snprintf(message, sizeof(message), "Error joining threads: %d", error);
            ErrorString(message);
        }
        m_HasThread = false;
        m_Thread = pthread_t();
    }
    m_Running.store(false);
}

Thread::SleepDuration Thread::SplitSleepSeconds(double seconds)
{
    // Zero, negative and NaN durations do not sleep.
    if (!(seconds > 0.0))
        return SleepDuration{0, 0};
    if (seconds > kMaxSleepSeconds)
        seconds = kMaxSleepSeconds;
    const double whole = std::floor(seconds);
    const int64_t microseconds = static_cast<int64_t>((seconds - whole) * 1000000.0);
    return SleepDuration{static_cast<int64_t>(whole), microseconds * 1000};
}

void Thread::Sleep(double seconds)
{
    const SleepDuration duration = SplitSleepSeconds(seconds);
    timespec request;
    request.tv_sec = static_cast<time_t>(duration.seconds);
    request.tv_nsec = static_cast<long>(duration.nanoseconds);
    // A signal handler cuts the sleep short; sleep out the rest.
    timespec remaining;
    while (nanosleep(&request, &remaining) != 0 && errno == EINTR)
        request = remaining;
}
