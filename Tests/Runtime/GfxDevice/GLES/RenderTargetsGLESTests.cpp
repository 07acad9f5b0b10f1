// Render surfaces and target binding on both OpenGL ES devices. The OpenGL ES 2.0 device binds a setup at
// the next draw; the OpenGL ES 3.0 device binds it at once.
#include "Runtime/GfxDevice/DeviceCapabilities.h"
#include "Tests/Runtime/GfxDevice/GLES/GLESTargetsTest.h"

INSTANTIATE_GLES_DEVICE_TESTS(GLESTargetsTest);

TEST_P(GLESTargetsTest, TheSameSetupBindsOnceAndKeepsItsFramebuffer)
{
    GfxDeviceStats& stats = Device().GetLiveStats();
    const GLint platform = TargetsBoundFramebuffer();
    const int changes = stats.renderTargetChanges;
    Device().BindSurfaces(1, &m_Color, m_Depth, 0, -1);
    // OpenGL ES 2.0 reaches GL at the next draw, OpenGL ES 3.0 at once.
    EXPECT_EQ(TargetsBoundFramebuffer() != platform, IsES3());
    {
        CountGLCalls calls;
        Device().BindSurfaces(1, &m_Color, m_Depth, 0, -1);
        EXPECT_EQ(calls["glBindFramebuffer"], 0u);
        EXPECT_EQ(stats.renderTargetChanges, changes + 1);
    }
    Device().BindSurfaces(1, &m_Back, m_BackDepth, 0, -1);
    EXPECT_EQ(TargetsBoundFramebuffer(), platform);
    // Drawing into the setup: its framebuffer is made once and reused.
    CountGLCalls calls;
    Device().BindSurfaces(1, &m_Color, m_Depth, 0, -1);
    ClearTo(1, 0, 0, 1);
    ClearTo(1, 0, 0, 1);
    EXPECT_EQ(calls["glGenFramebuffers"], IsES3() ? 0u : 1u);
    EXPECT_EQ(GetGL().glCheckFramebufferStatus(GL_FRAMEBUFFER), GLenum(GL_FRAMEBUFFER_COMPLETE));
    EXPECT_EQ(Pixel(2, 2), 0xFF0000FFu);
    Device().BindSurfaces(1, &m_Back, m_BackDepth, 0, -1);
    Device().BindSurfaces(1, &m_Color, m_Depth, 0, -1);
    ClearTo(0, 1, 0, 1);
    EXPECT_EQ(calls["glGenFramebuffers"], IsES3() ? 0u : 1u);
    EXPECT_EQ(Device().GetActiveColorSurface(0), m_Color);
    EXPECT_EQ(Device().GetActiveDepthSurface(), m_Depth);
    EXPECT_EQ(Pixel(2, 2), 0x00FF00FFu);
}

TEST_P(GLESTargetsTest, DeletingTheBoundSurfaceSwitchesToTheBackBufferAndDropsItsFramebuffers)
{
    const GLint defaultFramebuffer = TargetsBoundFramebuffer();
    const size_t before = CachedFramebuffers();
    Device().BindSurfaces(1, &m_Color, m_Depth, 0, -1);
    ClearTo(0, 0, 1, 1);
    EXPECT_NE(TargetsBoundFramebuffer(), defaultFramebuffer);
    EXPECT_EQ(CachedFramebuffers(), before + 1);
    {
        LogCapture log;
        Device().DeleteSurface(m_Color);
        if (!IsES3())
        {
            EXPECT_NE(log.Text().find("RenderTexture warning: Destroying active render texture. Switching to main "
                                      "context."),
                      std::string::npos);
        }
    }
    EXPECT_EQ(m_Color, nullptr);
    EXPECT_EQ(TargetsBoundFramebuffer(), defaultFramebuffer);
    EXPECT_EQ(CachedFramebuffers(), before);
    // The OpenGL ES 3.0 device keeps no record for the platform's framebuffer.
    EXPECT_EQ(Device().GetActiveColorSurface(0), IsES3() ? nullptr : m_Back);
    ClearTo(1, 1, 0, 1);
    EXPECT_EQ(Pixel(20, 20), 0xFFFF00FFu);
    // Back-buffer surfaces are never destroyed.
    RenderSurfaceHandle back = m_Back;
    {
        LogCapture log;
        Device().DeleteSurface(back);
    }
    EXPECT_EQ(Device().GetBackBufferColor(), m_Back);
}

TEST_P(GLESTargetsTest, SurfacesOfNoSizeOrBeyondTheLimitAreRefused)
{
    for (const int width : {0, -4, GetDeviceCapabilities().maxRenderTextureSize + 1, 1 << 30})
    {
        LogCapture log;
        EXPECT_EQ(Device().NewColorSurface(Device().NewTextureId(), width, 8, 1, 0, 2, 0, 0), nullptr) << width;
        EXPECT_EQ(Device().NewDepthSurface(0, 8, width, 1, 2, 2, 0), nullptr) << width;
        EXPECT_NE(log.Text().find("RenderTexture size is out of range"), std::string::npos) << width;
    }
    CountGLCalls calls;
    RenderSurfaceHandle none = Device().NewDepthSurface(0, 8, 8, 1, 2, 0, 0);
    ASSERT_NE(none, nullptr);
    EXPECT_EQ(calls["glGenRenderbuffers"], 0u);
    Device().DeleteSurface(none);
    // A render-buffer colour surface (no texture id) renders and reads back.
    RenderSurfaceHandle buffer = Device().NewColorSurface(0, 8, 8, 1, 0, 2, 0, 0);
    ASSERT_NE(buffer, nullptr);
    Device().BindSurfaces(1, &buffer, m_Depth, 0, -1);
    ClearTo(0, 1, 1, 1);
    EXPECT_EQ(Pixel(1, 1), 0x00FFFFFFu);
    EXPECT_EQ(Device().GetDefaultTargetFormat(), 0);
    Device().BindSurfaces(1, &m_Back, m_BackDepth, 0, -1);
    Device().DeleteSurface(buffer);
}

TEST_P(GLESTargetsTest, GrabIntoRenderTexture)
{
    ClearTo(1, 0, 1, 1);
    Device().GrabIntoRenderTexture(m_Color, nullptr, 0, 0, 8, 8);
    // Nothing happens for a missing or back-buffer surface.
    {
        LogCapture log;
        Device().GrabIntoRenderTexture(nullptr, nullptr, 0, 0, 8, 8);
        Device().GrabIntoRenderTexture(m_Back, nullptr, 0, 0, 8, 8);
    }
    Device().BindSurfaces(1, &m_Color, m_Depth, 0, -1);
    EXPECT_EQ(Pixel(4, 4), 0xFF00FFFFu);
}
