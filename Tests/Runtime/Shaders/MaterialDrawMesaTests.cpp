// A material drawn for real: the "Diffuse" shader text parsed into a shader asset, a material of it with a
// magenta texture in _MainTex, a quad drawn without a mesh (the device's immediate mode) through each OpenGL ES device
// on Mesa and its pixels read back; then again after a simulated lost context, which reparses every shader and
// recomputes the materials' state keys. No light is set: the forward base pass shows the texture times the colour
// times the ambient term of the harmonics (SHA.w), which the test sets itself.
#include <gtest/gtest.h>

#include <algorithm>
#include <fstream>
#include <memory>
#include <sstream>
#include <string>

#include "Platform/GL/GLFunctions.h"
#include "Runtime/GfxDevice/BuiltinShaderParams.h"
#include "Runtime/GfxDevice/FastPropertyName.h"
#include "Runtime/GfxDevice/GfxDeviceSetup.h"
#include "Runtime/Shaders/DefaultTextureSlot.h"
#include "Runtime/Shaders/Material.h"
#include "Runtime/Shaders/RuntimeShader.h"
#include "Runtime/Shaders/Shader.h"
#include "Runtime/Textures/Texture2D.h"
#include "Tests/Runtime/GfxDevice/GLES/GLESDeviceTest.h"
#include "Tests/Runtime/Shaders/MaterialTestSupport.h"
#include "Tests/Runtime/Shaders/ShaderAssetTestSupport.h"
#include "Tests/Support/GraphicsSkip.h"

using Orvel::Material;

namespace
{
const int kSize = 32;

std::string ReadShaderSource(const char* name)
{
    std::ifstream file(std::string(ORVEL_TEST_DATA_DIR) + "/../Tools/ShaderSources/" + name);
    std::stringstream text;
    text << file.rdbuf();
    return text.str();
}

// The built-in white texture that untextured environments bind.
TextureID s_WhiteTexture = 0;
TextureID WhiteTextureForDimension(int) { return s_WhiteTexture; }

class MaterialDrawMesaTest : public shadertests::ShaderAssetTest, public ::testing::WithParamInterface<int>
{
protected:
    void SetUp() override
    {
        m_Device.reset(CreateIdentityDeviceGLES(GetParam(), kSize));
        if (m_Device == nullptr)
            ORVEL_SKIP_WITHOUT_GRAPHICS() << "no OpenGL ES context on this machine";
        SetGfxDevice(m_Device.get());
        shadertests::ShaderAssetTest::SetUp();

        const GLFunctions& gl = GetGL();
        const uint8_t white[4] = {255, 255, 255, 255};
        gl.glGenTextures(1, &m_WhiteName);
        gl.glBindTexture(GL_TEXTURE_2D, m_WhiteName);
        gl.glTexImage2D(GL_TEXTURE_2D, 0, GL_RGBA, 1, 1, 0, GL_RGBA, GL_UNSIGNED_BYTE, white);
        s_WhiteTexture = m_Device->NewTextureId();
        m_Device->RegisterNativeTexture(s_WhiteTexture, m_WhiteName);
        m_Device->ResetCachedState();
        m_Device->SetSamplerParams(s_WhiteTexture, 2, 0, 1, 1, false, 0);
        SetDefaultTextureForDimensionSlot(&WhiteTextureForDimension);
        // The engine's class start-up of shaders and materials (shader reload after a lost context, the
        // material hooks).
        Shader::InitializeClass();
        InstallMaterialStartupSlots();
        // Textures are uploaded again after a lost context as well.
        Texture::InitializeClass();
    }
    void TearDown() override
    {
        if (m_Device == nullptr)
            return;
        Texture::CleanupClass();
        RemoveMaterialStartupSlots();
        Shader::CleanupClass();
        SetDefaultTextureForDimensionSlot(nullptr);
        DeleteAllMaterials();
        shadertests::ShaderAssetTest::TearDown();
        GetGL().glDeleteTextures(1, &m_WhiteName);
        SetGfxDevice(nullptr);
        m_Device.reset();
    }

