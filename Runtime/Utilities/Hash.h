#pragma once
// The published MurmurHash2 family.
#include <cstddef>
#include <cstdint>

// 64-bit MurmurHash2 for 64-bit machines (multiplier 0xc6a4a7935bd1e995, shift 47).
uint64_t MurmurHash64A(const void* key, size_t length, uint64_t seed);
// 32-bit MurmurHash2 (multiplier 0x5bd1e995, shift 24).
uint32_t MurmurHash2(const void* key, size_t length, uint32_t seed);
// Incremental 32-bit MurmurHash2: the tail and then the length are mixed in last.
uint32_t MurmurHash2A(const void* key, size_t length, uint32_t seed);
