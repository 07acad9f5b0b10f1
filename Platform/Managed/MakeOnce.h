#pragma once
// Process-lifetime managed objects made on first use without a static guard. A function-local
// static would hold its guard's lock across the allocation; the allocation can park at a
// safepoint, and a second thread waiting on the guard (outside any safe region) would then keep
// the collection from ever stopping the world. Two racing threads may both make one; the
// loser's is dropped.
#include <atomic>

#include "Platform/Managed/Ref.h"

namespace managed
{
template <typename T, typename Make>
T* MakeOnce(std::atomic<T*>& slot, Make make)
{
    if (T* ready = slot.load(std::memory_order_acquire))
        return ready;
    Ref<T> made = make();
    T* expected = nullptr;
    if (slot.compare_exchange_strong(expected, made.Get(), std::memory_order_acq_rel))
        return made.Detach();  // the slot's count, kept for the process
    return expected;
}
} // namespace managed
