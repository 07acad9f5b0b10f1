#pragma once
// One fixture for the behaviour both OpenGL ES devices share: each test runs once on the OpenGL ES 2.0 device
// and once on the OpenGL ES 3.0 device, each on an off-screen 32 x 32 surface with identity transforms. The
// test bodies see the shared device base, so they are compiled once for both.
#include <gtest/gtest.h>

#include <memory>
#include <string>

#include "Runtime/GfxDevice/GLES/GfxDeviceGLES.h"
#include "Tests/Runtime/GfxDevice/GLES20/GLES20TestDevice.h"
#include "Tests/Support/GraphicsSkip.h"

// The device of a renderer type (8 OpenGL ES 2.0, 11 OpenGL ES 3.0) on a size x size off-screen surface with
// identity transforms; null without a context.
GfxDeviceGLES* CreateIdentityDeviceGLES(int renderer, int size);

// "ES20" or "ES30", the suffix of each parameterised test's name.
std::string GLESDeviceName(const ::testing::TestParamInfo<int>& info);

// Runs every TEST_P of a fixture derived from GLESDeviceTest on both devices.
#define INSTANTIATE_GLES_DEVICE_TESTS(Fixture)                                                                  \
    INSTANTIATE_TEST_SUITE_P(Devices, Fixture, ::testing::Values(int(kGfxRendererOpenGLES20),                  \
                                                                 int(kGfxRendererOpenGLES30)),                 \
                             GLESDeviceName)

class GLESDeviceTest : public ::testing::TestWithParam<int>
{
protected:
    enum { kSize = 32 };

    void SetUp() override
    {
        m_Device.reset(CreateIdentityDeviceGLES(GetParam(), kSize));
        if (m_Device == nullptr)
            ORVEL_SKIP_WITHOUT_GRAPHICS() << "no OpenGL ES context of this version on this machine";
    }
    void TearDown() override
    {
        m_Device.reset();
        SetGLCallCounting(false);
    }

    GfxDeviceGLES& Device() { return *m_Device; }
    bool IsES3() const { return GetParam() == kGfxRendererOpenGLES30; }
    // A new device in place of the current one.
    void RecreateDevice()
    {
        m_Device.reset();
        m_Device.reset(CreateIdentityDeviceGLES(GetParam(), kSize));
        ASSERT_NE(m_Device, nullptr);
    }

    // The pixel at (x, y) of the bound target, bottom-up, as 0xRRGGBBAA.
    uint32_t Pixel(int x, int y);
    uint8_t Channel(int x, int y, int channel) { return uint8_t(Pixel(x, y) >> (24 - 8 * channel)); }
    void ClearTo(float r, float g, float b, float a);
    // A full-target quad as immediate quads at depth z.
    void FullQuad(float z = 0);
    // A full quad sampling the texture through one replace stage; the stages are cleared afterwards.
    void TexturedQuad(TextureID id);
    // A 1 x 1 texture of one colour made through the device, with point sampling.
    TextureID SolidTexture(const uint8_t rgba[4]);

    static constexpr float kCorners[4][2] = {{-1, -1}, {1, -1}, {1, 1}, {-1, 1}};
    std::unique_ptr<GfxDeviceGLES> m_Device;
};

// One texture stage sampling id with a combiner word for colour and alpha.
TextureStageGLES GLESStage(TextureID id, int32_t combiner);
