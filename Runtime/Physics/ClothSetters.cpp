#include "Runtime/Physics/ClothSetters.h"

#include <cmath>

#include "Runtime/Utilities/Log.h"

namespace Orvel
{
float ClothCheckedValue(float value, ClothRange range, int32_t instanceID)
{
    const bool zeroAllowed = range == kClothRangeNonNegative || range == kClothRangeUnit;
    const bool unitBound = range == kClothRangeUnit || range == kClothRangePositiveUnit;
    if (std::isnan(value) || value < 0.0f || (!zeroAllowed && value == 0.0f))
    {
        ErrorStringObject(zeroAllowed ? "value must be greater than or equal to 0" : "value must be greater than 0",
                          instanceID);
        return 0.0f;
    }
    if (unitBound && value > 1.0f)
    {
        ErrorStringObject("value must be smaller than or equal to 1", instanceID);
        return 1.0f;
    }
    return value;
}
} // namespace Orvel
