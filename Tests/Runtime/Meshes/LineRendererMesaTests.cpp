// Line and trail ribbons drawn by a camera through the forward loop on both OpenGL ES devices on Mesa, with the
// default sprite shader on a white texture: a line's colour ramp from end to end and nothing beside
// it, a trail's ribbon along the path behind its moving object and nothing ahead of it.
#include <array>
#include <cmath>

#include "Runtime/GfxDevice/FastPropertyName.h"
#include "Runtime/Meshes/LineRenderer.h"
#include "Runtime/Meshes/TrailRenderer.h"
#include "Tests/Runtime/Meshes/MeshMesaTestSupport.h"

using namespace meshrenderingtest;

namespace
{
const int kRibbonClear[3] = {0, 0, 255};

class RibbonMesaTest : public MeshMesaMaterialTest
{
protected:
    void SetUp() override
    {
        MeshMesaMaterialTest::SetUp();
        if (m_Device == nullptr)
            return;
        ClearingCamera(ColorRGBAf(0, 0, 1, 1));
        SetUpMaterial(ORVEL_SPRITES_DEFAULT_SHADER);
        m_Material->SetTexture(Vitrail::FastPropertyName("_MainTex").index, WhiteTexture());
    }
    template <class T>
    T* PlaceRibbon(const Vector3f& at)
    {
        Orvel::GameObject* gameObject = NewObject("Ribbon");
        gameObject->GetTransform()->SetPosition(at);
        auto* renderer = static_cast<T*>(Add(*gameObject, T::kClassID));
        renderer->SetMaterialCount(1);
        renderer->SetMaterial(m_Material, 0);
        Renderer::UpdatePendingRenderers();
        return renderer;
    }
};

// At 5 units a unit spans 64 / (2 x 5 tan 30 degrees) = 11.1 pixels.
int RibbonColumnAt(float x) { return int(32.0f + x * 11.085f); }
} // namespace

TEST_P(RibbonMesaTest, ALinesColoursRampFromStartToEndAndNothingIsDrawnBesideIt)
{
    auto* line = PlaceRibbon<LineRenderer>(Vector3f(0, 0, 0));
    const Vector3f points[2] = {Vector3f(-1.5f, 0, 5), Vector3f(1.5f, 0, 5)};
    line->SetPositions(points, 2);
    line->GetParameters().startWidth = 0.6f;
    line->GetParameters().endWidth = 0.6f;
    line->GetParameters().m_StartColor = ColorRGBA32(255, 0, 0, 255);
    line->GetParameters().m_EndColor = ColorRGBA32(0, 0, 255, 255);
    Renderer::UpdatePendingRenderers();
    EXPECT_EQ(RenderAndCountDraws(), 1);
    for (float x : {-1.2f, -0.5f, 0.0f, 0.5f, 1.2f})
    {
        const float t = (x + 1.5f) / 3.0f;
        const int expected[3] = {int(std::lround((1.0f - t) * 255.0f)), 0, int(std::lround(t * 255.0f))};
        const std::array<int, 3> p = PixelAt(RibbonColumnAt(x), 32);
        // A pixel's centre lies up to half a pixel off x.
        EXPECT_NEAR(p[0], expected[0], 14) << x;
        EXPECT_NEAR(p[1], 0, 2) << x;
        EXPECT_NEAR(p[2], expected[2], 14) << x;
    }
    ExpectPixel(32, 32 + 6, kRibbonClear);
    ExpectPixel(32, 32 - 6, kRibbonClear);
    ExpectPixel(RibbonColumnAt(1.9f), 32, kRibbonClear);
}

TEST_P(RibbonMesaTest, ATrailsRibbonLiesAlongThePathBehindItsObjectAndNotAhead)
{
    auto* trail = PlaceRibbon<TrailRenderer>(Vector3f(-1.5f, 0, 5));
    trail->SetWidths(0.5f, 0.5f);
    Renderer::UpdatePendingRenderers();
    for (int step = 1; step <= 10; ++step)
    {
        trail->GetGameObjectPtr()->GetTransform()->SetPosition(Vector3f(-1.5f + 0.25f * float(step), 0, 5));
        Renderer::UpdatePendingRenderers();
    }
    ASSERT_EQ(trail->GetPointCount(), 11);
    EXPECT_EQ(RenderAndCountDraws(), 1);
    // Opaque white over the first three quarters from the head, fading to clear at the tail (x = -1.5).
    const int white[3] = {255, 255, 255};
    for (float x : {-0.5f, 0.0f, 0.8f})
        ExpectPixel(RibbonColumnAt(x), 32, white);
    const std::array<int, 3> nearTail = PixelAt(RibbonColumnAt(-1.35f), 32);
    EXPECT_LT(nearTail[0], 200);
    EXPECT_GT(nearTail[2], 250);
    // Ahead of the object (at x = 1) nothing, nor off the path.
    ExpectPixel(RibbonColumnAt(1.5f), 32, kRibbonClear);
    ExpectPixel(RibbonColumnAt(0.0f), 32 + 6, kRibbonClear);
}

INSTANTIATE_TEST_SUITE_P(Devices, RibbonMesaTest,
                         testing::Values(int(kGfxRendererOpenGLES20), int(kGfxRendererOpenGLES30)), MeshMesaDeviceName);
