// Script sprite renderers on Mesa: a test script gives two overlapping renderers their sprites, tints and sorting
// orders; the camera shows the front one's texels times its tint where they overlap, and the other once the
// script has swapped the orders.
#include <fstream>
#include <sstream>

#include "Runtime/Meshes/SpriteRenderer.h"
#include "Runtime/Rendering/Camera.h"
#include "Runtime/Rendering/RenderManager.h"
#include "Runtime/Rendering/Renderer.h"
#include "Runtime/Scene/AddComponent.h"
#include "Runtime/Scene/DestroyObjects.h"
#include "Runtime/Scene/GameObject.h"
#include "Runtime/Scene/Transform.h"
#include "Runtime/ScriptBindings/BindingConversions.h"
#include "Runtime/Sprites/Sprite.h"
#include "Runtime/Textures/Texture2D.h"
#include "ScriptAPI/Material.h"
#include "ScriptAPI/MonoBehaviour.h"
#include "ScriptAPI/Shader.h"
#include "ScriptAPI/Sprite.h"
#include "ScriptAPI/Texture2D.h"
#include "Tests/Runtime/Mono/Behaviour/ScriptMesaFixture.h"

namespace BindingTests
{
// Each Update arranges the two renderers: sprite, tint and sorting order for each, the second in front unless
// swapped.
class SpriteArranger : public OrvelEngine::MonoBehaviour
{
    ORVEL_CLASS(SpriteArranger)
public:
    ORVEL_DECLARE_FIELD(m_First, managed::Ref<OrvelEngine::SpriteRenderer>);
    ORVEL_DECLARE_FIELD(m_Second, managed::Ref<OrvelEngine::SpriteRenderer>);
    ORVEL_DECLARE_FIELD(m_FirstSprite, managed::Ref<OrvelEngine::Sprite>);
    ORVEL_DECLARE_FIELD(m_SecondSprite, managed::Ref<OrvelEngine::Sprite>);
    ORVEL_DECLARE_FIELD(m_Swapped, bool);
    ORVEL_DECLARE_METHOD(Update, void());
};

ORVEL_DEFINE_CLASS(SpriteArranger, OrvelEngine::MonoBehaviour, "Assembly-CSharp.dll", "BindingTests", "SpriteArranger") {}

void SpriteArranger::Update()
{
    managed::Ref<OrvelEngine::SpriteRenderer> first = m_First, second = m_Second;
    first->set_sprite(m_FirstSprite);
    second->set_sprite(m_SecondSprite);
    first->set_color(OrvelEngine::Color(0.5f, 1.0f, 1.0f, 1.0f));
    second->set_color(OrvelEngine::Color(1.0f, 0.5f, 1.0f, 1.0f));
    first->set_sortingOrder(m_Swapped ? 1 : 0);
    second->set_sortingOrder(m_Swapped ? 0 : 1);
}
} // namespace BindingTests

