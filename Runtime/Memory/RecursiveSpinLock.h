#pragma once
// A recursive lock for a heap's short sections: one atomic exchange to take it and a store to give it
// back when nobody waits, a quarter of what the system's recursive mutex costs on every allocation. The
// holding thread may take it again (the heap's error reports can allocate from the heap they report on).
// A waiter spins briefly, then yields its time slice until the holder is done.
#include <sched.h>

#include <atomic>
#include <cstdint>

class RecursiveSpinLock
{
public:
    RecursiveSpinLock() = default;
    RecursiveSpinLock(const RecursiveSpinLock&) = delete;
    RecursiveSpinLock& operator=(const RecursiveSpinLock&) = delete;

    void Lock()
    {
        const uintptr_t self = ThreadIdentity();
        if (m_Owner.load(std::memory_order_relaxed) == self)
        {
            ++m_Depth;
            return;
        }
        for (int attempt = 0;; ++attempt)
        {
            uintptr_t expected = 0;
            if (m_Owner.load(std::memory_order_relaxed) == 0 &&
                m_Owner.compare_exchange_weak(expected, self, std::memory_order_acquire, std::memory_order_relaxed))
                break;
            if (attempt < kSpins)
            {
#if defined(__x86_64__) || defined(__i386__)
                __builtin_ia32_pause();
#endif
            }
            else
                sched_yield();
        }
        m_Depth = 1;
    }

    void Unlock()
    {
        if (--m_Depth == 0)
            m_Owner.store(0, std::memory_order_release);
    }

    class AutoLock
    {
    public:
        explicit AutoLock(RecursiveSpinLock& lock) : m_Lock(lock) { m_Lock.Lock(); }
        ~AutoLock() { m_Lock.Unlock(); }
        AutoLock(const AutoLock&) = delete;
        AutoLock& operator=(const AutoLock&) = delete;

    private:
        RecursiveSpinLock& m_Lock;
    };

private:
    // The address of a thread-local byte: distinct for every running thread, like pthread_self, and read
    // without a call.
    static uintptr_t ThreadIdentity()
    {
        static thread_local char anchor;
        return reinterpret_cast<uintptr_t>(&anchor);
    }

    static const int kSpins = 128;
    std::atomic<uintptr_t> m_Owner{0}; // the holding thread, 0 when free
    unsigned m_Depth = 0;              // written only by the holder
};
