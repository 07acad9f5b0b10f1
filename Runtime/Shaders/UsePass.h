#pragma once
// "UsePass" while a subshader is built: the named passes of another shader's first subshader join the
// subshader being built, shared by reference.
#include <string>

namespace Vitrail
{
class ShaderDiagnostics;
class SubShader;
struct ShaderLookupContext;

// The reference is split at its last "/" into a shader name and a pass name. Every pass of the found shader's
// first subshader whose name equals the pass name exactly (pass names are stored upper-cased, so only an
// upper-case reference matches) is appended to the subshader and counted. Answers false when the reference
// added no pass: no "/" or one only at the start (an error is added), the shader was not found or has no
// runtime shader, or no pass matched. The caller then drops the whole subshader.
bool AppendUsedPasses(SubShader& subShader, const std::string& reference, const ShaderLookupContext& context,
                      ShaderDiagnostics* errors);
} // namespace Vitrail
