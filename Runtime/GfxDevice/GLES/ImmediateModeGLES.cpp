// Immediate-mode geometry of the OpenGL ES devices: vertices gather in a CPU chunk in batches of about 2044
// vertices and are drawn with the fixed attribute layout; quads use one shared index buffer of the device.
#include <algorithm>
#include <cstring>
#include <cstddef>
#include <cstdint>

#include "Platform/GL/GLFunctions.h"
#include "Runtime/GfxDevice/GLES/ElementBufferBindingGLES.h"
#include "Runtime/GfxDevice/DeviceCapabilities.h"
#include "Runtime/GfxDevice/GLES/GlslShaderUtilsGLES.h"
#include "Runtime/GfxDevice/GLES/VertexAttribStateGLES.h"
#include "Runtime/GfxDevice/GLES/GfxDeviceGLES.h"
#include "Runtime/Utilities/Log.h"


void GfxDeviceGLES::ImmBegin(int kind)
{
    m_ImmKind = kind;
    m_ImmVertices.clear();
}

void GfxDeviceGLES::ImmAddVertex(float x, float y, float z)
{
    size_t count = m_ImmVertices.size();
    if (count >= kImmBatchVertices && count % (m_ImmKind == kImmTriangles ? 3 : 4) == 0)
    {
        int kind = m_ImmKind;
        ImmEnd();
        ImmBegin(kind);
    }
    m_ImmCurrent.position[0] = x;
    m_ImmCurrent.position[1] = y;
    m_ImmCurrent.position[2] = z;
    m_ImmVertices.push_back(m_ImmCurrent);
}

void GfxDeviceGLES::ImmSetNormal(float x, float y, float z)
{
    m_ImmCurrent.normal[0] = x;
    m_ImmCurrent.normal[1] = y;
    m_ImmCurrent.normal[2] = z;
}

void GfxDeviceGLES::ImmSetColor(float r, float g, float b, float a)
{
    const float rgba[4] = {r, g, b, a};
    uint8_t color[4];
    for (int i = 0; i < 4; ++i)
        color[i] = uint8_t(std::clamp(rgba[i], 0.0f, 1.0f) * 255.0f);
    if (memcmp(m_ImmCurrent.color, color, sizeof(color)) == 0)
        return;
    TouchStatePart(kStatePartColor);
    memcpy(m_ImmCurrent.color, color, sizeof(color));
}

void GfxDeviceGLES::ImmSetTexCoordAll(float x, float y, float z)
{
    for (float* coordinates : m_ImmCurrent.texCoords)
    {
        coordinates[0] = x;
        coordinates[1] = y;
        coordinates[2] = z;
    }
}

void GfxDeviceGLES::ImmSetTexCoord(int unit, float x, float y, float z)
{
    if (unit < 0 || unit > 7)
    {
        ErrorString("Invalid unit for texcoord");
        return;
    }
    m_ImmCurrent.texCoords[unit][0] = x;
    m_ImmCurrent.texCoords[unit][1] = y;
    m_ImmCurrent.texCoords[unit][2] = z;
}

void GfxDeviceGLES::DrawImmediateBatch(const uint8_t* base, uint32_t quadIndexBuffer, int maxQuads)
{
    size_t count = m_ImmVertices.size();
    if (count == 0)
        return;
    const GLFunctions& gl = GetGL();
    // Immediate mode starts from every array disabled.
    const int maxAttributes = GetMaxVertexAttribsGLES();
    DisableAllVertexAttribsGLES(m_State, maxAttributes);
    const GLsizei stride = GLsizei(sizeof(ImmVertexRecord));
    int used = 0;
    auto attribute = [&](int index, int size, GLenum type, bool normalized, size_t offset) {
        if (index >= maxAttributes)
            return;
        gl.glEnableVertexAttribArray(GLuint(index));
        ForgetAttribPointerGLES(m_State, index);
        gl.glVertexAttribPointer(GLuint(index), size, type, normalized ? GL_TRUE : GL_FALSE, stride,
                                 reinterpret_cast<const void*>(reinterpret_cast<uintptr_t>(base) + offset));
        used = std::max(used, index + 1);
    };
    attribute(0, 3, GL_FLOAT, false, offsetof(ImmVertexRecord, position));
    attribute(2, 3, GL_FLOAT, false, offsetof(ImmVertexRecord, normal));
    attribute(1, 4, GL_UNSIGNED_BYTE, true, offsetof(ImmVertexRecord, color));
    int units = std::min(GetDeviceCapabilities().maxTexUnits, 8);
    for (int unit = 0; unit < units; ++unit)
        attribute(3 + unit, 3, GL_FLOAT, false, offsetof(ImmVertexRecord, texCoords) + size_t(unit) * 12);

    m_State.vertexColorPresent = true;
    SetPrimitiveType(m_State, m_ImmKind == kImmLines ? 3 : (m_ImmKind == kImmTriangleStrip ? 1 : 0));
    PrepareDraw(true);
    GLsizei n = GLsizei(count);
    int primitives = -1;
    switch (m_ImmKind)
    {
    case kImmTriangles:
        gl.glDrawArrays(GL_TRIANGLES, 0, n);
        primitives = n / 3;
        break;
    case kImmTriangleStrip:
        gl.glDrawArrays(GL_TRIANGLE_STRIP, 0, n);
        primitives = std::max(0, n - 2);
        break;
    case kImmQuads:
    {
        // Only whole quads: a trailing partial quad would index vertices past the batch.
        GLsizei quads = std::min<GLsizei>(n / 4, maxQuads);
        BindElementBufferForDrawGLES(m_State, quadIndexBuffer);
        if (quads > 0)
            gl.glDrawElements(GL_TRIANGLES, quads * 6, GL_UNSIGNED_SHORT, nullptr);
        primitives = quads * 2;
        break;
    }
    case kImmLines:
        gl.glDrawArrays(GL_LINES, 0, n);
        primitives = n / 2;
        break;
    default: break;
    }
    if (primitives >= 0)
        m_Stats.AddDraw(primitives, int(n));
    gl.glBindBuffer(GL_ARRAY_BUFFER, 0);
    for (int i = 0; i < used; ++i)
        gl.glDisableVertexAttribArray(GLuint(i));
    m_ImmVertices.clear();
}
