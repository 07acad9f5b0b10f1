#pragma once
// The abstract allocator every engine allocator derives from: a name and usage statistics.
#include <cstddef>
#include <cstdint>

struct AllocatorStatistics
{
    uint64_t usedBytes = 0;        // sum of the requested sizes of live blocks
    uint64_t reservedBytes = 0;    // memory taken from the system or a parent allocator
    uint64_t bookkeepingBytes = 0; // headers and tracking structures
    uint64_t peakUsedBytes = 0;
    uint32_t allocationCount = 0;  // live blocks
};

class BaseAllocator
{
public:
    explicit BaseAllocator(const char* name) : m_Name(name) {}
    virtual ~BaseAllocator() {}
    BaseAllocator(const BaseAllocator&) = delete;
    BaseAllocator& operator=(const BaseAllocator&) = delete;

    virtual void* Allocate(size_t size, int align) = 0;
    virtual void* Reallocate(void* /*ptr*/, size_t /*size*/, int /*align*/) { return nullptr; }
    virtual void Deallocate(void* ptr) = 0;
    virtual bool Contains(const void* ptr) = 0;
    virtual bool IsActive() { return true; }
    virtual bool CheckIntegrity() { return true; }
    virtual bool ValidatePointer(void* /*ptr*/) { return true; }
    virtual size_t GetUsedBytes() const { return GetStatistics().usedBytes; }
    virtual size_t GetUsedBytesWithOverhead() const
    {
        const AllocatorStatistics statistics = GetStatistics();
        return statistics.usedBytes + statistics.bookkeepingBytes;
    }
    virtual size_t GetReservedBytes() const { return GetStatistics().reservedBytes; }
    virtual size_t GetPeakUsedBytes() const { return GetStatistics().peakUsedBytes; }
    virtual void GetFreeBlockHistogram(int* /*counts*/, int /*bucketCount*/) {}
    virtual void GetUsedBlockHistogram(int* /*counts*/, int /*bucketCount*/) {}
    virtual size_t GetPtrSize(const void* /*ptr*/) const { return 0; }
    virtual void* GetBlockAddress(void* /*ptr*/) { return nullptr; }
    virtual const char* GetName() const { return m_Name; }
    virtual void ThreadInitialize(BaseAllocator* /*allocator*/) {}
    virtual void ThreadCleanup() {}
    virtual void FrameMaintenance(bool /*cleanup*/) {}
    // Releases the block when this allocator owns it and answers whether it did: the memory
    // manager's release path, which allocators may serve with a single ownership walk.
    virtual bool TryDeallocate(void* ptr)
    {
        if (!Contains(ptr))
            return false;
        Deallocate(ptr);
        return true;
    }

    // The statistics as they stand; an allocator that counts per thread sums its threads' counts.
    virtual AllocatorStatistics GetStatistics() const { return m_Statistics; }
    // Puts per-thread caches of small blocks in front of the allocator; false when it has none.
    virtual bool EnableSmallBlockCache() { return false; }

    uint32_t GetAllocationCount() const { return GetStatistics().allocationCount; }
    uint64_t GetBookkeepingBytes() const { return GetStatistics().bookkeepingBytes; }

protected:
    // Reallocation by moving: a new block from Allocate, min(size, old size) bytes copied, the old
    // block released. When the new block cannot be had, null is returned and the old block stays.
    void* MoveToNewBlock(void* ptr, size_t size, int align);
    // Logs that a pointer this allocator does not own was released to it (it is left alone).
    void ReportForeignRelease() const;

    // Statistics bookkeeping shared by the allocators; callers hold the allocator's own lock.
    void RegisterAllocationData(size_t requestedSize, size_t overhead)
    {
        m_Statistics.usedBytes += requestedSize;
        m_Statistics.bookkeepingBytes += overhead;
        m_Statistics.allocationCount++;
        if (m_Statistics.usedBytes > m_Statistics.peakUsedBytes)
            m_Statistics.peakUsedBytes = m_Statistics.usedBytes;
    }
    void RegisterDeallocationData(size_t requestedSize, size_t overhead)
    {
        m_Statistics.usedBytes -= requestedSize;
        m_Statistics.bookkeepingBytes -= overhead;
        m_Statistics.allocationCount--;
    }

    const char* m_Name;
    AllocatorStatistics m_Statistics;
};
