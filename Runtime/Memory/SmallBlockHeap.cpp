#include "Runtime/Memory/SmallBlockHeap.h"

#include <sched.h>

#include <array>
#include <cstring>
#include <mutex>
#include <new>

#include "Runtime/Memory/LowLevelAllocator.h"
#include "Runtime/Threads/CpuRelax.h"

namespace
{
// Payload sizes of the classes: 16-byte steps to 128, then four steps per doubling.
const uint32_t kPayloads[SmallBlockHeap::kClassCount] = {16,  32,  48,  64,  80,  96,  112, 128, 160, 192,
                                                         224, 256, 320, 384, 448, 512, 640, 768, 896, 1024};

// The class of every size in 16-byte granules (0 to 64).
constexpr std::array<uint8_t, SmallBlockHeap::kMaxSize / 16 + 1> MakeClassTable()
{
    std::array<uint8_t, SmallBlockHeap::kMaxSize / 16 + 1> table{};
    uint8_t sizeClass = 0;
    for (uint32_t granules = 0; granules < table.size(); ++granules)
    {
        while (kPayloads[sizeClass] < granules * 16)
            ++sizeClass;
        table[granules] = sizeClass;
    }
    return table;
}

// About 8 KB of blocks move between a thread and the heap at once; a thread keeps at most two such
// batches per class.
uint32_t BatchOf(int sizeClass)
{
    const uint32_t blocks = 8192 / (kPayloads[sizeClass] + SmallBlockHeap::kPrefixSize);
    return blocks < 8 ? 8 : (blocks > 64 ? 64 : blocks);
}

// The first block of a batch links to the next batch in its second user word and keeps the
// batch's length in the second prefix word (the allocator's header is dead while the block is free).
void* NextBatchOf(const void* user)
{
    void* next;
    memcpy(&next, static_cast<const char*>(user) + 8, sizeof(next));
    return next;
}
void SetNextBatch(void* user, void* next) { memcpy(static_cast<char*>(user) + 8, &next, sizeof(next)); }
uint32_t BatchCountOf(const void* user)
{
    uint32_t count;
    memcpy(&count, static_cast<const char*>(user) - 8, sizeof(count));
    return count;
}
void SetBatchCount(void* user, uint32_t count) { memcpy(static_cast<char*>(user) - 8, &count, sizeof(count)); }
// Held for a few instructions; a holder that loses its processor is waited for by yielding.
class SpinLock
{
public:
    void Lock()
    {
        for (int spin = 0; m_Locked.exchange(true, std::memory_order_acquire); ++spin)
        {
            while (m_Locked.load(std::memory_order_relaxed))
            {
                if (++spin < 64)
                    CpuRelax();
                else
                    sched_yield();
            }
        }
    }
    void Unlock() { m_Locked.store(false, std::memory_order_release); }

private:
    std::atomic<bool> m_Locked{false};
};

// Guards heap numbers and the lists of thread caches; taken when a thread's cache is made or
// retired and when usage is read, never on a block's way.
std::mutex s_RegistryLock;
uint8_t s_NextId = 1; // numbers are never reused, so a dead heap's number names nothing

thread_local bool t_CachesClosed = false; // the thread is ending: no new caches
} // namespace

const std::array<uint8_t, SmallBlockHeap::kMaxSize / 16 + 1> SmallBlockHeap::s_ClassByGranules = MakeClassTable();
constinit thread_local SmallBlockCache* SmallBlockHeap::t_Caches[SpanMap::kMaxHeaps] = {};

struct SmallBlockHeap::Central
{
    SpinLock lock;
    void* batches = nullptr;
    SpanHeader* carving = nullptr; // the span new blocks are cut from
    uint32_t nextSlot = 0;
    char padding[64 - sizeof(SpinLock) - 2 * sizeof(void*) - sizeof(uint32_t)];
};

