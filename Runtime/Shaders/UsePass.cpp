#include "Runtime/Shaders/UsePass.h"

namespace Vitrail
{
bool AppendUsedPasses(SubShader&, const std::string&, const ShaderLookupContext&, ShaderDiagnostics*) { return false; }
} // namespace Vitrail
