#include "Runtime/GfxDevice/GLES30/VertexFormatsGLES30.h"

#include "Platform/GL/GLFunctions.h"

bool ChannelFormatToGLES30(int format, int dimension, uint32_t& type, int& components)
{
    static const uint32_t kTypes[4] = {GL_FLOAT, GL_HALF_FLOAT, GL_UNSIGNED_BYTE, GL_BYTE};
    if (format < 0 || format > 3 || dimension <= 0 || dimension > 4)
        return false;
    type = kTypes[format];
    components = format == 2 ? 4 : dimension;
    return true;
}

uint32_t ChannelByteSizeGLES30(int format, int dimension)
{
    switch (format)
    {
    case 0: return 4u * uint32_t(dimension);
    case 1: return 2u * uint32_t(dimension);
    case 2: return 4;
    case 3: return uint32_t(dimension);
    default: return 0;
    }
}

uint32_t PrimitiveModeGLES30(int topology)
{
    static const uint32_t kModes[6] = {GL_TRIANGLES, GL_TRIANGLE_STRIP, GL_TRIANGLES,
                                       GL_LINES,     GL_LINE_STRIP,     GL_POINTS};
    return topology >= 0 && topology < 6 ? kModes[topology] : GL_TRIANGLES;
}
