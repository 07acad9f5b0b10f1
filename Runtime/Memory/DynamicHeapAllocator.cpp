#include "Runtime/Memory/DynamicHeapAllocator.h"

#include <cstring>

#include "Runtime/Memory/AddressSanitizer.h"
#include "Runtime/Memory/AllocationHeader.h"
#include "Runtime/Memory/LowLevelAllocator.h"
#include "Runtime/Memory/TLSF.h"
#include "Runtime/Threads/Thread.h"
#include "Runtime/Utilities/Log.h"

// Takes the mutex only when asked to; a heap without locking still locks its list edits.
class DynamicHeapAllocator::ConditionalLock
{
public:
    ConditionalLock(RecursiveSpinLock& mutex, bool take) : m_Mutex(take ? &mutex : nullptr)
    {
        if (m_Mutex != nullptr)
            m_Mutex->Lock();
    }
    ~ConditionalLock()
    {
        if (m_Mutex != nullptr)
            m_Mutex->Unlock();
    }
    ConditionalLock(const ConditionalLock&) = delete;
    ConditionalLock& operator=(const ConditionalLock&) = delete;

private:
    RecursiveSpinLock* m_Mutex;
};

// Guards an edit of the pool or large-allocation lists. With locking on, the caller's call already
// holds the mutex for its whole length, so the lock is taken once per call.
class DynamicHeapAllocator::ListLock : public ConditionalLock
{
public:
    explicit ListLock(DynamicHeapAllocator& heap) : ConditionalLock(heap.m_Mutex, !heap.m_UseLocking) {}
};

namespace
{
// The bytes of a pooled block past its request: unaddressable under the address sanitizer while the block is
// handed out. The heap touches none of them while the block is used (its last word becomes the next block's
// link only once the block is free), so the marks are lifted before each release or resize.
void SetPooledTailAddressable(void* raw, void* user, size_t size, bool addressable)
{
    AddressSanitizer::SetAddressable(static_cast<char*>(user) + size, static_cast<char*>(raw) + tlsf_block_size(raw),
                                     addressable);
}
} // namespace

DynamicHeapAllocator::DynamicHeapAllocator(size_t poolSize, size_t splitLimit, bool useLocking, const char* name)
    : BaseAllocator(name), m_UseLocking(useLocking), m_SplitLimit(splitLimit), m_PoolSize(poolSize),
      m_PoolIndex(nullptr), m_PoolIndexCount(0), m_PoolIndexCapacity(0), m_LargeAllocations(nullptr)
{
}

DynamicHeapAllocator::~DynamicHeapAllocator()
{
    RecursiveSpinLock::AutoLock lock(m_Mutex);
    for (PoolList* list : {&m_SmallPools, &m_LargePools})
    {
        while (list->first != nullptr)
        {
            HeapPool* pool = list->first;
            Unlink(*list, pool);
            LowLevelAllocator::Free(pool->memory);
            LowLevelAllocator::Free(pool);
        }
    }
    LowLevelAllocator::Free(m_PoolIndex);
}

// Room for the header and the alignment gap, rounded up to the granule of its size class so that
// the heap's lists are hit exactly. 0 when the request cannot be served.
size_t DynamicHeapAllocator::GetRealSize(size_t size, size_t align)
{
    size_t realSize = 0;
    if (!AllocationHeader::GetRawSize(size, align, &realSize))
        return 0;
    if (realSize >= 33)
    {
        const size_t granule = size_t(1) << (63 - __builtin_clzll(realSize / 32));
        realSize = (realSize + granule - 1) & ~(granule - 1);
    }
    return realSize;
}

void DynamicHeapAllocator::PushFront(PoolList& list, HeapPool* pool)
{
    pool->prev = nullptr;
    pool->next = list.first;
    if (list.first != nullptr)
        list.first->prev = pool;
    else
        list.last = pool;
    list.first = pool;
}

void DynamicHeapAllocator::Unlink(PoolList& list, HeapPool* pool)
{
    if (pool->prev != nullptr)
        pool->prev->next = pool->next;
    else
        list.first = pool->next;
    if (pool->next != nullptr)
        pool->next->prev = pool->prev;
    else
        list.last = pool->prev;
    pool->prev = pool->next = nullptr;
}

