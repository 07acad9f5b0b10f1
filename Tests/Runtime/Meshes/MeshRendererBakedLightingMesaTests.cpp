// Baked lighting through the forward loop on both OpenGL ES devices: a probe-lit plane takes the harmonics the
// probes give at its centre (the ambient term plus the blend of the probes' colours), and a lightmapped plane in
// "Sample/Lightmapped" shows its white texture times the lightmap, in its single and its two-colour halves.
#include "Runtime/Rendering/LightProbes.h"
#include "Runtime/Rendering/LightmapSettings.h"
#include "Runtime/Serialize/SerializedStateUtilities.h"
#include "Tests/Runtime/Meshes/LitMeshMesaFixture.h"
#include "Tools/SerializedFileWriter/LightingBodies.h"

using namespace meshrenderingtest;

namespace
{
class BakedLightingMesaTest : public LitMeshMesaTest
{
protected:
    void SetUp() override
    {
        LitMeshMesaTest::SetUp();
        if (m_Device == nullptr)
            return;
        m_Lightmaps = static_cast<LightmapSettings*>(
            Object::CreateObjectByClassID(LightmapSettings::kClassID, 0, kMemBaseObject, kCreateObjectDefault));
        SetGlobalManager(kLightmapSettings, m_Lightmaps);
    }
    void TearDown() override
    {
        if (m_Lightmaps != nullptr)
        {
            SetGlobalManager(kLightmapSettings, nullptr);
            DeleteObjectImmediately(m_Lightmaps);
        }
        if (m_Probes != nullptr)
            DeleteObjectImmediately(m_Probes);
        if (m_Lightmap != nullptr)
            DeleteObjectImmediately(m_Lightmap);
        if (m_LightmappedMaterial != nullptr)
        {
            Shader* shader = m_LightmappedMaterial->GetShader();
            DeleteObjectImmediately(m_LightmappedMaterial);
            DeleteObjectImmediately(shader);
        }
        LitMeshMesaTest::TearDown();
    }
    void PixelAt(int x, int y, int out[3])
    {
        uint8_t rgba[4] = {};
        EXPECT_TRUE(m_Device->ReadPixelsRGBA(x, y, 1, 1, rgba));
        for (int c = 0; c < 3; ++c)
            out[c] = rgba[c];
    }

    LightmapSettings* m_Lightmaps = nullptr;
    LightProbes* m_Probes = nullptr;
    Texture2D* m_Lightmap = nullptr;
    Orvel::Material* m_LightmappedMaterial = nullptr;
};

constexpr float kLeftColour[3] = {0.6f, 0.1f, 0.0f};
constexpr float kRightColour[3] = {0.0f, 0.2f, 0.5f};
} // namespace

TEST_P(BakedLightingMesaTest, AProbeLitPlaneTakesTheHarmonicsAtItsCentre)
{
    // Probes on a box from x = -4 to 4 around the plane: the left four of one colour, the right four of another.
    std::array<std::array<float, 27>, 8> sh{};
    for (int i = 0; i < 8; ++i)
    {
        const float* colour = (i & 1) ? kRightColour : kLeftColour;
        sh[size_t(i)] = ConstantProbe(colour[0], colour[1], colour[2]);
    }
    m_Probes = static_cast<LightProbes*>(
        Object::CreateObjectByClassID(LightProbes::kClassID, 0, kMemBaseObject, kCreateObjectDefault));
    ReadObjectFromMemory(*m_Probes,
                         LightProbesBody("Plane probes", BuildProbeBox({-4, -4, kLitPlaneDepth - 4}, {4, 4, kLitPlaneDepth + 4}, sh)), 0);
    m_Lightmaps->SetLightProbes(m_Probes);
    struct Case
    {
        bool useProbes;
        float centreX;
        float rightWeight; // of the right probes at the plane's centre
    };
    const Case cases[] = {{true, 0.0f, 0.5f}, {true, 2.0f, 0.75f}, {false, 2.0f, 0.0f}};
    MeshRenderer* plane = PlaceSquare("Probe Plane", 20.0f, Vector3f(0, 0, kLitPlaneDepth));
    for (const Case& c : cases)
    {
        SCOPED_TRACE(testing::Message() << "probes " << c.useProbes << " at " << c.centreX);
        plane->GetGameObjectPtr()->GetTransform()->SetPosition(Vector3f(c.centreX, 0, kLitPlaneDepth));
        plane->SetUseLightProbes(c.useProbes);
        EXPECT_EQ(RenderAndCountDraws(), 1);
        int pixel[3];
        PixelAt(32, 32, pixel);
        for (int ch = 0; ch < 3; ++ch)
        {
            const float probe =
                c.useProbes ? kLeftColour[ch] + (kRightColour[ch] - kLeftColour[ch]) * c.rightWeight : 0.0f;
            EXPECT_NEAR(pixel[ch], (0.2f + probe) * 255.0f, 3.0f) << ch;
        }
    }
}

