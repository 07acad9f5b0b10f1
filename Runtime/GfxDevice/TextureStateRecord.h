#pragma once
// What the device binds for one texture unit: the texture, its property, mip bias, dimension, texgen mode and
// matrix. The shader system's texture environments prepare it; the packed values buffer stores it as is.
#include <cstdint>

namespace Vitrail
{
// Texture dimensions of the record and of texture properties.
enum TextureDimension
{
    kTexEnvDimNone = 0,
    kTexEnvDim1D = 1,
    kTexEnvDim2D = 2,
    kTexEnvDim3D = 3,
    kTexEnvDimCube = 4,
    kTexEnvDimAny = 5,
};
// The per-unit record the devices bind; 88 bytes, the layout of the packed values buffer's texture entries.
struct TextureStateRecord
{
    enum { kFlagDimensionMask = 0xF, kFlagTexGenShift = 4, kFlagIdentity = 0x100 };
    uint64_t texture;   // device texture id to bind
    int32_t propertyId; // texture property id
    float mipBias;
    uint32_t flags; // bits 0-3 dimension, 4-7 texgen mode, bit 8 the matrix is the identity
    float matrix[16];
};
static_assert(sizeof(TextureStateRecord) == 88, "texture records are 88 bytes in the packed values buffer");
} // namespace Vitrail