void* DynamicHeapAllocator::AllocateFromExistingPools(PoolList& list, size_t size, size_t realSize, HeapPool** owner)
{
    HeapPool* front = list.first;
    if (front != nullptr)
    {
        if (void* raw = tlsf_allocate(front->heap, realSize))
        {
            *owner = front;
            return raw;
        }
    }
    // Not too large for a pool: try the others, least recently used first, and bring the one that
    // serves to the front so the next requests stay there.
    if (size < m_PoolSize / 4)
    {
        for (HeapPool* pool = list.last; pool != nullptr && pool != front; pool = pool->prev)
        {
            if (void* raw = tlsf_allocate(pool->heap, realSize))
            {
                ListLock lock(*this);
                Unlink(list, pool);
                PushFront(list, pool);
                *owner = pool;
                return raw;
            }
        }
    }
    return nullptr;
}

void* DynamicHeapAllocator::AllocateFromPools(PoolList& list, size_t size, size_t realSize, HeapPool** owner)
{
    const int sizeClass = KeptBlockLists::ClassOf(realSize);
    if (sizeClass >= 0)
    {
        void* keeper = nullptr;
        if (void* raw = list.kept.Take(sizeClass, &keeper))
        {
            *owner = static_cast<HeapPool*>(keeper);
            (*owner)->keptCount--;
            return raw;
        }
    }
    // Kept blocks never make the pools turn away a request their release would have served: when no
    // pool can serve, they are given back and the pools are tried again before a new one is made.
    for (int attempt = 0; attempt < 2; ++attempt)
    {
        if (void* raw = AllocateFromExistingPools(list, size, realSize, owner))
            return raw;
        if (list.kept.IsEmpty())
            break;
        ReleaseKept(list);
    }
    if (size < m_PoolSize / 2)
    {
        if (HeapPool* pool = CreatePool(list, size))
        {
            if (void* raw = tlsf_allocate(pool->heap, realSize))
            {
                *owner = pool;
                return raw;
            }
            ReleasePool(list, pool); // a pool halved below the request serves nothing
        }
    }
    return nullptr;
}

// A new pool of the configured size; while the system refuses, smaller ones down to twice the
// request are tried.
DynamicHeapAllocator::HeapPool* DynamicHeapAllocator::CreatePool(PoolList& list, size_t size)
{
    size_t poolSize = m_PoolSize;
    void* memory = LowLevelAllocator::Malloc(poolSize);
    while (memory == nullptr && poolSize > 2 * size)
    {
        poolSize /= 2;
        memory = LowLevelAllocator::Malloc(poolSize);
    }
    if (memory == nullptr)
        return nullptr;
    HeapPool* pool = static_cast<HeapPool*>(LowLevelAllocator::Malloc(sizeof(HeapPool)));
    void* heap = pool != nullptr ? tlsf_create(memory, poolSize) : nullptr;
    if (heap == nullptr)
    {
        LowLevelAllocator::Free(pool);
        LowLevelAllocator::Free(memory);
        return nullptr;
    }
    pool->heap = heap;
    pool->memory = memory;
    pool->size = poolSize;
    pool->allocationCount = 0;
    pool->list = &list;
    pool->keptCount = 0;
    ListLock lock(*this);
    if (!AddToIndex(pool))
    {
        LowLevelAllocator::Free(pool);
        LowLevelAllocator::Free(memory);
        return nullptr;
    }
    m_Statistics.reservedBytes += poolSize;
    PushFront(list, pool);
    return pool;
}

void DynamicHeapAllocator::ReleasePool(PoolList& list, HeapPool* pool)
{
    {
        ListLock lock(*this);
        Unlink(list, pool);
        RemoveFromIndex(pool);
    }
    ForgetKept(list, pool);
    m_Statistics.reservedBytes -= pool->size;
    LowLevelAllocator::Free(pool->memory);
    LowLevelAllocator::Free(pool);
}

