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
