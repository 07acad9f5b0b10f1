#pragma once
// The range rule of the cloth setters: a value below the range logs and becomes 0, one above 1 where 1 bounds
// it logs and becomes 1; a changed value is stored and marks the cloth's parameters as changed.
#include <cstdint>

namespace Orvel
{
enum ClothRange
{
    kClothRangeNonNegative, // [0, inf)
    kClothRangePositive,    // (0, inf)
    kClothRangeUnit,        // [0, 1]
    kClothRangePositiveUnit // (0, 1]
};

// Not-a-number counts as below the range.
float ClothCheckedValue(float value, ClothRange range, int32_t instanceID);

inline void StoreClothValue(float& field, float value, bool& changed)
{
    if (field == value)
        return;
    field = value;
    changed = true;
}
} // namespace Orvel
