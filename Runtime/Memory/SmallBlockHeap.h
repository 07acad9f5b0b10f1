#pragma once
// Small blocks (up to 1 KB at 16-byte alignment) for one allocator, cut from 64 KB spans that
// belong to it alone, with a bounded cache of free blocks per size class per thread in front of
// the heap's shared lists. A thread's cache goes back to the heap when the thread ends (or cleans
// its memory up), and every cache is emptied at its next refill or overflow once a flush is
// requested (memory pressure, the last frame maintenance).
//
// Every slot starts with a 16-byte prefix: 8 bytes of live tag, then 8 bytes the allocator keeps
// its header in; the user pointer follows. Ownership of any address is answered without a lock:
// the span map names the heap, slot arithmetic finds the block start, the tag says it is live.
//
// Usage (bytes and blocks) is counted per thread and summed when read, so the counts are exact
// whenever no call is under way.
#include <array>
#include <atomic>
#include <cstddef>
#include <cstdint>

#include "Runtime/Memory/SpanMap.h"

// A thread's cache of one heap: a bounded free list per size class and the thread's usage counts.
struct SmallBlockCache
{
    struct List
    {
        void* head; // free blocks link through their first user word
        uint32_t count;
        uint32_t limit;
    };
    List lists[20];
    std::atomic<int64_t> bytes{0}; // written by the owning thread only, read by anyone
    std::atomic<int64_t> blocks{0};
    class SmallBlockHeap* heap = nullptr; // null once the heap is gone
    SmallBlockCache* prev = nullptr;
    SmallBlockCache* next = nullptr;
    uint32_t flushEpoch = 0;
};

class SmallBlockHeap
{
public:
    static const size_t kMaxSize = 1024;
    static const size_t kPrefixSize = 16;
    static const int kClassCount = 20;

    struct Usage
    {
        int64_t bytes;     // requested bytes of live blocks
        int64_t blocks;    // live blocks
        uint64_t reserved; // span bytes taken from the system
    };

    SmallBlockHeap() = default;
    // The heap's spans stay mapped; threads' caches of it are dropped when their threads end.
    ~SmallBlockHeap();
    SmallBlockHeap(const SmallBlockHeap&) = delete;
    SmallBlockHeap& operator=(const SmallBlockHeap&) = delete;

    // Claims a heap number; false when every number is taken (the heap then serves nothing).
    bool Enable();
    bool IsEnabled() const { return m_Id.load(std::memory_order_acquire) != 0; }
    static bool Serves(size_t size, size_t align) { return size <= kMaxSize && align == kPrefixSize; }

    // A live block for size bytes (the size is counted; the header is the caller's); null when no
    // span can be had. The heap must be enabled.
    void* Allocate(size_t size);
    // The same from the calling thread's cache alone, without a call: null when it has no block.
    void* AllocateCached(size_t size)
    {
        const int sizeClass = ClassOf(size);
        SmallBlockCache* cache = t_Caches[m_Id.load(std::memory_order_relaxed)];
        if (cache == nullptr)
            return nullptr;
        SmallBlockCache::List& list = cache->lists[sizeClass];
        void* user = list.head;
        if (user == nullptr)
            return nullptr;
        list.head = NextOf(user);
        --list.count;
        SetTag(user, kLiveTag);
        AddTo(cache->bytes, static_cast<int64_t>(size));
        AddTo(cache->blocks, 1);
        return user;
    }

    // Whether ptr lies in one of this heap's spans at all (then no other allocator owns it).
    bool InSpans(const void* ptr) const
    {
        const uint8_t id = m_Id.load(std::memory_order_acquire);
        return id != 0 && SpanMap::Lookup(ptr) == id;
    }

    // Whether ptr is a live block's own start (other addresses of its granule are not blocks).
    bool IsBlockStart(const void* ptr) const
    {
        return InSpans(ptr) && (reinterpret_cast<uintptr_t>(ptr) & 15) == 0 && IsLiveBlock(ptr);
    }

    // Whether ptr is in the first 16-byte granule of a live block; call only when InSpans.
    static bool IsLiveBlock(const void* ptr)
    {
        const SpanHeader* span = SpanOf(ptr);
        const uintptr_t offset = reinterpret_cast<uintptr_t>(ptr) - reinterpret_cast<uintptr_t>(span);
        if (offset < kFirstSlot + kPrefixSize)
            return false;
        const uint64_t inSlots = offset - kFirstSlot;
        const uint64_t slot = (inSlots * span->reciprocal) >> 48;
        const uint64_t within = inSlots - slot * span->slotSize;
        if (slot >= span->slotCount || within < kPrefixSize || within >= 2 * kPrefixSize)
            return false; // past the last slot, or not the granule a block starts in
        return TagOf(reinterpret_cast<const char*>(span) + kFirstSlot + slot * span->slotSize + kPrefixSize) ==
               kLiveTag;
    }

