#include "Runtime/Memory/OrvelDefaultAllocator.h"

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
    AllocatorLock lock(m_Mutex);
    return m_PageTable.Contains(ptr);
}

size_t OrvelDefaultAllocator::GetPtrSize(const void* ptr) const { return AllocationHeader::GetSize(ptr); }
