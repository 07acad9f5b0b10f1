#pragma once
// Tells the processor that the thread is spinning, so the spin costs less power and gives the
// other hardware thread of the core its share.

inline void CpuRelax(int count = 1)
{
    for (int i = 0; i < count; ++i)
    {
#if defined(__x86_64__) || defined(__i386__)
        __builtin_ia32_pause();
#elif defined(__aarch64__)
        asm volatile("yield");
#endif
    }
}
