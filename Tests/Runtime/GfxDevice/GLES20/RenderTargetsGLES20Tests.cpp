// What only the OpenGL ES 2.0 device does with render surfaces: first-use clears, discards, the multisample
// resolve capability and the host's surfaces. Behaviour both devices share is in GLES/RenderTargetsGLESTests.cpp.
#include "Runtime/GfxDevice/DeviceCapabilities.h"
#include "Runtime/GfxDevice/GLES/DeviceCapsGLES.h"
#include "Runtime/GfxDevice/GLES/EntryPointsGLES.h"
#include "Runtime/GfxDevice/GLES20/GLES2Surface.h"
#include "Tests/Runtime/GfxDevice/GLES/GLESTargetsTest.h"

// The shared targets fixture on the OpenGL ES 2.0 device only.
class GLES20TargetsTest : public GLESTargetsTest
{
protected:
    GfxDeviceGLES20& Device() { return static_cast<GfxDeviceGLES20&>(GLESTargetsTest::Device()); }
};

INSTANTIATE_TEST_SUITE_P(OpenGLES2, GLES20TargetsTest, ::testing::Values(int(kGfxRendererOpenGLES20)), GLESDeviceName);

TEST_P(GLES20TargetsTest, FirstUseClearsAndDiscards)
{
    ASSERT_TRUE(GetCapsGLES20().hasDiscardFramebuffer);
    Device().BindSurfaces(1, &m_Color, m_Depth, 0, -1);
    ClearTo(1, 1, 1, 1);
    Device().DiscardSurface(m_Color);
    CountGLCalls calls;
    // Switching away discards the colour; the first use afterwards clears it to opaque black.
    Device().BindSurfaces(1, &m_Back, m_BackDepth, 0, -1);
    EXPECT_EQ(calls["glDiscardFramebufferEXT"], 1u);
    Device().BindSurfaces(1, &m_Color, m_Depth, 0, -1);
    EXPECT_EQ(Pixel(3, 3), 0x000000FFu);
    EXPECT_EQ(calls["glClear"], 1u);
    // A new frame makes the back buffer current with a pending clear.
    Device().BeginFrame();
    EXPECT_EQ(Device().GetActiveColorSurface(0), m_Back);
    EXPECT_EQ(Pixel(3, 3), 0x000000FFu);
    Device().EndFrame();
}

TEST_P(GLES20TargetsTest, UnsupportedRenderTextureFormatsAreRefused)
{
    EXPECT_EQ(Device().NewColorSurface(Device().NewTextureId(), 8, 8, 1, 0, 2, 9, 0), nullptr);
}

namespace
{
int g_Resolves = 0;
void CountResolve() { ++g_Resolves; }

// Mesa has no APPLE multisample path: the capability and its resolve entry point are injected.
class InjectedAppleMultisample
{
public:
    InjectedAppleMultisample()
        : m_Caps(GetDeviceCapsGLESStorage()), m_Saved(m_Caps.appleMultisample),
          m_SavedSlot(GetEntryPointsGLES20().slots[kEPResolveMultisampleFramebuffer])
    {
        m_Caps.appleMultisample = true;
        GetEntryPointsGLES20().slots[kEPResolveMultisampleFramebuffer] = &CountResolve;
        g_Resolves = 0;
    }
    ~InjectedAppleMultisample()
    {
        m_Caps.appleMultisample = m_Saved;
        GetEntryPointsGLES20().slots[kEPResolveMultisampleFramebuffer] = m_SavedSlot;
    }

private:
    DeviceCapsGLES& m_Caps;
    bool m_Saved;
    GLProc m_SavedSlot;
};
} // namespace

