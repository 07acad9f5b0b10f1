#pragma once
// Fixed-function emulation: the device's cached fixed-function state becomes a compact key, and the key
// becomes GLSL ES vertex and fragment source for exactly that state (language version 200 or 300).
#include <cstdint>
#include <string>

struct DeviceStateGLES;

enum FixedFunctionFlags : uint16_t
{
    kFFLighting = 1 << 0,
    kFFSpecular = 1 << 1,
    kFFAllLightsDirectional = 1 << 2,
    kFFPoints = 1 << 3,
    kFFNoVertexColor = 1 << 4,
    kFFColorMaterialAmbientDiffuse = 1 << 5,
    kFFColorMaterialEmission = 1 << 6,
};

enum { kFixedFunctionMaxUnits = 8 };

// Compared field by field, never hashed; filled with 0xFF bytes before the fields are set.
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

// fogMode -1 counts as 0.
FixedFunctionKey BuildFixedFunctionKey(const DeviceStateGLES& state, int fogMode);

// uniformBuffers: 1 puts the matrices in uniform blocks, 0 does not, -1 asks the capability record.
std::string GenerateFixedFunctionVertexShader(const FixedFunctionKey& key, int languageVersion,
                                              int uniformBuffers = -1);
std::string GenerateFixedFunctionFragmentShader(const FixedFunctionKey& key, int languageVersion);

// Packed combiner word fields.
enum CombinerPart { kCombinerWhole = 0, kCombinerColor = 1, kCombinerAlpha = 2 };
void EmitCombiner(std::string& out, int unit, uint32_t word, int part);
void EmitCombinerArgument(std::string& out, int unit, int part, int operand, int source);
