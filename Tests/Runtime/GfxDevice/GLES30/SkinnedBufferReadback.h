#pragma once
// Reading back the floats a GPU skinning wrote into a buffer's current stream-0 buffer.
#include <cstring>
#include <vector>

#include "Platform/GL/GLFunctions.h"
#include "Runtime/GfxDevice/GLES30/DataBufferGLES30.h"
#include "Runtime/GfxDevice/GLES30/GLES3VBO.h"

// The first floats floats of stream 0; empty when the buffer has none or cannot be mapped.
inline std::vector<float> ReadSkinnedStream(const GLES3VBO& buffer, size_t floats)
{
    const DataBufferGLES30* output = buffer.GetStreamBuffer(0, buffer.GetCurrentBufferIndex(0));
    std::vector<float> result(floats);
    if (output == nullptr)
        return {};
    const GLFunctions& gl = GetGL();
    gl.glBindBuffer(GL_ARRAY_BUFFER, output->GetName());
    const void* mapped = gl.glMapBufferRange(GL_ARRAY_BUFFER, 0, GLsizeiptr(floats * 4), GL_MAP_READ_BIT);
    if (mapped != nullptr)
        memcpy(result.data(), mapped, floats * 4);
    gl.glUnmapBuffer(GL_ARRAY_BUFFER);
    gl.glBindBuffer(GL_ARRAY_BUFFER, 0);
    return mapped != nullptr ? result : std::vector<float>();
}
