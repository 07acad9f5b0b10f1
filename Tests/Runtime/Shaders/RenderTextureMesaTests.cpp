// A render texture on both OpenGL ES devices from clear to pixels: cleared by the device, half of it cleared
// through the clear shader's quad, a built-in texture drawn into a corner, read back; the back buffer keeps its
// pixels, and released surfaces come back at the next activation.
#include <string>

#include "Runtime/GfxDevice/DeviceCapabilities.h"
#include "Runtime/GfxDevice/FastPropertyName.h"
#include "Runtime/GfxDevice/GfxDeviceSetup.h"
#include "Runtime/Shaders/BuiltinTextureSlots.h"
#include "Runtime/Shaders/ClearHelpers.h"
#include "Runtime/Shaders/Pass.h"
#include "Runtime/Shaders/PropertySheet.h"
#include "Runtime/Shaders/RuntimeShader.h"
#include "Runtime/Shaders/Shader.h"
#include "Runtime/Shaders/ShaderSystem.h"
#include "Runtime/Shaders/SubShader.h"
#include "Runtime/Textures/BuiltinTextures.h"
#include "Runtime/Textures/RenderTexture.h"
#include "Runtime/Textures/Texture2D.h"
#include "Runtime/Utilities/FileUtilities.h"
#include "Tests/Runtime/GfxDevice/GLES/GLESDeviceTest.h"

namespace
{
const char* const kRenderTextureMesaTextured =
    "Shader \"Test/Mesa Textured\" {\n"
    "  Properties { _MainTex (\"Base\", 2D) = \"black\" {} }\n"
    "  SubShader { Pass { ZTest Always ZWrite Off Cull Off SetTexture [_MainTex] { combine texture } } }\n"
    "}\n";

class RenderTextureMesaTest : public GLESDeviceTest
{
protected:
    void SetUp() override
    {
        GLESDeviceTest::SetUp();
        if (m_Device == nullptr)
            return;
        m_SavedCaps = GetDeviceCapabilities();
        SetGfxDevice(m_Device.get());
        Vitrail::InitializeShaderSystem();
    }
    void TearDown() override
    {
        if (m_Device != nullptr)
        {
            RenderTexture::SetActive(nullptr);
            for (Object* object : m_Objects)
                DeleteObjectImmediately(object);
            CleanupBuiltinTextures();
            SetGfxDevice(nullptr);
            GetDeviceCapabilities() = m_SavedCaps;
        }
        GLESDeviceTest::TearDown();
    }
    Shader* MakeShader(const std::string& text)
    {
        auto* shader =
            static_cast<Shader*>(Object::CreateObjectByClassID(Shader::kClassID, 0, kMemShader, kCreateObjectDefault));
        shader->SetScriptAndReparse(text);
        m_Objects.push_back(shader);
        return shader;
    }
    // Each channel within 2 / 255 of the expected 0xRRGGBBAA.
    static bool Near(uint32_t actual, uint32_t expected)
    {
        for (int shift = 0; shift < 32; shift += 8)
        {
            const int a = int((actual >> shift) & 0xFF), e = int((expected >> shift) & 0xFF);
            if (a - e > 2 || e - a > 2)
                return false;
        }
        return true;
    }

    DeviceCapabilities m_SavedCaps;
    std::vector<Object*> m_Objects;
};
} // namespace

INSTANTIATE_GLES_DEVICE_TESTS(RenderTextureMesaTest);

TEST_P(RenderTextureMesaTest, ClearedDrawnAndReadBack)
{
    std::string clearText;
    ASSERT_TRUE(ReadStringFromFile(&clearText, std::string(ORVEL_TEST_DATA_DIR) + "/../Tools/ShaderSources/ClearShader.shader"));
    Shader* clear = MakeShader(clearText);
    ASSERT_NE(clear->GetRuntimeShader(), nullptr);
    ASSERT_EQ(clear->GetRuntimeShader()->GetActiveSubShader().GetPassCount(), 8);
    GetDeviceCapabilities().clearHonoursViewport = false;
    InitializeBuiltinTextureSlots();
    ASSERT_NE(Texture2D::WhiteTexture(), nullptr);

    // The back buffer is blue before the render texture is bound.
    ClearTo(0, 0, 1, 1);
    auto* texture = static_cast<RenderTexture*>(
        Object::CreateObjectByClassID(RenderTexture::kClassID, 0, kMemTexture, kCreateObjectDefault));
    m_Objects.push_back(texture);
    texture->Reset();
    texture->SetWidth(64);
    texture->SetHeight(64);
    texture->FinishLoad(4);
    ASSERT_TRUE(RenderTexture::SetActive(texture));
    ASSERT_TRUE(texture->IsCreated());

    const float red[4] = {1, 0, 0, 1}, green[4] = {0, 1, 0, 1};
    Device().Clear(kClearColor | kClearDepth, red, 1.0f, 0);
    // The right half through the quad: the device reports no target size, so a partial viewport draws.
    Device().SetViewport(32, 0, 32, 64);
    GraphicsHelper::ClearWithQuad(Device(), kClearColor, green, clear);
    // The white built-in texture into the bottom-left corner.
    Shader* textured = MakeShader(kRenderTextureMesaTextured);
    ASSERT_NE(textured->GetRuntimeShader(), nullptr);
    Vitrail::PropertySheet* sheet = textured->GetRuntimeShader()->CreatePropertySheet();
    Texture2D* white = Texture2D::WhiteTexture();
    sheet->SetTextureWithSize(Vitrail::FastPropertyName("_MainTex").index, white->GetTextureID(), 4, 4, 0.25f, 0.25f, 1, 1);
    Device().SetViewport(0, 0, 16, 16);
    ASSERT_NE(textured->GetRuntimeShader()->GetActiveSubShader().GetPass(0)->ApplyPass(0, sheet, nullptr), nullptr);
    FullQuad();
    sheet->Release(kMemShader);

    EXPECT_TRUE(Near(Pixel(40, 10), 0x00FF00FFu)) << std::hex << Pixel(40, 10);
    EXPECT_TRUE(Near(Pixel(20, 40), 0xFF0000FFu)) << std::hex << Pixel(20, 40);
    EXPECT_TRUE(Near(Pixel(8, 8), 0xFFFFFFFFu)) << std::hex << Pixel(8, 8);

    // Back to the back buffer: its pixels are as they were.
    EXPECT_TRUE(RenderTexture::SetActive(nullptr));
    EXPECT_TRUE(Near(Pixel(5, 5), 0x0000FFFFu)) << std::hex << Pixel(5, 5);

    // A device reset drops the surfaces; the next activation makes them again.
    RenderTexture::ReleaseAll();
    EXPECT_FALSE(texture->IsCreated());
    EXPECT_TRUE(RenderTexture::SetActive(texture));
    EXPECT_TRUE(texture->IsCreated());
}
