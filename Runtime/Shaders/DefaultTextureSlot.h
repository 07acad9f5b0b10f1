#pragma once
// The built-in default texture of each texture dimension, which texture environments bind when no texture
// is assigned. The built-in textures fill the slot at start-up; an empty slot answers 0 (no texture).
#include <cstdint>

typedef uint32_t TextureID;
typedef TextureID (*DefaultTextureForDimensionFunction)(int dimension);

void SetDefaultTextureForDimensionSlot(DefaultTextureForDimensionFunction function);
DefaultTextureForDimensionFunction GetDefaultTextureForDimensionSlot();
// The device texture of the default texture for a dimension (0..5); 0 when there is none.
TextureID GetDefaultTextureForDimension(int dimension);
