#pragma once
// Shader names that earlier versions used, and the names the same shaders carry now.

namespace Vitrail
{
// The current name for an old shader name (exact, case-sensitive), or null when the name is not an old one.
const char* LookupCurrentShaderName(const char* name);
} // namespace Vitrail