// The index is sorted by pool address; a new pool is put in its place (growing the index when full).
bool DynamicHeapAllocator::AddToIndex(HeapPool* pool)
{
    if (m_PoolIndexCount == m_PoolIndexCapacity)
    {
        const int capacity = m_PoolIndexCapacity == 0 ? 8 : m_PoolIndexCapacity * 2;
        void* grown = LowLevelAllocator::Realloc(m_PoolIndex, sizeof(IndexEntry) * static_cast<size_t>(capacity));
        if (grown == nullptr)
            return false;
        m_PoolIndex = static_cast<IndexEntry*>(grown);
        m_PoolIndexCapacity = capacity;
    }
    const uintptr_t start = reinterpret_cast<uintptr_t>(pool->memory);
    int place = m_PoolIndexCount;
    while (place > 0 && m_PoolIndex[place - 1].start > start)
    {
        m_PoolIndex[place] = m_PoolIndex[place - 1];
        --place;
    }
    m_PoolIndex[place] = IndexEntry{start, pool};
    ++m_PoolIndexCount;
    return true;
}

void DynamicHeapAllocator::RemoveFromIndex(HeapPool* pool)
{
    int place = 0;
    while (place < m_PoolIndexCount && m_PoolIndex[place].pool != pool)
        ++place;
    for (; place + 1 < m_PoolIndexCount; ++place)
        m_PoolIndex[place] = m_PoolIndex[place + 1];
    if (place < m_PoolIndexCount)
        --m_PoolIndexCount;
}

void DynamicHeapAllocator::ReleaseKeptBlock(void* block, void* owner, void*)
{
    tlsf_release(static_cast<HeapPool*>(owner)->heap, block);
}

void DynamicHeapAllocator::ReleaseKept(PoolList& list)
{
    if (list.kept.IsEmpty())
        return;
    list.kept.ReleaseAll(ReleaseKeptBlock, nullptr);
    for (HeapPool* pool = list.first; pool != nullptr; pool = pool->next)
        pool->keptCount = 0;
}

// Takes the kept blocks of a pool that goes out of the list's lists.
void DynamicHeapAllocator::ForgetKept(PoolList& list, HeapPool* pool)
{
    if (pool->keptCount == 0)
        return;
    list.kept.RemoveOwnedBy(pool);
    pool->keptCount = 0;
}

void DynamicHeapAllocator::ReleaseAllKept()
{
    ReleaseKept(m_SmallPools);
    ReleaseKept(m_LargePools);
}

void* DynamicHeapAllocator::AllocateLarge(size_t size, size_t realSize, LargeAllocation** owner)
{
    LargeAllocation* record =
        static_cast<LargeAllocation*>(LowLevelAllocator::Malloc(sizeof(LargeAllocation)));
    void* raw = record != nullptr ? LowLevelAllocator::Malloc(realSize) : nullptr;
    if (raw == nullptr)
    {
        LowLevelAllocator::Free(record);
        LogToConsole("%s\n", "DynamicHeapAllocator out of memory - Could not get memory for large allocation");
        return nullptr;
    }
    m_Statistics.reservedBytes += size;
    record->raw = raw;
    record->user = nullptr;
    record->size = size;
    {
        ListLock lock(*this);
        record->next = m_LargeAllocations;
        m_LargeAllocations = record;
    }
    *owner = record;
    return raw;
}

void* DynamicHeapAllocator::Allocate(size_t size, int align)
{
    const size_t alignment = static_cast<size_t>(align);
    const size_t realSize = GetRealSize(size, alignment);
    if (realSize == 0)
        return nullptr; // the header cannot describe the size, or the arithmetic would wrap

    ConditionalLock lock(m_Mutex, m_UseLocking);
    PoolList& list = realSize < m_SplitLimit ? m_SmallPools : m_LargePools;
    HeapPool* pool = nullptr;
    LargeAllocation* large = nullptr;
    void* raw = AllocateFromPools(list, size, realSize, &pool);
    if (raw == nullptr)
        raw = AllocateLarge(size, realSize, &large);
    if (raw == nullptr)
        return nullptr;

    void* user = AllocationHeader::Write(raw, size, alignment);
    if (pool != nullptr)
    {
        pool->allocationCount++;
        SetPooledTailAddressable(raw, user, size, false);
    }
    else
    {
        large->user = user;
        AddressSanitizer::SetAddressable(static_cast<char*>(user) + size, static_cast<char*>(raw) + realSize, false);
    }
    RegisterAllocationData(size, AllocationHeader::kBookkeepingBytes);
    return user;
}

