// The OpenGL ES 3.0 device on Mesa: creation and capabilities, pixels read back (clear, textured draw, a
// framebuffer), the cases where it differs from the OpenGL ES 2.0 device, and its render surfaces.
#include <cmath>
#include <cstring>
#include <vector>

#include "Runtime/GfxDevice/DeviceCapabilities.h"
#include "Runtime/GfxDevice/GLES/DeviceCapsGLES.h"
#include "Runtime/GfxDevice/GLES/UniformBufferPoolGLES30.h"
#include "Runtime/GfxDevice/GLES30/CapsGLES30.h"
#include "Runtime/GfxDevice/GLES30/FramebufferCacheGLES30.h"
#include "Runtime/GfxDevice/GLES30/RenderSurfaceGLES30.h"
#include "Tests/Runtime/GfxDevice/GLES30/GLES30TestDevice.h"

namespace
{
// A w x h RGBA8 texture of one colour under a new id, point sampled.
TextureID GLES30ColorTexture(GfxDeviceGLES30& device, const uint8_t rgba[4], int size = 1)
{
    std::vector<uint8_t> pixels(size_t(size) * size * 4);
    for (size_t i = 0; i < pixels.size(); ++i)
        pixels[i] = rgba[i % 4];
    TextureID id = device.NewTextureId();
    device.UploadTexture2D(id, 2, pixels.data(), int(pixels.size()), size, size, 4, 1, 0, 0, 0, 0);
    device.SetSamplerParams(id, 2, 0, 1, 1, false, 0);
    return id;
}

bool GLES30Enabled(GLenum capability) { return GetGL().glIsEnabled(capability) == GL_TRUE; }

// The first four floats of a buffer (NaN when it cannot be mapped).
std::vector<float> GLES30BufferFloats(uint32_t name)
{
    const GLFunctions& gl = GetGL();
    std::vector<float> values(4, NAN);
    gl.glBindBuffer(GL_ARRAY_BUFFER, name);
    if (const void* mapped = gl.glMapBufferRange(GL_ARRAY_BUFFER, 0, 16, GL_MAP_READ_BIT))
    {
        memcpy(values.data(), mapped, 16);
        gl.glUnmapBuffer(GL_ARRAY_BUFFER);
    }
    gl.glBindBuffer(GL_ARRAY_BUFFER, 0);
    return values;
}
} // namespace

TEST_F(GLES30DeviceTest, CreationReportsTypeElevenAndTheCapabilityTable)
{
    EXPECT_EQ(Device().GetRenderer(), kGfxRendererOpenGLES30);
    const DeviceCapabilities& caps = GetDeviceCapabilities();
    EXPECT_EQ(caps.shaderCaps, 30);
    EXPECT_EQ(caps.maxLights, 4);
    EXPECT_GE(caps.maxTexUnits, 1);
    EXPECT_LE(caps.maxTexUnits, 32); // Mesa offers 192
    EXPECT_EQ(caps.maxTexUnits, caps.maxTexImageUnits);
    EXPECT_EQ(GetCapsGLES30().maxDrawBuffers, 4); // Mesa offers 8
    EXPECT_TRUE(caps.supportsTextureFormat[34]);  // ETC1 as ETC2
    for (int format = 41; format <= 47; ++format)
        EXPECT_TRUE(caps.supportsTextureFormat[format]) << format;
    EXPECT_FALSE(caps.supportsTextureFormat[2]);
    EXPECT_FALSE(caps.supportsTextureFormat[30]); // no PVRTC here
    EXPECT_TRUE(caps.supportsRenderTextureFormat[2]);
    EXPECT_FALSE(caps.supportsRenderTextureFormat[10]);
    EXPECT_TRUE(caps.hasVolumeTextures);
    EXPECT_TRUE(caps.transformFeedbackSkinning);
    EXPECT_EQ(ClampTextureUnitsGLES(192, true), 32);
    EXPECT_EQ(ClampTextureUnitsGLES(0, false), 32);
    EXPECT_EQ(ClampDrawBuffersGLES30(0, false), 0);
    EXPECT_EQ(ClampDrawBuffersGLES30(8, true), 4);
}

