#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "Classes/Orvel/EngineHostEntries.h"
#include "Classes/Orvel/GlesHelper.h"
#include "Platform/GL/GLContext.h"
#include "Platform/GL/GLFunctions.h"
#include "Runtime/GfxDevice/GLES/HostSurfaceEntries.h"
#include "Runtime/GfxDevice/GfxDevice.h"
#include "Runtime/GfxDevice/GfxDeviceSetup.h"
#include "Runtime/Textures/LowerResBlitTexture.h"
#include "Tests/Classes/HostTestState.h"
#include "Tests/Runtime/Rendering/FullScreenTestShaders.h"
#include "Tests/Support/EngineTestStart.h"
#include "Tests/Runtime/Utilities/LogCapture.h"
#include "Tests/Support/GraphicsSkip.h"

namespace
{
// A surface on an off-screen context, with the view's layer of 64 x 32 pixels.
class GlesSurfaceTest : public ::testing::TestWithParam<int>
{
protected:
    void SetUp() override
    {
        ResetHostLayerState(GetParam());
        GLContextSettings settings;
        settings.api = GetParam();
        settings.fallBackToES2 = false;
        std::string error;
        m_Context = GLContext::Create(settings, &error);
        if (!m_Context)
            ORVEL_SKIP_WITHOUT_GRAPHICS() << "no OpenGL ES context: " << error;
        ASSERT_TRUE(m_Context->MakeCurrent());
        OrvelRenderingState& state = GetOrvelRenderingState();
        state.firstContext = m_Context.get();
        state.renderingInited = true;
        const bool es3 = GetParam() == apiOpenGLES3;
        state.discardSupported = es3 || m_Context->HasExtension("GL_EXT_discard_framebuffer");
        state.msaaSupported = es3 || m_Context->HasExtension("GL_APPLE_framebuffer_multisample");
        state.packedDepthStencilSupported = es3 || m_Context->HasExtension("GL_OES_packed_depth_stencil");
        m_Layer = host::MakeHostLayer(host::HostEAGLLayerClass());
        m_Layer->SetBounds({64, 32});
        m_Surface.layer = m_Layer.get();
        m_Surface.context = m_Context.get();
        m_Surface.api = GetParam();
        m_LiveBefore = GetHostStandIn().liveSurfaces;
    }

    void TearDown() override
    {
        if (!m_Context)
            return;
        SetGLCallCounting(false);
        DropAllSurfaces(&m_Surface);
        EXPECT_EQ(GetHostStandIn().liveSurfaces, m_LiveBefore) << "engine surfaces left behind";
        EXPECT_EQ(GetGL().glGetError(), static_cast<GLenum>(GL_NO_ERROR));
        GLContext::ClearCurrent();
        m_Context.reset();
    }

    void Recreate(int samples, int renderWidth, int renderHeight, bool depth24 = true)
    {
        RenderingSurfaceParams params;
        params.msaaSampleCount = samples;
        params.renderWidth = renderWidth;
        params.renderHeight = renderHeight;
        params.use24BitDepth = depth24;
        RecreateSurface(&m_Surface, params, 64, 32);
    }

    static uint64_t Generated()
    {
        return GetGLCallCount("glGenRenderbuffers") + GetGLCallCount("glGenFramebuffers") + GetGLCallCount("glGenTextures");
    }

    // The engine's frame at 32 x 16 in the framebuffer: its left half red, its right half blue.
    static void FillHalvesRedAndBlue(GLuint framebuffer)
    {
        const GLFunctions& gl = GetGL();
        gl.glBindFramebuffer(GL_FRAMEBUFFER, framebuffer);
        gl.glEnable(GL_SCISSOR_TEST);
        gl.glScissor(0, 0, 16, 16);
        gl.glClearColor(1, 0, 0, 1);
        gl.glClear(GL_COLOR_BUFFER_BIT);
        gl.glScissor(16, 0, 16, 16);
        gl.glClearColor(0, 0, 1, 1);
        gl.glClear(GL_COLOR_BUFFER_BIT);
        gl.glDisable(GL_SCISSOR_TEST);
    }

