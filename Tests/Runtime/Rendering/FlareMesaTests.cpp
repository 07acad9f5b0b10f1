// Lens flares drawn after the scene with "Hidden/Internal-Flare" on both OpenGL ES devices on Mesa: for a camera
// with a flare layer, an element at position 1 sits at the screen centre and one at 0 on the source; a camera
// without a flare layer draws none.
#include <cmath>
#include <vector>

#include "Runtime/Rendering/Flare.h"
#include "Runtime/Rendering/FlareTable.h"
#include "Tests/Runtime/Rendering/EffectsMesaFixture.h"

using namespace renderingtest;

namespace
{
class FlareMesaTest : public EffectsMesaTest
{
protected:
    void SetUp() override
    {
        EffectsMesaTest::SetUp();
        if (m_Device == nullptr)
            return;
        AddShader("InternalFlare.shader", "Hidden/Internal-Flare");
        Texture2D* white = MakeTexture(4, 4, [](int, int, uint8_t* p) { p[0] = p[1] = p[2] = p[3] = 255; });
        m_Flare = Keep(static_cast<Flare*>(
            Object::CreateObjectByClassID(Flare::kClassID, 0, kMemBaseObject, kCreateObjectDefault)));
        m_Flare->Reset();
        m_Flare->m_FlareTexture = PPtr<Texture>(white);
        m_Flare->m_UseFog = false;
        m_Flare->m_TextureLayout = 2; // every element the whole sheet
        m_Flare->m_Elements.assign(2, FlareElement());
        m_Flare->m_Elements[0] = Element(0.0f, 1.0f, 0.3f, 0.3f);
        m_Flare->m_Elements[1] = Element(1.0f, 0.3f, 1.0f, 0.3f);
    }
    static FlareElement Element(float position, float r, float g, float b)
    {
        FlareElement element;
        element.m_Position = position;
        element.m_Size = 5.0f;
        element.m_Color = StoredColorRGBAf{r, g, b, 1};
        element.m_UseLightColor = false;
        return element;
    }
    LensFlare* Source(const Vector3f& position)
    {
        Orvel::GameObject* gameObject = NewObject("Source");
        gameObject->GetTransform()->SetPosition(position);
        auto* lensFlare = static_cast<LensFlare*>(Add(*gameObject, LensFlare::kClassID));
        lensFlare->m_Flare = PPtr<Flare>(m_Flare);
        lensFlare->TransformChanged();
        return lensFlare;
    }
    // Fully faded in for the camera, whatever the frame's time step.
    void FadeIn(const Camera& camera, const LensFlare& source)
    {
        auto* fades = const_cast<std::vector<float>*>(GetFlareTable().GetFades(camera));
        ASSERT_NE(fades, nullptr);
        (*fades)[size_t(source.GetSlot())] = 1.0f;
    }

    Flare* m_Flare = nullptr;
};

// At depth 10 a unit spans 32 / (10 tan 30 degrees) = 5.54 pixels.
int PixelOf(float worldAtDepth10) { return 32 + int(std::lround(worldAtDepth10 * 32.0f / (10.0f * 0.57735f))); }
} // namespace

TEST_P(FlareMesaTest, AnElementAtPositionOneSitsAtTheScreenCentreAndOneAtZeroOnTheSource)
{
    Camera* camera = ClearingCamera(0, 0, 0);
    Add(*camera->GetGameObjectPtr(), FlareLayer::kClassID);
    LensFlare* source = Source(Vector3f(3, 2, 10));
    FadeIn(*camera, *source);
    GetRenderManager().RenderCameras();
    // Half size 5 x 10 x 0.01 = 0.5 units (2.8 pixels) around each centre.
    ExpectPixel(32, 32, 77, 255, 77);
    ExpectPixel(PixelOf(3), PixelOf(2), 255, 77, 77);
    ExpectPixel(PixelOf(1.5f), PixelOf(1), 0, 0, 0);
    ExpectPixel(32 + 5, 32, 0, 0, 0);
}

TEST_P(FlareMesaTest, ACameraWithoutAFlareLayerDrawsNoFlares)
{
    ClearingCamera(0, 0, 0);
    Source(Vector3f(0, 0, 10));
    GetRenderManager().RenderCameras();
    ExpectPixel(32, 32, 0, 0, 0);
}

INSTANTIATE_TEST_SUITE_P(Devices, FlareMesaTest, testing::Values(int(kGfxRendererOpenGLES20), int(kGfxRendererOpenGLES30)),
                         EffectsDeviceName);
