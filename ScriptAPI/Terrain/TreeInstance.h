#pragma once
// OrvelEngine.TreeInstance: one tree of a terrain, laid out as the terrain asset stores it, with one word
// after the stored fields that the asset does not keep.
#include <cstdint>

#include "ScriptAPI/Math/Color32.h"
#include "ScriptAPI/Math/Vector3.h"

namespace OrvelEngine
{
struct TreeInstance
{
    ORVEL_STRUCT(TreeInstance)
    // In the terrain's unit space: 0..1 across its size.
    ORVEL_DECLARE_FIELD(position, Vector3);
    ORVEL_DECLARE_FIELD(widthScale, float);
    ORVEL_DECLARE_FIELD(heightScale, float);
    ORVEL_DECLARE_FIELD(color, Color32);
    ORVEL_DECLARE_FIELD(lightmapColor, Color32);
    ORVEL_DECLARE_FIELD(prototypeIndex, int32_t);
    ORVEL_DECLARE_FIELD_WITH(temporaryDistance, (.Private().NotSerialized()), float);
};
static_assert(sizeof(TreeInstance) == 36, "the terrain asset's tree record and its unstored word");
} // namespace OrvelEngine
