#pragma once
// Render state values of a pass: a literal or the property it is read from.

namespace Vitrail
{
// A value or the property it is read from (propertyId -1: a literal).
struct StateValue
{
    float value;
    int propertyId;
};
// Four values and the id of a vector property giving all four (-1 none).
struct StateColor
{
    StateValue r, g, b, a;
    int colorPropertyId;
};
} // namespace Vitrail
