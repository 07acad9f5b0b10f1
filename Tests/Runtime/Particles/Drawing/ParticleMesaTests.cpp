// Particle renderers drawn by an orthographic camera through the forward loop on both OpenGL ES devices on Mesa,
// with the alpha-blended particle shader: a billboard's square, its turn, the smaller horizontal quad, a
// stretched streak, a cube mesh particle, each in the particle's start colour over the clear colour.
#include <cmath>
#include <cstring>

#include "Runtime/GfxDevice/FastPropertyName.h"
#include "Runtime/Textures/Texture2D.h"
#include "Tests/Runtime/Meshes/MeshMesaTestSupport.h"
#include "Tests/Runtime/Particles/Drawing/ParticleDrawingTestSupport.h"

using namespace meshrenderingtest;
using namespace particledrawingtest;

namespace
{
const int kClear[3] = {0, 0, 255};
const int kRed[3] = {255, 0, 0};
constexpr uint32_t kRedParticle = 0xFF0000FFu;
// An orthographic size of 5 over 64 pixels: 6.4 pixels per unit.
constexpr float kPixelsPerUnit = 6.4f;

class ParticleMesaTest : public MeshMesaDeviceTest
{
protected:
    void SetUp() override
    {
        MeshMesaDeviceTest::SetUp();
        if (m_Device == nullptr)
            return;
        m_Camera = NewCamera(0);
        m_Camera->SetClearFlags(kCameraClearSolidColor);
        m_Camera->SetBackgroundColor(ColorRGBAf(0, 0, 1, 1));
        m_Camera->SetOrthographic(true);
        m_Camera->SetOrthographicSize(5.0f);
        m_Material = renderingtest::MaterialWithShader(ReadShaderText(ORVEL_PARTICLE_SHADER).c_str());
        // White texels: the drawn colour is the vertex colour.
        m_Texture = static_cast<Texture2D*>(
            Object::CreateObjectByClassID(Texture2D::kClassID, 0, kMemTexture, kCreateObjectDefault));
        m_Texture->Reset();
        m_Texture->InitTexture(2, 2, kTexFormatRGBA32);
        std::memset(m_Texture->GetRawImageData(), 255, 16);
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
    // A system at the origin drawing the particles in the mode, in the camera's view.
    ParticleSystemRenderer* Draw(const std::vector<PlacedParticle>& particles, int mode, Mesh* mesh = nullptr)
    {
        Orvel::GameObject* gameObject = NewObject("Particles");
        auto* system = static_cast<ParticleSystem*>(Add(*gameObject, ParticleSystem::kClassID));
        system->GetSettings().moveWithTransform = false;
        auto* renderer = static_cast<ParticleSystemRenderer*>(Add(*gameObject, ParticleSystemRenderer::kClassID));
        renderer->SetMaterialCount(1);
        renderer->SetMaterial(m_Material, 0);
        renderer->SetRenderMode(mode);
        if (mesh != nullptr)
        {
            renderer->SetMeshInstanceID(0, mesh->GetInstanceID());
            renderer->UpdateCachedMeshes();
        }
        FillParticles(*system, particles);
        renderer->SetLocalAABB(AABB(Vector3f(0, 0, 5), Vector3f(20, 20, 20)));
        Renderer::UpdatePendingRenderers();
        GetRenderManager().RenderCameras();
        return renderer;
    }
    bool Covered(float unitsX, float unitsY)
    {
        uint8_t rgba[4] = {};
        const int x = int(std::floor(32.0f + unitsX * kPixelsPerUnit));
        const int y = int(std::floor(32.0f + unitsY * kPixelsPerUnit));
        EXPECT_TRUE(m_Device->ReadPixelsRGBA(x, y, 1, 1, rgba));
        const int* expected = rgba[2] > 128 ? kClear : kRed;
        for (int c = 0; c < 3; ++c)
            EXPECT_NEAR(rgba[c], expected[c], 2) << unitsX << "," << unitsY << " channel " << c;
        return expected == kRed;
    }

    Camera* m_Camera = nullptr;
    Orvel::Material* m_Material = nullptr;
    Texture2D* m_Texture = nullptr;
};

PlacedParticle RedAt(const Vector3f& position, float size, float rotation = 0.0f, const Vector3f& velocity = Vector3f())
{
    return PlacedParticle{position, size, kRedParticle, rotation, velocity, 0};
}
} // namespace

TEST_P(ParticleMesaTest, ABillboardOfSizeTwoCoversItsSquareInItsColour)
{
    Draw({RedAt(Vector3f(0, 0, 5), 2.0f)}, kRenderBillboard);
    EXPECT_TRUE(Covered(0.0f, 0.0f));
    EXPECT_TRUE(Covered(0.85f, 0.85f));
    EXPECT_TRUE(Covered(-0.85f, -0.85f));
    EXPECT_FALSE(Covered(1.2f, 0.0f));
    EXPECT_FALSE(Covered(0.0f, -1.2f));
}

TEST_P(ParticleMesaTest, ARotationOfAQuarterPiTurnsTheSquareOntoItsCorners)
{
    Draw({RedAt(Vector3f(0, 0, 5), 2.0f, 0.78539816f)}, kRenderBillboard);
    EXPECT_TRUE(Covered(1.25f, 0.0f));
    EXPECT_TRUE(Covered(0.0f, -1.25f));
    EXPECT_FALSE(Covered(0.85f, 0.85f));
}

TEST_P(ParticleMesaTest, AHorizontalQuadSeenFromAboveIsTheRootOfTwoSmaller)
{
    m_Camera->GetGameObjectPtr()->GetTransform()->SetPosition(Vector3f(0, 10, 5));
    m_Camera->GetGameObjectPtr()->GetTransform()->SetRotation(Quaternionf(0.70710677f, 0, 0, 0.70710677f));
    Draw({RedAt(Vector3f(0, 0, 5), 2.0f)}, kRenderHorizontal);
    EXPECT_TRUE(Covered(0.6f, 0.6f));
    EXPECT_TRUE(Covered(-0.6f, -0.6f));
    EXPECT_FALSE(Covered(0.85f, 0.0f));
    EXPECT_FALSE(Covered(0.0f, 0.85f));
}

TEST_P(ParticleMesaTest, AStretchedParticleReachesBackAlongItsVelocity)
{
    ParticleSystemRenderer* renderer =
        Draw({RedAt(Vector3f(0, 0, 5), 1.0f, 0.0f, Vector3f(0, 2, 0))}, kRenderBillboard);
    renderer->SetRenderMode(kRenderStretched);
    renderer->SetVelocityScale(1.0f);
    renderer->SetLengthScale(0.0f);
    GetRenderManager().RenderCameras();
    // 1 x speed 2 behind the head, half a unit wide.
    EXPECT_TRUE(Covered(0.0f, -0.2f));
    EXPECT_TRUE(Covered(0.0f, -1.8f));
    EXPECT_TRUE(Covered(0.35f, -1.0f));
    EXPECT_FALSE(Covered(0.0f, -2.3f));
    EXPECT_FALSE(Covered(0.0f, 0.3f));
    EXPECT_FALSE(Covered(0.7f, -1.0f));
}

TEST_P(ParticleMesaTest, ACubeMeshParticleShowsItsSilhouette)
{
    Draw({RedAt(Vector3f(0, 0, 5), 2.0f)}, kRenderMesh, NewCube(0.5f));
    EXPECT_TRUE(Covered(0.0f, 0.0f));
    EXPECT_TRUE(Covered(0.85f, -0.85f));
    EXPECT_FALSE(Covered(1.2f, 0.0f));
    EXPECT_FALSE(Covered(0.0f, 1.2f));
}

INSTANTIATE_TEST_SUITE_P(Devices, ParticleMesaTest,
                         testing::Values(int(kGfxRendererOpenGLES20), int(kGfxRendererOpenGLES30)), MeshMesaDeviceName);
