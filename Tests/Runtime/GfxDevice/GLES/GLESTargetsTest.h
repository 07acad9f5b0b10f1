#pragma once
// A device of the parameter with an 8 x 8 colour surface (a texture) and a depth surface ready to bind, and the
// back buffer's surfaces; the default framebuffer is bound by a first clear.
#include "Runtime/GfxDevice/GLES20/GLES2Surface.h"
#include "Runtime/GfxDevice/GLES20/GfxDeviceGLES20.h"
#include "Runtime/GfxDevice/GLES30/FramebufferCacheGLES30.h"
#include "Runtime/GfxDevice/GLES30/GfxDeviceGLES30.h"
#include "Tests/Runtime/GfxDevice/GLES/GLESDeviceTest.h"

// The framebuffer GL has bound.
inline GLint TargetsBoundFramebuffer()
{
    GLint name = -1;
    GetGL().glGetIntegerv(GL_FRAMEBUFFER_BINDING, &name);
    return name;
}

class GLESTargetsTest : public GLESDeviceTest
{
protected:
    void SetUp() override
    {
        GLESDeviceTest::SetUp();
        if (m_Device == nullptr)
            return;
        m_Color = Device().NewColorSurface(Device().NewTextureId(), 8, 8, 1, 0, 2, 0, 0);
        m_Depth = Device().NewDepthSurface(0, 8, 8, 1, 2, 2, 0);
        ASSERT_NE(m_Color, nullptr);
        ASSERT_NE(m_Depth, nullptr);
        m_Back = Device().GetBackBufferColor();
        m_BackDepth = Device().GetBackBufferDepth();
        ClearTo(0, 0, 0, 1); // the default framebuffer is known and bound
    }
    void TearDown() override
    {
        if (m_Device != nullptr)
        {
            Device().DeleteSurface(m_Color);
            Device().DeleteSurface(m_Depth);
        }
        GLESDeviceTest::TearDown();
    }
    // The framebuffers the device keeps.
    size_t CachedFramebuffers()
    {
        return IsES3() ? static_cast<GfxDeviceGLES30&>(Device()).GetFramebufferCache().GetCount()
                       : static_cast<GfxDeviceGLES20&>(Device()).GetTargets().CachedFramebufferCount();
    }

    RenderSurfaceHandle m_Color = nullptr, m_Depth = nullptr, m_Back = nullptr, m_BackDepth = nullptr;
};
