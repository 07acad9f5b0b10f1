// Widget quads batched into two draw calls, one plain and one with a feathered clip, drawn by an orthographic
// camera on Mesa and read back: edges where the panel-space vertices put them, the clipped call gone outside its
// rectangle and ramping across its soft edge, and one device draw per draw call.
#include <fstream>
#include <initializer_list>
#include <memory>
#include <utility>
#include <vector>
#include <sstream>

#include "Runtime/Image/ColorRGBAf.h"
#include "Runtime/Rendering/Camera.h"
#include "Runtime/Rendering/Renderer.h"
#include "Runtime/Scene/AddComponent.h"
#include "Runtime/Scene/DestroyObjects.h"
#include "Runtime/Scene/GameObject.h"
#include "Runtime/Scene/Transform.h"
#include "ScriptAPI/GameObject.h"
#include "ScriptAPI/Texture2D.h"
#include "Tests/Runtime/Mono/Behaviour/ScriptMesaFixture.h"
#include "Tests/Toolkits/UI/PexaScreenScope.h"
#include "Toolkits/UI/PexaAtlas.h"
#include "Toolkits/UI/PexaPanel.h"
#include "Toolkits/UI/PexaSprite.h"
#include "Toolkits/UI/PexaWidget.h"
#include "Toolkits/UI/UIDrawCall.h"

namespace pexamesatest
{
// A widget that fills its rectangle with one quad of its colour.
class SolidQuad : public PexaWidget
{
    ORVEL_CLASS(SolidQuad)
public:
    ORVEL_DECLARE_FIELD(paint, managed::Ref<OrvelEngine::Shader>);
    void Ctor() { PexaWidget::Ctor(); }
    ORVEL_OVERRIDE(get_shader, managed::Ref<OrvelEngine::Shader>());
    ORVEL_OVERRIDE(FillGeometry, void(PexaList<OrvelEngine::Vector3>* verts, PexaList<OrvelEngine::Vector2>* uvs,
                                      PexaList<OrvelEngine::Color32>* cols));
};
ORVEL_DEFINE_CLASS(SolidQuad, PexaWidget, "Assembly-CSharp.dll", "", "SolidQuad") {}

managed::Ref<OrvelEngine::Shader> SolidQuad::get_shader_Impl()
{
    return paint;
}

void SolidQuad::FillGeometry_Impl(PexaList<OrvelEngine::Vector3>* verts, PexaList<OrvelEngine::Vector2>* uvs,
                                  PexaList<OrvelEngine::Color32>* cols)
{
    const OrvelEngine::Vector4 r = get_drawBox();
    const float corners[4][2] = {{r.x, r.y}, {r.x, r.w}, {r.z, r.w}, {r.z, r.y}};
    for (const auto& corner : corners)
    {
        verts->Add(OrvelEngine::Vector3(corner[0], corner[1], 0.0f));
        uvs->Add(OrvelEngine::Vector2(0.5f, 0.5f));
        cols->Add(OrvelEngine::Color32(color));
    }
}
} // namespace pexamesatest

namespace
{
using managed::Ref;
using pexamesatest::SolidQuad;
namespace Script = OrvelEngine;

constexpr int kPexaMesaSize = 64;
const char* const kPexaMesaShaders[] = {"PexaPlainColored.shader", "PexaPlainColoredFeathered.shader"};
const char* const kPexaMesaShaderNames[] = {"Pexa/Plain Colored", "Pexa/Plain Colored (Feathered)"};

std::string PexaMesaShaderText(const char* file)
{
    std::ifstream in(std::string(ORVEL_PEXA_SHADER_DIR) + "/" + file);
    std::stringstream text;
    text << in.rdbuf();
    return text.str();
}

class UIDrawCallMesaTest : public scripttest::ScriptMesaTest
{
protected:
    void SetUp() override
    {
        ScriptMesaTest::SetUp();
        screen = std::make_unique<pexatest::PexaScreenScope>(kPexaMesaSize, kPexaMesaSize);
        // Frame numbers start again in every test, and an earlier test's scene may have gone without disabling its
        // panels.
        PexaPanel::lastFrame = -1;
        PexaPanel::get_allPanels()->Clear();
        SetUpDevice(kPexaMesaSize);
        if (m_Device == nullptr)
            return;
        for (size_t i = 0; i < std::size(kPexaMesaShaders); ++i)
            AddShader(PexaMesaShaderText(kPexaMesaShaders[i]).c_str(), kPexaMesaShaderNames[i]);

        // One unit a pixel: orthographic size 32 over 64 pixels, looking down +z at the origin.
        const char* const cameraComponents[] = {"Transform", "Camera", nullptr};
        m_CameraObject = Orvel::CreateGameObjectWithComponents("Camera", cameraComponents);
        m_CameraObject->GetTransform()->SetPosition(Vector3f(0.0f, 0.0f, -10.0f));
        Camera* camera = m_CameraObject->QueryComponent<Camera>();
        camera->SetClearFlags(kCameraClearSolidColor);
        camera->SetBackgroundColor(ColorRGBAf(0, 0, 1, 1));
        camera->SetOrthographic(true);
        camera->SetOrthographicSize(32.0f);
    }
    void TearDown() override
    {
        if (m_Device != nullptr)
        {
            // The draw calls' objects go now and their meshes at the end of the next frame, before the device does
            // (in play mode the pool only deactivates them).
            PexaList<UIDrawCall>* active = UIDrawCall::get_activeList();
            for (int32_t i = active->size - 1; i >= 0; --i)
            {
                Ref<Script::GameObject> go = active->get_Item(i)->get_gameObject();
                Script::Object::DestroyImmediate(go.Get());
            }
            active->Clear();
            RunFrame();
            for (Ref<Script::Texture2D>& texture : m_Textures)
                Script::Object::DestroyImmediate(texture);
            m_Textures.clear();
            Orvel::DestroyObjectFully(m_CameraObject, false);
            Renderer::UpdatePendingRenderers();
            TearDownDevice();
        }
        ScriptMesaTest::TearDown();
        screen.reset();
    }

