#pragma once
// A non-recursive lock costing one atomic operation when nobody contends; contenders sleep on a
// semaphore. The counter is the number of threads holding or waiting for the lock.
#include <atomic>
#include <cstdint>

#include "Runtime/Threads/Semaphore.h"

class FastSemaphore
{
public:
    FastSemaphore() : m_Counter(0) {}
    FastSemaphore(const FastSemaphore&) = delete;
    FastSemaphore& operator=(const FastSemaphore&) = delete;

    void Wait()
    {
        if (m_Counter.fetch_add(1, std::memory_order_acq_rel) + 1 != 1)
            m_Semaphore.Wait();
    }

    void Signal()
    {
        if (m_Counter.fetch_sub(1, std::memory_order_acq_rel) - 1 != 0)
            m_Semaphore.Signal();
    }

private:
    std::atomic<int32_t> m_Counter;
    Semaphore m_Semaphore;
};
