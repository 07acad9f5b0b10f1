// Textures assigned to property sheets and texture environments: companions, dimension checks, user lists.
#include <gtest/gtest.h>

#include "Runtime/GfxDevice/FastPropertyName.h"
#include "Runtime/GfxDevice/GfxDeviceSetup.h"
#include "Runtime/Shaders/ParsedShader.h"
#include "Runtime/Shaders/PropertySheet.h"
#include "Runtime/Shaders/ShaderSystem.h"
#include "Runtime/Shaders/TexEnv.h"
#include "Tests/Runtime/Textures/TextureTestSupport.h"
#include "Tests/Runtime/Utilities/LogCapture.h"

using namespace Vitrail;

namespace
{
int Id(const char* name) { return FastPropertyName(name).index; }

class TextureEnvironmentTest : public testing::Test
{
protected:
    void SetUp() override
    {
        SetGfxDevice(&m_Device);
        InitializeShaderSystem();
    }
    void TearDown() override
    {
        for (TestTexture* texture : m_Textures)
            DeleteObjectImmediately(texture);
        SetGfxDevice(nullptr);
    }
    TestTexture* Make(int dimension)
    {
        auto* texture = static_cast<TestTexture*>(
            Object::CreateObjectByClassID(TestTexture::kClassID, 0, kMemTexture, kCreateObjectDefault));
        texture->dimension = dimension;
        m_Textures.push_back(texture);
        return texture;
    }

    SamplerRecordingDevice m_Device;
    std::vector<TestTexture*> m_Textures;
};
} // namespace

TEST_F(TextureEnvironmentTest, SheetTexturesFillTheirCompanions)
{
    TestTexture* texture = Make(kTexDim2D);
    texture->SetTexelSize(0.25f, 0.5f);
    texture->SetUVScale(0.5f, 1);
    PropertySheet sheet;
    const int id = Id("_TEMainTex");
    TexEnv* env = sheet.SetTextureWithScaleOffset(id, texture, 2, 1, 0.5f, 0);
    const TexEnvEntry* entry = sheet.FindTexEnv(id);
    ASSERT_NE(entry, nullptr);
    EXPECT_EQ(env->GetTextureId(), texture->GetTextureID());
    EXPECT_EQ(env->GetTextureUser(), texture);
    EXPECT_EQ(texture->GetTexEnvUserCount(), 1u);
    const float* texel = entry->texelSize;
    EXPECT_EQ(texel[0], 0.25f);
    EXPECT_EQ(texel[1], 0.5f);
    EXPECT_EQ(texel[2], 4.0f);
    EXPECT_EQ(texel[3], 2.0f);
    const float* st = entry->scaleOffset;
    EXPECT_EQ(st[0], 1.0f); // scale 2 times the texture's UV scale 0.5
    EXPECT_EQ(st[2], 0.5f);

    // The texture hands a new UV scale to its users, which fold it into _ST.
    texture->SetUVScale(1, 1);
    texture->PropagateUVScale();
    EXPECT_EQ(st[0], 2.0f);

    // A copy registers with the same texture; destroying it leaves the list.
    {
        PropertySheet copy(sheet);
        EXPECT_EQ(texture->GetTexEnvUserCount(), 2u);
        EXPECT_EQ(copy.FindTexEnvPointer(id)->GetTextureUser(), texture);
    }
    EXPECT_EQ(texture->GetTexEnvUserCount(), 1u);

    // Clearing the texture resets the texel size.
    sheet.SetTexture(id, nullptr);
    EXPECT_EQ(texel[0], 1.0f);
    EXPECT_EQ(texel[3], 1.0f);
    EXPECT_EQ(env->GetTextureId(), 0u);
}

TEST_F(TextureEnvironmentTest, DimensionMismatchIsReportedAndStaysBound)
{
    TestTexture* cube = Make(kTexDimCube);
    ParserTextureDefault declaration;
    declaration.dimension = kTexDim2D;
    PropertySheet sheet;
    const int id = Id("_TEDeclared2D");
    sheet.GetOrCreateTexEnv(id).InitFromDeclaration(declaration);
    {
        LogCapture log;
        TexEnv* env = sheet.SetTexture(id, cube);
        EXPECT_TRUE(log.Contains("Error assigning cubemap texture to 2D texture property '_TEDeclared2D': "
                                 "Dimensions must match"));
        EXPECT_EQ(log.Lines().size(), 1u);
        EXPECT_EQ(env->GetTextureId(), cube->GetTextureID());
        EXPECT_EQ(env->GetTextureDimension(), kTexDimCube);
    }
    {
        LogCapture log; // the environment's own check, without a property name
        TexEnv env;
        env.InitFromDeclaration(declaration);
        env.SetFromTexture(cube, nullptr, -1);
        EXPECT_TRUE(log.Contains("Error assigning cubemap texture to 2D texture property: Dimensions must match"));
    }
    {
        LogCapture log; // declared "any": every texture is welcome
        PropertySheet any;
        any.SetTexture(Id("_TEAny"), cube);
        EXPECT_TRUE(log.Lines().empty());
    }
}

TEST_F(TextureEnvironmentTest, SetFromTextureWritesTheTexelSizeAndMipBias)
{
    TestTexture* texture = Make(kTexDim2D);
    texture->SetTexelSize(0.25f, 0.5f);
    texture->GetSettings().m_MipBias = -0.5f;
    float texel[4] = {};
    TexEnv env;
    env.SetFromTexture(texture, texel, kShaderVecProjectionParams);
    EXPECT_EQ(texel[2], 4.0f);
    EXPECT_EQ(m_Device.GetBuiltinValues().vectors[kShaderVecProjectionParams][1], 0.5f);
    EXPECT_EQ(env.GetMipBias(), -0.5f);
    EXPECT_EQ(env.GetScaleOffsetVector(), nullptr);
    env.SetFromTexture(nullptr, texel, -1);
    EXPECT_EQ(env.GetTextureId(), 0u);
    EXPECT_EQ(env.GetTextureDimension(), kTexDimNone);
    EXPECT_EQ(texture->GetTexEnvUserCount(), 1u) << "clearing keeps the registration until detached";
    env.DetachFromTexture();
    EXPECT_EQ(texture->GetTexEnvUserCount(), 0u);
}
