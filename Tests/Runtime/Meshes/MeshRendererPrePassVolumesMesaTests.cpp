// Pre-pass lights drawn as their volumes, on both OpenGL ES devices and on Metal on Mesa, with the built-in sphere and pyramid
// meshes of the sample data's resource file: point lights through the coarse sphere (small on screen) or the fine
// one, a lamp around the camera through the back of its sphere (front faces culled, depth test greater) and a spot
// through its pyramid, each light's volume marked in the stencil first where it neither crosses the near nor the
// far plane. The plane must look as it does in the forward loop.
#include "Runtime/Meshes/Mesh.h"
#include "Tests/Runtime/Meshes/PrePassMesaFixture.h"
#include "Tests/Support/SampleDataResources.h"

using namespace meshrenderingtest;

namespace
{
class PrePassVolumesMesaTest : public PrePassMesaTest
{
protected:
    static void SetUpTestSuite() { SampleDataResources::WriteBundle(); }
    static void TearDownTestSuite() { SampleDataResources::DeleteBundle(); }
    void SetUp() override
    {
        PrePassMesaTest::SetUp();
        if (m_Device == nullptr)
            return;
        ASSERT_TRUE(SampleDataResources::Written());
        m_Resources.Install();
        for (const char* name : {"icosphere.fbx", "icosahedron.fbx", "pyramid.fbx"})
            ASSERT_NE(GetBuiltinResources().GetResource(Mesh::kClassID, name), nullptr) << name;
    }
    void TearDown() override
    {
        // The pool's textures and what was read from the resource file go before the device.
        GetTempRenderTexturePool().DestroyAll();
        m_Resources.Uninstall();
        PrePassMesaTest::TearDown();
    }
    // Spots shine through the built-in soft cookie in both loops, and fall off by the attenuation texture.
    void LightSpotsAlike()
    {
        ASSERT_NE(m_Settings->GetSpotCookie(), nullptr);
        Vitrail::GetGlobalProperties()->SetTexture(Vitrail::FastPropertyName("_LightTextureB0").index,
                                                    GetAttenuationLookupTexture());
    }

    SampleDataResources m_Resources;
};
} // namespace

TEST_P(PrePassVolumesMesaTest, PointLampsThroughEitherSphereLightThePlaneAsForward)
{
    PlacePlane(kLitHalfView * 1.5f);
    // A wide lamp (its sphere tall on screen) and a small one (the coarse sphere), both inside the view.
    Lamp(Vector3f(-2.0f, 0, kLitPlaneDepth - 2.0f), 5.0f, 1.0f, kLightRenderPixel);
    Lamp(Vector3f(3.0f, -1.0f, kLitPlaneDepth - 0.5f), 1.5f, 1.0f, kLightRenderPixel);
    const std::vector<float> row = PrePassRowAsForward("two lamps");
    EXPECT_GT(row[ColumnOf(-2.0f)], 0.2f * 255.0f + 40.0f);
}

TEST_P(PrePassVolumesMesaTest, ALampAroundTheCameraLightsThePlaneAsForward)
{
    // The camera stands inside the lamp's range, which reaches the plane: the sphere crosses the near plane only.
    PlacePlane(kLitHalfView * 1.5f);
    Lamp(Vector3f(0.5f, 0, 1.0f), 12.0f, 1.0f, kLightRenderPixel);
    const std::vector<float> row = PrePassRowAsForward("lamp around the camera");
    EXPECT_GT(row[kMeshMesaSize / 2], 0.2f * 255.0f + 20.0f);
}

TEST_P(PrePassVolumesMesaTest, ASpotThroughItsPyramidLightsThePlaneAsForward)
{
    LightSpotsAlike();
    PlacePlane(kLitHalfView * 1.5f);
    Light* spot = AddLight("Spot", kLightSpot, 1.0f);
    spot->GetGameObjectPtr()->GetTransform()->SetPosition(Vector3f(-1.0f, 0, 5.0f));
    spot->SetRange(8.0f);
    spot->SetSpotAngle(60.0f);
    spot->SetRenderMode(kLightRenderPixel);
    spot->TransformChanged();
    const std::vector<float> row = PrePassRowAsForward("spot");
    EXPECT_GT(row[ColumnOf(-1.0f)], 0.2f * 255.0f + 40.0f);
    EXPECT_NEAR(row[ColumnOf(4.5f)], 0.2f * 255.0f, 3.0f) << "outside the cone";
    Vitrail::GetGlobalProperties()->SetTexture(Vitrail::FastPropertyName("_LightTextureB0").index, nullptr);
}

INSTANTIATE_TEST_SUITE_P(Devices, PrePassVolumesMesaTest,
                         testing::Values(int(kGfxRendererOpenGLES20), int(kGfxRendererOpenGLES30), int(kGfxRendererMetal)),
                         MeshMesaDeviceName);
