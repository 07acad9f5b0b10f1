#pragma once
// The header written in front of every block of the default allocators and the fallback heap.
// The 4 bytes just before the user pointer hold the requested size shifted left by 1, bit 0 set when
// an alignment gap follows; the 4 bytes before those hold that gap (the bytes between the raw block
// start plus 4 and the user pointer). The raw block must be 4-aligned (system blocks always are), so
// a gap, when there is one, is at least 4 bytes and its word lies inside the raw block.
#include <cstddef>
#include <cstdint>
#include <cstring>

namespace AllocationHeader
{
// Requested sizes must be below 2^31 (the size word keeps one bit for the gap flag).
const size_t kMaxRequestSize = 0x7FFFFFFFu;
// Alignments up to 2^30 keep the gap word and the raw size well inside their widths.
const size_t kMaxAlignment = 0x40000000u;
// What a block costs besides its requested size, as the statistics count it: the size word plus up
// to 15 bytes of alignment.
const size_t kBookkeepingBytes = 19;

// The raw size holding size bytes at alignment align with the header in front: false (no size) for
// requests the header cannot describe, so hostile sizes never wrap.
inline bool GetRawSize(size_t size, size_t align, size_t* rawSize)
{
    if (size > kMaxRequestSize || align == 0 || align > kMaxAlignment)
        return false;
    *rawSize = size + (align - 1) + 4;
    return true;
}

inline uint32_t ComputeGap(const void* raw, size_t align)
{
    const uintptr_t address = reinterpret_cast<uintptr_t>(raw);
    // Alignments are powers of two but for odd callers: a mask then, not a division.
    const uintptr_t offset = (align & (align - 1)) == 0 ? (address + 3) & (align - 1) : (address + 3) % align;
    return static_cast<uint32_t>((align - 1) - offset);
}

// Writes the header for a block of size bytes into the raw block and returns the user pointer.
inline void* Write(void* raw, size_t size, size_t align)
{
    const uint32_t gap = ComputeGap(raw, align);
    char* user = static_cast<char*>(raw) + 4 + gap;
    const uint32_t sizeWord = (static_cast<uint32_t>(size) << 1) | (gap != 0 ? 1u : 0u);
    memcpy(user - 4, &sizeWord, 4);
    if (gap != 0)
        memcpy(user - 8, &gap, 4);
    return user;
}

// The header of a block whose user pointer follows a 16-aligned raw start by 16 bytes (gap 12):
// what Write gives for alignment 16 there, without computing the gap.
inline void WriteAtAlignedOffset16(void* user, size_t size)
{
    const uint32_t gap = 12;
    const uint32_t sizeWord = (static_cast<uint32_t>(size) << 1) | 1u;
    memcpy(static_cast<char*>(user) - 8, &gap, 4);
    memcpy(static_cast<char*>(user) - 4, &sizeWord, 4);
}

inline uint32_t ReadSizeWord(const void* user)
{
    uint32_t sizeWord;
    memcpy(&sizeWord, static_cast<const char*>(user) - 4, 4);
    return sizeWord;
}

inline size_t GetSize(const void* user) { return ReadSizeWord(user) >> 1; }

inline uint32_t GetGap(const void* user)
{
    if ((ReadSizeWord(user) & 1u) == 0)
        return 0;
    uint32_t gap;
    memcpy(&gap, static_cast<const char*>(user) - 8, 4);
    return gap;
}

inline void* GetRawBlock(void* user) { return static_cast<char*>(user) - 4 - GetGap(user); }
} // namespace AllocationHeader
