#pragma once
// Interruptible waits (System.Threading.Thread.Interrupt). A thread started by
// System.Threading.Thread can be interrupted: the blocking wait it is in, or the next one it
// enters, ends early and the waiter raises ThreadInterruptedException. Waits of threads that
// were not started that way are never interrupted.
#include <condition_variable>
#include <cstdint>
#include <functional>
#include <mutex>

#include "Platform/Managed/Exception.h"

namespace System::Threading
{
ORVEL_DECLARE_EXCEPTION(ThreadInterruptedException, SystemException)
} // namespace System::Threading

namespace managed
{
enum class WaitResult
{
    kSatisfied,
    kTimedOut,
    kInterrupted,  // consumes the interrupt: the caller raises (RaiseThreadInterrupted)
};

// Waits on the condition variable with the lock held (-1 waits forever) until the predicate holds,
// the time runs out or the thread is interrupted. The lock may be released for a moment on the
// way in and out, as in any condition wait. Raises nothing, so that it can run in a safe region.
WaitResult WaitInterruptibly(std::unique_lock<std::mutex>& lock, std::condition_variable& condition,
                             int32_t millisecondsTimeout, const std::function<bool()>& predicate);

// Raises System.Threading.ThreadInterruptedException (outside any safe region).
[[noreturn]] void RaiseThreadInterrupted();
} // namespace managed
