// What scripts build reaches the screen: a quad made with the script Mesh setters, drawn by a camera on
// Mesa with a script-made material holding a colour and a 2 x 2 script texture. Giving one renderer its own
// material through `material` recolours that quad only; a quad sharing the original keeps its colour. A
// script that swaps the material, edits the mesh and destroys the drawn material and texture while the camera
// asks it "OnWillRenderObject" lets the draw complete; the objects go when the pass ends.
#include <cstdlib>
#include <memory>

#include "Runtime/GfxDevice/GLES20/GfxDeviceGLES20.h"
#include "Runtime/GfxDevice/GfxDeviceSetup.h"
#include "Runtime/Image/ColorRGBAf.h"
#include "Runtime/Meshes/MeshFilter.h"
#include "Runtime/Meshes/MeshRenderer.h"
#include "Runtime/Objects/ManagerContext.h"
#include "Runtime/Rendering/Camera.h"
#include "Runtime/Rendering/RenderManager.h"
#include "Runtime/Rendering/Renderer.h"
#include "Runtime/Scene/AddComponent.h"
#include "Runtime/Scene/DestroyObjects.h"
#include "Runtime/Scene/GameObject.h"
#include "Runtime/Scene/Transform.h"
#include "Runtime/ScriptBindings/BindingConversions.h"
#include "Runtime/Shaders/ScriptMapper.h"
#include "Runtime/Shaders/Shader.h"
#include "Runtime/Textures/RenderTexture.h"
#include "ScriptAPI/Material.h"
#include "ScriptAPI/Mesh.h"
#include "ScriptAPI/MeshFilter.h"
#include "ScriptAPI/MonoBehaviour.h"
#include "ScriptAPI/Renderer.h"
#include "ScriptAPI/Texture2D.h"
#include "Tests/Runtime/Mono/Behaviour/ScriptComponentTestSupport.h"
#include "Tests/Runtime/Utilities/LogCapture.h"

namespace BindingTests
{
// While its renderer is about to be drawn: a new material, the drawn mesh moved, and the material and
// texture being drawn destroyed at once.
class WillRenderEditor : public OrvelEngine::MonoBehaviour
{
    ORVEL_CLASS(WillRenderEditor)
public:
    ORVEL_DECLARE_FIELD(m_Replacement, managed::Ref<OrvelEngine::Material>);
    ORVEL_DECLARE_FIELD(m_Drawn, managed::Ref<OrvelEngine::Material>);
    ORVEL_DECLARE_FIELD(m_DrawnTexture, managed::Ref<OrvelEngine::Texture2D>);
    ORVEL_DECLARE_FIELD(m_Mesh, managed::Ref<OrvelEngine::Mesh>);
    ORVEL_DECLARE_METHOD(OnWillRenderObject, void());
    static inline int s_Calls = 0;
    static inline int s_LeftDuringThePass = 0;
};

ORVEL_DEFINE_CLASS(WillRenderEditor, OrvelEngine::MonoBehaviour, "Assembly-CSharp.dll", "BindingTests",
                   "WillRenderEditor") {}

void WillRenderEditor::OnWillRenderObject()
{
    ++s_Calls;
    if (m_Drawn == nullptr)
        return;
    managed::Ref<OrvelEngine::Component> component = get_renderer();
    managed::Ref<OrvelEngine::Renderer> renderer = managed::Cast<OrvelEngine::Renderer>(component);
    renderer->set_material(m_Replacement);
    // The quad of half size 1 again, a quarter unit higher.
    managed::Ref<managed::Array<OrvelEngine::Vector3>> vertices = managed::Array<OrvelEngine::Vector3>::New(4);
    const float corners[4][2] = {{-1, -1}, {1, -1}, {1, 1}, {-1, 1}};
    for (int32_t i = 0; i < 4; ++i)
        (*vertices)[i] = OrvelEngine::Vector3(corners[i][0], corners[i][1] + 0.25f, 0.0f);
    m_Mesh->set_vertices(vertices);
    const int32_t textureID = m_DrawnTexture->GetInstanceID();
    const int32_t materialID = m_Drawn->GetInstanceID();
    OrvelEngine::Object::DestroyImmediate(m_DrawnTexture);
    OrvelEngine::Object::DestroyImmediate(m_Drawn);
    m_Drawn = nullptr;
    // Still there: the camera's pass holds them.
    s_LeftDuringThePass = (::Object::FindLoadedObject(textureID) != nullptr) + (::Object::FindLoadedObject(materialID) != nullptr);
}
} // namespace BindingTests

