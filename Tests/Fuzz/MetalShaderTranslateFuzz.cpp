// Fuzzes the Metal layer's translation of shader text (bundles carry it): any text ends in translated
// functions whose constant layouts stay inside their struct, or in an error with a reason.
#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <string>
#include <vector>

#include "Platform/Metal/MetalShaderTranslate.h"
#include "Platform/Metal/MetalStateObjects.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size)
{
    const std::string text(reinterpret_cast<const char*>(data), size);
    std::vector<metal::TranslatedFunction> functions;
    metal::Error error;
    if (!metal::TranslateMetalShader(text, functions, &error))
    {
        if (error.localizedFailureReason.empty() || !functions.empty())
            std::abort();
        return 0;
    }
    for (const metal::TranslatedFunction& function : functions)
    {
        if (function.glsl.empty())
            std::abort();
        for (const metal::ShaderUniform& uniform : function.uniforms)
            if (uint64_t(uniform.offset) + uint64_t(uniform.arrayStride) * (uniform.arraySize - 1) + uniform.size >
                function.uniformBytes)
                std::abort();
    }
    return 0;
}
