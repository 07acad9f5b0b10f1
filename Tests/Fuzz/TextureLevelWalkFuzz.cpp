// libFuzzer target over the OpenGL ES 3.0 upload's level walk: sizes, format, level counts and the byte count
// come from the input; every level walked must lie inside the bytes there are.
#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <cstring>
#include <vector>

#include "Runtime/GfxDevice/GLES30/TextureFormatTableGLES30.h"
#include "Runtime/Memory/MemoryMacros.h"

extern "C" int LLVMFuzzerInitialize(int*, char***)
{
    InitializeThreadMemory();
    return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size)
{
    if (size < 26)
        return 0;
    int32_t width, height, depth, mipCount, skip;
    uint64_t dataSize = 0;
    memcpy(&width, data, 4);
    memcpy(&height, data + 4, 4);
    memcpy(&depth, data + 8, 4);
    memcpy(&mipCount, data + 12, 4);
    memcpy(&skip, data + 16, 4);
    memcpy(&dataSize, data + 20, 4);
    const int format = data[24] % 64;
    std::vector<TextureLevelGLES30> levels;
    WalkTextureLevelsGLES30(width, height, depth, format, mipCount, skip, dataSize, levels);
    for (const TextureLevelGLES30& level : levels)
        if (level.offset > dataSize || level.size > dataSize - level.offset || level.width < 1 || level.height < 1)
            abort();
    return 0;
}