TEST_F(GLES30DeviceTest, ClearTexturedDrawAndAFramebufferReadBack)
{
    ClearTo(1, 0, 0, 1);
    EXPECT_EQ(Pixel(5, 5), 0xFF0000FFu);

    const uint8_t green[4] = {0, 255, 0, 255};
    TextureID texture = GLES30ColorTexture(Device(), green, 4);
    ClearTo(0, 0, 0, 1);
    TexturedQuad(texture);
    EXPECT_EQ(Pixel(16, 16), 0x00FF00FFu);

    // Into a render texture, then that texture drawn on the back buffer.
    TextureID target = Device().NewTextureId();
    RenderSurfaceHandle color = Device().NewColorSurface(target, 8, 8, 1, 0, 2, 0, 0);
    RenderSurfaceHandle depth = Device().NewDepthSurface(0, 8, 8, 1, 2, 2, 0);
    ASSERT_NE(color, nullptr);
    Device().BindSurfaces(1, &color, depth, 0, -1);
    Device().SetViewport(0, 0, 8, 8);
    ClearTo(0, 0, 1, 1);
    EXPECT_EQ(Pixel(3, 3), 0x0000FFFFu);
    RenderSurfaceHandle backColor = Device().BackBufferColorSurface();
    Device().BindSurfaces(1, &backColor, Device().BackBufferDepthSurface(), 0, -1);
    Device().SetViewport(0, 0, kSize, kSize);
    Device().SetSamplerParams(target, 2, 0, 1, 1, false, 0);
    ClearTo(0, 0, 0, 1);
    TexturedQuad(target);
    EXPECT_EQ(Pixel(16, 16), 0x0000FFFFu);
    Device().DeleteSurface(color);
    Device().DeleteSurface(depth);
    Device().DeleteTexture(target);
    Device().DeleteTexture(texture);
}

// A mipmapped target sampled with its mips reads what was drawn into it once drawing has moved on to another
// target (without its mips the texture is incomplete and reads black).
TEST_F(GLES30DeviceTest, AMipmappedTargetGetsItsMipsWhenDrawingMovesOn)
{
    TextureID target = Device().NewTextureId();
    RenderSurfaceHandle color = Device().NewColorSurface(target, 16, 16, 1, 0, 2, 0, (1u << 1) | (1u << 7));
    ASSERT_NE(color, nullptr);
    Device().BindSurfaces(1, &color, nullptr, 0, -1);
    Device().SetViewport(0, 0, 16, 16);
    ClearTo(0, 0, 1, 1);
    RenderSurfaceHandle backColor = Device().BackBufferColorSurface();
    Device().BindSurfaces(1, &backColor, Device().BackBufferDepthSurface(), 0, -1);
    Device().SetViewport(0, 0, kSize, kSize);
    Device().SetSamplerParams(target, 2, 2, 1, 1, true, 0);
    ClearTo(0, 0, 0, 1);
    TexturedQuad(target);
    EXPECT_EQ(Pixel(16, 16), 0x0000FFFFu);
    Device().DeleteSurface(color);
    Device().DeleteTexture(target);
}

TEST_F(GLES30DeviceTest, BlendingOffForOneZeroFactorsWhateverTheEquation)
{
    GfxBlendState blend;
    blend.srcBlend = blend.srcBlendAlpha = 1; // One
    blend.dstBlend = blend.dstBlendAlpha = 0; // Zero
    blend.blendOp = blend.blendOpAlpha = 1;   // subtract
    Device().SetBlendState(Device().GetBlendState(blend), 0);
    EXPECT_FALSE(GLES30Enabled(GL_BLEND));
    blend.srcBlend = 5; // source alpha
    blend.dstBlend = 10;
    Device().SetBlendState(Device().GetBlendState(blend), 0);
    EXPECT_TRUE(GLES30Enabled(GL_BLEND));
}