namespace
{
using managed::Ref;
namespace Script = OrvelEngine;

constexpr int kSpriteMesaSize = 64;

class ScriptedSpriteMesaTest : public scripttest::ScriptMesaTest
{
protected:
    void SetUp() override
    {
        ScriptMesaTest::SetUp();
        SetUpDevice(kSpriteMesaSize);
        if (m_Device == nullptr)
            return;
        std::ifstream file(ORVEL_SPRITES_DEFAULT_SHADER);
        std::stringstream text;
        text << file.rdbuf();
        AddShader(text.str().c_str(), "Sprites/Default");
        const char* const cameraComponents[] = {"Transform", "Camera", nullptr};
        m_CameraObject = Orvel::CreateGameObjectWithComponents("Camera", cameraComponents);
        Camera* camera = m_CameraObject->QueryComponent<Camera>();
        camera->SetClearFlags(kCameraClearSolidColor);
        camera->SetBackgroundColor(ColorRGBAf(0, 0, 0, 1));
    }
    void TearDown() override
    {
        if (m_Device != nullptr)
        {
            for (Orvel::GameObject* gameObject : m_Drawn)
                Orvel::DestroyObjectFully(gameObject, false);
            Orvel::DestroyObjectFully(m_CameraObject, false);
            for (Sprite* sprite : m_Sprites)
                DeleteObjectImmediately(sprite);
            for (Ref<Script::Texture2D>& texture : m_Textures)
                Script::Object::DestroyImmediate(texture.Get());
            Renderer::UpdatePendingRenderers();
            TearDownDevice();
        }
        ScriptMesaTest::TearDown();
    }
    // A quad sprite of half size 1 on a 2 x 2 texture of one colour.
    Ref<Script::Sprite> QuadSprite(Script::Color texel)
    {
        Ref<Script::Texture2D> texture = managed::New<Script::Texture2D>(2, 2);
        Ref<managed::Array<Script::Color>> texels = managed::Array<Script::Color>::New(4);
        for (int32_t i = 0; i < 4; ++i)
            (*texels)[i] = texel;
        texture->SetPixels(texels);
        texture->Apply();
        m_Textures.push_back(texture);
        auto* sprite =
            static_cast<Sprite*>(Object::CreateObjectByClassID(Sprite::kClassID, 0, kMemTexture, kCreateObjectDefault));
        m_Sprites.push_back(sprite);
        SpriteRenderData& data = sprite->GetRenderData();
        data.texture = ScriptingObjectToNative<Texture2D>(reinterpret_cast<ScriptingObjectPtr>(texture.Get()));
        data.vertices = {{Vector3f(-1, -1, 0), Vector2f(0, 0)}, {Vector3f(1, -1, 0), Vector2f(1, 0)},
                         {Vector3f(1, 1, 0), Vector2f(1, 1)}, {Vector3f(-1, 1, 0), Vector2f(0, 1)}};
        data.indices = {0, 1, 2, 0, 2, 3};
        sprite->SetRect(Rectf(0, 0, 200, 200));
        return Ref<Script::Sprite>(reinterpret_cast<Script::Sprite*>(ScriptingWrapperFor(sprite)));
    }
    // A sprite renderer at (x, 0, z) on the sprite shader, as the script sees it.
    Ref<Script::SpriteRenderer> PlaceRenderer(const char* name, float x, float z, Script::Material* material)
    {
        const char* const components[] = {"Transform", "SpriteRenderer", nullptr};
        Orvel::GameObject* gameObject = Orvel::CreateGameObjectWithComponents(name, components);
        gameObject->GetTransform()->SetPosition(Vector3f(x, 0.0f, z));
        m_Drawn.push_back(gameObject);
        Ref<Script::SpriteRenderer> renderer(reinterpret_cast<Script::SpriteRenderer*>(
            ScriptingWrapperFor(gameObject->QueryComponent<SpriteRenderer>())));
        renderer->set_material(material);
        return renderer;
    }

    Orvel::GameObject* m_CameraObject = nullptr;
    std::vector<Orvel::GameObject*> m_Drawn;
    std::vector<Sprite*> m_Sprites;
    std::vector<Ref<Script::Texture2D>> m_Textures;
};
} // namespace

// At z 5 a unit is 11.09 pixels: the first quad (x -0.3) covers columns 17.6 to 39.8, the second (x 0.3) 24.2 to
// 46.4; column 32 shows whichever is in front. The first is nearer, so only the sorting order can put the second
// in front of it.
TEST_F(ScriptedSpriteMesaTest, TheFrontSpriteShowsItsTintedTexelsAndSwappingTheOrdersSwapsIt)
{
    Ref<Script::Shader> shader = Script::Shader::Find(System::String::New("Sprites/Default").Get());
    ASSERT_NE(shader, nullptr);
    Ref<Script::Material> material = managed::New<Script::Material>(shader.Get());
    Ref<Script::SpriteRenderer> first = PlaceRenderer("First", -0.3f, 4.5f, material.Get());
    Ref<Script::SpriteRenderer> second = PlaceRenderer("Second", 0.3f, 5.0f, material.Get());

    Orvel::MonoBehaviour* script = AddScriptTo(*m_Drawn.front(), BindingTests::SpriteArranger::Class());
    ASSERT_NE(script, nullptr);
    auto* arranger = reinterpret_cast<BindingTests::SpriteArranger*>(script->GetInstance());
    arranger->m_First = first;
    arranger->m_Second = second;
    arranger->m_FirstSprite = QuadSprite(Script::Color(1.0f, 0.5f, 0.25f, 1.0f));
    arranger->m_SecondSprite = QuadSprite(Script::Color(0.25f, 1.0f, 0.5f, 1.0f));
    RunFrame();
    Renderer::UpdatePendingRenderers();
    GetRenderManager().RenderCameras();
    // Texel times tint: (1, 0.5, 0.25) x (0.5, 1, 1) and (0.25, 1, 0.5) x (1, 0.5, 1).
    ExpectPixel(32, 32, 64, 128, 128);
    ExpectPixel(20, 32, 128, 128, 64);
    ExpectPixel(44, 32, 64, 128, 128);

    arranger->m_Swapped = true;
    RunFrame();
    Renderer::UpdatePendingRenderers();
    GetRenderManager().RenderCameras();
    ExpectPixel(32, 32, 128, 128, 64);
    ExpectPixel(44, 32, 64, 128, 128);
}
