#pragma once
// Reads one RGBA pixel of a 2D texture back through a framebuffer (the current OpenGL ES context).
#include <cstdint>
#include <vector>

#include "Platform/GL/GLFunctions.h"

inline std::vector<uint8_t> ReadTextureTexel(uintptr_t texture, int x, int y)
{
    const GLFunctions& gl = GetGL();
    GLuint framebuffer = 0;
    gl.glGenFramebuffers(1, &framebuffer);
    gl.glBindFramebuffer(GL_FRAMEBUFFER, framebuffer);
    gl.glFramebufferTexture2D(GL_FRAMEBUFFER, GL_COLOR_ATTACHMENT0, GL_TEXTURE_2D, static_cast<GLuint>(texture), 0);
    std::vector<uint8_t> pixel(4, 0);
    gl.glReadPixels(x, y, 1, 1, GL_RGBA, GL_UNSIGNED_BYTE, pixel.data());
    gl.glBindFramebuffer(GL_FRAMEBUFFER, 0);
    gl.glDeleteFramebuffers(1, &framebuffer);
    return pixel;
}