    // Releases a live block whose counted size is size.
    void Release(void* ptr, size_t size);
    // The same into the calling thread's cache alone, without a call: false (nothing done) when
    // the thread has no cache or its list is full.
    bool ReleaseCached(void* ptr, size_t size)
    {
        SmallBlockCache* cache = t_Caches[m_Id.load(std::memory_order_relaxed)];
        if (cache == nullptr)
            return false;
        SmallBlockCache::List& list = cache->lists[SpanOf(ptr)->sizeClass];
        if (list.count == list.limit)
            return false;
        SetTag(ptr, 0);
        SetNext(ptr, list.head);
        list.head = ptr;
        ++list.count;
        AddTo(cache->bytes, -static_cast<int64_t>(size));
        AddTo(cache->blocks, -1);
        return true;
    }

    // Whether a live block can hold size bytes in place (its slot is of size's class).
    static bool FitsInPlace(const void* ptr, size_t size)
    {
        return size <= kMaxSize && ClassOf(size) == static_cast<int>(SpanOf(ptr)->sizeClass);
    }
    // A live block's counted size changes in place.
    void Resize(size_t oldSize, size_t newSize);

    // The calling thread's cache goes back to the heap and its counts into the heap's.
    void FlushThreadCache();
    // Every thread empties its cache at its next refill or overflow.
    void RequestFlush() { m_FlushEpoch.fetch_add(1, std::memory_order_relaxed); }
    Usage ReadUsage() const;

private:
    struct Central;
    friend struct SmallBlockCacheExit;

    // At the start of every span; slots follow from kFirstSlot on.
    struct SpanHeader
    {
        uint64_t reciprocal; // ceil(2^48 / slotSize): slot numbers without a division
        void* next;          // the heap's previous span
        uint32_t slotSize;
        uint32_t slotCount;
        uint32_t sizeClass;
    };
    static const size_t kFirstSlot = 64;
    static const uint64_t kLiveTag = 0x4F7276656C4C6976ull;

    static int ClassOf(size_t size) { return s_ClassByGranules[(size + 15) >> 4]; }
    static SpanHeader* SpanOf(const void* ptr)
    {
        return reinterpret_cast<SpanHeader*>(reinterpret_cast<uintptr_t>(ptr) & ~(SpanMap::kSpanSize - 1));
    }
    static void* NextOf(const void* user)
    {
        void* next;
        __builtin_memcpy(&next, user, sizeof(next));
        return next;
    }
    static void SetNext(void* user, void* next) { __builtin_memcpy(user, &next, sizeof(next)); }
    static void SetTag(void* user, uint64_t tag) { __builtin_memcpy(static_cast<char*>(user) - kPrefixSize, &tag, 8); }
    static uint64_t TagOf(const void* user)
    {
        uint64_t tag;
        __builtin_memcpy(&tag, static_cast<const char*>(user) - kPrefixSize, 8);
        return tag;
    }
    // Counters written by one thread and read by any: plain loads and stores, no locked operation.
    static void AddTo(std::atomic<int64_t>& counter, int64_t amount)
    {
        counter.store(counter.load(std::memory_order_relaxed) + amount, std::memory_order_relaxed);
    }

    SmallBlockCache* GetThreadCache();
    void* Refill(SmallBlockCache* cache, int sizeClass);
    void Overflow(SmallBlockCache* cache, int sizeClass);
    void FlushLists(SmallBlockCache* cache);
    void RetireCache(SmallBlockCache* cache); // the registry lock is held
    void PushBatch(int sizeClass, void* first, uint32_t count);
    void* PopBatch(int sizeClass, uint32_t* count);
    void* CarveBatch(Central& central, int sizeClass, uint32_t* count); // the class's lock is held

    static const std::array<uint8_t, kMaxSize / 16 + 1> s_ClassByGranules;
    // The calling thread's caches by heap number (entry 0 stays empty).
    static constinit thread_local SmallBlockCache* t_Caches[SpanMap::kMaxHeaps];

    std::atomic<uint8_t> m_Id{0};
    Central* m_Central = nullptr;           // kClassCount entries, from the system heap
    std::atomic<void*> m_Spans{nullptr};    // every span of the heap, linked through their headers
    SmallBlockCache* m_Caches = nullptr;    // the live threads' caches; the registry lock guards them
    std::atomic<uint32_t> m_FlushEpoch{0};
    std::atomic<int64_t> m_Bytes{0};        // usage of retired caches and uncached calls
    std::atomic<int64_t> m_Blocks{0};
    std::atomic<uint64_t> m_Reserved{0};
};

static_assert(sizeof(SmallBlockCache::lists) / sizeof(SmallBlockCache::List) == SmallBlockHeap::kClassCount,
              "a thread's cache has a list per size class");