// The last pool starting at or below the address, by halving the index. Which way a halving goes is as good as
// random from one free to the next, so it picks a side without a branch; the loop's own count is the same for
// every search.
DynamicHeapAllocator::HeapPool* DynamicHeapAllocator::FindPool(const void* raw, PoolList** list)
{
    if (m_PoolIndexCount == 0)
        return nullptr;
    const uintptr_t address = reinterpret_cast<uintptr_t>(raw);
    const IndexEntry* base = m_PoolIndex;
    for (int n = m_PoolIndexCount; n > 1;)
    {
        const int half = n / 2;
        base = base[half].start <= address ? base + half : base;
        n -= half;
    }
    HeapPool* pool = base->pool;
    // Below the first pool the difference wraps around and is out of range too.
    if (address - base->start >= pool->size)
        return nullptr;
    *list = pool->list;
    return pool;
}

bool DynamicHeapAllocator::ReleaseLarge(void* raw)
{
    LargeAllocation* found = nullptr;
    {
        ListLock lock(*this);
        for (LargeAllocation** link = &m_LargeAllocations; *link != nullptr; link = &(*link)->next)
        {
            if ((*link)->raw == raw)
            {
                found = *link;
                *link = found->next;
                break;
            }
        }
    }
    if (found == nullptr)
        return false;
    m_Statistics.reservedBytes -= found->size;
    LowLevelAllocator::Free(found->raw);
    LowLevelAllocator::Free(found);
    return true;
}

void DynamicHeapAllocator::Deallocate(void* ptr)
{
    if (ptr == nullptr)
        return;
    ConditionalLock lock(m_Mutex, m_UseLocking);
    const size_t size = AllocationHeader::GetSize(ptr);
    void* raw = AllocationHeader::GetRawBlock(ptr);

    PoolList* list = nullptr;
    if (HeapPool* pool = FindPool(raw, &list))
    {
        RegisterDeallocationData(size, AllocationHeader::kBookkeepingBytes);
        SetPooledTailAddressable(raw, ptr, size, true);
        if (--pool->allocationCount == 0)
        {
            tlsf_release(pool->heap, raw);
            ReleasePool(*list, pool);
        }
        else if (list->kept.Keep(raw, pool))
            pool->keptCount++;
        else
            tlsf_release(pool->heap, raw);
        return;
    }
    if (ReleaseLarge(raw))
    {
        RegisterDeallocationData(size, AllocationHeader::kBookkeepingBytes);
        return;
    }
    ErrorString("Could not find reallocpointer in LargeAllocationlist");
}

void* DynamicHeapAllocator::Reallocate(void* ptr, size_t size, int align)
{
    if (ptr == nullptr)
        return Allocate(size, align);
    const size_t alignment = static_cast<size_t>(align);
    const size_t realSize = GetRealSize(size, alignment);
    if (realSize == 0)
        return nullptr; // the old block stays as it was

    const size_t oldSize = AllocationHeader::GetSize(ptr);
    const size_t keep = oldSize < size ? oldSize : size;
    {
        ConditionalLock lock(m_Mutex, m_UseLocking);
        const size_t oldGap = AllocationHeader::GetGap(ptr);
        void* raw = AllocationHeader::GetRawBlock(ptr);
        PoolList* list = nullptr;
        if (HeapPool* pool = FindPool(raw, &list))
        {
            // The kept bytes sit behind the old gap until they are moved, so the resized block
            // must reach past them even when the new alignment needs less room.
            const size_t resizeTo = realSize > 4 + oldGap + keep ? realSize : 4 + oldGap + keep;
            ReleaseKept(*list); // a kept neighbour may be what the block grows into
            SetPooledTailAddressable(raw, ptr, oldSize, true); // the heap may copy the whole block
            if (char* resized = static_cast<char*>(tlsf_resize(pool->heap, raw, resizeTo)))
            {
                const size_t newGap = AllocationHeader::ComputeGap(resized, alignment);
                if (newGap != oldGap)
                    memmove(resized + 4 + newGap, resized + 4 + oldGap, keep);
                RegisterDeallocationData(oldSize, AllocationHeader::kBookkeepingBytes);
                void* user = AllocationHeader::Write(resized, size, alignment);
                RegisterAllocationData(size, AllocationHeader::kBookkeepingBytes);
                SetPooledTailAddressable(resized, user, size, false);
                return user;
            }
            SetPooledTailAddressable(raw, ptr, oldSize, false);
        }
    }
    // A large block, or no room in its pool: move it. The old block stays when that fails.
    return MoveToNewBlock(ptr, size, align);
}

