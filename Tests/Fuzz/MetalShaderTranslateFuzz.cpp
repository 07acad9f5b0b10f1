// Fuzzes the Metal layer's translation of shader text (bundles carry it), as written and after the device's fog
// edits: any text ends in translated functions whose own constants stay inside their struct, or in an error
// with a reason.
#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <string>
#include <vector>

#include "Platform/Metal/MetalShaderTranslate.h"
#include "Platform/Metal/MetalStateObjects.h"
#include "Runtime/GfxDevice/Metal/GpuProgramMetal.h"

namespace
{
void Translate(const std::string& text)
{
    std::vector<metal::TranslatedFunction> functions;
    metal::Error error;
    if (!metal::TranslateMetalShader(text, functions, &error))
    {
        if (error.localizedFailureReason.empty() || !functions.empty())
            std::abort();
        return;
    }
    for (const metal::TranslatedFunction& function : functions)
    {
        if (function.glsl.empty())
            std::abort();
        for (const metal::ShaderUniform& uniform : function.uniforms)
        {
            const uint64_t end =
                uint64_t(uniform.offset) + uint64_t(uniform.arrayStride) * (uniform.arraySize - 1) + uniform.size;
            if (uniform.bufferIndex == function.uniformBufferIndex && end > function.uniformBytes)
                std::abort();
        }
    }
}
} // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size)
{
    const std::string text(reinterpret_cast<const char*>(data), size);
    Translate(text);
    for (int fogMode = 1; fogMode <= 3; ++fogMode)
    {
        std::string fogged = text;
        if (RewriteMetalVertexTextForFog(fogged, fogMode))
            Translate(fogged);
    }
    std::string fogged = text;
    if (RewriteMetalFragmentTextForFog(fogged))
        Translate(fogged);
    return 0;
}
