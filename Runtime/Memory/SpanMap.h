#pragma once
// The address space in 64 KB spans: the small-block heaps take their spans here, and the span map
// answers which heap (a number from 1 to kMaxHeaps - 1) owns the span of any address with two
// loads and no lock. It is a two-level radix map of one byte per span; its leaves are created on
// first use and never freed, and spans are never given back to the system.
#include <atomic>
#include <cstddef>
#include <cstdint>

class SpanMap
{
public:
    static const size_t kSpanShift = 16;
    static const size_t kSpanSize = size_t(1) << kSpanShift;
    static const int kMaxHeaps = 64;

    // A zero-filled span aligned to its size, recorded for heap; null when the system refuses.
    static void* TakeSpan(uint8_t heap);
    // The span belongs to no heap any more; its memory stays mapped.
    static void Forget(const void* span);

    // The heap owning the span that holds ptr; 0 when none does.
    static uint8_t Lookup(const void* ptr)
    {
        const uintptr_t key = reinterpret_cast<uintptr_t>(ptr) >> kSpanShift;
        const uintptr_t rootIndex = key >> kLeafBits;
        if (rootIndex >= kRootCount)
            return 0;
        const std::atomic<uint8_t>* leaf = s_Root[rootIndex].load(std::memory_order_acquire);
        return leaf != nullptr ? leaf[key & (kLeafCount - 1)].load(std::memory_order_acquire) : 0;
    }

private:
    // 48-bit addresses: 32 bits of span number, 16 for the root and 16 for the leaf.
    static const size_t kLeafBits = 16;
    static const size_t kLeafCount = size_t(1) << kLeafBits;
    static const size_t kRootCount = size_t(1) << (48 - kSpanShift - kLeafBits);

    static std::atomic<uint8_t>* LeafFor(const void* ptr, bool create);

    static std::atomic<std::atomic<uint8_t>*> s_Root[kRootCount];
};
