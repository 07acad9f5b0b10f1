#pragma once
// An off-screen OpenGL ES context of one API, current for the test, with the GLES capability record, entry
// points and a device state record set up as a device would, and the home in a temporary folder (the
// program-binary cache lives there).
#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "Platform/GL/GLContext.h"
#include "Platform/GL/GLFunctions.h"
#include "Platform/GL/GLSurface.h"
#include "Platform/Host/HostSettings.h"
#include "Runtime/GfxDevice/DeviceCapabilities.h"
#include "Runtime/GfxDevice/GLES/DeviceCapsGLES.h"
#include "Runtime/GfxDevice/GLES/DeviceStateGLES.h"
#include "Runtime/GfxDevice/GLES/UniformBufferPoolGLES30.h"
#include "Tests/Platform/Host/TemporaryFolder.h"
#include "Tests/Runtime/Utilities/LogCapture.h"
#include "Tests/Support/GraphicsSkip.h"

class GLESTestDevice
{
public:
    explicit GLESTestDevice(int api, int size = 16)
    {
        host::SetContainerPath(m_Home.Path());
        GLContextSettings settings;
        settings.api = api;
        settings.fallBackToES2 = false;
        m_Context = GLContext::Create(settings);
        if (!m_Context)
            return;
        m_Surface = GLSurface::CreateOffscreen(*m_Context, size, size);
        if (!m_Surface || !m_Context->MakeCurrent(m_Surface.get()))
        {
            m_Context.reset();
            return;
        }
        LogCapture quiet; // the driver query prints the extension list
        DeviceCapabilities& caps = GetDeviceCapabilities();
        if (api == kGLContextES3)
        {
            InitCapsGLES30Shared(caps);
            ConstructDeviceStateGLES30(m_State, &m_Pool);
        }
        else
        {
            InitCapsGLES20Shared(caps);
            m_State.uniformBuffers = nullptr;
            SetCurrentDeviceStateGLES(&m_State);
        }
    }
    ~GLESTestDevice()
    {
        if (m_Context)
        {
            m_Pool.Clear();
            SetCurrentDeviceStateGLES(nullptr);
            GLContext::ClearCurrent();
        }
        m_Surface.reset();
        m_Context.reset();
        host::SetContainerPath("");
    }
    GLESTestDevice(const GLESTestDevice&) = delete;
    GLESTestDevice& operator=(const GLESTestDevice&) = delete;

    bool IsValid() const { return m_Context != nullptr; }
    DeviceStateGLES& State() { return m_State; }
    UniformBufferPoolGLES30& Pool() { return m_Pool; }
    const TemporaryFolder& Home() const { return m_Home; }

    // The pixel at (x, y) of the surface, bottom-up, as 0xRRGGBBAA.
    uint32_t Pixel(int x, int y)
    {
        uint8_t rgba[4] = {};
        ReadCurrentSurfacePixels(x, y, 1, 1, rgba, sizeof(rgba), kGLRowsBottomUp);
        return uint32_t(rgba[0]) << 24 | uint32_t(rgba[1]) << 16 | uint32_t(rgba[2]) << 8 | rgba[3];
    }

private:
    TemporaryFolder m_Home;
    std::unique_ptr<GLContext> m_Context;
    std::unique_ptr<GLSurface> m_Surface;
    UniformBufferPoolGLES30 m_Pool;
    DeviceStateGLES m_State;
};

// Draws a quad over the whole surface with the current program, positions at attribute 0.
inline void DrawFullScreenQuad()
{
    static const float kQuad[] = {-1, -1, 0, 1, 1, -1, 0, 1, -1, 1, 0, 1, 1, 1, 0, 1};
    const GLFunctions& gl = GetGL();
    gl.glBindBuffer(GL_ARRAY_BUFFER, 0);
    gl.glEnableVertexAttribArray(0);
    gl.glVertexAttribPointer(0, 4, GL_FLOAT, GL_FALSE, 0, kQuad);
    gl.glDrawArrays(GL_TRIANGLE_STRIP, 0, 4);
    gl.glDisableVertexAttribArray(0);
}

#define REQUIRE_GLES_DEVICE(device)                                          \
    if (!(device).IsValid())                                                 \
        ORVEL_SKIP_WITHOUT_GRAPHICS() << "no OpenGL ES context on this machine";

// Counts OpenGL ES calls for a scope.
class GLCallCounting
{
public:
    GLCallCounting()
    {
        SetGLCallCounting(true);
        ResetGLCallCounts();
    }
    ~GLCallCounting() { SetGLCallCounting(false); }
    uint64_t operator[](const char* name) const { return GetGLCallCount(name); }
};