namespace
{
using managed::Ref;
namespace Script = OrvelEngine;

constexpr int kQuadMesaSize = 64;

const char* const kQuadMesaShader =
    "Shader \"Test/Tinted Texture\" { Properties { _Color (\"Main colour\", Color) = (1,1,1,1) "
    "_MainTex (\"Base\", 2D) = \"white\" {} } "
    "SubShader { Pass { Cull Off Color [_Color] SetTexture [_MainTex] { combine texture * primary } } } }";

class ScriptedQuadMesaTest : public scripttest::ScriptComponentTest
{
protected:
    void SetUp() override
    {
        ScriptComponentTest::SetUp();
        {
            LogCapture quiet;  // the driver query prints the extension list
            m_Device.reset(GfxDeviceGLES20::Create(kGfxRendererOpenGLES20, kQuadMesaSize, kQuadMesaSize));
        }
        if (m_Device == nullptr)
        {
            if (std::getenv("ORVEL_REQUIRE_GRAPHICS") != nullptr)
                FAIL() << "no OpenGL ES context on this machine";
            GTEST_SKIP() << "no OpenGL ES context on this machine";
        }
        SetGfxDevice(m_Device.get());
        m_SavedSteps = GetCameraPassSteps();
        GetCameraPassSteps() = CameraPassSteps{&CullCamera, &RenderCamera};
        GetRenderManager().SetWindowRect(Rectf(0, 0, kQuadMesaSize, kQuadMesaSize));
        GetRenderManager().SetCurrentViewport(RectInt{0, 0, kQuadMesaSize, kQuadMesaSize});

        m_Mapper = static_cast<ScriptMapper*>(
            Object::CreateObjectByClassID(ScriptMapper::kClassID, 0, kMemBaseObject, kCreateObjectDefault));
        SetGlobalManager(kScriptMapper, m_Mapper);
        m_Shader =
            static_cast<Shader*>(Object::CreateObjectByClassID(Shader::kClassID, 0, kMemShader, kCreateObjectDefault));
        m_Shader->SetScriptAndReparse(kQuadMesaShader);
        m_Mapper->AddShader(m_Shader, "Test/Tinted Texture");

        const char* const cameraComponents[] = {"Transform", "Camera", nullptr};
        m_CameraObject = Orvel::CreateGameObjectWithComponents("Camera", cameraComponents);
        Camera* camera = m_CameraObject->QueryComponent<Camera>();
        camera->SetClearFlags(kCameraClearSolidColor);
        camera->SetBackgroundColor(ColorRGBAf(0, 0, 1, 1));
    }
    void TearDown() override
    {
        if (m_Device != nullptr)
        {
            for (Orvel::GameObject* gameObject : m_Drawn)
                Orvel::DestroyObjectFully(gameObject, false);
            Orvel::DestroyObjectFully(m_CameraObject, false);
            Renderer::UpdatePendingRenderers();
            SetGlobalManager(kScriptMapper, nullptr);
            DeleteObjectImmediately(m_Mapper);
            DeleteObjectImmediately(m_Shader);
            GetCameraPassSteps() = m_SavedSteps;
            GetRenderManager().SetCurrentCamera(nullptr);
            RenderTexture::SetActive(nullptr);
            SetGfxDevice(nullptr);
            m_Device.reset();
            GetRenderManager().SetCurrentViewport(RectInt{0, 0, 128, 128});
        }
        ScriptComponentTest::TearDown();
    }

    // A game object with a filter and a mesh renderer at the position, as the script sees its parts.
    Ref<Script::MeshFilter> NewDrawnFilter(const char* name, float x, float z)
    {
        const char* const components[] = {"Transform", "MeshFilter", "MeshRenderer", nullptr};
        Orvel::GameObject* gameObject = Orvel::CreateGameObjectWithComponents(name, components);
        gameObject->GetTransform()->SetPosition(Vector3f(x, 0.0f, z));
        m_Drawn.push_back(gameObject);
        return Ref<Script::MeshFilter>(
            reinterpret_cast<Script::MeshFilter*>(ScriptingWrapperFor(gameObject->QueryComponent<MeshFilter>())));
    }
    static Ref<Script::Renderer> RendererOf(Script::MeshFilter* filter)
    {
        Ref<Script::Component> component = filter->get_renderer();
        return managed::Cast<Script::Renderer>(component);
    }