    Ref<SolidQuad> Quad(Script::Transform* parent, float x, Script::Color color, Script::Shader* shader)
    {
        Ref<Script::GameObject> go = managed::New<Script::GameObject>(System::String::New("Quad"));
        Ref<Script::Transform> t = go->get_transform();
        t->set_parent(parent);
        t->set_localPosition(Script::Vector3(x, 0.0f, 0.0f));
        Ref<SolidQuad> quad = go->AddComponent<SolidQuad>();
        quad->paint = shader;
        quad->SetDimensions(24, 24);
        quad->set_color(color);
        return quad;
    }

    // The widget's panel-space quad uploaded as the draw call's batch.
    static void Upload(UIDrawCall* dc, SolidQuad* quad, int32_t frame)
    {
        quad->TrackTransform(frame);
        quad->RebuildGeometry(frame);
        Ref<PexaList<Script::Vector3>> v = managed::New<PexaList<Script::Vector3>>();
        Ref<PexaList<Script::Vector2>> u = managed::New<PexaList<Script::Vector2>>();
        Ref<PexaList<Script::Color32>> c = managed::New<PexaList<Script::Color32>>();
        quad->AppendGeometryTo(v.Get(), u.Get(), c.Get(), nullptr, nullptr);
        dc->UploadGeometry(v.Get(), nullptr, nullptr, u.Get(), c.Get());
    }

    // An atlas over a texture of solid-coloured 2 x 2 cells in a row, one sprite a cell, point-sampled.
    Ref<PexaAtlas> Atlas(Script::Shader* shader, std::initializer_list<std::pair<const char*, Script::Color>> cells)
    {
        const int32_t w = static_cast<int32_t>(cells.size()) * 2;
        Ref<Script::Texture2D> texture = managed::New<Script::Texture2D>(w, 2);
        texture->set_filterMode(Script::FilterMode::Point);
        Ref<managed::Array<Script::Color>> texels = managed::Array<Script::Color>::New(w * 2);
        Ref<Script::GameObject> go = managed::New<Script::GameObject>(System::String::New("Atlas"));
        Ref<PexaAtlas> atlas = go->AddComponent<PexaAtlas>();
        int32_t x = 0;
        for (const auto& cell : cells)
        {
            for (int32_t i = 0; i < 4; ++i)
                (*texels)[(i / 2) * w + x + i % 2] = cell.second;
            Ref<PexaAtlasSprite> sprite = managed::New<PexaAtlasSprite>();
            sprite->name = System::String::New(cell.first);
            sprite->SetRect(x, 0, 2, 2);
            atlas->spriteList->Add(sprite);
            x += 2;
        }
        texture->SetPixels(texels);
        texture->Apply();
        atlas->material = managed::New<Script::Material>(shader);
        atlas->material->set_mainTexture(texture.Get());
        m_Textures.push_back(texture);
        return atlas;
    }
    Ref<PexaSprite> Sprite(PexaPanel* panel, PexaAtlas* atlas, const char* name, int32_t depth, float x, float y, int32_t size)
    {
        Ref<Script::GameObject> go = managed::New<Script::GameObject>(System::String::New(name));
        Ref<Script::Transform> t = go->get_transform();
        Ref<Script::Transform> parent = panel->get_transform();
        t->set_parent(parent.Get());
        t->set_localPosition(Script::Vector3(x, y, 0.0f));
        Ref<PexaSprite> sprite = go->AddComponent<PexaSprite>();
        sprite->set_atlas(atlas);
        Ref<System::String> spriteName = System::String::New(name);
        sprite->set_spriteName(spriteName.Get());
        sprite->SetDimensions(size, size);
        sprite->depth = depth;
        return sprite;
    }