TEST_F(GLES30DeviceTest, DepthOnlyTargetClearsDepthAndWritesNoColour)
{
    TextureID depthTexture = Device().NewTextureId();
    RenderSurfaceHandle noColor = Device().NewColorSurface(0, 8, 8, 1, 0, 2, 0, 1u << 6);
    RenderSurfaceHandle depth = Device().NewDepthSurface(depthTexture, 8, 8, 1, 2, 2, 0);
    Device().BindSurfaces(1, &noColor, depth, 0, -1);
    {
        CountGLCalls calls;
        const float color[4] = {1, 1, 1, 1};
        Device().Clear(kClearColor | kClearDepth, color, 1.0f, 0);
        EXPECT_EQ(calls["glClearColor"], 0u);
        EXPECT_EQ(calls["glClearDepthf"], 1u);
    }
    GfxBlendState blend;
    Device().SetBlendState(Device().GetBlendState(blend), 0);
    auto colorWritten = [] {
        GLboolean mask[4] = {GL_TRUE, GL_TRUE, GL_TRUE, GL_TRUE};
        GetGL().glGetBooleanv(GL_COLOR_WRITEMASK, mask);
        return (mask[0] | mask[1] | mask[2] | mask[3]) != GL_FALSE;
    };
    EXPECT_FALSE(colorWritten());
    // Pipelines switched while it stays bound write no colour either; the back buffer bound again takes it.
    GfxPipelineState opaque, blended;
    blended.blend.srcBlend = blended.blend.srcBlendAlpha = 5;
    blended.blend.dstBlend = blended.blend.dstBlendAlpha = 10;
    const DevicePipelineState* pipelines[2] = {Device().GetPipelineState(opaque), Device().GetPipelineState(blended)};
    for (const DevicePipelineState* pipeline : {pipelines[0], pipelines[1], pipelines[0]})
    {
        Device().SetPipelineState(pipeline, 0, 0, true);
        EXPECT_FALSE(colorWritten());
    }
    RenderSurfaceHandle back = Device().GetBackBufferColor();
    Device().BindSurfaces(1, &back, Device().GetBackBufferDepth(), 0, 0);
    Device().SetPipelineState(pipelines[1], 0, 0, true);
    EXPECT_TRUE(colorWritten());
    Device().BindSurfaces(1, &noColor, depth, 0, -1);
    Device().SetPipelineState(pipelines[0], 0, 0, true);
    EXPECT_FALSE(colorWritten());
    Device().BindSurfaces(1, &back, Device().GetBackBufferDepth(), 0, 0);
    Device().DeleteSurface(noColor);
    Device().DeleteSurface(depth);
}

TEST_F(GLES30DeviceTest, UnknownTextureLeavesTheUnitAndBeginFrameClearsEverything)
{
    {
        CountGLCalls calls;
        Device().BindTexture(1, 3, 3, 987654, 2, 0);
        EXPECT_EQ(calls["glBindTexture"], 0u);
    }
    Device().SetViewport(2, 3, 10, 11);
    Device().SetScissorRect(1, 1, 4, 4);
    ClearTo(1, 0, 0, 1);
    {
        CountGLCalls calls;
        Device().BeginFrame();
        EXPECT_EQ(calls["glClear"], 1u);
    }
    GLint viewport[4] = {};
    GetGL().glGetIntegerv(GL_VIEWPORT, viewport);
    EXPECT_EQ(viewport[0], 2);
    EXPECT_EQ(viewport[3], 11);
    EXPECT_TRUE(GLES30Enabled(GL_SCISSOR_TEST));
    Device().DisableScissor();
    Device().SetViewport(0, 0, kSize, kSize);
    EXPECT_EQ(Pixel(20, 20), 0x000000FFu); // the whole surface, outside the old scissor too
    Device().EndFrame();
}

