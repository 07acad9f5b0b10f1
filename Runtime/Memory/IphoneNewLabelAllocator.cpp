#include "Runtime/Memory/IphoneNewLabelAllocator.h"

#include <cstdint>
#include <cstdlib>
#include <cstring>

#include "Runtime/Memory/AddressSanitizer.h"
#include "Runtime/Memory/AllocatorLock.h"

namespace
{
// In front of every block: the distance back to the system block, then the requested size. A
// small block keeps the span's live tag in place of the distance.
struct LabelBlockHeader
{
    uint64_t offset;
    uint64_t size;
};
static_assert(sizeof(LabelBlockHeader) == 16, "the header fills the smallest alignment exactly");

LabelBlockHeader ReadHeader(const void* user)
{
    LabelBlockHeader header;
    memcpy(&header, static_cast<const char*>(user) - sizeof(LabelBlockHeader), sizeof(header));
    return header;
}
} // namespace

IphoneNewLabelAllocator::IphoneNewLabelAllocator(const char* name) : BaseAllocator(name) {}

void IphoneNewLabelAllocator::RecordSmallBlockSize(void* user, size_t size)
{
    const uint64_t recorded = size;
    memcpy(static_cast<char*>(user) - sizeof(recorded), &recorded, sizeof(recorded));
}

void* IphoneNewLabelAllocator::Allocate(size_t size, int align)
{
    if (SmallBlockHeap::Serves(size, static_cast<size_t>(align)))
    {
        if (void* user = m_SmallBlocks.AllocateCached(size))
        {
            RecordSmallBlockSize(user, size);
            return user;
        }
    }
    return AllocateSlowly(size, align);
}

[[gnu::noinline]] void* IphoneNewLabelAllocator::AllocateSlowly(size_t size, int align)
{
    if (align <= 0 || static_cast<size_t>(align) > (size_t(1) << 30))
        return nullptr;
    if (SmallBlockHeap::Serves(size, static_cast<size_t>(align)) && m_SmallBlocks.IsEnabled())
    {
        if (void* user = m_SmallBlocks.Allocate(size))
        {
            RecordSmallBlockSize(user, size);
            return user;
        }
    }
    // The user pointer is the first multiple of align at least a header past the system block, so
    // any alignment works (the memory manager hands multiples of 16, not only powers of two).
    const size_t slack = sizeof(LabelBlockHeader) + static_cast<size_t>(align) - 1;
    // Requests the system could never give are refused before any arithmetic can wrap.
    if (size > static_cast<size_t>(PTRDIFF_MAX) - slack)
        return nullptr;
    char* raw = static_cast<char*>(malloc(size + slack));
    if (raw == nullptr)
        return nullptr;
    const uintptr_t earliest = reinterpret_cast<uintptr_t>(raw) + sizeof(LabelBlockHeader);
    const uintptr_t aligned = (earliest + static_cast<size_t>(align) - 1) / static_cast<size_t>(align) * align;
    char* user = raw + (aligned - reinterpret_cast<uintptr_t>(raw));
    const LabelBlockHeader header = {static_cast<uint64_t>(user - raw), size};
    memcpy(user - sizeof(LabelBlockHeader), &header, sizeof(header));
    {
        AllocatorLock lock(m_Mutex);
        if (m_PageTable.Add(user, m_TableBytes))
        {
            // The alignment slack in front of the header and the slack behind the block.
            AddressSanitizer::SetAddressable(raw, user - sizeof(LabelBlockHeader), false);
            AddressSanitizer::SetAddressable(user + size, raw + size + slack, false);
            return user;
        }
    }
    free(raw); // no memory to record the block: an untracked block could never be found again
    return nullptr;
}

void* IphoneNewLabelAllocator::Reallocate(void* ptr, size_t size, int align)
{
    if (ptr == nullptr)
        return Allocate(size, align);
    if (!Contains(ptr))
        return nullptr;
    return MoveToNewBlock(ptr, size, align);
}

void IphoneNewLabelAllocator::Deallocate(void* ptr)
{
    if (ptr != nullptr && !TryDeallocate(ptr))
        ReportForeignRelease();
}

bool IphoneNewLabelAllocator::TryDeallocate(void* ptr)
{
    if (m_SmallBlocks.IsBlockStart(ptr) && m_SmallBlocks.ReleaseCached(ptr, ReadHeader(ptr).size))
        return true;
    return TryDeallocateSlowly(ptr);
}

[[gnu::noinline]] bool IphoneNewLabelAllocator::TryDeallocateSlowly(void* ptr)
{
    if (m_SmallBlocks.InSpans(ptr))
    {
        if (!m_SmallBlocks.IsBlockStart(ptr))
            return false;
        m_SmallBlocks.Release(ptr, ReadHeader(ptr).size);
        return true;
    }
    {
        AllocatorLock lock(m_Mutex);
        if (!m_PageTable.Remove(ptr, m_TableBytes))
            return false;
    }
    free(static_cast<char*>(ptr) - ReadHeader(ptr).offset);
    return true;
}

bool IphoneNewLabelAllocator::Contains(const void* ptr)
{
    if (m_SmallBlocks.InSpans(ptr))
        return SmallBlockHeap::IsLiveBlock(ptr); // the system heap never hands out span memory
    AllocatorLock lock(m_Mutex);
    return m_PageTable.Contains(ptr);
}

size_t IphoneNewLabelAllocator::GetPtrSize(const void* ptr) const { return ReadHeader(ptr).size; }

size_t IphoneNewLabelAllocator::GetSystemBlockSize(const void* ptr)
{
    return ptr != nullptr && Contains(ptr) ? GetPtrSize(ptr) : 0;
}

void IphoneNewLabelAllocator::FrameMaintenance(bool cleanup)
{
    if (!cleanup)
        return;
    m_SmallBlocks.FlushThreadCache();
    m_SmallBlocks.RequestFlush();
}
