#include "Runtime/Shaders/ParseShaderEntry.h"

#include "Runtime/GfxDevice/ShaderDiagnostics.h"
#include "Runtime/Memory/MemoryMacros.h"
#include "Runtime/Shaders/ParsedShader.h"
#include "Runtime/Shaders/RuntimeShader.h"
#include "Runtime/Shaders/ShaderBuilder.h"
#include "Runtime/Shaders/ShaderParse.h"

namespace Vitrail
{
RuntimeShader* ParseShader(const char* text, size_t length, const ShaderLookupContext& context,
                           ParserShader*& outTree, ShaderDiagnostics* errors, int deviceType)
{
    ShaderDiagnostics localErrors;
    if (errors == nullptr)
        errors = &localErrors;
    errors->Clear();
    outTree = nullptr;
    if (text == nullptr)
        return nullptr;

    ParserShader* tree = ParseShaderText(text, length, deviceType, errors);
    outTree = tree;
    if (tree == nullptr || errors->HasErrors())
        return nullptr;

    RuntimeShader* shader = BuildShader(*tree, context, errors);
    if (shader == nullptr)
        return nullptr;
    if (shader->GetSubShaderCount() > 0)
        return shader;

    if (!tree->fallbackOff)
        errors->AddError("No subshaders can run on this graphics card", -1, true);
    ORVEL_DELETE(shader, kMemShader);
    return nullptr;
}
} // namespace Vitrail
