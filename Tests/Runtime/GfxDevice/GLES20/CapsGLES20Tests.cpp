// Capability rules of the OpenGL ES 2.0 device, and what it reports on Mesa.
#include "Runtime/GfxDevice/DeviceCapabilities.h"
#include "Runtime/GfxDevice/GLES/DeviceCapsGLES.h"
#include "Runtime/GfxDevice/GLES/FixedFunctionProgramGLES.h"
#include "Tests/Runtime/GfxDevice/GLES20/GLES20TestDevice.h"

TEST(CapsGLES20, LimitsAndTheColourMaskWorkAround)
{
    const struct { int queried; bool answered; int expected; } units[] = {
        {64, true, 32}, {0, true, 1}, {16, true, 16}, {-4, false, 32}};
    for (const auto& c : units)
        EXPECT_EQ(ClampTextureUnitsGLES20(c.queried, c.answered), c.expected) << c.queried;
    const struct { int queried, expected; } buffers[] = {{8, 4}, {0, 1}, {2, 2}};
    for (const auto& c : buffers)
        EXPECT_EQ(ClampDrawBuffersGLES20(c.queried), c.expected) << c.queried;
    const struct { int generation; const char* version; bool previous, expected; } workaround[] = {
        {10, "5.0", false, false}, {10, "5.0", true, true}, {10, "4.3", false, true},
        {10, "4.3.5", false, true}, {10, "4.2", false, false}, {9, "4.3", false, false}};
    for (const auto& c : workaround)
        EXPECT_EQ(MsaaColorMaskWorkaroundGLES20(c.generation, c.version, c.previous), c.expected)
            << c.generation << " " << c.version;
}

TEST_F(GLES20DeviceTest, CapabilitiesOnMesa)
{
    const DeviceCapabilities& caps = GetDeviceCapabilities();
    const CapsGLES20& gles2 = GetCapsGLES20();
    EXPECT_EQ(Device().GetRenderer(), kGfxRendererOpenGLES20);
    EXPECT_EQ(caps.shaderCaps, 30);
    EXPECT_EQ(caps.maxLights, 4);
    EXPECT_GE(caps.maxTexUnits, 1);
    EXPECT_LE(caps.maxTexUnits, 32);
    EXPECT_EQ(caps.maxTexUnits, caps.maxTexCoords);
    EXPECT_TRUE(caps.hasRenderToTexture);
    EXPECT_TRUE(caps.supportsRenderTextureFormat[0]);
    EXPECT_TRUE(caps.supportsRenderTextureFormat[4]); // probed: RGB 5-6-5 renders
    EXPECT_FALSE(caps.supportsRenderTextureFormat[8]);
    EXPECT_TRUE(gles2.hasDiscardFramebuffer);
    EXPECT_TRUE(gles2.skipTrivialAlphaTest);
    EXPECT_TRUE(gles2.useClientArraysForDynamic);
    EXPECT_TRUE(gles2.useClientIndexArrays);
    EXPECT_FALSE(gles2.zeroMaskByBlending);
    EXPECT_LE(gles2.maxDrawBuffers, 4);
    EXPECT_FALSE(GetDeviceCapsGLES()->appleMultisample);
}

TEST_F(GLES20DeviceTest, LostContextRecreatesAndForgets)
{
    const float black[4] = {0, 0, 0, 1};
    Device().Clear(kClearColor, black, 1, 0);
    FullQuad();
    GfxBlendState blend;
    Device().SetBlendState(Device().GetBlendState(blend), 0);
    Device().ReloadResources();
    EXPECT_EQ(GetFixedFunctionCachesGLES20().GetProgramCount(), 0u);
    EXPECT_EQ(Device().GetFog().mode, -1); // forgotten after being set to 0
    EXPECT_TRUE(Device().IsValidState());
    EXPECT_TRUE(Device().HandleInvalidState());
    // Drawing still works afterwards.
    Device().Clear(kClearColor, black, 1, 0);
    Device().ImmSetColor(1, 1, 1, 1);
    FullQuad();
    EXPECT_EQ(Pixel(16, 16), 0xFFFFFFFFu);
}
