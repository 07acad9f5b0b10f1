#include "Runtime/Threads/Thread.h"

namespace
{
// Static initialisers run on the main thread; record it there.
ThreadId& MainThreadIDSlot()
{
    static ThreadId mainThread = pthread_self();
    return mainThread;
}
[[maybe_unused]] const ThreadId s_RecordMainThreadAtStartup = MainThreadIDSlot();
} // namespace

ThreadId Thread::GetCurrentThreadID() { return pthread_self(); }
bool Thread::EqualsCurrentThreadID(ThreadId id) { return pthread_equal(id, pthread_self()) != 0; }
void Thread::SetMainThreadID(ThreadId id) { MainThreadIDSlot() = id; }
ThreadId Thread::GetMainThreadID() { return MainThreadIDSlot(); }
bool Thread::CurrentThreadIsMainThread() { return EqualsCurrentThreadID(MainThreadIDSlot()); }