    std::vector<Ref<Script::Texture2D>> m_Textures;
    Orvel::GameObject* m_CameraObject = nullptr;
    std::unique_ptr<pexatest::PexaScreenScope> screen;
};

// Pixel column c covers world x c - 32 .. c - 31. The red quad spans x -28..-4 (columns 4..27); the green one
// 4..28, clipped to 8..24 (columns 40..55) with a 4-unit soft edge on x: full from x 12 to 20.
TEST_F(UIDrawCallMesaTest, TwoDrawCallsShowTheirQuadsAndTheClippedOneFeathersAtItsEdge)
{
    Ref<System::String> plainName = System::String::New("Pexa/Plain Colored");
    Ref<Script::Shader> plain = Script::Shader::Find(plainName);
    ASSERT_NE(plain, nullptr);
    Ref<Script::Texture2D> white = managed::New<Script::Texture2D>(2, 2);
    Ref<managed::Array<Script::Color>> texels = managed::Array<Script::Color>::New(4);
    for (int32_t i = 0; i < 4; ++i)
        (*texels)[i] = Script::Color(1, 1, 1, 1);
    white->SetPixels(texels);
    white->Apply();

    Ref<Script::GameObject> panelObject = managed::New<Script::GameObject>(System::String::New("Panel"));
    Ref<PexaPanel> panel = panelObject->AddComponent<PexaPanel>();
    Ref<Script::Transform> panelTransform = panelObject->get_transform();
    Ref<SolidQuad> red = Quad(panelTransform.Get(), -16.0f, Script::Color(1, 0, 0, 1), plain.Get());
    Ref<SolidQuad> green = Quad(panelTransform.Get(), 16.0f, Script::Color(0, 1, 0, 1), plain.Get());
    RunFrame();
    // The draw calls here are filled by hand: the panel's own batching stays out.
    panel->set_enabled(false);

    Ref<UIDrawCall> plainCall = UIDrawCall::Create(panel.Get(), nullptr, white.Get(), plain.Get());
    panel->set_clipMode(UIDrawCall::ClipKind::FeatheredClip);
    Ref<UIDrawCall> clippedCall = UIDrawCall::Create(panel.Get(), nullptr, white.Get(), plain.Get());
    EXPECT_EQ(clippedCall->get_clipping(), UIDrawCall::ClipKind::FeatheredClip);
    clippedCall->clipRect = Script::Vector4(16.0f, 0.0f, 8.0f, 12.0f);
    clippedCall->clipFeather = Script::Vector2(4.0f, 0.0f);
    Upload(plainCall.Get(), red.Get(), 300);
    Upload(clippedCall.Get(), green.Get(), 300);
    EXPECT_EQ(red->geometry->panelVerts->get_Item(0).x, -28.0f);
    EXPECT_EQ(green->geometry->panelVerts->get_Item(2).x, 28.0f);
    Renderer::UpdatePendingRenderers();

    m_Device->ResetFrameStats();
    GetRenderManager().RenderCameras();
    EXPECT_EQ(m_Device->GetLiveStats().drawCalls, 2);
    Ref<Script::Material> built(clippedCall->get_ownMaterial());
    ASSERT_NE(built, nullptr);
    Ref<Script::Shader> builtShader = built->get_shader();
    EXPECT_EQ(builtShader->get_name()->ToUtf8(), "Pexa/Plain Colored (Feathered)");

    ExpectPixel(3, 32, 0, 0, 255);   // left of the red quad
    ExpectPixel(4, 32, 255, 0, 0);   // its first column
    ExpectPixel(27, 32, 255, 0, 0);  // its last column
    ExpectPixel(28, 32, 0, 0, 255);
    ExpectPixel(38, 32, 0, 0, 255);  // green quad, outside the clip rectangle
    ExpectPixel(48, 32, 0, 255, 0);  // inside, past the soft edge
    ExpectPixel(57, 32, 0, 0, 255);  // green quad's right part, clipped
    // Column 42 (x 10.5) is 2.5 units into the 4-unit edge: alpha 0.625 over the blue clear.
    ExpectPixel(42, 32, 0, 159, 96, 8);

    // A texture change keeps the material; a clip change rebuilds it at the next render, not before. The old
    // material is destroyed from inside the render and goes at the frame's end.
    clippedCall->set_mainTexture(white.Get());
    EXPECT_EQ(clippedCall->get_ownMaterial(), built.Get());
    clippedCall->set_clipping(UIDrawCall::ClipKind::None);
    EXPECT_EQ(clippedCall->get_ownMaterial(), built.Get());
    GetRenderManager().RenderCameras();
    EXPECT_NE(clippedCall->get_ownMaterial(), built.Get());
    ExpectPixel(57, 32, 0, 255, 0);  // unclipped now
    RunFrame();

    // No cut variant is shipped to this test: the plain shader draws, with one error and the clip reset.
    log.messages.clear();
    panel->set_clipMode(UIDrawCall::ClipKind::VariantClip);
    Ref<UIDrawCall> cutCall = UIDrawCall::Create(panel.Get(), nullptr, white.Get(), plain.Get());
    Upload(cutCall.Get(), red.Get(), 301);
    EXPECT_EQ(cutCall->get_clipping(), UIDrawCall::ClipKind::None);
    ASSERT_NE(cutCall->get_ownMaterial(), nullptr);
    Ref<Script::Shader> fallback = cutCall->get_ownMaterial()->get_shader();
    EXPECT_EQ(fallback->get_name()->ToUtf8(), "Pexa/Plain Colored");
    EXPECT_EQ(log.messages.size(), 1u);

    Script::Object::DestroyImmediate(white);
}

// Two panels batching sprites by themselves: panel A's sprites at depths 0, 1, 2 from atlases A, A, B make two
// draw calls; panel B clips its sprite at its region's edge. Row r covers world y r - 32 .. r - 31.
TEST_F(UIDrawCallMesaTest, PanelsBatchTheirSpritesAndTheClippedPanelCutsAtItsRegion)
{
    Ref<System::String> plainName = System::String::New("Pexa/Plain Colored");
    Ref<Script::Shader> plain = Script::Shader::Find(plainName);
    ASSERT_NE(plain, nullptr);
    Ref<PexaAtlas> atlasA = Atlas(plain.Get(), {{"red", Script::Color(1, 0, 0, 1)}, {"green", Script::Color(0, 1, 0, 1)}});
    Ref<PexaAtlas> atlasB = Atlas(plain.Get(), {{"yellow", Script::Color(1, 1, 0, 1)}, {"white", Script::Color(1, 1, 1, 1)}});

    Ref<Script::GameObject> objectA = managed::New<Script::GameObject>(System::String::New("Panel A"));
    Ref<PexaPanel> panelA = objectA->AddComponent<PexaPanel>();
    Ref<Script::GameObject> objectB = managed::New<Script::GameObject>(System::String::New("Panel B"));
    Ref<PexaPanel> panelB = objectB->AddComponent<PexaPanel>();
    panelB->set_depth(1);
    panelB->set_clipMode(UIDrawCall::ClipKind::FeatheredClip);
    panelB->set_edgeSoftness(Script::Vector2(0.0f, 0.0f));
    panelB->set_baseClipRegion(Script::Vector4(0.0f, -16.0f, 20.0f, 20.0f));  // x -10..10, y -26..-6

    Sprite(panelA.Get(), atlasA.Get(), "red", 0, -20.0f, 16.0f, 12);   // x -26..-14, y 10..22
    Sprite(panelA.Get(), atlasA.Get(), "green", 1, -4.0f, 16.0f, 12);  // x -10..2
    Sprite(panelA.Get(), atlasB.Get(), "yellow", 2, 12.0f, 16.0f, 12); // x 6..18
    Sprite(panelB.Get(), atlasB.Get(), "white", 0, 10.0f, -16.0f, 16); // x 2..18, cut at 10
    RunFrame();
    RunFrame();
    EXPECT_EQ(UIDrawCall::Count(panelA.Get()), 2);
    EXPECT_EQ(UIDrawCall::Count(panelB.Get()), 1);
    Renderer::UpdatePendingRenderers();

    m_Device->ResetFrameStats();
    GetRenderManager().RenderCameras();
    EXPECT_EQ(m_Device->GetLiveStats().drawCalls, 3);

    struct Probe
    {
        int col, row, r, g, b;
    };
    const Probe probes[] = {
        {5, 48, 0, 0, 255},    {6, 48, 255, 0, 0},     {17, 48, 255, 0, 0}, {18, 48, 0, 0, 255},  // red edges
        {22, 48, 0, 255, 0},   {33, 48, 0, 255, 0},    {34, 48, 0, 0, 255},                        // green
        {38, 48, 255, 255, 0}, {49, 48, 255, 255, 0},  {50, 48, 0, 0, 255},                        // yellow
        {28, 41, 0, 0, 255},   {28, 42, 0, 255, 0},    {28, 53, 0, 255, 0}, {28, 54, 0, 0, 255},  // rows
        {34, 16, 255, 255, 255}, {41, 16, 255, 255, 255}, {42, 16, 0, 0, 255}, {33, 16, 0, 0, 255}, // clipped
    };
    for (const Probe& p : probes)
        ExpectPixel(p.col, p.row, p.r, p.g, p.b);
}
} // namespace
