#pragma once
// The first three digits of the mobile numbers the account panel sends a verification code to.
#include <cstdint>

inline constexpr int32_t kPhonePrefixCount = 36;
inline constexpr int32_t kPhonePrefixes[kPhonePrefixCount] = {
    130, 131, 132, 133, 134, 135, 136, 137, 138, 139, 145, 147, 150, 151, 152, 153, 155, 156,
    157, 158, 159, 170, 175, 176, 177, 178, 180, 181, 182, 183, 184, 185, 186, 187, 188, 189,
};
