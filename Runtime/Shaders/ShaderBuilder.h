#pragma once
// Turns the parse tree of a shader text (ParsedShader.h) into the runtime objects that draw: the runtime
// shader with its default property sheet and subshaders, their passes with render state, texture stages and
// programs with their keyword variants.
#include <cstdint>

struct UsedPropertyIds;
struct VertexChannelBinding;

namespace Vitrail
{
class ShaderDiagnostics;
class Program;
class SubProgram;
struct ParserProgram;
struct ParsedProgramRecord;
struct ParsedChannelBinding;

// The runtime form of a parsed channel binding: targets and masks copied, the direct flag recomputed.
void CopyParsedChannelBinding(const ParsedChannelBinding& parsed, VertexChannelBinding& out);

// The program of one kind (Program::Kind) from its parsed variants: per keyword combination the variants the
// device supports, else the unsupported ones (which then mark the program as having had errors). Variants
// with "SHADOWS_NATIVE" are skipped on a device without native shadow maps, and variants whose text is for
// another device are never built. Parameter ids read by the variants enter properties. The caller owns the
// returned program (one reference).
Program* BuildProgram(const ParserProgram& parsed, int kind, int programId, ShaderDiagnostics* errors,
                      UsedPropertyIds* properties);
// One variant: its GPU program made on the current device and its parameter tables filled from the record.
// Constant buffers are declared to the device with their size rounded up to a multiple of 16.
SubProgram* BuildSubProgram(const ParsedProgramRecord& record, ShaderDiagnostics* errors,
                            UsedPropertyIds* properties);
} // namespace Vitrail
