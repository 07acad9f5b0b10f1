#pragma once
// The layout of what pass application hands a recording device through GfxDevice::Record*: unresolved values
// (a constant or a property id) and the sheet they are read from. The shader system's records have exactly
// this layout (it checks so where it builds them).
#include "Runtime/GfxDevice/ProgramParameters.h"

namespace Vitrail
{
class PropertySheet;
}

// Four values, or all four from a vector property when its id is not -1.
struct BoundColorArgument
{
    FloatOrProperty components[4];
    int32_t vectorProperty;
};
struct BoundBlendArguments
{
    FloatOrProperty alphaRef;
    const Vitrail::PropertySheet* sheet;
};
struct BoundMaterialArguments
{
    BoundColorArgument ambient, diffuse, specular, emission;
    FloatOrProperty shininess;
    const Vitrail::PropertySheet* sheet;
};
struct BoundColorArguments
{
    BoundColorArgument color;
    const Vitrail::PropertySheet* sheet;
};
struct BoundFogArguments
{
    int32_t mode;
    FloatOrProperty start, end, density;
    BoundColorArgument color;
    const Vitrail::PropertySheet* sheet;
};
