#pragma once
// Metal has no fixed-function pipeline: the state of a pass without programs, as a key, becomes shading-language
// text for a vertex program ("ffpMtlVProgMain") and a fragment program ("ffpMtlFShaderMain"). The same key
// always gives the same text; compiling and caching are the device's.
//
// Vertex attributes: position 0, colour 1 when present, the normal next when present, then one per used stage in
// stage order. The uniform block is buffer 0 in both stages; texture and sampler j sit at index j.
#include <cstdint>
#include <sstream>
#include <string>

#include "Runtime/GfxDevice/FixedFunctionKey.h"

class ProgramParameters;

namespace MetalFixedFunction
{
enum { kUniformBlockSize = 1424 };
enum CombinerMode { kModeRGBA = 0, kModeRGB = 1, kModeAlpha = 2 };

// Both programs in one text, compiled once.
std::string GenerateSource(const FixedFunctionKey& key);
// One program each, for when the other stage's program is cached already.
std::string GenerateVertexSource(const FixedFunctionKey& key);
std::string GenerateFragmentSource(const FixedFunctionKey& key);
// Where each built-in value goes in the two uniform blocks; once per process.
void BuildUniformLayouts(ProgramParameters& vertex, ProgramParameters& fragment);

bool IsTexCoordUsed(const FixedFunctionKey& key, int stage);
void WriteVertexProgram(std::ostringstream& out, const FixedFunctionKey& key);
void WriteFragmentProgram(std::ostringstream& out, const FixedFunctionKey& key);
void WriteCombiner(std::ostringstream& out, int stage, uint32_t word, int mode);
void WriteCombinerSource(std::ostringstream& out, int stage, int mode, int modifier, int source);
} // namespace MetalFixedFunction
