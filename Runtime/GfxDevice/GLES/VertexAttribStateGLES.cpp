#include "Runtime/GfxDevice/GLES/VertexAttribStateGLES.h"

#include "Platform/GL/GLFunctions.h"
#include "Runtime/GfxDevice/GLES/DeviceStateGLES.h"

void SetEnabledVertexAttribsGLES(DeviceStateGLES& state, uint32_t wanted, int count)
{
    const GLFunctions& gl = GetGL();
    const uint32_t known = state.enabledAttribs;
    uint32_t changed = (known ^ wanted) & (count >= 32 ? ~0u : (1u << count) - 1u);
    while (changed != 0)
    {
        const int location = __builtin_ctz(changed);
        changed &= changed - 1;
        if ((wanted >> location & 1u) != 0)
            gl.glEnableVertexAttribArray(GLuint(location));
        else
            gl.glDisableVertexAttribArray(GLuint(location));
    }
    state.enabledAttribs = wanted;
}

void DisableVertexAttribsGLES(DeviceStateGLES& state) { SetEnabledVertexAttribsGLES(state, 0, 32); }

void ForgetEnabledVertexAttribsGLES(DeviceStateGLES& state) { state.enabledAttribs = 0; }

void DisableAllVertexAttribsGLES(DeviceStateGLES& state, int count)
{
    const GLFunctions& gl = GetGL();
    for (int i = 0; i < count; ++i)
        gl.glDisableVertexAttribArray(GLuint(i));
    state.enabledAttribs = 0;
}
