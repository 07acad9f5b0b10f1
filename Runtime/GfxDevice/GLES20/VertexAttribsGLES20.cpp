#include "Runtime/GfxDevice/GLES20/VertexAttribsGLES20.h"

#include <algorithm>

#include "Platform/GL/GLFunctions.h"
#include "Runtime/GfxDevice/DeviceCapabilities.h"
#include "Runtime/GfxDevice/GLES/DeviceCapsGLES.h"
#include "Runtime/GfxDevice/GLES/GlslShaderUtilsGLES.h"
#include "Runtime/GfxDevice/GLES/VertexAttribStateGLES.h"
#include "Runtime/GfxDevice/GLES/GfxDeviceGLES.h"


int AttribLocationOfInput(int input)
{
    if (input >= 1 && input <= 3)
        return input - 1;
    if (input >= 5 && input <= 12)
        return input - 2;
    return -1;
}

bool ChannelFormatToGLES20(int format, int dimension, uint32_t& type, int& components)
{
    switch (format)
    {
    case 0: type = GL_FLOAT; break;
    case 1:
    {
        const DeviceCapsGLES* gles = GetDeviceCapsGLES();
        type = gles != nullptr && gles->halfFloatType != 0 ? gles->halfFloatType : GL_HALF_FLOAT_OES;
        break;
    }
    case 2: type = GL_UNSIGNED_BYTE; break;
    case 3: type = GL_BYTE; break;
    default: return false;
    }
    components = format == 2 ? 4 : dimension;
    return true;
}

bool BindVertexAttribsGLES20(GfxDeviceGLES& device, const VertexChannelBinding& binding,
                             const VertexChannelPointersGLES20& channels, uint32_t missingChannels)
{
    DeviceStateGLES& state = device.GetState();
    const bool texGenPosition = device.AnyTexGenNeedsPosition(), texGenNormal = device.AnyTexGenNeedsNormal();
    const bool keep = !texGenPosition && !texGenNormal;
    // The previous draw's binding of the same channels, the arrays untouched since: nothing to send.
    if (keep && AttribBindingHeldGLES(state, binding, channels, missingChannels))
        return false;
    const GLFunctions& gl = GetGL();
    const int locations = std::min(int(kAttribLocationCountGLES20), GetMaxVertexAttribsGLES());
    int sources[kAttribLocationCountGLES20];
    std::fill(sources, sources + kAttribLocationCountGLES20, -1);
    for (int input = 0; input < kVertexCompTargetCount; ++input)
    {
        if ((binding.targetMask >> input & 1u) == 0)
            continue;
        int location = AttribLocationOfInput(input);
        int source = binding.sourceForTarget[input];
        if (location < 0 || location >= locations || source >= kShaderChannelCount)
            continue;
        if ((missingChannels >> source & 1u) != 0 || channels.types[source] == 0)
            continue;
        sources[location] = source;
    }
    // Generated coordinates read the position or the normal of the vertex.
    const int units = std::min(GetDeviceCapabilities().maxTexCoords, locations - 3);
    auto texGen = [&](int channel, bool any, bool (GfxDeviceGLES::*needs)(int)) {
        if (!any || (binding.sourceMask >> channel & 1u) == 0 || (missingChannels >> channel & 1u) != 0 ||
            channels.types[channel] == 0)
            return;
        for (int unit = 0; unit < units; ++unit)
            if ((device.*needs)(unit))
                sources[3 + unit] = channel;
    };
    texGen(kShaderChannelVertex, texGenPosition, &GfxDeviceGLES::TexGenNeedsPosition);
    texGen(kShaderChannelNormal, texGenNormal, &GfxDeviceGLES::TexGenNeedsNormal);

    uint32_t enabled = 0;
    for (int location = 0; location < kAttribLocationCountGLES20; ++location)
        if (sources[location] >= 0)
            enabled |= 1u << location;
    SetEnabledVertexAttribsGLES(state, enabled, kAttribLocationCountGLES20);
    bool pointedUnknown = false;
    const uint32_t kUnknown = VertexChannelPointersGLES20::kUnknownBuffer;
    uint32_t boundBuffer = kUnknown;
    for (int location = 0; location < kAttribLocationCountGLES20; ++location)
    {
        const int source = sources[location];
        if (source < 0)
            continue;
        const GLenum type = GLenum(channels.types[source]);
        const bool isByte = type == GL_BYTE || type == GL_UNSIGNED_BYTE;
        const bool normalized = channels.normalizeAllBytes ? location != 0 && isByte
                                                           : location == 1 || (location != 0 && type == GL_BYTE);
        AttribPointerGLES wanted;
        wanted.pointer = channels.pointers[source];
        wanted.buffer = channels.perChannelBuffers ? channels.buffers[source] : channels.buffer;
        wanted.type = type;
        wanted.components = channels.components[source];
        wanted.stride = int32_t(channels.strides[source]);
        wanted.normalized = normalized;
        if (wanted.buffer == kUnknown)
        {
            ForgetAttribPointerGLES(state, location);
            pointedUnknown = true;
        }
        else if (AttribPointerUnchangedGLES(state, location, wanted))
            continue;
        // The pointer takes the buffer bound to GL_ARRAY_BUFFER.
        if (wanted.buffer != kUnknown && wanted.buffer != boundBuffer)
        {
            boundBuffer = wanted.buffer;
            gl.glBindBuffer(GL_ARRAY_BUFFER, boundBuffer);
        }
        gl.glVertexAttribPointer(GLuint(location), wanted.components, type, normalized ? GL_TRUE : GL_FALSE,
                                 GLsizei(wanted.stride), wanted.pointer);
    }
    // An array pointed with a buffer the caller bound is pointed again next time: nothing to keep.
    if (keep && !pointedUnknown)
        RememberAttribBindingGLES(state, binding, channels, missingChannels);
    return boundBuffer != kUnknown && boundBuffer != 0;
}

void CountDrawGLES20(GfxDeviceGLES& device, int primitives, int vertices, uint64_t startTicks)
{
    GfxDeviceStats& stats = device.GetLiveStats();
    stats.AddDraw(primitives, vertices);
    stats.drawTime += DrawClockTicks() - startTicks;
}