TEST_P(BakedLightingMesaTest, ALightmappedPlaneShowsItsTextureTimesTheLightmap)
{
    const std::string text = ReadShaderText(ORVEL_LIGHTMAPPED_SHADER);
    ASSERT_FALSE(text.empty());
    m_LightmappedMaterial = renderingtest::MaterialWithShader(text.c_str());
    m_LightmappedMaterial->SetTexture(Vitrail::FastPropertyName("_MainTex").index,
                                      static_cast<Texture*>(m_Material->GetTexture(Vitrail::FastPropertyName("_MainTex").index)));
    // A 2 x 1 lightmap: orange at the left, blue at the right, drawn texel for texel.
    m_Lightmap = static_cast<Texture2D*>(
        Object::CreateObjectByClassID(Texture2D::kClassID, 0, kMemTexture, kCreateObjectDefault));
    ASSERT_TRUE(m_Lightmap->InitTexture(2, 1, kTexFormatRGBA32));
    m_Lightmap->SetFilterMode(0);
    m_Lightmap->SetPixel(0, 0, 0, ColorRGBAf(1.0f, 0.6f, 0.2f, 1));
    m_Lightmap->SetPixel(0, 1, 0, ColorRGBAf(0.2f, 0.4f, 0.8f, 1));
    m_Lightmap->Apply(false, false);
    LightmapData record;
    record.m_Lightmap = m_Lightmap;
    m_Lightmaps->SetLightmaps(&record, 1);
    // The square spans the view: its left half is the lightmap's left texel.
    MeshRenderer* plane = PlaceSquare("Lightmapped Plane", kLitHalfView, Vector3f(0, 0, kLitPlaneDepth));
    plane->SetMaterial(m_LightmappedMaterial, 0);
    plane->SetLightmapIndex(0);
    plane->SetLightmapTilingOffset(Vector4f(1, 1, 0, 0));
    EXPECT_EQ(RenderAndCountDraws(), 1);
    int left[3], right[3];
    PixelAt(16, 32, left);
    PixelAt(48, 32, right);
    const float expectedLeft[3] = {1.0f, 0.6f, 0.2f}, expectedRight[3] = {0.2f, 0.4f, 0.8f};
    for (int ch = 0; ch < 3; ++ch)
    {
        EXPECT_NEAR(left[ch], expectedLeft[ch] * 255.0f, 3.0f) << ch;
        EXPECT_NEAR(right[ch], expectedRight[ch] * 255.0f, 3.0f) << ch;
    }
    // Without a lightmap the same material shows the ambient term alone.
    plane->SetLightmapIndex(255);
    EXPECT_EQ(RenderAndCountDraws(), 1);
    PixelAt(16, 32, left);
    for (int ch = 0; ch < 3; ++ch)
        EXPECT_NEAR(left[ch], 0.2f * 255.0f, 3.0f) << ch;
}

INSTANTIATE_TEST_SUITE_P(Devices, BakedLightingMesaTest,
                         testing::Values(int(kGfxRendererOpenGLES20), int(kGfxRendererOpenGLES30)), MeshMesaDeviceName);