// Gives the ending thread's caches back to their heaps.
struct SmallBlockCacheExit
{
    ~SmallBlockCacheExit()
    {
        std::lock_guard<std::mutex> lock(s_RegistryLock);
        for (SmallBlockCache*& cache : SmallBlockHeap::t_Caches)
        {
            if (cache == nullptr)
                continue;
            if (cache->heap != nullptr)
                cache->heap->RetireCache(cache);
            cache->~SmallBlockCache();
            LowLevelAllocator::Free(cache);
            cache = nullptr;
        }
        t_CachesClosed = true;
    }
    void Arm() {}
};
namespace
{
thread_local SmallBlockCacheExit t_CacheExit;
}

bool SmallBlockHeap::Enable()
{
    if (IsEnabled())
        return true;
    void* memory = LowLevelAllocator::Malloc(sizeof(Central) * kClassCount);
    if (memory == nullptr)
        return false;
    std::lock_guard<std::mutex> lock(s_RegistryLock);
    if (s_NextId >= SpanMap::kMaxHeaps)
    {
        LowLevelAllocator::Free(memory);
        return false;
    }
    m_Central = static_cast<Central*>(memory);
    for (int sizeClass = 0; sizeClass < kClassCount; ++sizeClass)
        new (&m_Central[sizeClass]) Central();
    m_Id.store(s_NextId++, std::memory_order_release);
    return true;
}

SmallBlockHeap::~SmallBlockHeap()
{
    const uint8_t id = m_Id.load(std::memory_order_acquire);
    if (id == 0)
        return;
    {
        std::lock_guard<std::mutex> lock(s_RegistryLock);
        for (SmallBlockCache* cache = m_Caches; cache != nullptr; cache = cache->next)
            cache->heap = nullptr;
        m_Caches = nullptr;
        if (SmallBlockCache* own = t_Caches[id])
        {
            own->~SmallBlockCache();
            LowLevelAllocator::Free(own);
            t_Caches[id] = nullptr;
        }
    }
    m_Id.store(0, std::memory_order_release);
    for (void* span = m_Spans.load(); span != nullptr; span = static_cast<SpanHeader*>(span)->next)
        SpanMap::Forget(span);
    for (int sizeClass = 0; sizeClass < kClassCount; ++sizeClass)
        m_Central[sizeClass].~Central();
    LowLevelAllocator::Free(m_Central);
}

SmallBlockCache* SmallBlockHeap::GetThreadCache()
{
    const uint8_t id = m_Id.load(std::memory_order_relaxed);
    if (SmallBlockCache* cache = t_Caches[id])
        return cache;
    if (t_CachesClosed)
        return nullptr;
    void* memory = LowLevelAllocator::Malloc(sizeof(SmallBlockCache));
    if (memory == nullptr)
        return nullptr;
    SmallBlockCache* cache = new (memory) SmallBlockCache();
    for (int sizeClass = 0; sizeClass < kClassCount; ++sizeClass)
        cache->lists[sizeClass] = {nullptr, 0, 2 * BatchOf(sizeClass)};
    cache->heap = this;
    {
        std::lock_guard<std::mutex> lock(s_RegistryLock);
        cache->next = m_Caches;
        if (m_Caches != nullptr)
            m_Caches->prev = cache;
        m_Caches = cache;
        cache->flushEpoch = m_FlushEpoch.load(std::memory_order_relaxed);
    }
    t_CacheExit.Arm(); // the thread's end now gives the cache back
    t_Caches[id] = cache;
    return cache;
}

void* SmallBlockHeap::Allocate(size_t size)
{
    const int sizeClass = ClassOf(size);
    SmallBlockCache* cache = GetThreadCache();
    void* user = nullptr;
    if (cache == nullptr)
    {
        // The thread is ending: a block straight from the shared lists.
        uint32_t count = 0;
        user = PopBatch(sizeClass, &count);
        if (user == nullptr)
            return nullptr;
        if (count > 1)
            PushBatch(sizeClass, NextOf(user), count - 1);
        m_Bytes.fetch_add(static_cast<int64_t>(size), std::memory_order_relaxed);
        m_Blocks.fetch_add(1, std::memory_order_relaxed);
        SetTag(user, kLiveTag);
        return user;
    }
    SmallBlockCache::List& list = cache->lists[sizeClass];
    if ((user = list.head) != nullptr)
    {
        list.head = NextOf(user);
        --list.count;
    }
    else if ((user = Refill(cache, sizeClass)) == nullptr)
        return nullptr;
    SetTag(user, kLiveTag);
    AddTo(cache->bytes, static_cast<int64_t>(size));
    AddTo(cache->blocks, 1);
    return user;
}

