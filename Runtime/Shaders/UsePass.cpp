#include "Runtime/Shaders/UsePass.h"

#include "Runtime/GfxDevice/ShaderDiagnostics.h"
#include "Runtime/Shaders/RuntimeShader.h"
#include "Runtime/Shaders/SubShader.h"

namespace Vitrail
{
bool AppendUsedPasses(SubShader& subShader, const std::string& reference, const ShaderLookupContext& context,
                      ShaderDiagnostics* errors)
{
    const size_t slash = reference.rfind('/');
    if (slash == std::string::npos || slash == 0)
    {
        if (errors != nullptr)
            errors->AddError("UsePass: unable to separate shader/passname part in '" + reference + "'", -1, false);
        return false;
    }
    const std::string shaderName = reference.substr(0, slash);
    const std::string passName = reference.substr(slash + 1);

    // A shader still being built (one that uses passes of a shader using its own) has no runtime shader yet
    // and counts as not found.
    const ReferencedShader found = LookupReferencedShader(shaderName, context);
    if (found.runtimeShader == nullptr || found.runtimeShader->GetSubShaderCount() == 0)
        return false;

    SubShader::PassArray passes(kMemShader);
    found.runtimeShader->GetSubShader(0).CollectPassesNamed(passName.c_str(), passes);
    for (Pass* pass : passes)
        subShader.AppendPass(pass); // takes over the reference CollectPassesNamed took
    return !passes.Empty();
}
} // namespace Vitrail
