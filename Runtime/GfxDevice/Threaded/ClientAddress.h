#pragma once
// Small helpers the client's operation files share: records carry client addresses as u64 fields.
#include <cstdint>

inline uint64_t RecordAddress(const void* pointer) { return reinterpret_cast<uintptr_t>(pointer); }

inline constexpr float kClientIdentityMatrix[16] = {1, 0, 0, 0, 0, 1, 0, 0, 0, 0, 1, 0, 0, 0, 0, 1};
