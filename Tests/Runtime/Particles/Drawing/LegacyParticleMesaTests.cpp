// The legacy particle renderer drawn by an orthographic camera through the forward loop on both OpenGL ES devices
// on Mesa, with the alpha-blended particle shader over a 4 x 1 sheet of four solid colours: a billboard covers its
// square, an upright quad faces the camera while a flat one seen edge-on shows nothing, and the sheet's colour changes at each quarter of the life.
#include <cmath>
#include <cstring>

#include "Runtime/GfxDevice/FastPropertyName.h"
#include "Runtime/Particles/Legacy/EllipsoidParticleEmitter.h"
#include "Runtime/Particles/Legacy/ParticleRenderer.h"
#include "Runtime/Textures/Texture2D.h"
#include "Tests/Runtime/Meshes/MeshMesaTestSupport.h"
#include "Tests/Runtime/Particles/Drawing/ParticleDrawingTestSupport.h"

using namespace meshrenderingtest;

namespace
{
const uint8_t kLegacySheet[4][3] = {{255, 0, 0}, {255, 255, 0}, {0, 255, 0}, {0, 0, 255}};
constexpr float kLegacyPixelsPerUnit = 6.4f; // an orthographic size of 5 over 64 pixels

class LegacyParticleMesaTest : public MeshMesaDeviceTest
{
protected:
    void SetUp() override
    {
        MeshMesaDeviceTest::SetUp();
        if (m_Device == nullptr)
            return;
        m_Camera = NewCamera(0);
        m_Camera->SetClearFlags(kCameraClearSolidColor);
        m_Camera->SetBackgroundColor(ColorRGBAf(0, 0, 0, 1));
        m_Camera->SetOrthographic(true);
        m_Camera->SetOrthographicSize(5.0f);
        m_Material = renderingtest::MaterialWithShader(ReadShaderText(ORVEL_PARTICLE_SHADER).c_str());
        m_Texture = static_cast<Texture2D*>(
            Object::CreateObjectByClassID(Texture2D::kClassID, 0, kMemTexture, kCreateObjectDefault));
        m_Texture->Reset();
        m_Texture->InitTexture(4, 1, kTexFormatRGBA32);
        uint8_t* texels = m_Texture->GetRawImageData();
        for (int i = 0; i < 4; ++i)
        {
            std::memcpy(texels + i * 4, kLegacySheet[i], 3);
            texels[i * 4 + 3] = 255;
        }
        m_Texture->SetFilterMode(kTexFilterNearest);
        m_Texture->Apply(false, false);
        m_Material->SetTexture(Vitrail::FastPropertyName("_MainTex").index, m_Texture);
    }
    void TearDown() override
    {
        if (m_Material != nullptr)
        {
            Shader* shader = m_Material->GetShader();
            DeleteObjectImmediately(m_Material);
            DeleteObjectImmediately(shader);
            DeleteObjectImmediately(m_Texture);
        }
        TearDownDevice();
    }
    // One opaque white particle of size 2 at (0, 0, 5), with the life fraction left, drawn in the mode.
    void Draw(int mode, float lifeLeft)
    {
        // Only the newest particle is drawn.
        if (m_Last != nullptr)
            m_Last->SetActive(false);
        Orvel::GameObject* gameObject = NewObject("Legacy Particles");
        m_Last = gameObject;
        auto* emitter = static_cast<EllipsoidParticleEmitter*>(Add(*gameObject, EllipsoidParticleEmitter::kClassID));
        auto* renderer = static_cast<ParticleRenderer*>(Add(*gameObject, ParticleRenderer::kClassID));
        renderer->SetMaterialCount(1);
        renderer->SetMaterial(m_Material, 0);
        renderer->m_StretchParticles = mode;
        renderer->m_XTile = 4;
        renderer->GenerateUVFrames();
        ParticleArray& particles = emitter->GetParticles();
        particles.resize(1);
        Particle& p = particles[0];
        p.position = Vector3f(0, 0, 5);
        p.size = 2.0f;
        p.startEnergy = 1.0f;
        p.energy = lifeLeft;
        p.color = 0xFFFFFFFFu;
        emitter->GetInfo().Encapsulate(p.position);
        emitter->GetInfo().maxEmitterParticleSize = 2.0f;
        renderer->UpdateListMembership(true);
        Renderer::UpdatePendingRenderers();
        GetRenderManager().RenderCameras();
    }
    // The sheet colour at (x, y) units from the centre, or -1 for the clear colour.
    int ColorAt(float unitsX, float unitsY)
    {
        uint8_t rgba[4] = {};
        const int x = int(std::floor(32.0f + unitsX * kLegacyPixelsPerUnit));
        const int y = int(std::floor(32.0f + unitsY * kLegacyPixelsPerUnit));
        EXPECT_TRUE(m_Device->ReadPixelsRGBA(x, y, 1, 1, rgba));
        for (int i = 0; i < 4; ++i)
            if (std::abs(rgba[0] - kLegacySheet[i][0]) <= 2 && std::abs(rgba[1] - kLegacySheet[i][1]) <= 2 &&
                std::abs(rgba[2] - kLegacySheet[i][2]) <= 2)
                return i;
        EXPECT_LE(rgba[0] + rgba[1] + rgba[2], 6) << unitsX << "," << unitsY;
        return -1;
    }

    Camera* m_Camera = nullptr;
    Orvel::GameObject* m_Last = nullptr;
    Orvel::Material* m_Material = nullptr;
    Texture2D* m_Texture = nullptr;
};
} // namespace

TEST_P(LegacyParticleMesaTest, ABillboardCoversItsSquareInTheFrameOfItsAge)
{
    const float lives[4] = {0.95f, 0.7f, 0.45f, 0.2f};
    for (int frame = 0; frame < 4; ++frame)
    {
        Draw(kLegacyBillboard, lives[frame]);
        EXPECT_EQ(ColorAt(0.0f, 0.0f), frame);
        EXPECT_EQ(ColorAt(0.85f, 0.85f), frame);
        EXPECT_EQ(ColorAt(-0.85f, -0.85f), frame);
        EXPECT_EQ(ColorAt(1.2f, 0.0f), -1);
        EXPECT_EQ(ColorAt(0.0f, -1.2f), -1);
    }
}

TEST_P(LegacyParticleMesaTest, AnUprightBillboardFacesTheCameraAndAFlatOneSeenEdgeOnShowsNothing)
{
    Draw(kLegacyVerticalBillboard, 1.0f);
    EXPECT_EQ(ColorAt(0.0f, 0.0f), 0);
    EXPECT_EQ(ColorAt(0.85f, -0.85f), 0);
    EXPECT_EQ(ColorAt(0.0f, 1.2f), -1);
    Draw(kLegacyHorizontalBillboard, 1.0f);
    EXPECT_EQ(ColorAt(0.0f, 0.5f), -1);
    EXPECT_EQ(ColorAt(0.5f, -0.5f), -1);
}

INSTANTIATE_TEST_SUITE_P(Devices, LegacyParticleMesaTest,
                         testing::Values(int(kGfxRendererOpenGLES20), int(kGfxRendererOpenGLES30)), MeshMesaDeviceName);
