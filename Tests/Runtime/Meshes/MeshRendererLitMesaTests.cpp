// A mesh plane of the lit "Diffuse" material (white texture, colour 1) drawn by a camera through the forward loop on
// both OpenGL ES devices on Mesa, with the light set-up of the engine, and its pixels read back. The expected
// colours follow the formula stated in the shader text: the harmonics (ambient and lights folded into them), twice
// the main light's colour times n . l, four vertex lights, and one additive pass per pixel light whose point
// attenuation is `LightAttenuationCurve` sampled through the attenuation texture.
#include <cmath>

#include "Tests/Runtime/Meshes/LitMeshMesaFixture.h"

using namespace meshrenderingtest;

// Ambient 0.2, a sun of intensity 0.2 at 45 degrees (main light: 2 x 0.2 x cos 45) and a pixel point light of range 4
// half a unit in front of the plane, added in its own pass: at the centre, at about half range and beyond it.
TEST_P(LitMeshMesaTest, AmbientTheSunAndAPixelPointLightLightThePlaneAsTheShaderSays)
{
    PlacePlane(20.0f);
    EXPECT_EQ(RenderAndCountDraws(), 1);
    EXPECT_NEAR(GreyAt(32, 32), 0.2f * 255.0f, 3.0f);

    Sun("Sun", 45.0f, 0.2f);
    EXPECT_EQ(RenderAndCountDraws(), 1);
    const float base = 0.2f + 2.0f * 0.2f * kLitCos45;
    EXPECT_NEAR(GreyAt(32, 32), base * 255.0f, 3.0f);

    const Vector3f lampAt(0, 0, kLitPlaneDepth - 0.5f);
    Lamp(lampAt, 4.0f, 0.25f, kLightRenderPixel);
    EXPECT_EQ(RenderAndCountDraws(), 2);
    // Pixel 32 is the centre; about 10.8 pixels out the distance is half the range; 56 is beyond the range.
    for (int x : {32, 43, 56})
    {
        const Vector3f toLamp = lampAt - PlanePointAt(x);
        const float distance2 = SqrMagnitude(toLamp);
        const float facing = -toLamp.z / std::sqrt(distance2);
        const float added = 2.0f * 0.25f * LightAttenuationCurve(distance2 / 16.0f) * facing;
        EXPECT_NEAR(GreyAt(x, 32), (base + added) * 255.0f, 3.0f) << x;
    }
    const float beyond = SqrMagnitude(lampAt - PlanePointAt(56));
    EXPECT_GT(beyond, 16.0f);
}

// A point light that is never a pixel light lights the vertices: 2 x colour x facing / (1 + 25 d^2 / r^2). On the
// plane's axis it lights the four corners alike, so the centre shows the corner value.
TEST_P(LitMeshMesaTest, ANonPixelPointLightLightsThePlanesVertices)
{
    PlacePlane(1.0f);
    Lamp(Vector3f(0, 0, kLitPlaneDepth - 0.5f), 4.0f, 1.0f, kLightRenderNotPixel);
    EXPECT_EQ(RenderAndCountDraws(), 1);
    const float d2 = 1.0f + 1.0f + 0.25f;
    const float corner = 2.0f * (0.5f / std::sqrt(d2)) / (1.0f + 25.0f * d2 / 16.0f);
    EXPECT_NEAR(GreyAt(32, 32), (0.2f + corner) * 255.0f, 3.0f);
}

// A second directional light beyond the pixel light limit goes into the harmonics instead of an additive pass. Head-on
// the harmonics give it the same 2 x intensity a pixel light gives, so the picture stays while a draw goes.
TEST_P(LitMeshMesaTest, APixelLightLimitOfZeroFoldsTheSecondLightIntoTheHarmonics)
{
    PlacePlane(20.0f);
    Sun("Sun", 45.0f, 0.2f);
    Sun("Fill", 0.0f, 0.1f);
    const float expected = (0.2f + 2.0f * 0.2f * kLitCos45 + 2.0f * 0.1f) * 255.0f;
    SetPixelLightLimit(1);
    EXPECT_EQ(RenderAndCountDraws(), 2);
    EXPECT_NEAR(GreyAt(32, 32), expected, 3.0f);
    SetPixelLightLimit(0);
    EXPECT_EQ(RenderAndCountDraws(), 1);
    EXPECT_NEAR(GreyAt(32, 32), expected, 3.0f);
}

INSTANTIATE_TEST_SUITE_P(Devices, LitMeshMesaTest,
                         testing::Values(int(kGfxRendererOpenGLES20), int(kGfxRendererOpenGLES30), int(kGfxRendererMetal)),
                         MeshMesaDeviceName);
