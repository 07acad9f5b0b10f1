#pragma once
// An OpenGL ES 3.0 device on an off-screen surface with identity transforms, for the device tests.
#include <gtest/gtest.h>

#include <memory>

#include "Runtime/GfxDevice/GLES30/GfxDeviceGLES30.h"
#include "Tests/Runtime/GfxDevice/GLES20/GLES20TestDevice.h"
#include "Tests/Support/GraphicsSkip.h"

class GLES30DeviceTest : public ::testing::Test
{
protected:
    enum { kSize = 32 };

    void SetUp() override
    {
        {
            LogCapture quiet; // the driver query prints the extension list
            m_Device.reset(GfxDeviceGLES30::Create(kSize, kSize));
        }
        if (m_Device == nullptr)
            ORVEL_SKIP_WITHOUT_GRAPHICS() << "no OpenGL ES 3.0 context on this machine";
        SetIdentityTransforms(*m_Device, kSize);
    }
    void TearDown() override
    {
        m_Device.reset();
        SetGLCallCounting(false);
    }

    GfxDeviceGLES30& Device() { return *m_Device; }

    // The pixel at (x, y) of the bound target, bottom-up, as 0xRRGGBBAA.
    uint32_t Pixel(int x, int y)
    {
        uint8_t rgba[4] = {};
        EXPECT_TRUE(m_Device->ReadPixelsRGBA(x, y, 1, 1, rgba));
        return uint32_t(rgba[0]) << 24 | uint32_t(rgba[1]) << 16 | uint32_t(rgba[2]) << 8 | rgba[3];
    }
    void ClearTo(float r, float g, float b, float a)
    {
        const float color[4] = {r, g, b, a};
        m_Device->Clear(kClearColor | kClearDepth | kClearStencil, color, 1.0f, 0);
    }
    void FullQuad(float z = 0)
    {
        static const float corners[4][2] = {{-1, -1}, {1, -1}, {1, 1}, {-1, 1}};
        m_Device->ImmBegin(2);
        for (const auto& corner : corners)
            m_Device->ImmAddVertex(corner[0], corner[1], z);
        m_Device->ImmEnd();
    }
    // Draws a full quad sampling the texture through one replace stage.
    void TexturedQuad(TextureID id)
    {
        TextureStageGLES stage;
        stage.texture = id;
        stage.colorCombiner = stage.alphaCombiner = CombinerWord(0, 1, 0);
        m_Device->ApplyTextureStages(&stage, 1);
        m_Device->ImmSetTexCoordAll(0.5f, 0.5f, 0);
        FullQuad();
        m_Device->ApplyTextureStages(nullptr, 0);
    }

    std::unique_ptr<GfxDeviceGLES30> m_Device;
};
