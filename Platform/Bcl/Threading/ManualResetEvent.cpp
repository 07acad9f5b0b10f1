// The manual-reset event over a mutex and a condition variable.
#include "Platform/Bcl/Threading/ManualResetEvent.h"

#include <condition_variable>
#include <mutex>

#include "Platform/Managed/Exception.h"
#include "Platform/Managed/Interrupt.h"
#include "Platform/Managed/Threads.h"

namespace System::Threading
{
struct ManualResetEvent::Impl
{
    std::mutex mutex;
    std::condition_variable changed;
    bool signalled = false;
};

ORVEL_DEFINE_CLASS(ManualResetEvent, Object, "mscorlib.dll", "System.Threading", "ManualResetEvent")
{
    c.Sealed();
}

ManualResetEvent::~ManualResetEvent()
{
    delete m_Impl;
}

void ManualResetEvent::Ctor(bool initialState)
{
    m_Impl = new Impl();
    m_Impl->signalled = initialState;
}

bool ManualResetEvent::Set()
{
    managed::NullCheck(m_Impl);
    std::lock_guard<std::mutex> lock(m_Impl->mutex);
    m_Impl->signalled = true;
    m_Impl->changed.notify_all();
    return true;
}

bool ManualResetEvent::Reset()
{
    managed::NullCheck(m_Impl);
    std::lock_guard<std::mutex> lock(m_Impl->mutex);
    m_Impl->signalled = false;
    return true;
}

bool ManualResetEvent::WaitOne()
{
    return WaitOne(-1);
}

bool ManualResetEvent::WaitOne(int32_t millisecondsTimeout)
{
    managed::NullCheck(m_Impl);
    if (millisecondsTimeout < -1)
        managed::RaiseArgumentOutOfRange("millisecondsTimeout");
    managed::WaitResult result;
    {
        managed::SafeRegion region;
        std::unique_lock<std::mutex> lock(m_Impl->mutex);
        result = managed::WaitInterruptibly(lock, m_Impl->changed, millisecondsTimeout,
                                            [this] { return m_Impl->signalled; });
    }
    if (result == managed::WaitResult::kInterrupted)
        managed::RaiseThreadInterrupted();
    return result == managed::WaitResult::kSatisfied;
}
} // namespace System::Threading