TEST_F(GLES30DeviceTest, ImmediateQuadsStayWithinTheSharedIndexBufferAndLargeBatchesUsePooledBuffers)
{
    ClearTo(0, 0, 0, 1);
    Device().ImmSetColor(0, 1, 0, 1);
    CountGLCalls calls;
    Device().ImmBegin(2);
    for (int quad = 0; quad < 600; ++quad) // more than one batch
        for (int corner = 0; corner < 4; ++corner)
            Device().ImmAddVertex(corner == 1 || corner == 2 ? 1.0f : -1.0f, corner >= 2 ? 1.0f : -1.0f, 0);
    Device().ImmEnd();
    EXPECT_EQ(calls["glDrawElements"], 2u); // 511 quads, then 89
    EXPECT_GE(calls["glBufferData"], 2u);   // the quad indices and a pooled vertex buffer
    EXPECT_EQ(Pixel(16, 16), 0x00FF00FFu);
}

TEST_F(GLES30DeviceTest, TheSamePairBindsOnceAndCubeFacesGetTheirOwnFramebuffers)
{
    TextureID id = Device().NewTextureId();
    RenderSurfaceHandle color = Device().NewColorSurface(id, 8, 8, 1, 0, 2, 0, 0);
    RenderSurfaceHandle depth = Device().NewDepthSurface(0, 8, 8, 1, 2, 2, 0);
    const int changes = Device().GetLiveStats().renderTargetChanges;
    {
        CountGLCalls calls;
        Device().BindSurfaces(1, &color, depth, 0, -1);
        Device().BindSurfaces(1, &color, depth, 0, -1);
        EXPECT_EQ(calls["glBindFramebuffer"], 1u + 2u); // made once (bind and restore), bound once
    }
    EXPECT_EQ(Device().GetLiveStats().renderTargetChanges, changes + 1);

    TextureID cubeId = Device().NewTextureId();
    RenderSurfaceHandle cube = Device().NewColorSurface(cubeId, 8, 8, 1, 0, 4, 0, 0);
    const size_t before = Device().GetFramebufferCache().GetCount();
    Device().BindSurfaces(1, &cube, nullptr, 0, 0);
    Device().BindSurfaces(1, &cube, nullptr, 0, 3);
    EXPECT_EQ(Device().GetFramebufferCache().GetCount(), before + 2);

    // Deleting the bound surface goes back to the default target and drops its framebuffers.
    Device().DeleteSurface(cube);
    EXPECT_EQ(cube, nullptr);
    EXPECT_EQ(Device().GetBoundFramebuffer(), nullptr);
    EXPECT_EQ(Device().GetFramebufferCache().GetCount(), before);
    Device().DeleteSurface(color);
    Device().DeleteSurface(depth);
    EXPECT_EQ(Device().GetFramebufferCache().GetCount(), 0u);
}

TEST_F(GLES30DeviceTest, TheHostsOwnFramebufferOutlivesTheSurfacesItWasGivenFor)
{
    // The host makes a framebuffer around its renderbuffer and hands both to the device.
    const GLFunctions& gl = GetGL();
    GLuint renderbuffer = 0, framebuffer = 0;
    gl.glGenRenderbuffers(1, &renderbuffer);
    gl.glBindRenderbuffer(GL_RENDERBUFFER, renderbuffer);
    gl.glRenderbufferStorage(GL_RENDERBUFFER, GL_RGBA8, 8, 8);
    gl.glGenFramebuffers(1, &framebuffer);
    gl.glBindFramebuffer(GL_FRAMEBUFFER, framebuffer);
    gl.glFramebufferRenderbuffer(GL_FRAMEBUFFER, GL_COLOR_ATTACHMENT0, GL_RENDERBUFFER, renderbuffer);
    RenderSurfaceGLES30* color = Device().NewColorSurfaceFromNative(nullptr, 0, renderbuffer, 8, 8, true, 1, false);
    RenderSurfaceGLES30* depth = Device().NewDepthSurfaceFromNative(nullptr, 0, 0, 8, 8, 1, false);
    Device().FramebufferForNativeSurfaces(color, depth, framebuffer);

    // Its old surfaces go (as when the host rebuilds them): the framebuffer, still the host's, keeps its colour.
    Device().DeleteNativeSurface(color);
    Device().DeleteNativeSurface(depth);
    EXPECT_TRUE(gl.glIsFramebuffer(framebuffer));
    gl.glBindFramebuffer(GL_FRAMEBUFFER, framebuffer);
    EXPECT_EQ(gl.glCheckFramebufferStatus(GL_FRAMEBUFFER), GLenum(GL_FRAMEBUFFER_COMPLETE));
    gl.glBindFramebuffer(GL_FRAMEBUFFER, 0);
    gl.glDeleteFramebuffers(1, &framebuffer);
    gl.glDeleteRenderbuffers(1, &renderbuffer);
}

