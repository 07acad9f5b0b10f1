// Render surfaces made and released between draws leave the engine's requested drawing state alone.
#include "Tests/Runtime/GfxDevice/GLES/GLESDeviceTest.h"

// Temporary render textures are made and released between a pass and its draws.
TEST_P(GLESDeviceTest, ReleasingAnUnrelatedSurfaceKeepsTexturesViewportAndFixedState)
{
    const uint8_t red[4] = {255, 0, 0, 255};
    TextureID texture = SolidTexture(red);
    TextureStageGLES stage = GLESStage(texture, CombinerWord(0, 1, 0));
    ClearTo(0, 0, 1, 1);
    Device().ApplyTextureStages(&stage, 1);
    Device().ImmSetTexCoordAll(0.5f, 0.5f, 0);
    FullQuad();
    ASSERT_EQ(Pixel(16, 16), 0xFF0000FFu);

    struct Case
    {
        const char* name;
        bool textured;
        int dimension;
    };
    const Case cases[] = {{"texture", true, 2}, {"cube texture", true, 4}, {"render buffer", false, 2}};
    for (const Case& c : cases)
    {
        TextureID id = c.textured ? Device().NewTextureId() : 0;
        RenderSurfaceHandle color = Device().NewColorSurface(id, 16, 16, 1, 0, c.dimension, 0, 0);
        RenderSurfaceHandle depth = Device().NewDepthSurface(0, 16, 16, 1, 2, 1, 0);
        ASSERT_NE(color, nullptr) << c.name;
        Device().DeleteSurface(color);
        Device().DeleteSurface(depth);

        int viewport[4] = {};
        Device().GetViewport(viewport);
        EXPECT_EQ(viewport[2], int(kSize)) << c.name;
        EXPECT_EQ(viewport[3], int(kSize)) << c.name;
        ClearTo(0, 0, 1, 1);
        Device().ImmSetTexCoordAll(0.5f, 0.5f, 0);
        FullQuad();
        EXPECT_EQ(Pixel(16, 16), 0xFF0000FFu) << c.name;
        EXPECT_EQ(Pixel(1, 30), 0xFF0000FFu) << c.name << ": the whole viewport is drawn";
    }
    Device().DeleteTexture(texture);
}

// Foreign code (a native plug-in) may leave GL in any state: after ForgetGLState the next draw issues what the
// engine asked for again, and nothing the engine asked for is lost.
TEST_P(GLESDeviceTest, ForgettingGLStateUndoesForeignChangesAtTheNextDraw)
{
    const uint8_t red[4] = {255, 0, 0, 255};
    TextureID texture = SolidTexture(red);
    TextureStageGLES stage = GLESStage(texture, CombinerWord(0, 1, 0));
    GfxBlendState opaque;
    opaque.srcBlend = opaque.srcBlendAlpha = 1;
    opaque.dstBlend = opaque.dstBlendAlpha = 0;
    opaque.renderTargetWriteMask = 15;
    GfxDepthState always;
    always.depthFunc = 0;
    always.depthWrite = 0;
    Device().SetBlendState(Device().GetBlendState(opaque), 0);
    Device().SetDepthState(Device().GetDepthState(always));
    Device().ApplyTextureStages(&stage, 1);
    ClearTo(0, 0, 1, 1);
    Device().ImmSetTexCoordAll(0.5f, 0.5f, 0);
    FullQuad();
    ASSERT_EQ(Pixel(16, 16), 0xFF0000FFu);

    const GLFunctions& gl = GetGL();
    gl.glActiveTexture(GL_TEXTURE0);
    gl.glBindTexture(GL_TEXTURE_2D, 0);
    gl.glEnable(GL_BLEND);
    gl.glBlendFunc(GL_ZERO, GL_ONE);
    gl.glColorMask(GL_FALSE, GL_FALSE, GL_FALSE, GL_FALSE);
    gl.glEnable(GL_DEPTH_TEST);
    gl.glDepthFunc(GL_NEVER);
    gl.glViewport(0, 0, 1, 1);
    gl.glUseProgram(0);
    gl.glEnableVertexAttribArray(7);
    Device().ForgetGLState();

    ClearTo(0, 0, 1, 1);
    Device().ImmSetTexCoordAll(0.5f, 0.5f, 0);
    FullQuad();
    EXPECT_EQ(Pixel(16, 16), 0xFF0000FFu);
    EXPECT_EQ(Pixel(30, 30), 0xFF0000FFu);
    Device().DeleteTexture(texture);
}

// Making a surface never changes the target the engine asked for.
TEST_P(GLESDeviceTest, CreatingSurfacesKeepsTheBoundTargetAndTheStageTextures)
{
    const struct
    {
        const char* name;
        bool textured, depthOnly;
        int dimension, samples;
        uint32_t flags;
    } cases[] = {{"texture", true, false, 2, 1, 0},
                 {"cube texture", true, false, 4, 1, 0},
                 {"mipmapped texture", true, false, 2, 1, 2u /* mipmaps */},
                 {"multisampled texture", true, false, 2, 4, 0},
                 {"render buffer", false, false, 2, 1, 0},
                 {"multisampled render buffer", false, false, 2, 4, 0},
                 {"depth", false, true, 2, 1, 0}};
    for (const auto& c : cases)
    {
        // A new device each time: the first surface may come before anything was drawn.
        RecreateDevice();
        GLint platformFramebuffer = -1;
        GetGL().glGetIntegerv(GL_FRAMEBUFFER_BINDING, &platformFramebuffer);
        const uint8_t red[4] = {255, 0, 0, 255};
        TextureID texture = SolidTexture(red);
        TextureStageGLES stage = GLESStage(texture, CombinerWord(0, 1, 0));
        Device().ApplyTextureStages(&stage, 1);

        TextureID id = c.textured ? Device().NewTextureId() : 0;
        RenderSurfaceHandle surface = c.depthOnly
                                          ? Device().NewDepthSurface(id, 16, 16, c.samples, 2, 1, c.flags)
                                          : Device().NewColorSurface(id, 16, 16, c.samples, 0, c.dimension, 0, c.flags);
        ASSERT_NE(surface, nullptr) << c.name;
        // The OpenGL ES 3.0 device has no record for the platform's own framebuffer: no surface is reported.
        EXPECT_EQ(Device().GetActiveColorSurface(0), IsES3() ? nullptr : Device().GetBackBufferColor()) << c.name;
        GLint framebuffer = -1;
        GetGL().glGetIntegerv(GL_FRAMEBUFFER_BINDING, &framebuffer);
        EXPECT_EQ(framebuffer, platformFramebuffer) << c.name;
        ClearTo(0, 0, 0, 1);
        Device().ImmSetTexCoordAll(0.5f, 0.5f, 0);
        FullQuad();
        EXPECT_EQ(Pixel(16, 16), 0xFF0000FFu) << c.name << ": the stage still samples its texture";

        const float yellow[4] = {1, 1, 0, 1};
        Device().ApplyTextureStages(nullptr, 0);
        Device().SetFixedColor(yellow);
        FullQuad();
        EXPECT_EQ(Pixel(16, 16), 0xFFFF00FFu) << c.name;
        Device().DeleteSurface(surface);
        Device().DeleteTexture(texture);
    }
}
