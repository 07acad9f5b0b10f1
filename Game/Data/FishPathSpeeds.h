#pragma once
// The speed (world units a second) a fish of each kind swims its path at: the scene spawn constants read it at
// run time, and the sample tool writes it into the fish prefabs' movers, so a fresh fish and a reused one swim
// alike. Constant expressions only.
#include <cstdint>

namespace FishPathSpeeds
{
inline constexpr int32_t kByKind[] = {3, 3, 4, 4, 5, 5, 6, 6, 7, 7, 8, 8, 9, 9, 10, 10, 11, 11, 12, 12, 13, 13, 14};
inline constexpr int32_t kKinds = sizeof(kByKind) / sizeof(kByKind[0]);
} // namespace FishPathSpeeds