TEST_F(GLES30DeviceTest, DiscardOfAnUnboundSurfaceInvalidatesOnceAtItsNextBind)
{
    TextureID id = Device().NewTextureId();
    RenderSurfaceHandle color = Device().NewColorSurface(id, 8, 8, 1, 0, 2, 0, 0);
    RenderSurfaceHandle back = Device().BackBufferColorSurface();
    Device().DiscardSurface(color);
    CountGLCalls calls;
    Device().BindSurfaces(1, &color, nullptr, 0, -1);
    EXPECT_EQ(calls["glInvalidateFramebuffer"], 1u);
    Device().BindSurfaces(1, &back, Device().BackBufferDepthSurface(), 0, -1);
    Device().BindSurfaces(1, &color, nullptr, 0, -1);
    EXPECT_EQ(calls["glInvalidateFramebuffer"], 1u);
    // Bound: invalidated at once.
    Device().DiscardSurface(color);
    EXPECT_EQ(calls["glInvalidateFramebuffer"], 2u);
    Device().DeleteSurface(color);
}

TEST_F(GLES30DeviceTest, MultisampledTargetsResolveByBlitAndHalfFloatTargetsRefuseReadBack)
{
    ASSERT_FALSE(GetDeviceCapabilities().hasMultiSampleRenderToTexture);
    TextureID msaaId = Device().NewTextureId();
    RenderSurfaceHandle msaa = Device().NewColorSurface(msaaId, 8, 8, 4, 0, 2, 0, 0);
    ASSERT_NE(msaa, nullptr);
    EXPECT_EQ(static_cast<RenderSurfaceGLES30*>(msaa)->kind, kSurfaceRenderBuffer);
    TextureID resolvedId = Device().NewTextureId();
    RenderSurfaceHandle resolved = Device().NewColorSurface(resolvedId, 8, 8, 1, 0, 2, 0, 0);
    Device().BindSurfaces(1, &msaa, nullptr, 0, -1);
    Device().SetViewport(0, 0, 8, 8);
    ClearTo(1, 1, 0, 1);
    EXPECT_EQ(Pixel(2, 2), 0xFFFF00FFu); // read back through a single-sample copy
    Device().ResolveColorSurface(msaa, resolved);
    Device().BindSurfaces(1, &resolved, nullptr, 0, -1);
    EXPECT_EQ(Pixel(4, 4), 0xFFFF00FFu);

    TextureID halfId = Device().NewTextureId();
    RenderSurfaceHandle half = Device().NewColorSurface(halfId, 8, 8, 1, 0, 2, 2, 0);
    Device().BindSurfaces(1, &half, nullptr, 0, -1);
    LogCapture log;
    uint8_t rgba[4] = {1, 2, 3, 4};
    EXPECT_FALSE(Device().ReadPixelsRGBA(0, 0, 1, 1, rgba));
    EXPECT_TRUE(log.Contains("Active FBO is not compatible with screenshots"));
    EXPECT_EQ(rgba[0], 1);
    // Outside the target: nothing read.
    Device().BindSurfaces(1, &resolved, nullptr, 0, -1);
    EXPECT_FALSE(Device().ReadPixelsRGBA(6, 6, 4, 4, rgba));
    for (RenderSurfaceHandle* surface : {&msaa, &resolved, &half})
        Device().DeleteSurface(*surface);
}

