// Halos drawn by the halo manager at queue 3000 with "Hidden/Internal-Halo" on both OpenGL ES devices on Mesa: a
// halo one and a half sizes in front at about half brightness with its falloff towards the rim, none for a camera
// with a replacement shader.
#include <cmath>

#include "Runtime/GfxDevice/FastPropertyName.h"
#include "Runtime/Rendering/Halo.h"
#include "Runtime/Rendering/HaloManager.h"
#include "Runtime/Shaders/PropertySheet.h"
#include "Runtime/Shaders/ShaderSystem.h"
#include "Tests/Runtime/Rendering/EffectsMesaFixture.h"

using namespace renderingtest;

namespace
{
class HaloMesaTest : public EffectsMesaTest
{
protected:
    void SetUp() override
    {
        EffectsMesaTest::SetUp();
        if (m_Device == nullptr)
            return;
        AddShader("InternalHalo.shader", "Hidden/Internal-Halo");
        m_Manager = Keep(static_cast<HaloManager*>(
            Object::CreateObjectByClassID(HaloManager::kClassID, 0, kMemBaseObject, kCreateObjectDefault)));
        m_Manager->FinishLoad(0);
        m_Saved = GetGlobalManager(kHaloManager);
        SetGlobalManager(kHaloManager, m_Manager);
        // 255 (1 - r^2) inside the unit circle around the centre, as the built-in falloff.
        Texture2D* falloff = MakeTexture(64, 64, [](int x, int y, uint8_t* p) {
            const float dx = (x + 0.5f) / 32.0f - 1.0f, dy = (y + 0.5f) / 32.0f - 1.0f;
            const float r2 = dx * dx + dy * dy;
            p[0] = p[1] = p[2] = 255;
            p[3] = r2 < 1.0f ? uint8_t(255.0f * (1.0f - r2)) : 0;
        });
        Vitrail::GetGlobalProperties()->SetTexture(Vitrail::FastPropertyName("_HaloFalloff").index, falloff);
    }
    void TearDown() override
    {
        if (m_Manager != nullptr)
            SetGlobalManager(kHaloManager, m_Saved);
        EffectsMesaTest::TearDown();
    }
    Halo* PlaceHalo(const Vector3f& position, float size, ColorRGBA32 color)
    {
        Orvel::GameObject* gameObject = NewObject("Halo");
        gameObject->GetTransform()->SetPosition(position);
        auto* halo = static_cast<Halo*>(Add(*gameObject, Halo::kClassID));
        halo->m_Color = color;
        halo->m_Size = size;
        halo->TransformChanged();
        return halo;
    }

    HaloManager* m_Manager = nullptr;
    Object* m_Saved = nullptr;
};
} // namespace

TEST_P(HaloMesaTest, AHaloOneAndAHalfSizesInFrontGlowsAtAboutHalfBrightness)
{
    ClearingCamera(0, 0, 0);
    PlaceHalo(Vector3f(0, 0, 3), 2.0f, ColorRGBA32(200, 100, 50, 255));
    GetRenderManager().RenderCameras();
    // k = 129: (200, 100, 50) x 129 / 256, the falloff 1 at the centre.
    ExpectPixel(32, 32, 100, 50, 25);
    // The disc's half width is 2 / (3 tan 30 degrees) x 32 = 37 pixels: half way out it is dimmer (the raised
    // centre bends the falloff a little), beyond the rim at the corners black.
    const int half = int(std::lround(0.5f * 2.0f / (3.0f * 0.57735f) * 32.0f));
    const std::array<int, 3> halfWay = PixelAt(32 + half, 32);
    EXPECT_GT(halfWay[0], 60);
    EXPECT_LT(halfWay[0], 95);
    EXPECT_NEAR(halfWay[1] * 2, halfWay[0], 3);
    ExpectPixel(1, 1, 0, 0, 0);
}

TEST_P(HaloMesaTest, HalosFartherThanTwoSizesKeepTheirColourAndAddToTheScene)
{
    ClearingCamera(0, 0, 0.2f);
    PlaceHalo(Vector3f(-1, 0, 8), 1.0f, ColorRGBA32(120, 60, 0, 255));
    PlaceHalo(Vector3f(0, 0, 0.5f), 1.0f, ColorRGBA32(255, 255, 255, 255)); // closer than its size: not drawn
    GetRenderManager().RenderCameras();
    const int x = 32 - int(std::lround(1.0f / (8.0f * 0.57735f) * 32.0f));
    ExpectPixel(x, 32, 120, 60, 51);
    ExpectPixel(60, 32, 0, 0, 51);
}

TEST_P(HaloMesaTest, ACameraWithAReplacementShaderDrawsNoHalos)
{
    Camera* camera = ClearingCamera(0, 0, 0);
    PlaceHalo(Vector3f(0, 0, 5), 1.0f, ColorRGBA32(255, 255, 255, 255));
    Shader* replacement = AddShader("InternalHalo.shader", "Test/Replacement");
    CullingOutput output;
    const CullingRequest request{camera, replacement, 0, false, 0, nullptr, 0};
    Camera::CustomCull(request, output);
    Camera::Render(camera, output, 0);
    DestroyCullingOutput(output);
    ExpectPixel(32, 32, 0, 0, 0);
}

INSTANTIATE_TEST_SUITE_P(Devices, HaloMesaTest, testing::Values(int(kGfxRendererOpenGLES20), int(kGfxRendererOpenGLES30)),
                         EffectsDeviceName);
