// A fixed-function pass applied on both OpenGL ES devices: its texture stage is resolved with the property
// sheet it is drawn with.
#include "Runtime/GfxDevice/FastPropertyName.h"
#include "Runtime/GfxDevice/GfxDeviceSetup.h"
#include "Runtime/Memory/MemoryMacros.h"
#include "Runtime/Shaders/Pass.h"
#include "Runtime/Shaders/PropertySheet.h"
#include "Runtime/Shaders/ShaderSystem.h"
#include "Runtime/Textures/TextureFormat.h"
#include "Tests/Runtime/GfxDevice/GLES/GLESDeviceTest.h"

using namespace Vitrail;

namespace
{
// A 1 x 1 texture of one colour uploaded through the device, point sampled.
TextureID UploadColor(GfxDeviceGLES& device, const uint8_t rgba[4])
{
    const TextureID id = device.NewTextureId();
    device.UploadTexture2D(id, 2, rgba, 4, 1, 1, kTexFormatRGBA32, 1, 0, 0, 0, 0);
    device.SetSamplerParams(id, 2, 0, 1, 1, false, 0);
    return id;
}
} // namespace

TEST_P(GLESDeviceTest, FixedFunctionPassDrawsTheSheetsTexture)
{
    SetGfxDevice(&Device());
    InitializeShaderSystem();
    const uint8_t yellow[4] = {255, 255, 0, 255}, blue[4] = {0, 0, 255, 255};
    const TextureID yellowId = UploadColor(Device(), yellow), blueId = UploadColor(Device(), blue);
    const int mainTex = FastPropertyName("_PassMainTex").index;
    PropertySheet* first = ORVEL_NEW(PropertySheet, kMemShader)();
    PropertySheet* second = ORVEL_NEW(PropertySheet, kMemShader)();
    first->SetTextureWithSize(mainTex, yellowId, 1, 1, 1, 1, 1, 1);
    second->SetTextureWithSize(mainTex, blueId, 1, 1, 1, 1, 1, 1);

    Pass* pass = ORVEL_NEW(Pass, kMemShader)(kPassNormal);
    PassState& state = pass->GetState();
    state.blendSrcRGB = state.blendSrcAlpha = {1, -1};
    state.colorMask = {15, -1};
    state.zTest = {8, -1};
    TextureStage stage; // replace with the texture
    stage.textureId = mainTex;
    pass->SetTextureStages(&stage, 1);
    state.MakeDeviceStates(0, first);
    pass->ComputeChannels(first);
    ASSERT_TRUE(pass->IsSupported(first));

    for (PropertySheet* sheet : {first, second})
    {
        ClearTo(0, 0, 0, 1);
        ASSERT_EQ(pass->ApplyPass(0, sheet, nullptr), &pass->GetChannels());
        Device().ImmSetTexCoordAll(0.5f, 0.5f, 0);
        FullQuad();
        EXPECT_EQ(Pixel(16, 16), sheet == first ? 0xFFFF00FFu : 0x0000FFFFu);
    }
    pass->Release();
    first->Release(kMemShader);
    second->Release(kMemShader);
    Device().DeleteTexture(yellowId);
    Device().DeleteTexture(blueId);
    SetGfxDevice(nullptr);
}
