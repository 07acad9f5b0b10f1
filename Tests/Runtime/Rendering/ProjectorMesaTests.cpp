// A projector casting its decal through "Sample/Projector Multiply" on both OpenGL ES devices on Mesa: a white
// quad in front of the camera is multiplied by the decal (red on its left half, blue on its right) exactly where
// the projector's texture matrix puts it, and stays white outside.
#include <cmath>

#include "Runtime/GfxDevice/FastPropertyName.h"
#include "Runtime/Rendering/Projector.h"
#include "Tests/Runtime/Rendering/CameraRenderMesaFixture.h"
#include "Tests/Runtime/Rendering/EffectsMesaFixture.h"

using namespace renderingtest;

namespace
{
class ProjectorMesaTest : public EffectsMesaTest
{
};

// At depth 5 a unit spans 32 / (5 tan 30 degrees) = 11.09 pixels.
float PixelsPerUnit() { return 32.0f / (5.0f * 0.57735f); }
} // namespace

TEST_P(ProjectorMesaTest, TheDecalLandsWhereTheTextureMatrixPutsIt)
{
    ClearingCamera(0, 0, 0);
    // The white quad (half size 3) at depth 5 fills the view.
    Orvel::Material* white = Keep(MaterialWithShader(kOpaqueShader));
    white->SetColor(Vitrail::FastPropertyName("_Color").index, ColorRGBAf(1, 1, 1, 1));
    Keep(white->GetShader());
    TestRenderer* quad = Place("Quad", Vector3f(0, 0, 5));
    quad->drawQuad = true;
    quad->SetLocalBounds(AABB(Vector3f(0, 0, 0), Vector3f(3, 3, 0.01f)));
    quad->SetMaterialCount(1);
    quad->SetMaterial(white, 0);
    Renderer::UpdatePendingRenderers();

    Texture2D* decal = MakeTexture(8, 8, [](int x, int, uint8_t* p) {
        p[0] = x < 4 ? 255 : 0;
        p[1] = 0;
        p[2] = x < 4 ? 0 : 255;
        p[3] = 255;
    });
    decal->SetFilterMode(0);
    Orvel::Material* material = Keep(MaterialWithShader(ReadEffectShader("ProjectorMultiply.shader").c_str()));
    Keep(material->GetShader());
    material->SetTexture(Vitrail::FastPropertyName("_DecalTex").index, decal);
    // From just before the camera, looking along +z, a square of half size 1 (up to 1000 away, barely fading).
    Orvel::GameObject* gameObject = NewObject("Projector");
    gameObject->GetTransform()->SetPosition(Vector3f(0.5f, 0, 1));
    auto* projector = static_cast<Projector*>(
        Object::CreateObjectByClassID(Projector::kClassID, 0, kMemBaseObject, kCreateObjectDefault));
    projector->Reset();
    projector->m_Orthographic = true;
    projector->m_OrthographicSize = 1.0f;
    projector->m_NearClipPlane = 0.5f;
    projector->m_FarClipPlane = 1000.0f;
    projector->m_Material = PPtr<Orvel::Material>(material);
    gameObject->AttachComponent(*projector);

    GetRenderManager().RenderCameras();
    const float unit = PixelsPerUnit();
    const int centre = 32 + int(std::lround(0.5f * unit));
    // 3.5 of 999.5 towards the far plane: the multiplier is 0.4% short of the decal's colour.
    ExpectPixel(centre - int(0.5f * unit), 32, 255, 1, 1);
    ExpectPixel(centre + int(0.5f * unit), 32, 1, 1, 255);
    ExpectPixel(centre - int(1.5f * unit), 32, 255, 255, 255);
    ExpectPixel(centre + int(1.5f * unit), 32, 255, 255, 255);
    ExpectPixel(centre, 32 + int(1.5f * unit), 255, 255, 255);
    // The decal's edges: one pixel inside it is coloured, one outside is white.
    const int left = centre - int(std::lround(unit));
    ExpectPixel(left + 1, 32, 255, 1, 1);
    ExpectPixel(left - 2, 32, 255, 255, 255);
}

INSTANTIATE_TEST_SUITE_P(Devices, ProjectorMesaTest,
                         testing::Values(int(kGfxRendererOpenGLES20), int(kGfxRendererOpenGLES30)), EffectsDeviceName);
