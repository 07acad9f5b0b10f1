#include "Runtime/Memory/OrvelDefaultAllocator.h"

#include "Runtime/Memory/AddressSanitizer.h"
#include "Runtime/Memory/AllocationHeader.h"
#include "Runtime/Memory/AllocatorLock.h"
#include "Runtime/Memory/LowLevelAllocator.h"

OrvelDefaultAllocator::OrvelDefaultAllocator(const char* name) : BaseAllocator(name) {}

OrvelDefaultAllocator::~OrvelDefaultAllocator() {}

void OrvelDefaultAllocator::AddBlock(size_t size)
{
    RegisterAllocationData(size, AllocationHeader::kBookkeepingBytes);
    m_Statistics.reservedBytes += size + AllocationHeader::kBookkeepingBytes;
}

void OrvelDefaultAllocator::RemoveBlock(size_t size)
{
    RegisterDeallocationData(size, AllocationHeader::kBookkeepingBytes);
    m_Statistics.reservedBytes -= size + AllocationHeader::kBookkeepingBytes;
}

void* OrvelDefaultAllocator::Allocate(size_t size, int align)
{
    if (SmallBlockHeap::Serves(size, static_cast<size_t>(align)))
    {
        if (void* user = m_SmallBlocks.AllocateCached(size))
        {
            AllocationHeader::WriteAtAlignedOffset16(user, size);
            return user;
        }
    }
    return AllocateSlowly(size, align);
}

[[gnu::noinline]] void* OrvelDefaultAllocator::AllocateSlowly(size_t size, int align)
{
    if (SmallBlockHeap::Serves(size, static_cast<size_t>(align)) && m_SmallBlocks.IsEnabled())
    {
        if (void* user = m_SmallBlocks.Allocate(size))
        {
            AllocationHeader::WriteAtAlignedOffset16(user, size);
            return user;
        }
    }
    size_t rawSize;
    if (align <= 0 || !AllocationHeader::GetRawSize(size, static_cast<size_t>(align), &rawSize))
        return nullptr;
    void* raw = LowLevelAllocator::Malloc(rawSize);
    if (raw == nullptr)
        return nullptr;
    void* user = AllocationHeader::Write(raw, size, static_cast<size_t>(align));
    {
        AllocatorLock lock(m_Mutex);
        if (m_PageTable.Add(user, m_Statistics.bookkeepingBytes))
        {
            AddBlock(size);
            AddressSanitizer::SetAddressable(static_cast<char*>(user) + size, static_cast<char*>(raw) + rawSize, false);
            return user;
        }
    }
    // No memory to record the block: an untracked block could never be found again.
    LowLevelAllocator::Free(raw);
    return nullptr;
}

void* OrvelDefaultAllocator::Reallocate(void* ptr, size_t size, int align)
{
    if (ptr == nullptr)
        return Allocate(size, align);
    if (!Contains(ptr))
        return nullptr; // not ours: nothing to resize
    if (align == 16 && m_SmallBlocks.InSpans(ptr) && SmallBlockHeap::FitsInPlace(ptr, size))
    {
        m_SmallBlocks.Resize(AllocationHeader::GetSize(ptr), size);
        AllocationHeader::WriteAtAlignedOffset16(ptr, size);
        return ptr;
    }
    // Moving rather than resizing in place: the old block stays valid and recorded whenever the new
    // one cannot be had (system refusal or no room to record it), and a change of alignment cannot
    // cut bytes off.
    return MoveToNewBlock(ptr, size, align);
}

void OrvelDefaultAllocator::Deallocate(void* ptr)
{
    if (ptr != nullptr && !TryDeallocate(ptr))
        ReportForeignRelease();
}

bool OrvelDefaultAllocator::TryDeallocate(void* ptr)
{
    if (m_SmallBlocks.IsBlockStart(ptr) && m_SmallBlocks.ReleaseCached(ptr, AllocationHeader::GetSize(ptr)))
        return true;
    return TryDeallocateSlowly(ptr);
}

[[gnu::noinline]] bool OrvelDefaultAllocator::TryDeallocateSlowly(void* ptr)
{
    if (m_SmallBlocks.InSpans(ptr))
    {
        if (!m_SmallBlocks.IsBlockStart(ptr))
            return false;
        m_SmallBlocks.Release(ptr, AllocationHeader::GetSize(ptr));
        return true;
    }
    void* raw;
    {
        AllocatorLock lock(m_Mutex);
        if (!m_PageTable.Remove(ptr, m_Statistics.bookkeepingBytes))
            return false;
        RemoveBlock(AllocationHeader::GetSize(ptr));
        raw = AllocationHeader::GetRawBlock(ptr);
    }
    LowLevelAllocator::Free(raw);
    return true;
}

bool OrvelDefaultAllocator::Contains(const void* ptr)
{
    if (m_SmallBlocks.InSpans(ptr))
        return SmallBlockHeap::IsLiveBlock(ptr); // the system heap never hands out span memory
    AllocatorLock lock(m_Mutex);
    return m_PageTable.Contains(ptr);
}

size_t OrvelDefaultAllocator::GetPtrSize(const void* ptr) const { return AllocationHeader::GetSize(ptr); }

AllocatorStatistics OrvelDefaultAllocator::GetStatistics() const
{
    const SmallBlockHeap::Usage usage =
        m_SmallBlocks.IsEnabled() ? m_SmallBlocks.ReadUsage() : SmallBlockHeap::Usage{0, 0, 0};
    AllocatorLock lock(m_Mutex);
    AllocatorStatistics statistics = m_Statistics;
    statistics.usedBytes += static_cast<uint64_t>(usage.bytes);
    statistics.allocationCount += static_cast<uint32_t>(usage.blocks);
    statistics.bookkeepingBytes += static_cast<uint64_t>(usage.blocks) * AllocationHeader::kBookkeepingBytes;
    statistics.reservedBytes += usage.reserved;
    if (statistics.usedBytes > m_PeakSeen)
        m_PeakSeen = statistics.usedBytes;
    if (m_PeakSeen > statistics.peakUsedBytes)
        statistics.peakUsedBytes = m_PeakSeen;
    return statistics;
}

void OrvelDefaultAllocator::FrameMaintenance(bool cleanup)
{
    if (!cleanup)
        return;
    m_SmallBlocks.FlushThreadCache();
    m_SmallBlocks.RequestFlush();
}
