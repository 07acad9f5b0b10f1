// The cloth renderer on both OpenGL ES devices on Mesa: a hanging sheet of interactive cloth drawn through the
// forward loop where its particles are, white without colours; the buffer refilled only when the cloth stepped or the
// shader asks for more; the channels the cloth cannot give recorded; and the pause it holds while no camera sees it.
#include <cmath>
#include <vector>

#include "Platform/Physics/PhysicsCloth.h"
#include "Platform/Physics/PhysicsScene.h"
#include "Runtime/GfxDevice/FastPropertyName.h"
#include "Runtime/GfxDevice/GfxDevice.h"
#include "Runtime/Meshes/Mesh.h"
#include "Runtime/Physics/ClothRenderer.h"
#include "Runtime/Physics/InteractiveCloth.h"
#include "Runtime/Physics/PhysicsManager.h"
#include "Tests/Runtime/Meshes/MeshMesaTestSupport.h"

using namespace meshrenderingtest;
using Orvel::InteractiveCloth;

namespace
{
const int kClothClear[3] = {0, 0, 255};
const int kWhite[3] = {255, 255, 255};

class ClothMesaTest : public MeshMesaMaterialTest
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
    // A 5 x 5 grid 2 across in the xy plane facing the camera (uvs when asked), its triangles wound both ways.
    Mesh* Sheet(bool uvs)
    {
        std::vector<Vector3f> vertices;
        std::vector<Vector3f> normals;
        std::vector<Vector2f> coordinates;
        std::vector<uint32_t> triangles;
        constexpr int n = 5;
        for (int y = 0; y < n; y++)
            for (int x = 0; x < n; x++)
            {
                vertices.emplace_back(2.0f * float(x) / (n - 1) - 1.0f, 2.0f * float(y) / (n - 1) - 1.0f, 0.0f);
                normals.emplace_back(0.0f, 0.0f, -1.0f);
                coordinates.emplace_back(float(x) / (n - 1), float(y) / (n - 1));
            }
        for (int y = 0; y + 1 < n; y++)
            for (int x = 0; x + 1 < n; x++)
            {
                const uint32_t a = uint32_t(y * n + x), b = a + 1, c = a + n, d = c + 1;
                for (uint32_t i : {a, c, b, b, c, d, a, b, c, b, d, c})
                    triangles.push_back(i);
            }
        auto* mesh = static_cast<Mesh*>(Object::CreateObjectByClassID(Mesh::kClassID, 0, kMemGeometry, kCreateObjectDefault));
        mesh->SetVertices(vertices.data(), uint32_t(vertices.size()));
        mesh->SetNormals(normals.data(), uint32_t(normals.size()));
        if (uvs)
            mesh->SetUV(0, coordinates.data(), uint32_t(coordinates.size()));
        mesh->SetTriangles(triangles.data(), uint32_t(triangles.size()), 0);
        Keep(mesh);
        return mesh;
    }
    // A still cloth (no gravity) of the sheet at z = 5 with its renderer.
    ClothRenderer* PlaceCloth(Mesh& mesh)
    {
        Orvel::GameObject* gameObject = NewObject("Cloth");
        gameObject->GetTransform()->SetPosition(Vector3f(0, 0, 5));
        cloth = static_cast<InteractiveCloth*>(Add(*gameObject, InteractiveCloth::kClassID));
        cloth->SetUseGravity(false);
        cloth->SetThickness(0.05f);
        cloth->SetMesh(PPtr<Mesh>(mesh.GetInstanceID()));
        cloth->FinishLoad(0);
        auto* renderer = static_cast<ClothRenderer*>(Add(*gameObject, ClothRenderer::kClassID));
        renderer->SetMaterialCount(1);
        renderer->SetMaterial(m_Material, 0);
        renderer->FinishLoad(0);
        Renderer::UpdatePendingRenderers();
        return renderer;
    }

    InteractiveCloth* cloth = nullptr;
};

// At 5 units a unit spans 64 / (2 x 5 tan 30 degrees) = 11.1 pixels.
int ClothPixelAt(float v) { return int(32.0f + v * 11.085f); }
} // namespace