    // Clears to blue, sets the material's first pass and draws a quad over the left half of the target.
    void DrawLeftHalf(Material& material)
    {
        const float blue[4] = {0, 0, 1, 1};
        m_Device->Clear(kClearColor | kClearDepth | kClearStencil, blue, 1.0F, 0);
        ASSERT_GT(material.GetPassCount(), 0);
        ASSERT_NE(material.SetPass(0, 0), nullptr);
        m_Device->ImmBegin(2);
        const float corners[4][2] = {{-1, -1}, {-1, 1}, {0, 1}, {0, -1}}; // clockwise: front-facing
        for (const auto& corner : corners)
            m_Device->ImmAddVertex(corner[0], corner[1], 0);
        m_Device->ImmEnd();
    }
    // The harmonics give `ambient` in every direction and no main light: the base pass draws t * ambient.
    void SetAmbientOnly(float ambient)
    {
        BuiltinShaderValues& values = m_Device->GetBuiltinValues();
        const char* const zero[] = {"orvel_SHBr", "orvel_SHBg", "orvel_SHBb", "orvel_SHC", "_LightColor0"};
        for (const char* name : zero)
        {
            int index = -1;
            ASSERT_TRUE(BuiltinShaderParams::FindVector(name, index)) << name;
            std::fill(values.vectors[index], values.vectors[index] + 4, 0.0F);
        }
        for (const char* name : {"orvel_SHAr", "orvel_SHAg", "orvel_SHAb"})
        {
            int index = -1;
            ASSERT_TRUE(BuiltinShaderParams::FindVector(name, index)) << name;
            std::fill(values.vectors[index], values.vectors[index] + 3, 0.0F);
            values.vectors[index][3] = ambient;
        }
    }
    uint32_t Pixel(int x, int y)
    {
        uint8_t rgba[4] = {};
        EXPECT_TRUE(m_Device->ReadPixelsRGBA(x, y, 1, 1, rgba));
        return uint32_t(rgba[0]) << 24 | uint32_t(rgba[1]) << 16 | uint32_t(rgba[2]) << 8 | rgba[3];
    }

    std::unique_ptr<GfxDeviceGLES> m_Device;
    GLuint m_WhiteName = 0;
};
} // namespace

INSTANTIATE_GLES_DEVICE_TESTS(MaterialDrawMesaTest);

TEST_P(MaterialDrawMesaTest, DiffuseQuadBeforeAndAfterALostContext)
{
    const std::string text = ReadShaderSource("Diffuse.shader");
    ASSERT_FALSE(text.empty());
    Shader* diffuse = MakeShader(text);
    ASSERT_EQ(diffuse->GetShaderName(), "Diffuse");
    ASSERT_TRUE(diffuse->IsSupported());
    Material* material = Material::CreateMaterial(diffuse, 0);
    const int color = Vitrail::FastPropertyName("_Color").index;
    material->SetColor(color, ColorRGBAf(1, 1, 1, 1));

    // A magenta texture that the program samples through _MainTex: no other texture is bound by the test.
    auto* texture =
        static_cast<Texture2D*>(Object::CreateObjectByClassID(Texture2D::kClassID, 0, kMemTexture, kCreateObjectDefault));
    Track(texture);
    ASSERT_TRUE(texture->InitTexture(2, 2, kTexFormatRGBA32));
    for (int y = 0; y < 2; ++y)
        for (int x = 0; x < 2; ++x)
            texture->SetPixel(0, x, y, ColorRGBAf(1, 0, 1, 1));
    texture->Apply(false, false);
    material->SetTexture(Vitrail::FastPropertyName("_MainTex").index, texture);

    SetAmbientOnly(1.0F);
    DrawLeftHalf(*material);
    EXPECT_EQ(Pixel(8, 16), 0xFF00FFFFu);
    EXPECT_EQ(Pixel(24, 16), 0x0000FFFFu);

    // The lost context: every shader is parsed again into a new runtime shader and the material's keys are
    // recomputed for it; the material draws the same.
    const int32_t key = material->GetStateKey();
    m_Device->ReloadResources();
    EXPECT_TRUE(diffuse->IsSupported());
    EXPECT_FALSE(diffuse->GetNeedsParse());
    EXPECT_EQ(material->GetStateKey(), key);
    DrawLeftHalf(*material);
    EXPECT_EQ(Pixel(8, 16), 0xFF00FFFFu);
    EXPECT_EQ(Pixel(24, 16), 0x0000FFFFu);

    // A tint set after the reload multiplies the texture's colour on the screen.
    material->SetColor(color, ColorRGBAf(1, 1, 0, 1));
    DrawLeftHalf(*material);
    EXPECT_EQ(Pixel(8, 16), 0xFF0000FFu);

    // Half the ambient halves the colour (alpha is the texture's times the tint's).
    SetAmbientOnly(0.5F);
    DrawLeftHalf(*material);
    const uint32_t half = Pixel(8, 16);
    EXPECT_NEAR(double(half >> 24), 127.5, 1.5);
    EXPECT_EQ(half & 0x00FFFF00u, 0u);
    EXPECT_EQ(half & 0xFFu, 0xFFu);
}