void SmallBlockHeap::Release(void* ptr, size_t size)
{
    const int sizeClass = static_cast<int>(SpanOf(ptr)->sizeClass);
    SetTag(ptr, 0);
    SmallBlockCache* cache = GetThreadCache();
    if (cache == nullptr)
    {
        SetNext(ptr, nullptr);
        PushBatch(sizeClass, ptr, 1);
        m_Bytes.fetch_sub(static_cast<int64_t>(size), std::memory_order_relaxed);
        m_Blocks.fetch_sub(1, std::memory_order_relaxed);
        return;
    }
    SmallBlockCache::List& list = cache->lists[sizeClass];
    SetNext(ptr, list.head);
    list.head = ptr;
    AddTo(cache->bytes, -static_cast<int64_t>(size));
    AddTo(cache->blocks, -1);
    if (++list.count > list.limit)
        Overflow(cache, sizeClass);
}

void SmallBlockHeap::Resize(size_t oldSize, size_t newSize)
{
    const int64_t change = static_cast<int64_t>(newSize) - static_cast<int64_t>(oldSize);
    if (SmallBlockCache* cache = GetThreadCache())
        AddTo(cache->bytes, change);
    else
        m_Bytes.fetch_add(change, std::memory_order_relaxed);
}

void* SmallBlockHeap::Refill(SmallBlockCache* cache, int sizeClass)
{
    const uint32_t epoch = m_FlushEpoch.load(std::memory_order_relaxed);
    if (cache->flushEpoch != epoch)
    {
        FlushLists(cache);
        cache->flushEpoch = epoch;
    }
    uint32_t count = 0;
    void* batch = PopBatch(sizeClass, &count);
    if (batch == nullptr)
        return nullptr;
    SmallBlockCache::List& list = cache->lists[sizeClass];
    list.head = NextOf(batch);
    list.count = count - 1;
    return batch;
}

void SmallBlockHeap::Overflow(SmallBlockCache* cache, int sizeClass)
{
    const uint32_t epoch = m_FlushEpoch.load(std::memory_order_relaxed);
    if (cache->flushEpoch != epoch)
    {
        FlushLists(cache);
        cache->flushEpoch = epoch;
        return;
    }
    // The most recently released blocks, still warm, stay; the older ones behind them go back.
    SmallBlockCache::List& list = cache->lists[sizeClass];
    const uint32_t keep = BatchOf(sizeClass);
    void* lastKept = list.head;
    for (uint32_t i = 1; i < keep; ++i)
        lastKept = NextOf(lastKept);
    void* first = NextOf(lastKept);
    SetNext(lastKept, nullptr);
    PushBatch(sizeClass, first, list.count - keep);
    list.count = keep;
}

void SmallBlockHeap::FlushLists(SmallBlockCache* cache)
{
    for (int sizeClass = 0; sizeClass < kClassCount; ++sizeClass)
    {
        SmallBlockCache::List& list = cache->lists[sizeClass];
        if (list.count != 0)
            PushBatch(sizeClass, list.head, list.count);
        list.head = nullptr;
        list.count = 0;
    }
}

void SmallBlockHeap::RetireCache(SmallBlockCache* cache)
{
    FlushLists(cache);
    m_Bytes.fetch_add(cache->bytes.load(std::memory_order_relaxed), std::memory_order_relaxed);
    m_Blocks.fetch_add(cache->blocks.load(std::memory_order_relaxed), std::memory_order_relaxed);
    if (cache->prev != nullptr)
        cache->prev->next = cache->next;
    else
        m_Caches = cache->next;
    if (cache->next != nullptr)
        cache->next->prev = cache->prev;
    cache->heap = nullptr;
}

