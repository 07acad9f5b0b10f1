// Temporary: answers no runtime shader until the parse entry lands with the runtime shaders.
#include "Runtime/Shaders/ParseShaderEntry.h"

#include "Runtime/Shaders/ShaderParse.h"

namespace Vitrail
{
RuntimeShader* ParseShader(const char* text, size_t length, const ShaderLookupContext&, ParserShader*& outTree,
                           ShaderDiagnostics* errors, int deviceType)
{
    outTree = ParseShaderText(text, length, deviceType, errors);
    return nullptr;
}
} // namespace Vitrail
