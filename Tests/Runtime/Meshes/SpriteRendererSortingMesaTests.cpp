// Two overlapping sprite renderers drawn by a camera through the forward loop on both OpenGL ES devices on Mesa:
// the higher sorting order is in front, and swapping the orders swaps the front sprite.
#include "Runtime/Meshes/SpriteRenderer.h"
#include "Runtime/Sprites/Sprite.h"
#include "Tests/Runtime/Meshes/MeshMesaTestSupport.h"

using namespace meshrenderingtest;

namespace
{
const int kSortedRed[3] = {255, 0, 0};
const int kSortedGreen[3] = {0, 255, 0};

class SpriteSortingMesaTest : public MeshMesaMaterialTest
{
protected:
    void SetUp() override
    {
        MeshMesaMaterialTest::SetUp();
        if (m_Device == nullptr)
            return;
        ClearingCamera(ColorRGBAf(0, 0, 0, 1));
        SetUpMaterial(ORVEL_SPRITES_DEFAULT_SHADER);
        m_Texture = WhiteTexture();
    }
    // A white quad sprite of half size 1 at z 5, tinted, on the default sprite shader.
    SpriteRenderer* PlaceSprite(const char* name, float x, const StoredColorRGBAf& tint, int16_t order)
    {
        auto* sprite = static_cast<Sprite*>(
            Object::CreateObjectByClassID(Sprite::kClassID, 0, kMemTexture, kCreateObjectDefault));
        Keep(sprite);
        SpriteRenderData& data = sprite->GetRenderData();
        data.texture = m_Texture;
        data.vertices = {{Vector3f(-1, -1, 0), Vector2f(0, 0)}, {Vector3f(1, -1, 0), Vector2f(1, 0)},
                         {Vector3f(1, 1, 0), Vector2f(1, 1)}, {Vector3f(-1, 1, 0), Vector2f(0, 1)}};
        data.indices = {0, 1, 2, 0, 2, 3};
        Orvel::GameObject* gameObject = NewObject(name);
        gameObject->GetTransform()->SetPosition(Vector3f(x, 0, 5));
        auto* renderer = static_cast<SpriteRenderer*>(Add(*gameObject, SpriteRenderer::kClassID));
        renderer->SetMaterialCount(1);
        renderer->SetMaterial(m_Material, 0);
        renderer->SetSprite(sprite->GetInstanceID());
        renderer->SetColor(tint);
        renderer->SetSortingOrder(order);
        Renderer::UpdatePendingRenderers();
        return renderer;
    }
    Texture2D* m_Texture = nullptr;
};
} // namespace

TEST_P(SpriteSortingMesaTest, TheHigherSortingOrderIsInFrontAndSwappingTheOrdersSwapsTheFrontSprite)
{
    // The red one is nearer the camera, so only the sorting order can put the green one in front.
    SpriteRenderer* red = PlaceSprite("Red", -0.3f, {1, 0, 0, 1}, 0);
    SpriteRenderer* green = PlaceSprite("Green", 0.3f, {0, 1, 0, 1}, 1);
    red->GetGameObjectPtr()->GetTransform()->SetPosition(Vector3f(-0.3f, 0, 4.5f));
    Renderer::UpdatePendingRenderers();
    GetRenderManager().RenderCameras();
    ExpectPixel(32, 32, kSortedGreen);
    ExpectPixel(19, 32, kSortedRed);
    red->SetSortingOrder(1);
    green->SetSortingOrder(0);
    Renderer::UpdatePendingRenderers();
    GetRenderManager().RenderCameras();
    ExpectPixel(32, 32, kSortedRed);
    ExpectPixel(44, 32, kSortedGreen);
}

INSTANTIATE_TEST_SUITE_P(Devices, SpriteSortingMesaTest,
                         testing::Values(int(kGfxRendererOpenGLES20), int(kGfxRendererOpenGLES30)), MeshMesaDeviceName);