    void ExpectPixel(int x, int y, int r, int g, int b)
    {
        uint8_t rgba[4] = {};
        ASSERT_TRUE(m_Device->ReadPixelsRGBA(x, y, 1, 1, rgba));
        const int expected[3] = {r, g, b};
        for (int c = 0; c < 3; ++c)
            EXPECT_NEAR(rgba[c], expected[c], 2) << x << "," << y << " channel " << c;
    }

    std::unique_ptr<GfxDeviceGLES> m_Device;
    CameraPassSteps m_SavedSteps{};
    ScriptMapper* m_Mapper = nullptr;
    Shader* m_Shader = nullptr;
    Orvel::GameObject* m_CameraObject = nullptr;
    std::vector<Orvel::GameObject*> m_Drawn;
};

// A quad of half size 1 in the x-y plane, its texture corners on its corners.
Ref<Script::Mesh> ScriptQuadMesaMesh()
{
    Ref<Script::Mesh> mesh = managed::New<Script::Mesh>();
    Ref<managed::Array<Script::Vector3>> vertices = managed::Array<Script::Vector3>::New(4);
    Ref<managed::Array<Script::Vector2>> uv = managed::Array<Script::Vector2>::New(4);
    const float corners[4][2] = {{-1, -1}, {1, -1}, {1, 1}, {-1, 1}};
    for (int32_t i = 0; i < 4; ++i)
    {
        (*vertices)[i] = Script::Vector3(corners[i][0], corners[i][1], 0.0f);
        (*uv)[i] = Script::Vector2((corners[i][0] + 1.0f) * 0.5f, (corners[i][1] + 1.0f) * 0.5f);
    }
    Ref<managed::Array<int32_t>> triangles = managed::Array<int32_t>::New(6);
    const int32_t indices[6] = {0, 1, 2, 0, 2, 3};
    for (int32_t i = 0; i < 6; ++i)
        (*triangles)[i] = indices[i];
    mesh->set_vertices(vertices);
    mesh->set_uv(uv);
    mesh->set_triangles(triangles);
    mesh->RecalculateBounds();
    return mesh;
}
// A material of the test shader in the colour, holding a 2 x 2 texture of the texels (bottom row first).
Ref<Script::Material> ScriptQuadMesaMaterial(Script::Color colour, std::initializer_list<Script::Color> texels,
                                             Ref<Script::Texture2D>& texture)
{
    Ref<System::String> shaderName = System::String::New("Test/Tinted Texture");
    Ref<Script::Shader> shader = Script::Shader::Find(shaderName);
    if (shader == nullptr)
        return nullptr;
    Ref<Script::Material> material = managed::New<Script::Material>(shader.Get());
    material->set_color(colour);
    texture = managed::New<Script::Texture2D>(2, 2);
    Ref<managed::Array<Script::Color>> colours = managed::Array<Script::Color>::New(4);
    int32_t i = 0;
    for (const Script::Color& texel : texels)
        (*colours)[i++] = texel;
    texture->SetPixels(colours);
    texture->set_filterMode(Script::FilterMode::Point);
    texture->Apply();
    material->set_mainTexture(texture);
    return material;
}
} // namespace

