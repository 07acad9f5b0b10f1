#include "Runtime/Shaders/DefaultTextureSlot.h"

namespace
{
DefaultTextureForDimensionFunction s_DefaultTextureForDimension = nullptr;
}

void SetDefaultTextureForDimensionSlot(DefaultTextureForDimensionFunction function)
{
    s_DefaultTextureForDimension = function;
}
DefaultTextureForDimensionFunction GetDefaultTextureForDimensionSlot() { return s_DefaultTextureForDimension; }

TextureID GetDefaultTextureForDimension(int dimension)
{
    return s_DefaultTextureForDimension != nullptr ? s_DefaultTextureForDimension(dimension) : 0;
}