TEST_F(GLES30DeviceTest, GrabByCopyAndByBlitAndTwoColourTargetsAtOnce)
{
    ClearTo(0, 1, 1, 1);
    TextureID id = Device().NewTextureId();
    RenderSurfaceHandle copy = Device().NewColorSurface(id, 8, 8, 1, 0, 2, 0, 0);
    {
        CountGLCalls calls;
        Device().GrabIntoRenderTexture(copy, nullptr, 0, 0, 8, 8);
        EXPECT_EQ(calls["glCopyTexSubImage2D"], 1u);
        EXPECT_EQ(calls["glBlitFramebuffer"], 0u);
    }
    // From a render texture: by blit.
    TextureID id2 = Device().NewTextureId();
    RenderSurfaceHandle grabbed = Device().NewColorSurface(id2, 8, 8, 1, 0, 2, 0, 0);
    Device().BindSurfaces(1, &copy, nullptr, 0, -1);
    EXPECT_EQ(Pixel(3, 3), 0x00FFFFFFu); // the grabbed screen
    {
        CountGLCalls calls;
        Device().GrabIntoRenderTexture(grabbed, nullptr, 0, 0, 8, 8);
        EXPECT_EQ(calls["glBlitFramebuffer"], 1u);
    }
    Device().BindSurfaces(1, &grabbed, nullptr, 0, -1);
    EXPECT_EQ(Pixel(3, 3), 0x00FFFFFFu);

    // Two colour targets cleared at once.
    RenderSurfaceHandle pair[2] = {copy, grabbed};
    Device().BindSurfaces(2, pair, nullptr, 0, -1);
    Device().SetViewport(0, 0, 8, 8);
    ClearTo(1, 0, 1, 1);
    for (RenderSurfaceHandle surface : pair)
    {
        Device().BindSurfaces(1, &surface, nullptr, 0, -1);
        EXPECT_EQ(Pixel(1, 1), 0xFF00FFFFu);
    }
    // A count beyond four is clamped, logged.
    {
        LogCapture log;
        RenderSurfaceHandle many[6] = {copy, grabbed, nullptr, nullptr, nullptr, nullptr};
        Device().BindSurfaces(6, many, nullptr, 0, -1);
        EXPECT_TRUE(log.Contains("count out of range"));
    }
    // A grab while the bound target has no colour surface copies nothing, with one error.
    RenderSurfaceHandle none = Device().NewColorSurface(0, 8, 8, 1, 0, 2, 0, 1u << 6);
    RenderSurfaceHandle depth = Device().NewDepthSurface(0, 8, 8, 1, 2, 2, 0);
    Device().BindSurfaces(1, &none, depth, 0, -1);
    {
        LogCapture log;
        CountGLCalls calls;
        Device().GrabIntoRenderTexture(grabbed, nullptr, 0, 0, 8, 8);
        EXPECT_EQ(calls["glBlitFramebuffer"] + calls["glCopyTexSubImage2D"], 0u);
        EXPECT_TRUE(log.Contains("no colour surface"));
    }
    for (RenderSurfaceHandle* surface : {&copy, &grabbed, &none, &depth})
        Device().DeleteSurface(*surface);
}