void SmallBlockHeap::FlushThreadCache()
{
    const uint8_t id = m_Id.load(std::memory_order_acquire);
    SmallBlockCache* cache = id != 0 ? t_Caches[id] : nullptr;
    if (cache == nullptr)
        return;
    {
        std::lock_guard<std::mutex> lock(s_RegistryLock);
        if (cache->heap != nullptr)
            RetireCache(cache);
    }
    t_Caches[id] = nullptr;
    cache->~SmallBlockCache();
    LowLevelAllocator::Free(cache);
}

void SmallBlockHeap::PushBatch(int sizeClass, void* first, uint32_t count)
{
    Central& central = m_Central[sizeClass];
    SetBatchCount(first, count);
    central.lock.Lock();
    SetNextBatch(first, central.batches);
    central.batches = first;
    central.lock.Unlock();
}

void* SmallBlockHeap::PopBatch(int sizeClass, uint32_t* count)
{
    Central& central = m_Central[sizeClass];
    central.lock.Lock();
    void* batch = central.batches;
    if (batch != nullptr)
    {
        central.batches = NextBatchOf(batch);
        *count = BatchCountOf(batch);
    }
    else
        batch = CarveBatch(central, sizeClass, count);
    central.lock.Unlock();
    if (batch == nullptr)
        RequestFlush(); // short of memory: every thread gives its cached blocks back
    return batch;
}

void* SmallBlockHeap::CarveBatch(Central& central, int sizeClass, uint32_t* count)
{
    SpanHeader* span = central.carving;
    if (span == nullptr || central.nextSlot == span->slotCount)
    {
        void* memory = SpanMap::TakeSpan(m_Id.load(std::memory_order_relaxed));
        if (memory == nullptr)
            return nullptr;
        span = static_cast<SpanHeader*>(memory);
        span->slotSize = kPayloads[sizeClass] + static_cast<uint32_t>(kPrefixSize);
        span->slotCount = static_cast<uint32_t>((SpanMap::kSpanSize - kFirstSlot) / span->slotSize);
        span->sizeClass = static_cast<uint32_t>(sizeClass);
        span->reciprocal = ((uint64_t(1) << 48) + span->slotSize - 1) / span->slotSize;
        span->next = m_Spans.load(std::memory_order_relaxed);
        while (!m_Spans.compare_exchange_weak(span->next, span, std::memory_order_release))
        {
        }
        m_Reserved.fetch_add(SpanMap::kSpanSize, std::memory_order_relaxed);
        central.carving = span;
        central.nextSlot = 0;
    }
    const uint32_t available = span->slotCount - central.nextSlot;
    const uint32_t wanted = BatchOf(sizeClass);
    const uint32_t taken = available < wanted ? available : wanted;
    char* first = reinterpret_cast<char*>(span) + kFirstSlot + size_t(central.nextSlot) * span->slotSize + kPrefixSize;
    for (uint32_t i = 0; i + 1 < taken; ++i)
        SetNext(first + size_t(i) * span->slotSize, first + size_t(i + 1) * span->slotSize);
    SetNext(first + size_t(taken - 1) * span->slotSize, nullptr);
    central.nextSlot += taken;
    *count = taken;
    return first;
}

SmallBlockHeap::Usage SmallBlockHeap::ReadUsage() const
{
    std::lock_guard<std::mutex> lock(s_RegistryLock);
    Usage usage = {m_Bytes.load(std::memory_order_relaxed), m_Blocks.load(std::memory_order_relaxed),
                   m_Reserved.load(std::memory_order_relaxed)};
    for (const SmallBlockCache* cache = m_Caches; cache != nullptr; cache = cache->next)
    {
        usage.bytes += cache->bytes.load(std::memory_order_relaxed);
        usage.blocks += cache->blocks.load(std::memory_order_relaxed);
    }
    return usage;
}
