#pragma once
// Turns the parse tree of a shader text (ParsedShader.h) into the runtime objects that draw: the runtime
// shader with its default property sheet and subshaders, their passes with render state, texture stages and
// programs with their keyword variants.
#include <cstdint>

#include "Runtime/Utilities/DynamicArray.h"

class Shader;
struct UsedPropertyIds;
struct VertexChannelBinding;

namespace Vitrail
{
class Pass;
class PassState;
class Program;
class RuntimeShader;
class ShaderDiagnostics;
class SubProgram;
class SubShader;
struct ParsedChannelBinding;
struct ParsedProgramRecord;
struct ParserGrabPass;
struct ParserPass;
struct ParserPassState;
struct ParserProgram;
struct ParserShader;
struct ParserSubShader;
struct ShaderLookupContext;

// The runtime shader of a parse tree: the default property sheet from the declarations, the subshaders in
// text order (a subshader whose used-pass reference adds nothing is dropped), then the fallback's subshaders,
// and what cannot run removed. A fallback naming the shader itself adds a warning and is ignored. Unless the
// context is baked, the shader asset's list of referenced shaders is emptied first (the lookups refill it).
// The caller owns the answer.
RuntimeShader* BuildShader(const ParserShader& tree, const ShaderLookupContext& context, ShaderDiagnostics* errors);
// A subshader with its passes, tags and LOD, or null when a used-pass reference added no pass.
SubShader* BuildSubShader(const ParserSubShader& parsed, const ShaderLookupContext& context,
                          ShaderDiagnostics* errors);
// A normal pass (one reference, the caller's): state, channels, tags, name, programs and texture stages. The
// ordinary property ids its state values, texture stages and program parameters read become its referenced
// properties and are appended to the subshader's list when absent.
Pass* BuildPass(const ParserPass& parsed, ShaderDiagnostics* errors, DynamicArray<int>& subShaderProperties);
// A grab pass (one reference, the caller's): name, tags and the texture name it fills (-1 the default).
Pass* BuildGrabPass(const ParserGrabPass& parsed);
// Copies the parsed render state into the runtime state (stencil sets reordered to comparison first), enters
// the properties its fixed-function values read, and makes the device states of key 0 with the global sheet.
void BuildPassState(const ParserPassState& parsed, PassState& state, DynamicArray<int>& subShaderProperties,
                    UsedPropertyIds& passProperties);

// Enters an ordinary property id (not -1, not built-in) into a pass's set, adding its byte size when new to
// the set, and into the subshader's list when absent there.
void CollectPropertyUse(int id, int bytes, UsedPropertyIds& passProperties, DynamicArray<int>& subShaderProperties);

// Before a build that is not baked the shader asset's list of referenced shaders is emptied through this hook,
// which the shader asset module installs (null: nothing to empty). Answers the previous hook.
typedef void (*ClearShaderDependenciesFunction)(Shader* shader);
ClearShaderDependenciesFunction SetClearShaderDependenciesHook(ClearShaderDependenciesFunction hook);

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
