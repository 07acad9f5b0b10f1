#pragma once
// The alignment header in front of every block of the default allocator and the dynamic heap.
//
// The 4 bytes just before the user pointer hold the requested size shifted left by 1, with bit 0
// set when there is an alignment gap; the 4 bytes before those then hold the gap, the number of
// bytes between the raw block start plus 4 and the user pointer. For a raw block r and alignment
// a (a power of two) the gap is (a - 1) - ((r + 3) mod a), so the user pointer r + 4 + gap is
// a-aligned. Raw blocks are at least 4-aligned, which keeps a non-zero gap at 4 or more, so the
// gap word never reaches in front of the raw block.
#include <cstddef>
#include <cstdint>
#include <cstring>

namespace AllocationHeader
{
// Requested sizes must stay below this: the size word keeps one bit for the gap flag.
constexpr size_t kMaxRequestedSize = size_t(1) << 31;
// Header word plus the largest gap for alignments up to 16.
constexpr size_t kBookkeepingBytes = 19;

// Raw bytes needed for a block of size bytes at alignment align: the block, the header word and
// the worst alignment gap. Answers 0 when the sum would not fit.
inline size_t GetRawSize(size_t size, size_t align)
{
    const size_t extra = (align - 1) + 4;
    if (size > SIZE_MAX - extra)
        return 0;
    return size + extra;
}

inline size_t GetAlignmentGap(const void* raw, size_t align)
{
    return (align - 1) - ((reinterpret_cast<uintptr_t>(raw) + 3) & (align - 1));
}

inline uint32_t ReadWord(const void* at)
{
    uint32_t word;
    memcpy(&word, at, sizeof(word));
    return word;
}

inline void WriteWord(void* at, uint32_t word) { memcpy(at, &word, sizeof(word)); }

// Writes the header for a block of size bytes (below kMaxRequestedSize) into raw and answers the
// user pointer.
inline void* Write(void* raw, size_t size, size_t align)
{
    const size_t gap = GetAlignmentGap(raw, align);
    char* user = static_cast<char*>(raw) + 4 + gap;
    const uint32_t sizeWord = static_cast<uint32_t>(size << 1) | (gap != 0 ? 1u : 0u);
    WriteWord(user - 4, sizeWord);
    if (gap != 0)
        WriteWord(user - 8, static_cast<uint32_t>(gap));
    return user;
}

inline size_t GetRequestedSize(const void* user)
{
    return ReadWord(static_cast<const char*>(user) - 4) >> 1;
}

inline size_t GetAlignmentGapOf(const void* user)
{
    const char* bytes = static_cast<const char*>(user);
    return (ReadWord(bytes - 4) & 1u) != 0 ? ReadWord(bytes - 8) : 0;
}

inline void* GetRawBlock(const void* user)
{
    return const_cast<char*>(static_cast<const char*>(user)) - 4 - GetAlignmentGapOf(user);
}
} // namespace AllocationHeader
