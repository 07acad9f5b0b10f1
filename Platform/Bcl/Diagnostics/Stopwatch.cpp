// Stopwatch on the monotonic clock.
#include "Platform/Bcl/Diagnostics/Stopwatch.h"

#include <chrono>

#include "Platform/Managed/Runtime.h"

namespace System::Diagnostics
{
ORVEL_DEFINE_CLASS(Stopwatch, Object, "System.dll", "System.Diagnostics", "Stopwatch") {}

int64_t Stopwatch::GetTimestamp()
{
    auto since = std::chrono::steady_clock::now().time_since_epoch();
    return std::chrono::duration_cast<std::chrono::nanoseconds>(since).count() / 100;
}

managed::Ref<Stopwatch> Stopwatch::StartNew()
{
    managed::Ref<Stopwatch> watch = managed::New<Stopwatch>();
    watch->Start();
    return watch;
}

void Stopwatch::Start()
{
    if (!m_IsRunning)
    {
        m_StartedAt = GetTimestamp();
        m_IsRunning = true;
    }
}

void Stopwatch::Stop()
{
    if (m_IsRunning)
    {
        m_Elapsed += GetTimestamp() - m_StartedAt;
        m_IsRunning = false;
        if (m_Elapsed < 0)
            m_Elapsed = 0;
    }
}

void Stopwatch::Reset()
{
    m_Elapsed = 0;
    m_IsRunning = false;
    m_StartedAt = 0;
}

void Stopwatch::Restart()
{
    m_Elapsed = 0;
    m_StartedAt = GetTimestamp();
    m_IsRunning = true;
}

int64_t Stopwatch::get_ElapsedTicks() const
{
    return m_Elapsed + (m_IsRunning ? GetTimestamp() - m_StartedAt : 0);
}
} // namespace System::Diagnostics
