#pragma once
// From shader text to a runtime shader that can run: parse, build, drop what the device cannot run.
#include <cstddef>

namespace Vitrail
{
class RuntimeShader;
class ShaderDiagnostics;
struct ParserShader;
struct ShaderLookupContext;

// Clears the diagnostics, parses the text for the device type and builds it. The parse tree (null after a
// syntax error) is handed back in outTree; the caller destroys it (DestroyParsedShader) and owns the answer.
// Answers null on a parse error, a failed build, or when no subshader can run (then the warning "No
// subshaders can run on this graphics card" is added unless the text turned the fallback off).
RuntimeShader* ParseShader(const char* text, size_t length, const ShaderLookupContext& context,
                           ParserShader*& outTree, ShaderDiagnostics* errors, int deviceType);
} // namespace Vitrail
