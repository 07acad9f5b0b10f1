#include "Runtime/Memory/StackAllocator.h"

#include <atomic>
#include <cstdint>
#include <cstring>

#include "Runtime/Memory/AddressSanitizer.h"
#include "Runtime/Memory/LowLevelAllocator.h"
#include "Runtime/Utilities/Log.h"

namespace
{
std::atomic<LabelAllocatorLookup> s_OverflowLookup{nullptr};

constexpr size_t kHeaderSize = 16;
constexpr uint32_t kReleasedBit = 1;
// The size word keeps one bit for the released flag; larger requests always overflow.
constexpr size_t kMaxStackSize = size_t(1) << 31;
constexpr size_t kOneMegabyte = 1024 * 1024;

BaseAllocator* GetOverflowAllocator()
{
    LabelAllocatorLookup lookup = s_OverflowLookup.load(std::memory_order_acquire);
    return lookup != nullptr ? lookup(kMemTempOverflow) : nullptr;
}

// Every block of the TempOverflow allocator counts as this stack's overflow when released or moved
// here, including blocks that allocator served to others; the counter never goes below zero.
size_t TakeOverflowBytes(size_t used, size_t bytes) { return bytes < used ? used - bytes : 0; }

uintptr_t RoundUp(uintptr_t value, size_t align) { return (value + align - 1) & ~uintptr_t(align - 1); }
size_t ValidAlign(int align) { return align > 1 ? static_cast<size_t>(align) : 1; }

char* ReadPrevTop(const char* user)
{
    char* prev;
    memcpy(&prev, user - 16, sizeof(prev));
    return prev;
}
uint32_t ReadSizeWord(const char* user)
{
    uint32_t word;
    memcpy(&word, user - 8, sizeof(word));
    return word;
}
void WriteHeader(char* user, char* prevTop, uint32_t sizeWord)
{
    memcpy(user - 16, &prevTop, sizeof(prevTop));
    memcpy(user - 8, &sizeWord, sizeof(sizeWord));
}
void WriteSizeWord(char* user, uint32_t sizeWord) { memcpy(user - 8, &sizeWord, sizeof(sizeWord)); }
size_t SizeOf(const char* user) { return ReadSizeWord(user) >> 1; }
bool IsReleased(const char* user) { return (ReadSizeWord(user) & kReleasedBit) != 0; }

// Under the address sanitizer only live blocks and their headers are addressable in the stack
// block: the gaps between blocks, the free space above the top and released blocks are poisoned.
void PoisonBlock(char* block, size_t size)
{
    if (block != nullptr)
        AddressSanitizer::SetAddressable(block, block + size, false);
}
} // namespace

LabelAllocatorLookup SetStackOverflowLookup(LabelAllocatorLookup lookup)
{
    return s_OverflowLookup.exchange(lookup, std::memory_order_acq_rel);
}

StackAllocator::StackAllocator(size_t blockSize, const char* name)
    : BaseAllocator(name), m_Block(static_cast<char*>(LowLevelAllocator::Malloc(blockSize))),
      m_BlockSize(m_Block != nullptr ? blockSize : 0), m_Top(nullptr), m_OverflowUsed(0), m_OverflowPeak(0)
{
    m_Statistics.reservedBytes = m_BlockSize;
    PoisonBlock(m_Block, m_BlockSize);
}

StackAllocator::~StackAllocator() { LowLevelAllocator::Free(m_Block); }

// User pointers lie past the block start and at most at its end (a 0-byte block at the very end).
bool StackAllocator::InBlock(const void* ptr) const
{
    const char* address = static_cast<const char*>(ptr);
    return m_Block != nullptr && address > m_Block && address <= m_Block + m_BlockSize;
}

char* StackAllocator::FreeStart() const { return m_Top != nullptr ? m_Top + SizeOf(m_Top) : m_Block; }

void* StackAllocator::Overflow(size_t size, int align)
{
    BaseAllocator* overflow = GetOverflowAllocator();
    if (overflow == nullptr)
        return nullptr;
    void* ptr = overflow->Allocate(size, static_cast<int>(RoundUp(ValidAlign(align), 16)));
    if (ptr == nullptr)
        return nullptr;
    m_OverflowUsed += overflow->GetPtrSize(ptr);
    if (m_OverflowUsed > m_OverflowPeak)
        m_OverflowPeak = m_OverflowUsed;
    return ptr;
}

void* StackAllocator::Allocate(size_t size, int align)
{
    if (size >= kMaxStackSize || m_Block == nullptr)
        return Overflow(size, align);
    const size_t alignment = ValidAlign(align);
    const uintptr_t start = RoundUp(reinterpret_cast<uintptr_t>(FreeStart()), alignment);
    const uintptr_t end = reinterpret_cast<uintptr_t>(m_Block + m_BlockSize);
    const size_t headerSpace = RoundUp(kHeaderSize, alignment);
    const size_t needed = RoundUp(size + headerSpace, alignment);
    if (start > end || end - start < needed)
        return Overflow(size, align);

    char* user = reinterpret_cast<char*>(start + headerSpace);
    AddressSanitizer::SetAddressable(user - kHeaderSize, user + size, true);
    WriteHeader(user, m_Top, static_cast<uint32_t>(size << 1));
    m_Top = user;
    RegisterAllocationData(size, kHeaderSize);
    return user;
}

