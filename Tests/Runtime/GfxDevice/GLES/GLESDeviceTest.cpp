#include "Tests/Runtime/GfxDevice/GLES/GLESDeviceTest.h"

#include "Runtime/GfxDevice/GLES20/GfxDeviceGLES20.h"
#include "Runtime/GfxDevice/GLES30/GfxDeviceGLES30.h"
#include "Tests/Runtime/Utilities/LogCapture.h"

GfxDeviceGLES* CreateIdentityDeviceGLES(int renderer, int size)
{
    if (renderer == kGfxRendererOpenGLES20)
        return CreateIdentityDeviceGLES20(size);
    GfxDeviceGLES* device = nullptr;
    {
        LogCapture quiet; // the driver query prints the extension list
        device = GfxDeviceGLES30::Create(size, size);
    }
    if (device != nullptr)
        SetIdentityTransforms(*device, size);
    return device;
}

std::string GLESDeviceName(const ::testing::TestParamInfo<int>& info)
{
    return info.param == kGfxRendererOpenGLES30 ? "ES30" : "ES20";
}

uint32_t GLESDeviceTest::Pixel(int x, int y)
{
    uint8_t rgba[4] = {};
    EXPECT_TRUE(m_Device->ReadPixelsRGBA(x, y, 1, 1, rgba));
    return uint32_t(rgba[0]) << 24 | uint32_t(rgba[1]) << 16 | uint32_t(rgba[2]) << 8 | rgba[3];
}

void GLESDeviceTest::ClearTo(float r, float g, float b, float a)
{
    const float color[4] = {r, g, b, a};
    m_Device->Clear(kClearColor | kClearDepth | kClearStencil, color, 1.0f, 0);
}

void GLESDeviceTest::FullQuad(float z)
{
    m_Device->ImmBegin(GfxDeviceGLES::kImmQuads);
    for (const float* corner : {kCorners[0], kCorners[1], kCorners[2], kCorners[3]})
        m_Device->ImmAddVertex(corner[0], corner[1], z);
    m_Device->ImmEnd();
}

void GLESDeviceTest::TexturedQuad(TextureID id)
{
    TextureStageGLES stage = GLESStage(id, CombinerWord(0, 1, 0));
    m_Device->ApplyTextureStages(&stage, 1);
    m_Device->ImmSetTexCoordAll(0.5f, 0.5f, 0);
    FullQuad();
    m_Device->ApplyTextureStages(nullptr, 0);
}

TextureID GLESDeviceTest::SolidTexture(const uint8_t rgba[4])
{
    TextureID id = m_Device->NewTextureId();
    m_Device->UploadTexture2D(id, 2, rgba, 4, 1, 1, 4, 1, 0, 0, 0, 0);
    m_Device->SetSamplerParams(id, 2, 0, 1, 1, false, 0);
    return id;
}

TextureStageGLES GLESStage(TextureID id, int32_t combiner)
{
    TextureStageGLES stage;
    stage.texture = id;
    stage.colorCombiner = stage.alphaCombiner = combiner;
    return stage;
}

INSTANTIATE_GLES_DEVICE_TESTS(GLESDeviceTest);
