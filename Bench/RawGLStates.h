#pragma once
// The raw OpenGL ES floor of the device benchmarks: without a state cache a draw sends its whole state. One
// of two states: opaque with depth writes and back-face culling, or alpha-blended without either.
#include "Platform/GL/GLFunctions.h"

inline void SendWholeStateGL(bool blended)
{
    glColorMask(GL_TRUE, GL_TRUE, GL_TRUE, GL_TRUE);
    if (blended)
    {
        glBlendFuncSeparate(GL_SRC_ALPHA, GL_ONE_MINUS_SRC_ALPHA, GL_ONE, GL_ZERO);
        glBlendEquationSeparate(GL_FUNC_ADD, GL_FUNC_ADD);
        glEnable(GL_BLEND);
    }
    else
        glDisable(GL_BLEND);
    glEnable(GL_DEPTH_TEST);
    glDepthFunc(GL_LEQUAL);
    glDepthMask(blended ? GL_FALSE : GL_TRUE);
    if (blended)
        glDisable(GL_CULL_FACE);
    else
    {
        glCullFace(GL_BACK);
        glEnable(GL_CULL_FACE);
    }
    glPolygonOffset(0, 0);
    glDisable(GL_POLYGON_OFFSET_FILL);
}