TEST_F(GLES30DeviceTest, TheDesktopEmulatorGetsOneExtraTextureNamePerDeletion)
{
    EXPECT_FALSE(GetCapsGLES30().isDesktopEmulator); // Mesa's renderer string
    EXPECT_TRUE(IsDesktopEmulatorRenderer("Mali OpenGL ES Emulator Revision r2p0"));
    for (bool emulator : {false, true})
    {
        const uint8_t white[4] = {255, 255, 255, 255};
        TextureID first = GLES30ColorTexture(Device(), white), second = GLES30ColorTexture(Device(), white);
        GetCapsGLES30().isDesktopEmulator = emulator;
        CountGLCalls calls;
        Device().DeleteTexture(first);
        Device().DeleteTexture(second);
        EXPECT_EQ(calls["glGenTextures"], emulator ? 2u : 0u);
        EXPECT_EQ(calls["glDeleteTextures"], 2u);
    }
    GetCapsGLES30().isDesktopEmulator = false;
}

// A lost context takes every name with it, and the new context hands the same numbers to its own objects: here
// the old names are deleted behind the device's back and taken again by a foreign buffer and render buffer, as
// a mesh and the host's surfaces would take them. After the reload, the uniform buffers' next flush writes into
// a buffer of its own (the foreign one keeps its bytes, the new one gets the row's values), and deleting a
// render texture's depth surface leaves the foreign render buffer alone.
TEST_F(GLES30DeviceTest, ALostContextLeavesTheOldUniformAndRenderBufferNamesToTheNewContext)
{
    const GLFunctions& gl = GetGL();
    UniformBufferPoolGLES30& pool = *Device().GetState().uniformBuffers;
    const int kBlock = 9001;
    pool.Create(kBlock, 16);
    const int row = pool.Find(kBlock, -1, 16);
    ASSERT_GE(row, 0);
    const float values[4] = {1, 2, 3, 4};
    pool.Write(row, 0, values, sizeof(values));
    pool.Flush();
    const uint32_t oldUniform = pool.GetEntry(row).buffer;
    ASSERT_NE(oldUniform, 0u);

    RenderSurfaceHandle depth = Device().NewDepthSurface(0, 8, 8, 1, 2, 2, 0);
    ASSERT_NE(depth, nullptr);
    ASSERT_EQ(static_cast<RenderSurfaceGLES30*>(depth)->kind, kSurfaceRenderBuffer);
    const uint32_t oldRenderBuffer = static_cast<RenderBufferGLES30*>(depth)->GetName();
    ASSERT_NE(oldRenderBuffer, 0u);

    gl.glDeleteBuffers(1, &oldUniform);
    gl.glDeleteRenderbuffers(1, &oldRenderBuffer);
    const float foreign[4] = {-7, -7, -7, -7};
    gl.glBindBuffer(GL_ARRAY_BUFFER, oldUniform);
    gl.glBufferData(GL_ARRAY_BUFFER, sizeof(foreign), foreign, GL_STATIC_DRAW);
    gl.glBindBuffer(GL_ARRAY_BUFFER, 0);
    gl.glBindRenderbuffer(GL_RENDERBUFFER, oldRenderBuffer);
    gl.glRenderbufferStorage(GL_RENDERBUFFER, GL_RGBA8, 4, 4);
    gl.glBindRenderbuffer(GL_RENDERBUFFER, 0);

    {
        LogCapture quiet;
        Device().ReloadResources();
    }
    pool.Flush();
    const uint32_t newUniform = pool.GetEntry(row).buffer;
    EXPECT_NE(newUniform, 0u);
    EXPECT_NE(newUniform, oldUniform);
    EXPECT_EQ(GLES30BufferFloats(oldUniform), std::vector<float>(foreign, foreign + 4));
    EXPECT_EQ(GLES30BufferFloats(newUniform), std::vector<float>(values, values + 4));

    Device().DeleteSurface(depth);
    EXPECT_EQ(gl.glIsRenderbuffer(oldRenderBuffer), GL_TRUE);
    gl.glDeleteRenderbuffers(1, &oldRenderBuffer);
    gl.glDeleteBuffers(1, &oldUniform);
    EXPECT_EQ(gl.glGetError(), GLenum(GL_NO_ERROR));
}
