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
// Marks bytes an allocator owns but no caller may touch (padding behind or in front of a block
// carved from a larger system block), so an overrun into them is reported like one into a redzone.
// The system heap lifts the marks itself when the whole system block is freed.
inline void PoisonSlack(const void* begin, const void* end)
{
#if ORVEL_ADDRESS_SANITIZER
    if (end > begin)
        ASAN_POISON_MEMORY_REGION(begin, static_cast<size_t>(static_cast<const char*>(end) -
                                                          static_cast<const char*>(begin)));
#else
    (void)begin;
    (void)end;
#endif
}
} // namespace AddressSanitizer
