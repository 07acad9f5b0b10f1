#include "Runtime/Memory/SpanMap.h"

#include "Runtime/Memory/AddressSanitizer.h"

#include <sys/mman.h>

#include <mutex>

#if ORVEL_ADDRESS_SANITIZER
#include <sanitizer/lsan_interface.h>
#endif

std::atomic<std::atomic<uint8_t>*> SpanMap::s_Root[SpanMap::kRootCount];

namespace
{
// Spans are cut from chunks of 4 MB, so the system is asked rarely.
const size_t kChunkSize = 64 * SpanMap::kSpanSize;

std::mutex s_ChunkLock;
char* s_ChunkNext = nullptr;
char* s_ChunkEnd = nullptr;

void* MapZeroed(size_t bytes)
{
    void* memory = mmap(nullptr, bytes, PROT_READ | PROT_WRITE, MAP_PRIVATE | MAP_ANONYMOUS, -1, 0);
    return memory != MAP_FAILED ? memory : nullptr;
}

// bytes of fresh memory aligned to the span size: a little more is mapped and the ends trimmed.
char* MapAligned(size_t bytes)
{
    char* raw = static_cast<char*>(MapZeroed(bytes + SpanMap::kSpanSize));
    if (raw == nullptr)
        return nullptr;
    const uintptr_t address = reinterpret_cast<uintptr_t>(raw);
    char* start = raw + (((address + SpanMap::kSpanSize - 1) & ~(SpanMap::kSpanSize - 1)) - address);
    if (start != raw)
        munmap(raw, static_cast<size_t>(start - raw));
    const size_t tail = SpanMap::kSpanSize - static_cast<size_t>(start - raw);
    if (tail != 0)
        munmap(start + bytes, tail);
#if ORVEL_ADDRESS_SANITIZER
    // Blocks in spans may hold the only pointers to system-heap blocks: the leak checker scans them.
    __lsan_register_root_region(start, bytes);
#endif
    return start;
}
} // namespace

std::atomic<uint8_t>* SpanMap::LeafFor(const void* ptr, bool create)
{
    const uintptr_t rootIndex = (reinterpret_cast<uintptr_t>(ptr) >> kSpanShift) >> kLeafBits;
    if (rootIndex >= kRootCount)
        return nullptr;
    std::atomic<uint8_t>* leaf = s_Root[rootIndex].load(std::memory_order_acquire);
    if (leaf != nullptr || !create)
        return leaf;
    std::atomic<uint8_t>* fresh = static_cast<std::atomic<uint8_t>*>(MapZeroed(kLeafCount));
    if (fresh == nullptr)
        return nullptr;
    if (s_Root[rootIndex].compare_exchange_strong(leaf, fresh, std::memory_order_acq_rel))
        return fresh;
    munmap(fresh, kLeafCount); // another thread made it first
    return leaf;
}

void* SpanMap::TakeSpan(uint8_t heap)
{
    char* span;
    {
        std::lock_guard<std::mutex> lock(s_ChunkLock);
        if (s_ChunkNext == s_ChunkEnd)
        {
            char* chunk = MapAligned(kChunkSize);
            if (chunk == nullptr)
                return nullptr;
            s_ChunkNext = chunk;
            s_ChunkEnd = chunk + kChunkSize;
        }
        span = s_ChunkNext;
        s_ChunkNext += kSpanSize;
    }
    std::atomic<uint8_t>* leaf = LeafFor(span, true);
    if (leaf == nullptr)
        return nullptr; // no room to record it: the span stays unused
    leaf[(reinterpret_cast<uintptr_t>(span) >> kSpanShift) & (kLeafCount - 1)].store(heap, std::memory_order_release);
    return span;
}

void SpanMap::Forget(const void* span)
{
    if (std::atomic<uint8_t>* leaf = LeafFor(span, false))
        leaf[(reinterpret_cast<uintptr_t>(span) >> kSpanShift) & (kLeafCount - 1)].store(0, std::memory_order_release);
}