    // The system framebuffer's pixels (RGBA8, bottom row first).
    std::vector<uint8_t> ReadSystemPixels()
    {
        const GLFunctions& gl = GetGL();
        gl.glBindFramebuffer(GL_FRAMEBUFFER, m_Surface.systemFramebuffer);
        std::vector<uint8_t> pixels(64 * 32 * 4);
        gl.glReadPixels(0, 0, 64, 32, GL_RGBA, GL_UNSIGNED_BYTE, pixels.data());
        return pixels;
    }

    std::unique_ptr<GLContext> m_Context;
    std::shared_ptr<host::HostLayer> m_Layer;
    OrvelDisplaySurfaceGLES m_Surface;
    int m_LiveBefore = 0;
};

const auto* Record(OrvelRenderSurface s) { return static_cast<const HostStandInSurface*>(s); }

TEST_P(GlesSurfaceTest, ScreenSizeWithoutExtrasRendersStraightIntoTheSystemBuffersAndAnUnchangedRecreateRebuildsNothing)
{
    Recreate(0, 0, 0);
    EXPECT_NE(m_Surface.systemFramebuffer, 0u);
    EXPECT_EQ(m_Surface.targetTexture, 0u);
    EXPECT_EQ(m_Surface.msaaFramebuffer, 0u);
    EXPECT_EQ(m_Surface.targetWidth, 64u);
    EXPECT_EQ(m_Surface.targetHeight, 32u);
    EXPECT_EQ(m_Surface.systemColorBuffer, nullptr);
    ASSERT_NE(m_Surface.engineColorBuffer, nullptr);
    EXPECT_EQ(Record(m_Surface.engineColorBuffer)->renderbuffer, m_Surface.systemColorRenderbuffer);
    EXPECT_EQ(Record(m_Surface.engineColorBuffer)->framebuffer, m_Surface.systemFramebuffer);
    EXPECT_EQ(m_Layer->GetDrawableProperties().at("kEAGLDrawablePropertyColorFormat"), "kEAGLColorFormatRGBA8");

    SetGLCallCounting(true);
    ResetGLCallCounts();
    OrvelRenderSurface engineColor = m_Surface.engineColorBuffer;
    Recreate(0, 0, 0);
    Recreate(0, 64, 32); // the same size asked for explicitly
    EXPECT_EQ(Generated(), 0u);
    EXPECT_EQ(GetGLCallCount("glDeleteRenderbuffers") + GetGLCallCount("glDeleteFramebuffers"), 0u);
    EXPECT_EQ(m_Surface.engineColorBuffer, engineColor);
}

TEST_P(GlesSurfaceTest, RenderingSizesNoSurfaceCanHaveFallBackToTheScreenSize)
{
    Recreate(0, 1 << 30, 16);
    EXPECT_EQ(m_Surface.targetWidth, 64u);
    EXPECT_EQ(m_Surface.targetHeight, 16u);
    RenderingSurfaceParams params;
    RecreateSurface(&m_Surface, params, -5.0f, 1e30f); // a screen size that is not one: nothing to draw into
    EXPECT_EQ(m_Surface.systemWidth, 0u);
    EXPECT_EQ(m_Surface.targetTexture, 0u);

    // A record without a context builds nothing in the context that happens to be current.
    OrvelDisplaySurfaceGLES orphan;
    orphan.api = GetParam();
    SetGLCallCounting(true);
    ResetGLCallCounts();
    RecreateSurface(&orphan, params, 64, 32);
    EXPECT_EQ(Generated(), 0u);
    EXPECT_EQ(orphan.systemFramebuffer, 0u);
    DropAllSurfaces(&orphan);
}

TEST_P(GlesSurfaceTest, DepthChangeAloneRebuildsOnlyTheDepthBuffer)
{
    Recreate(0, 0, 0, true);
    const uint32_t systemFramebuffer = m_Surface.systemFramebuffer;
    const OrvelRenderSurface engineDepth = m_Surface.engineDepthBuffer;
    SetGLCallCounting(true);
    ResetGLCallCounts();
    Recreate(0, 0, 0, false);
    EXPECT_EQ(GetGLCallCount("glGenRenderbuffers"), 1u);
    EXPECT_EQ(GetGLCallCount("glGenFramebuffers") + GetGLCallCount("glGenTextures"), 0u);
    EXPECT_EQ(m_Surface.systemFramebuffer, systemFramebuffer);
    EXPECT_EQ(m_Surface.depthFormat, 0x81A5u); // 16-bit
    // The engine's depth surface is refilled in place with the new buffer.
    EXPECT_EQ(m_Surface.engineDepthBuffer, engineDepth);
    EXPECT_EQ(Record(engineDepth)->renderbuffer, m_Surface.depthRenderbuffer);
}

TEST_P(GlesSurfaceTest, TwentyFourBitDepthIsPackedWithStencilOnlyWhereAvailable)
{
    for (const bool packed : {true, false})
    {
        GetOrvelRenderingState().packedDepthStencilSupported = packed;
        DropAllSurfaces(&m_Surface);
        m_Surface.use24BitDepth = 0;
        Recreate(0, 0, 0, true);
        EXPECT_EQ(m_Surface.depthFormat, packed ? 0x88F0u : 0x81A6u);
        const GLFunctions& gl = GetGL();
        gl.glBindFramebuffer(GL_FRAMEBUFFER, m_Surface.systemFramebuffer);
        GLint stencilType = -1;
        gl.glGetFramebufferAttachmentParameteriv(GL_FRAMEBUFFER, GL_STENCIL_ATTACHMENT, GL_FRAMEBUFFER_ATTACHMENT_OBJECT_TYPE, &stencilType);
        EXPECT_EQ(stencilType, packed ? GL_RENDERBUFFER : GL_NONE) << "packed " << packed;
    }
}

TEST_P(GlesSurfaceTest, LowerRenderingSizeRendersIntoATargetThatIsBlittedOntoTheSystemBuffer)
{
    Recreate(0, 32, 16);
    ASSERT_NE(m_Surface.targetTexture, 0u);
    ASSERT_NE(m_Surface.targetFramebuffer, 0u);
    EXPECT_EQ(m_Surface.targetWidth, 32u);
    ASSERT_NE(m_Surface.systemColorBuffer, nullptr);
    EXPECT_EQ(Record(m_Surface.systemColorBuffer)->width, 64);
    EXPECT_EQ(Record(m_Surface.engineColorBuffer)->texture, m_Surface.targetTexture);

    // The engine draws its frame: left half red, right half blue.
    FillHalvesRedAndBlue(m_Surface.targetFramebuffer);

    PreparePresentGLES(&m_Surface);
    EXPECT_EQ(GetHostStandIn().blits, 1);
    EXPECT_EQ(GetHostStandIn().backBufferColor, m_Surface.systemColorBuffer);
    const std::vector<uint8_t> pixels = ReadSystemPixels();
    auto at = [&](int x, int y) { return &pixels[(static_cast<size_t>(y) * 64 + x) * 4]; };
    EXPECT_EQ(at(5, 5)[0], 255);
    EXPECT_EQ(at(5, 5)[2], 0);
    EXPECT_EQ(at(60, 28)[0], 0);
    EXPECT_EQ(at(60, 28)[2], 255);
    // A window attached to the layer sees the presented frame.
    uint8_t presented[4] = {};
    m_Layer->SetPresenter([&](host::HostLayer&) { GetGL().glReadPixels(60, 28, 1, 1, GL_RGBA, GL_UNSIGNED_BYTE, presented); });
    PresentSurfaceGLES(&m_Surface);
    EXPECT_EQ(m_Layer->GetPresentCount(), 1);
    EXPECT_EQ(presented[2], 255);

    // Back at the screen size the target and the system pair go.
    Recreate(0, 0, 0);
    EXPECT_EQ(m_Surface.targetTexture, 0u);
    EXPECT_EQ(m_Surface.systemColorBuffer, nullptr);
}

TEST_P(GlesSurfaceTest, MultisamplingFollowsTheContextsSupport)
{
    Recreate(4, 0, 0);
    if (!GetOrvelRenderingState().msaaSupported)
    {
        // OpenGL ES 2.0 here lacks multisampled renderbuffers: the request is stored as none.
        EXPECT_EQ(m_Surface.msaaSampleCount, 0);
        EXPECT_EQ(m_Surface.msaaFramebuffer, 0u);
        return;
    }
    EXPECT_EQ(m_Surface.msaaSampleCount, 4);
    ASSERT_NE(m_Surface.msaaFramebuffer, 0u);
    EXPECT_EQ(Record(m_Surface.engineColorBuffer)->renderbuffer, m_Surface.msaaColorRenderbuffer);
    EXPECT_EQ(Record(m_Surface.engineColorBuffer)->samples, 4);
    ASSERT_NE(m_Surface.systemColorBuffer, nullptr);

    const GLFunctions& gl = GetGL();
    gl.glBindFramebuffer(GL_FRAMEBUFFER, m_Surface.msaaFramebuffer);
    gl.glClearColor(0, 1, 0, 1);
    gl.glClear(GL_COLOR_BUFFER_BIT);
    PreparePresentGLES(&m_Surface);
    const std::vector<uint8_t> pixels = ReadSystemPixels();
    EXPECT_EQ(pixels[1], 255); // resolved into the system buffer
    EXPECT_EQ(pixels[(64 * 32 - 1) * 4 + 1], 255);
}

// The engine's OpenGL ES device drawing in the display's context.
GLContext* s_DeviceContext = nullptr;

// The engine's device on the display's context, with the engine's host entries.
GfxDevice* StartEngineDevice(GLContext* context)
{
    s_DeviceContext = context;
    HostGLESEntries hooks;
    hooks.initContext = [](int, int, int) { return s_DeviceContext->MakeCurrent(nullptr); };
    hooks.makeContextCurrent = [] { s_DeviceContext->MakeCurrent(nullptr); };
    hooks.destroyContext = [](void* context) { return context; };
    hooks.presentFrame = [] {};
    SetHostGLESEntries(hooks);
    GfxDevice* device = nullptr;
    {
        LogCapture quiet; // the driver query prints the extension list
        device = CreateGfxDevice(8);
    }
    if (device == nullptr)
        return nullptr;
    SetGfxDevice(device);
    InstallEngineHostEntries();
    return device;
}

TEST_P(GlesSurfaceTest, TheEngineDeviceDrawsIntoTheDisplaysBuffersAtTheScreenAndALowerSize)
{
    GfxDevice* device = StartEngineDevice(m_Context.get());
    ASSERT_NE(device, nullptr);

    struct Case
    {
        int renderWidth, renderHeight; // 0: the screen's
        int targetWidth, targetHeight;
    };
    const float green[4] = {0, 1, 0, 1};
    for (const Case c : {Case{0, 0, 64, 32}, Case{32, 16, 32, 16}})
    {
        SCOPED_TRACE(c.renderWidth);
        Recreate(0, c.renderWidth, c.renderHeight);
        PrepareFrameGLES(&m_Surface);
        EXPECT_EQ(device->GetBackBufferColor(), m_Surface.engineColorBuffer);
        EXPECT_EQ(device->GetTargetWidth(), c.targetWidth);
        EXPECT_EQ(device->GetTargetHeight(), c.targetHeight);
        device->Clear(kClearColor | kClearDepth | kClearStencil, green, 1.0f, 0);
        // Present: the lower-size frame is copied onto the system buffer by the device's entry.
        PreparePresentGLES(&m_Surface);
        const std::vector<uint8_t> pixels = ReadSystemPixels();
        size_t notGreen = 0;
        for (size_t i = 0; i < pixels.size(); i += 4)
            notGreen += pixels[i] != 0 || pixels[i + 1] != 255 || pixels[i + 2] != 0;
        EXPECT_EQ(notGreen, 0u);
        const float black[4] = {0, 0, 0, 1};
        device->Clear(kClearColor, black, 1.0f, 0); // the next case starts from another colour
    }

    // The engine records go with the display's buffers while the device lives.
    DropEngineSurfaces(&m_Surface);
    EXPECT_EQ(m_Surface.engineColorBuffer, nullptr);
    SetGfxDevice(nullptr);
    delete device;
    ResetHostEntries();
    ResetHostGLESEntries();
    ASSERT_TRUE(m_Context->MakeCurrent());
}

// The engine's copy shader under its name, made once for the process and parsed again on each test's device.
void ProvideCopyShader()
{
    static const bool started = [] {
        StartEngineForTests();
        return true;
    }();
    (void)started;
    renderingtest::ProvideToolCopyShader();
}

TEST_P(GlesSurfaceTest, AFrameAtHalfTheSizeReachesTheWholeScreenThroughTheEnginesCopyMaterial)
{
    GfxDevice* device = StartEngineDevice(m_Context.get());
    ASSERT_NE(device, nullptr);
    ProvideCopyShader();

    // The engine's frame at 32 x 16: its left half red, its right half blue.
    Recreate(0, 32, 16);
    PrepareFrameGLES(&m_Surface);
    ASSERT_EQ(device->GetTargetWidth(), 32);
    FillHalvesRedAndBlue(m_Surface.targetFramebuffer);

    SetGLCallCounting(true);
    ResetGLCallCounts();
    PreparePresentGLES(&m_Surface);
    SetGLCallCounting(false);
    // Drawn with the copy material, not copied raw.
    EXPECT_EQ(GetGLCallCount("glBlitFramebuffer"), 0u);
    const std::vector<uint8_t> pixels = ReadSystemPixels();
    ASSERT_NE(GetLowerResBlitTexture(), nullptr);
    EXPECT_EQ(GetLowerResBlitTexture()->GetDataWidth(), 32);
    EXPECT_FLOAT_EQ(GetLowerResBlitTexture()->GetTexelSizeY(), 1.0f / 16.0f);
    // Every row alike: red up to the two pixels where the halves meet, which blend, and blue after them, as a
    // frame of half the width stretched over the whole screen shows.
    for (int y = 0; y < 32; ++y)
        for (int x = 0; x < 64; ++x)
        {
            SCOPED_TRACE(testing::Message() << "pixel " << x << ", " << y);
            const uint8_t* at = &pixels[(static_cast<size_t>(y) * 64 + x) * 4];
            if (x < 31)
                EXPECT_TRUE(at[0] >= 253 && at[1] <= 2 && at[2] <= 2) << int(at[0]) << " " << int(at[2]);
            else if (x > 32)
                EXPECT_TRUE(at[0] <= 2 && at[1] <= 2 && at[2] >= 253) << int(at[0]) << " " << int(at[2]);
            else
                EXPECT_TRUE(at[0] > 40 && at[2] > 40 && at[0] + at[2] >= 250) << int(at[0]) << " " << int(at[2]);
        }

    ReleaseLowerResBlitTexture();
    DropEngineSurfaces(&m_Surface);
    SetGfxDevice(nullptr);
    delete device;
    ResetHostEntries();
    ResetHostGLESEntries();
    ASSERT_TRUE(m_Context->MakeCurrent());
}

INSTANTIATE_TEST_SUITE_P(Apis, GlesSurfaceTest, ::testing::Values(apiOpenGLES2, apiOpenGLES3));
} // namespace