bool DynamicHeapAllocator::Contains(const void* ptr)
{
    ConditionalLock lock(m_Mutex, m_UseLocking || !Thread::CurrentThreadIsMainThread());
    PoolList* list = nullptr;
    if (FindPool(ptr, &list) != nullptr)
        return true;
    for (LargeAllocation* record = m_LargeAllocations; record != nullptr; record = record->next)
    {
        if (record->user == ptr)
            return true;
    }
    return false;
}

size_t DynamicHeapAllocator::GetPtrSize(const void* ptr) const { return AllocationHeader::GetSize(ptr); }

void DynamicHeapAllocator::WalkPools(void (*walker)(void*, size_t, int, void*), void* user)
{
    for (PoolList* list : {&m_SmallPools, &m_LargePools})
    {
        for (HeapPool* pool = list->first; pool != nullptr; pool = pool->next)
            tlsf_walk_pool(pool->heap, walker, user);
    }
}

bool DynamicHeapAllocator::CheckIntegrity()
{
    RecursiveSpinLock::AutoLock lock(m_Mutex);
    bool consistent = true;
    for (PoolList* list : {&m_SmallPools, &m_LargePools})
    {
        for (HeapPool* pool = list->first; pool != nullptr; pool = pool->next)
        {
            if (tlsf_check_pool(pool->heap) != 0)
                consistent = false;
            int usedBlocks = 0;
            tlsf_walk_pool(
                pool->heap, [](void*, size_t, int used, void* count) { *static_cast<int*>(count) += used; },
                &usedBlocks);
            if (usedBlocks != pool->allocationCount + pool->keptCount)
                consistent = false;
        }
    }
    return consistent;
}

namespace
{
struct HistogramWalk
{
    int* counts;
    int bucketCount;
    int wantUsed;
};

void AddToHistogram(void*, size_t size, int used, void* user)
{
    HistogramWalk* walk = static_cast<HistogramWalk*>(user);
    if ((used != 0) != (walk->wantUsed != 0))
        return;
    int bucket = 63 - __builtin_clzll(size);
    if (bucket > walk->bucketCount - 1)
        bucket = walk->bucketCount - 1;
    walk->counts[bucket]++;
}
} // namespace

void DynamicHeapAllocator::GetFreeBlockHistogram(int* counts, int bucketCount)
{
    if (bucketCount <= 0)
        return;
    RecursiveSpinLock::AutoLock lock(m_Mutex);
    ReleaseAllKept(); // the histograms show the pools as if every freed block had been released
    memset(counts, 0, sizeof(int) * static_cast<size_t>(bucketCount));
    HistogramWalk walk = {counts, bucketCount, 0};
    WalkPools(AddToHistogram, &walk);
}

void DynamicHeapAllocator::GetUsedBlockHistogram(int* counts, int bucketCount)
{
    if (bucketCount <= 0)
        return;
    RecursiveSpinLock::AutoLock lock(m_Mutex);
    ReleaseAllKept();
    HistogramWalk walk = {counts, bucketCount, 1};
    WalkPools(AddToHistogram, &walk);
}
