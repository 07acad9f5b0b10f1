#pragma once
// The compact record of one fixed-function state that the devices generate and cache programs by, and the
// orders their caches use.
#include <cstdint>

enum FixedFunctionFlags : uint16_t
{
    kFFLighting = 1 << 0,
    kFFSpecular = 1 << 1,
    kFFAllLightsDirectional = 1 << 2,
    kFFPoints = 1 << 3,
    kFFNoVertexColor = 1 << 4,
    kFFColorMaterialAmbientDiffuse = 1 << 5,
    kFFColorMaterialEmission = 1 << 6,
    kFFNormals = 1 << 8, // some input is fed from the normals; the GLES builder leaves it clear
};

enum { kFixedFunctionMaxUnits = 8 };

// Compared field by field, never hashed. The GLES builder fills it with 0xFF bytes before setting the fields,
// the Metal device with zeros.
struct FixedFunctionKey
{
    int32_t colorCombiner[kFixedFunctionMaxUnits];
    int32_t alphaCombiner[kFixedFunctionMaxUnits];
    int32_t texGen[kFixedFunctionMaxUnits];
    uint32_t lightTypes;    // 4 bits per light: 0 spot, 1 directional, 2 point
    uint32_t texMatrixBits; // bit 2i: unit i uses its matrix; bit 2i+1: unit i divides by w
    uint16_t flags;
    uint8_t cubeBits;
    uint8_t unitCount;
    uint8_t lightCount;
    int8_t fogMode;
    uint8_t alphaTestFunc;
    uint8_t pad;

    int LightType(int light) const { return int(lightTypes >> (4 * light) & 0xF); }
    bool IsCube(int unit) const { return (cubeBits >> unit & 1) != 0; }
    bool UsesMatrix(int unit) const { return (texMatrixBits >> (2 * unit) & 1) != 0; }
    bool IsProjected(int unit) const { return (texMatrixBits >> (2 * unit + 1) & 1) != 0; }
};
static_assert(sizeof(FixedFunctionKey) == 112, "the key is 112 bytes");

// Lexicographic orders over each cache's own field list.
struct FixedFunctionProgramOrder
{
    bool operator()(const FixedFunctionKey& a, const FixedFunctionKey& b) const;
};
struct FixedFunctionVertexOrder
{
    bool operator()(const FixedFunctionKey& a, const FixedFunctionKey& b) const;
};
struct FixedFunctionFragmentOrder
{
    bool operator()(const FixedFunctionKey& a, const FixedFunctionKey& b) const;
};
