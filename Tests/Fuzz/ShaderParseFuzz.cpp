// libFuzzer target over the shader-language front end: any bytes as a shader text, for each device type the
// front end tells apart. Whatever the text, the parse must end cleanly and free all it took.
#include <cstddef>
#include <cstdint>

#include "Runtime/GfxDevice/ShaderDiagnostics.h"
#include "Runtime/Memory/MemoryMacros.h"
#include "Runtime/Shaders/ParsedShader.h"
#include "Runtime/Shaders/ShaderParse.h"

extern "C" int LLVMFuzzerInitialize(int*, char***)
{
    InitializeThreadMemory();
    return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size)
{
    static const int kDeviceTypes[] = {8, 11, 16};
    // The first byte picks the device type, so that sub-program filtering is explored too.
    const int deviceType = size > 0 ? kDeviceTypes[data[0] % 3] : 8;
    Vitrail::ShaderDiagnostics errors;
    Vitrail::ParserShader* shader =
        Vitrail::ParseShaderText(reinterpret_cast<const char*>(data), size, deviceType, &errors);
    Vitrail::DestroyParsedShader(shader);
    return 0;
}
