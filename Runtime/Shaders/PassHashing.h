#pragma once
// Hashes of the property values a pass reads, used as keys for per-value render state objects.
#include <cstddef>
#include <cstdint>

namespace Vitrail
{
class PropertySheet;

// The seed of every pass-value hash.
const uint32_t kPassHashSeed = 0x9747b28cu;

// 32-bit MurmurHash2 of the floats of the ids as the device lookup finds them (sheet, global sheet, built-in
// values, then zero). The sheet may be null.
uint32_t HashFloatProperties(const int* ids, size_t count, const PropertySheet* sheet);
} // namespace Vitrail
