#pragma once

// ORVEL_ADDRESS_SANITIZER is 1 when the address sanitizer instruments this build. GCC and clang
// announce it differently: GCC defines a macro, clang answers a feature query.
#if defined(__SANITIZE_ADDRESS__)
#define ORVEL_ADDRESS_SANITIZER 1
#elif defined(__has_feature)
#if __has_feature(address_sanitizer)
#define ORVEL_ADDRESS_SANITIZER 1
#endif
#endif
#ifndef ORVEL_ADDRESS_SANITIZER
#define ORVEL_ADDRESS_SANITIZER 0
#endif

#include <cstddef>
#if ORVEL_ADDRESS_SANITIZER
#include <sanitizer/asan_interface.h>
#endif

namespace AddressSanitizer
{
// Marks bytes an allocator owns but no caller may touch (slack around a block carved from a larger
// system block, free or released space in a pool) as unaddressable, so an overrun into them is
// reported like one into a redzone; and hands them back when the allocator reuses them. The system
// heap lifts the marks itself when the whole system block is freed.
inline void SetAddressable(const void* begin, const void* end, bool addressable)
{
#if ORVEL_ADDRESS_SANITIZER
    if (end <= begin)
        return;
    const size_t bytes = static_cast<size_t>(static_cast<const char*>(end) - static_cast<const char*>(begin));
    if (addressable)
        ASAN_UNPOISON_MEMORY_REGION(begin, bytes);
    else
        ASAN_POISON_MEMORY_REGION(begin, bytes);
#else
    (void)begin;
    (void)end;
    (void)addressable;
#endif
}
} // namespace AddressSanitizer
