#pragma once
// Fixed-function emulation: the device's cached fixed-function state becomes a compact key, and the key
// becomes GLSL ES vertex and fragment source for exactly that state (language version 200 or 300).
#include <cstdint>
#include <string>

#include "Runtime/GfxDevice/FixedFunctionKey.h"

struct DeviceStateGLES;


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