// At z 5 the view's half height is 5 tan 30° = 2.887 units over 32 pixels: 11.09 pixels a unit. The quads sit
// at x -1.2 and 1.2 (pixel columns 18.7 and 45.3); their texel quadrants lie 5.5 pixels off their centres.
TEST_F(ScriptedQuadMesaTest, AScriptBuiltQuadShowsItsTintedTextureAndOnlyItsOwnMaterialChanges)
{
    Ref<Script::Mesh> quad = ScriptQuadMesaMesh();
    // Bottom row red and green, top row white and black; point sampling keeps each texel whole.
    Ref<Script::Texture2D> texture;
    Ref<Script::Material> material = ScriptQuadMesaMaterial(
        Script::Color(1.0f, 0.5f, 1.0f, 1.0f),
        {Script::Color(1, 0, 0, 1), Script::Color(0, 1, 0, 1), Script::Color(1, 1, 1, 1), Script::Color(0, 0, 0, 1)},
        texture);
    ASSERT_NE(material, nullptr);

    Ref<Script::MeshFilter> left = NewDrawnFilter("Left", -1.2f, 5.0f);
    Ref<Script::MeshFilter> right = NewDrawnFilter("Right", 1.2f, 5.0f);
    left->set_sharedMesh(quad);
    right->set_sharedMesh(quad);
    Ref<Script::Renderer> leftRenderer = RendererOf(left);
    Ref<Script::Renderer> rightRenderer = RendererOf(right);
    ASSERT_NE(leftRenderer, nullptr);
    leftRenderer->set_material(material);
    rightRenderer->set_material(material);
    Renderer::UpdatePendingRenderers();

    GetRenderManager().RenderCameras();
    // Left quad: texel times the colour (1, 0.5, 1).
    ExpectPixel(13, 26, 255, 0, 0);
    ExpectPixel(24, 26, 0, 128, 0);
    ExpectPixel(13, 38, 255, 128, 255);
    ExpectPixel(24, 38, 0, 0, 0);
    ExpectPixel(40, 38, 255, 128, 255);
    ExpectPixel(32, 32, 0, 0, 255);  // between the quads: the clear colour

    // The left renderer's own copy turns green; the right one keeps the shared original.
    Ref<Script::Material> own = leftRenderer->get_material();
    own->set_color(Script::Color(0.0f, 1.0f, 0.0f, 1.0f));
    EXPECT_NE(own->GetInstanceID(), material->GetInstanceID());
    GetRenderManager().RenderCameras();
    ExpectPixel(13, 38, 0, 255, 0);
    ExpectPixel(40, 38, 255, 128, 255);
    EXPECT_EQ(rightRenderer->get_sharedMaterial()->GetInstanceID(), material->GetInstanceID());
    // The mesh's device buffers go before the device does.
    Script::Object::DestroyImmediate(quad);
    Script::Object::DestroyImmediate(texture);
}

TEST_F(ScriptedQuadMesaTest, ChangesMadeWhileTheQuadIsAboutToBeDrawnLandAfterTheDraw)
{
    Ref<Script::Mesh> quad = ScriptQuadMesaMesh();
    const Script::Color white(1, 1, 1, 1);
    Ref<Script::Texture2D> texture;
    Ref<Script::Material> drawn = ScriptQuadMesaMaterial(Script::Color(1, 0, 0, 1), {white, white, white, white}, texture);
    ASSERT_NE(drawn, nullptr);
    Ref<Script::Texture2D> kept;
    Ref<Script::Material> replacement = ScriptQuadMesaMaterial(Script::Color(0, 1, 0, 1), {white, white, white, white}, kept);
    const int32_t drawnID = drawn->GetInstanceID();
    const int32_t textureID = texture->GetInstanceID();

    Ref<Script::MeshFilter> filter = NewDrawnFilter("Edited", 0.0f, 5.0f);
    filter->set_sharedMesh(quad);
    RendererOf(filter)->set_material(drawn);
    Orvel::GameObject* gameObject = m_Drawn.back();
    Orvel::MonoBehaviour* script = AddScriptTo(*gameObject, BindingTests::WillRenderEditor::Class());
    ASSERT_NE(script, nullptr);
    auto* editor = reinterpret_cast<BindingTests::WillRenderEditor*>(script->GetInstance());
    editor->m_Replacement = replacement;
    editor->m_Drawn = drawn;
    editor->m_DrawnTexture = texture;
    editor->m_Mesh = quad;
    gameObject->UpdateMessageMask();
    Renderer::UpdatePendingRenderers();
    BindingTests::WillRenderEditor::s_Calls = 0;

    GetRenderManager().RenderCameras();
    EXPECT_EQ(BindingTests::WillRenderEditor::s_Calls, 1);
    EXPECT_EQ(BindingTests::WillRenderEditor::s_LeftDuringThePass, 2);
    EXPECT_EQ(Object::FindLoadedObject(drawnID), nullptr);
    EXPECT_EQ(Object::FindLoadedObject(textureID), nullptr);
    // The draw completed, with the material the script gave the renderer before it.
    ExpectPixel(32, 32, 0, 255, 0);

    // The next frame draws the quad where the script moved it: rows 23.7 to 45.9 instead of 20.9 to 43.1.
    GetRenderManager().RenderCameras();
    EXPECT_EQ(BindingTests::WillRenderEditor::s_Calls, 2);
    ExpectPixel(32, 45, 0, 255, 0);
    ExpectPixel(32, 22, 0, 0, 255);
    Script::Object::DestroyImmediate(quad);
    Script::Object::DestroyImmediate(kept);
}