TEST_P(GLES20TargetsTest, ResolvesWithTheMultisampleCapability)
{
    RenderSurfaceHandle buffer = Device().NewColorSurface(0, 8, 8, 1, 0, 2, 0, 0);
    ASSERT_NE(buffer, nullptr);
    g_Resolves = 0;
    Device().ResolveColorSurface(buffer, m_Color); // no capability: nothing
    EXPECT_EQ(g_Resolves, 0);
    {
        InjectedAppleMultisample apple;
        LogCapture log;
        Device().ResolveColorSurface(m_Depth, m_Color);
        EXPECT_NE(log.Text().find("RenderTexture: Resolving non-color surfaces."), std::string::npos);
        Device().ResolveColorSurface(m_Color, m_Color); // a texture surface has no render buffer
        EXPECT_NE(log.Text().find("RenderTexture: Resolving NULL buffers."), std::string::npos);
        EXPECT_EQ(g_Resolves, 0);
        Device().ResolveColorSurface(buffer, m_Color);
        EXPECT_EQ(g_Resolves, 1);

        // Grabs from a 4-sample target: the whole target resolves straight into the texture, a part goes
        // through a temporary surface and a copy.
        static_cast<GLES2Surface*>(buffer)->samples = 4;
        Device().BindSurfaces(1, &buffer, m_Depth, 0, -1);
        Device().FlushPendingTargets();
        size_t framebuffers = Device().GetTargets().CachedFramebufferCount();
        CountGLCalls calls;
        Device().GrabIntoRenderTexture(m_Color, nullptr, 0, 0, 8, 8);
        EXPECT_EQ(g_Resolves, 2);
        EXPECT_EQ(calls["glCopyTexSubImage2D"], 0u);
        Device().GrabIntoRenderTexture(m_Color, nullptr, 0, 0, 4, 4);
        EXPECT_EQ(g_Resolves, 3);
        EXPECT_EQ(calls["glCopyTexSubImage2D"], 1u);
        // Reading a multisampled target resolves it to a temporary as well.
        uint8_t rgba[4];
        EXPECT_TRUE(Device().ReadPixelsRGBA(0, 0, 1, 1, rgba));
        EXPECT_EQ(g_Resolves, 4);
        // The temporaries are gone with their framebuffers.
        EXPECT_EQ(Device().GetTargets().CachedFramebufferCount(), framebuffers);
        static_cast<GLES2Surface*>(buffer)->samples = 1;
    }
    Device().DeleteSurface(buffer);
}

TEST_P(GLES20TargetsTest, HostSurfacesBecomeTheDefaultFramebuffer)
{
    // The host's own framebuffer with colour and depth render buffers, as a native surface would be.
    const GLFunctions& gl = GetGL();
    GLuint framebuffer = 0, buffers[2] = {};
    gl.glGenFramebuffers(1, &framebuffer);
    gl.glGenRenderbuffers(2, buffers);
    gl.glBindRenderbuffer(GL_RENDERBUFFER, buffers[0]);
    gl.glRenderbufferStorage(GL_RENDERBUFFER, GL_RGBA8_OES, 4, 4);
    gl.glBindRenderbuffer(GL_RENDERBUFFER, buffers[1]);
    gl.glRenderbufferStorage(GL_RENDERBUFFER, GL_DEPTH24_STENCIL8_OES, 4, 4);
    gl.glBindFramebuffer(GL_FRAMEBUFFER, framebuffer);
    gl.glFramebufferRenderbuffer(GL_FRAMEBUFFER, GL_COLOR_ATTACHMENT0, GL_RENDERBUFFER, buffers[0]);
    gl.glFramebufferRenderbuffer(GL_FRAMEBUFFER, GL_DEPTH_ATTACHMENT, GL_RENDERBUFFER, buffers[1]);
    ASSERT_EQ(gl.glCheckFramebufferStatus(GL_FRAMEBUFFER), GLenum(GL_FRAMEBUFFER_COMPLETE));

    RenderTargetsGLES20& targets = Device().GetTargets();
    GLES2Surface* color = targets.NewColorSurfaceFromNative(nullptr, 0, buffers[0], 4, 4, true, 1, true);
    GLES2Surface* depth = targets.NewDepthSurfaceFromNative(nullptr, 0, buffers[1], 4, 4, true, 1, true);
    EXPECT_EQ(color->format, 0);
    EXPECT_EQ(depth->format, 2);
    targets.FramebufferForNativeSurfaces(color, depth, framebuffer);
    targets.SetAndBindDefaultFramebuffer(color, depth);
    Device().SetViewport(0, 0, 4, 4);
    // The back buffer is cleared on first use, then drawn into.
    EXPECT_EQ(Pixel(1, 1), 0x000000FFu);
    ClearTo(1, 1, 0, 1);
    EXPECT_EQ(Pixel(3, 3), 0xFFFF00FFu);
    EXPECT_EQ(TargetsBoundFramebuffer(), GLint(framebuffer));
    EXPECT_EQ(targets.DefaultFramebuffer(), framebuffer);
    EXPECT_EQ(Device().GetTargetWidth(), 4);

    // The host owns its surfaces: deleting back-buffer records leaves them alone; the host's own entry
    // frees them and forgets their framebuffers.
    RenderSurfaceHandle handle = color;
    Device().DeleteSurface(handle);
    size_t cached = targets.CachedFramebufferCount();
    targets.DestroyNativeSurface(color);
    targets.DestroyNativeSurface(depth);
    EXPECT_EQ(targets.CachedFramebufferCount(), cached - 1);
    gl.glBindFramebuffer(GL_FRAMEBUFFER, 0);
    gl.glDeleteFramebuffers(1, &framebuffer);
    gl.glDeleteRenderbuffers(2, buffers);
}