void StackAllocator::Deallocate(void* ptr)
{
    if (ptr == nullptr)
        return;
    char* user = static_cast<char*>(ptr);
    if (user == m_Top)
    {
        RegisterDeallocationData(SizeOf(user), kHeaderSize);
        // Blocks below that were released out of order come back with it.
        m_Top = ReadPrevTop(user);
        AddressSanitizer::SetAddressable(user - kHeaderSize, user + SizeOf(user), false);
        while (m_Top != nullptr && IsReleased(m_Top))
        {
            char* released = m_Top;
            m_Top = ReadPrevTop(released);
            AddressSanitizer::SetAddressable(released - kHeaderSize, released, false);
        }
        return;
    }
    if (InBlock(user))
    {
        RegisterDeallocationData(SizeOf(user), kHeaderSize);
        WriteSizeWord(user, ReadSizeWord(user) | kReleasedBit);
        AddressSanitizer::SetAddressable(user, user + SizeOf(user), false); // the header is read when the top falls
        return;
    }
    if (BaseAllocator* overflow = GetOverflowAllocator())
    {
        m_OverflowUsed = TakeOverflowBytes(m_OverflowUsed, overflow->GetPtrSize(ptr));
        overflow->Deallocate(ptr);
    }
}

void* StackAllocator::Reallocate(void* ptr, size_t size, int align)
{
    if (ptr == nullptr)
        return Allocate(size, align);
    char* user = static_cast<char*>(ptr);
    if (!InBlock(user))
    {
        BaseAllocator* overflow = GetOverflowAllocator();
        if (overflow == nullptr)
            return nullptr;
        const size_t oldSize = overflow->GetPtrSize(ptr);
        void* moved = overflow->Reallocate(ptr, size, static_cast<int>(RoundUp(ValidAlign(align), 16)));
        if (moved == nullptr)
            return nullptr;
        m_OverflowUsed = TakeOverflowBytes(m_OverflowUsed, oldSize) + overflow->GetPtrSize(moved);
        if (m_OverflowUsed > m_OverflowPeak)
            m_OverflowPeak = m_OverflowUsed;
        return moved;
    }

    const size_t alignment = ValidAlign(align);
    const size_t oldSize = SizeOf(user);
    const bool aligned = (reinterpret_cast<uintptr_t>(user) & (alignment - 1)) == 0;
    if (size < kMaxStackSize && (user == m_Top || size <= oldSize) && aligned)
    {
        // The top may grow up to the block end; any block may shrink where it is.
        const uintptr_t topEnd = RoundUp(reinterpret_cast<uintptr_t>(FreeStart()), alignment);
        const uintptr_t end = reinterpret_cast<uintptr_t>(m_Block + m_BlockSize);
        const size_t room = oldSize + (topEnd <= end ? end - topEnd : 0);
        if (size <= room)
        {
            AddressSanitizer::SetAddressable(user + oldSize, user + size, true);
            AddressSanitizer::SetAddressable(user + size, user + oldSize, false);
            WriteSizeWord(user, static_cast<uint32_t>(size << 1) | (ReadSizeWord(user) & kReleasedBit));
            RegisterDeallocationData(oldSize, kHeaderSize);
            RegisterAllocationData(size, kHeaderSize);
            return user;
        }
    }

    return MoveToNewBlock(user, size, align); // may overflow
}

bool StackAllocator::Contains(const void* ptr)
{
    if (ptr == nullptr)
        return false;
    if (ptr == m_Top || (m_Top != nullptr && InBlock(ptr)))
        return true;
    BaseAllocator* overflow = GetOverflowAllocator();
    return overflow != nullptr && overflow->Contains(ptr);
}

size_t StackAllocator::GetPtrSize(const void* ptr) const
{
    if (InBlock(ptr))
        return SizeOf(static_cast<const char*>(ptr));
    BaseAllocator* overflow = GetOverflowAllocator();
    return overflow != nullptr ? overflow->GetPtrSize(ptr) : 0;
}

void StackAllocator::FrameMaintenance(bool /*cleanup*/)
{
    if (m_Top != nullptr || m_OverflowUsed != 0 || m_OverflowPeak == 0)
        return;
    // Doubling up to 1 MB, then 1 MB more per step, until the peak would have fitted.
    const size_t wanted = m_OverflowPeak + m_BlockSize;
    size_t newSize = 1;
    while (newSize < wanted)
        newSize = newSize <= kOneMegabyte ? newSize * 2 : newSize + kOneMegabyte;

    char* block = static_cast<char*>(LowLevelAllocator::Malloc(newSize));
    if (block == nullptr)
        return; // keep the old block and try again at a later frame
    LowLevelAllocator::Free(m_Block);
    m_Block = block;
    m_BlockSize = newSize;
    PoisonBlock(m_Block, m_BlockSize);
    m_Statistics.reservedBytes = newSize;
    m_OverflowUsed = 0;
    m_OverflowPeak = 0;
}

void StackAllocator::SetBlockSize(size_t size)
{
    if (m_Top != nullptr)
    {
        ErrorString("Cannot resize the temporary allocator's block while allocations live in it");
        return;
    }
    char* block = size != 0 ? static_cast<char*>(LowLevelAllocator::Realloc(m_Block, size)) : nullptr;
    if (block == nullptr)
        return; // the old block stays
    m_Block = block;
    m_BlockSize = size;
    m_Statistics.reservedBytes = size;
    PoisonBlock(m_Block, m_BlockSize);
}
