#pragma once
// Holds an allocator's mutex for one of its short sections (a page-table walk and a few counters),
// spinning briefly before it blocks: such a section ends long before a sleeping thread could be
// woken, so a waiter that spins loses far less time than one that sleeps.
#include "Runtime/Threads/Mutex.h"

class AllocatorLock
{
public:
    explicit AllocatorLock(Mutex& mutex) : m_Mutex(mutex)
    {
        for (int spin = 0; spin < kSpins; ++spin)
        {
            if (m_Mutex.TryLock())
                return;
#if defined(__x86_64__) || defined(__i386__)
            __builtin_ia32_pause();
#endif
        }
        m_Mutex.Lock();
    }
    ~AllocatorLock() { m_Mutex.Unlock(); }
    AllocatorLock(const AllocatorLock&) = delete;
    AllocatorLock& operator=(const AllocatorLock&) = delete;

private:
    static const int kSpins = 64;
    Mutex& m_Mutex;
};