TEST_P(ClothMesaTest, TheSheetIsDrawnWhiteWhereItsParticlesAreAndRefilledOnlyAfterAStep)
{
    ClothRenderer* renderer = PlaceCloth(*Sheet(true));
    ASSERT_NE(cloth->GetKitCloth(), nullptr);
    EXPECT_EQ(RenderAndCountDraws(), 1);
    ExpectPixel(32, 32, kWhite);
    ExpectPixel(ClothPixelAt(0.8f), ClothPixelAt(-0.8f), kWhite);
    ExpectPixel(ClothPixelAt(1.3f), 32, kClothClear);
    ExpectPixel(32, ClothPixelAt(1.3f), kClothClear);
    EXPECT_EQ(renderer->GetMissingChannels(), 0u);
    EXPECT_TRUE(renderer->GetChannelsInBuffer() & (1u << kShaderChannelTexCoord0));
    const uint32_t fills = renderer->GetFillCount();
    RenderAndCountDraws();
    EXPECT_EQ(renderer->GetFillCount(), fills) << "no new data, the same channels";
    // A push to the right: the next fixed step moves the particles, the draw follows them.
    cloth->SetExternalAcceleration(Vector3f(400.0f, 0.0f, 0.0f));
    for (int i = 0; i < 6; i++)
    {
        cloth->FixedUpdate();
        GetDynamicsScene()->simulate(0.02f);
    }
    RenderAndCountDraws();
    EXPECT_GT(renderer->GetFillCount(), fills);
    EXPECT_GT(renderer->GetClothBounds().GetMin().x, -0.9f) << "the bounds followed";
    ExpectPixel(ClothPixelAt(-0.95f), 32, kClothClear);
    // A released cloth is not drawn.
    cloth->ReleaseCloth();
    EXPECT_EQ(RenderAndCountDraws(), 0);
}

TEST_P(ClothMesaTest, WithoutUvsTheMissingChannelIsRecordedAndTheSheetStillDraws)
{
    ClothRenderer* renderer = PlaceCloth(*Sheet(false));
    EXPECT_EQ(RenderAndCountDraws(), 1);
    EXPECT_TRUE(renderer->GetMissingChannels() & (1u << kShaderChannelTexCoord0));
    EXPECT_FALSE(renderer->GetChannelsInBuffer() & (1u << kShaderChannelTexCoord0));
    EXPECT_TRUE(renderer->GetChannelsInBuffer() & (1u << kShaderChannelVertex));
}

TEST_P(ClothMesaTest, AnInvisibleRendererPausesItsClothUntilItIsSeenAgain)
{
    ClothRenderer* renderer = PlaceCloth(*Sheet(true));
    physics::Cloth* kit = cloth->GetKitCloth();
    ASSERT_NE(kit, nullptr);
    renderer->BecameInvisible();
    EXPECT_TRUE(renderer->IsPausedByVisibility());
    EXPECT_TRUE(kit->isSleeping());
    renderer->SetPauseWhenNotVisible(false);
    renderer->BecameInvisible();
    EXPECT_EQ(cloth->GetSuspendCount(), 1) << "one pause, kept when the flag goes off";
    renderer->BecameVisible();
    EXPECT_FALSE(renderer->IsPausedByVisibility());
    EXPECT_FALSE(kit->isSleeping());
    EXPECT_EQ(cloth->GetSuspendCount(), 0);
}

// A renderer whose game object has no interactive cloth (bundle data, a removed component) draws nothing and holds
// no pause.
TEST_P(ClothMesaTest, ARendererWithoutAClothDrawsNothingAndTakesNoPause)
{
    Orvel::GameObject* gameObject = NewObject("Bare");
    gameObject->GetTransform()->SetPosition(Vector3f(0, 0, 5));
    auto* renderer = static_cast<ClothRenderer*>(Add(*gameObject, ClothRenderer::kClassID));
    renderer->SetMaterialCount(1);
    renderer->SetMaterial(m_Material, 0);
    renderer->FinishLoad(0);
    Renderer::UpdatePendingRenderers();
    EXPECT_EQ(RenderAndCountDraws(), 0);
    EXPECT_EQ(renderer->GetFillCount(), 0u);
    renderer->BecameInvisible();
    EXPECT_FALSE(renderer->IsPausedByVisibility());
    renderer->BecameVisible();
    ExpectPixel(32, 32, kClothClear);
}

// After a lost context the sheet still draws: the OpenGL ES 2 buffers come back empty and the renderer fills its
// own again, the OpenGL ES 3 device remakes them from its copies.
TEST_P(ClothMesaTest, AfterALostContextTheSheetIsDrawnAgainRefilledWhereItsContentsWereLost)
{
    ClothRenderer* renderer = PlaceCloth(*Sheet(true));
    EXPECT_EQ(RenderAndCountDraws(), 1);
    const uint32_t fills = renderer->GetFillCount();
    RenderAndCountDraws();
    ASSERT_EQ(renderer->GetFillCount(), fills);
    GetGfxDevice().ReloadResources();
    EXPECT_EQ(RenderAndCountDraws(), 1);
    EXPECT_EQ(renderer->GetFillCount(), GetParam() == int(kGfxRendererOpenGLES20) ? fills + 1 : fills);
    ExpectPixel(32, 32, kWhite);
}

INSTANTIATE_TEST_SUITE_P(Devices, ClothMesaTest,
                         testing::Values(int(kGfxRendererOpenGLES20), int(kGfxRendererOpenGLES30)), MeshMesaDeviceName);
