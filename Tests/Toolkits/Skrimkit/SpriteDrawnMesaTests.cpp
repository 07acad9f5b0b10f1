// What the toolkit builds reaches the screen: a sprite quad written by the mesh builder into a script mesh,
// drawn with its collection's material by an engine camera that a toolkit camera drives, on 960 x 640 and
// 1136 x 640 surfaces through OpenGL ES 2.0 on Mesa, with the atlas stored as a texture and as PNG bytes.
#include <cstdlib>
#include <memory>
#include <string>
#include <vector>

#include "Runtime/GfxDevice/GLES20/GfxDeviceGLES20.h"
#include "Runtime/GfxDevice/GfxDeviceSetup.h"
#include "Runtime/Image/ColorRGBAf.h"
#include "Runtime/Image/Image.h"
#include "Runtime/Image/PNGEncoding.h"
#include "Runtime/Meshes/MeshFilter.h"
#include "Runtime/Meshes/MeshRenderer.h"
#include "Runtime/Objects/ManagerContext.h"
#include "Runtime/Objects/TextAsset.h"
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
#include "Runtime/Utilities/DynamicArray.h"
#include "ScriptAPI/Material.h"
#include "ScriptAPI/Mesh.h"
#include "ScriptAPI/MeshFilter.h"
#include "ScriptAPI/Renderer.h"
#include "ScriptAPI/Shader.h"
#include "ScriptAPI/TextAsset.h"
#include "ScriptAPI/Texture2D.h"
#include "Tests/Runtime/Utilities/LogCapture.h"
#include "Tests/Toolkits/Skrimkit/SkrimkitTestSupport.h"
#include "Toolkits/Skrimkit/Batching/skrimStaticSpriteBatcher.h"
#include "Toolkits/Skrimkit/Camera/skrimCamera.h"
#include "Toolkits/Skrimkit/Sprites/skrimSprite.h"
#include "Toolkits/Skrimkit/Settings/skrimUpdateManager.h"
#include "Toolkits/Skrimkit/Sprites/skrimSpriteMeshBuilder.h"
#include "Toolkits/Skrimkit/Text/skrimTextMesh.h"
#include "Tests/Support/GraphicsSkip.h"

#ifndef ORVEL_SKRIMKIT_BLEND_SHADER
#error "the test needs the toolkit's blended sprite shader"
#endif

namespace skrimtest
{
// Destroys the text mesh on its object while the camera asks the object "OnWillRenderObject".
class TextMeshRenderDestroyer : public OrvelEngine::MonoBehaviour
{
    ORVEL_CLASS(TextMeshRenderDestroyer)
public:
    ORVEL_DECLARE_FIELD(m_Target, managed::Ref<Skrimkit::skrimTextMesh>);
    ORVEL_DECLARE_METHOD(OnWillRenderObject, void());
    static inline int s_Destroyed = 0;
};

ORVEL_DEFINE_CLASS(TextMeshRenderDestroyer, OrvelEngine::MonoBehaviour, "Assembly-CSharp.dll", "", "TextMeshRenderDestroyer") {}

void TextMeshRenderDestroyer::OnWillRenderObject()
{
    if (m_Target == nullptr)
        return;
    OrvelEngine::Object::DestroyImmediate(m_Target);
    m_Target = nullptr;
    ++s_Destroyed;
}
} // namespace skrimtest

namespace
{
using managed::Array;
using managed::Ref;
namespace Script = OrvelEngine;
using Skrimkit::skrimCamera;
using Skrimkit::skrimSpriteCollectionData;
using Skrimkit::skrimSpriteInfo;
using Builder = Skrimkit::skrimSpriteMeshBuilder;

constexpr int kDrawnAtlasSize = 8;

std::string DrawnShaderText()
{
    std::string text;
    FILE* file = std::fopen(ORVEL_SKRIMKIT_BLEND_SHADER, "rb");
    if (file == nullptr)
        return text;
    char buffer[4096];
    size_t read = 0;
    while ((read = std::fread(buffer, 1, sizeof buffer, file)) > 0)
        text.append(buffer, read);
    std::fclose(file);
    return text;
}

// The atlas: its left half red, its right half green.
std::vector<uint8_t> DrawnAtlasPixels()
{
    std::vector<uint8_t> pixels(kDrawnAtlasSize * kDrawnAtlasSize * 4);
    for (int y = 0; y < kDrawnAtlasSize; ++y)
    {
        for (int x = 0; x < kDrawnAtlasSize; ++x)
        {
            uint8_t* p = &pixels[(y * kDrawnAtlasSize + x) * 4];
            p[0] = x < kDrawnAtlasSize / 2 ? 255 : 0;
            p[1] = x < kDrawnAtlasSize / 2 ? 0 : 255;
            p[2] = 0;
            p[3] = 255;
        }
    }
    return pixels;
}

class SpriteDrawnMesaTest : public skrimtest::SkrimkitTest
{
protected:
    void SetUp() override
    {
        SkrimkitTest::SetUp();
        m_SavedSteps = GetCameraPassSteps();
    }
    void TearDown() override
    {
        if (m_Device != nullptr)
            Finish();
        GetCameraPassSteps() = m_SavedSteps;
        GetRenderManager().SetCurrentViewport(RectInt{0, 0, 128, 128});
        GetRenderManager().SetWindowRect(Rectf(0, 0, 128, 128));
        SkrimkitTest::TearDown();
    }

    // A surface of the size with the toolkit's shader; false when this machine has no OpenGL ES.
    bool Start(int width, int height)
    {
        {
            LogCapture quiet;  // the driver query prints the extension list
            m_Device.reset(GfxDeviceGLES20::Create(kGfxRendererOpenGLES20, width, height));
        }
        if (m_Device == nullptr)
            return false;
        SetGfxDevice(m_Device.get());
        GetCameraPassSteps() = CameraPassSteps{&CullCamera, &RenderCamera};
        GetRenderManager().SetWindowRect(Rectf(0, 0, static_cast<float>(width), static_cast<float>(height)));
        GetRenderManager().SetCurrentViewport(RectInt{0, 0, width, height});
        m_Mapper = static_cast<ScriptMapper*>(
            Object::CreateObjectByClassID(ScriptMapper::kClassID, 0, kMemBaseObject, kCreateObjectDefault));
        SetGlobalManager(kScriptMapper, m_Mapper);
        m_Shader = static_cast<Shader*>(Object::CreateObjectByClassID(Shader::kClassID, 0, kMemShader, kCreateObjectDefault));
        m_Shader->SetScriptAndReparse(DrawnShaderText());
        m_Mapper->AddShader(m_Shader, "Skrimkit/Blend Vertex Color");
        return true;
    }
    void Finish()
    {
        for (Orvel::GameObject* gameObject : m_Objects)
            Orvel::DestroyObjectFully(gameObject, false);
        m_Objects.clear();
        if (m_Mesh != nullptr)
            Script::Object::DestroyImmediate(m_Mesh.Get());
        m_Mesh = nullptr;
        if (m_Texture != nullptr)
            Script::Object::DestroyImmediate(m_Texture.Get());
        m_Texture = nullptr;
        Renderer::UpdatePendingRenderers();
        SetGlobalManager(kScriptMapper, nullptr);
        DeleteObjectImmediately(m_Mapper);
        DeleteObjectImmediately(m_Shader);
        if (m_Png != nullptr)
            DeleteObjectImmediately(m_Png);
        m_Png = nullptr;
        GetRenderManager().SetCurrentCamera(nullptr);
        RenderTexture::SetActive(nullptr);
        SetGfxDevice(nullptr);
        m_Device.reset();
    }

    // One sprite over the atlas's red half, 2.4 x 1.6 units centred on (1, 0.5), in a stored or PNG collection.
    Ref<skrimSpriteCollectionData> NewDrawnCollection(bool fromPng)
    {
        Ref<skrimSpriteCollectionData> collection = NewCollection("Drawn");
        Ref<Script::Shader> shader = Script::Shader::Find(skrimtest::Text("Skrimkit/Blend Vertex Color").Borrow());
        Ref<Script::Material> material = managed::New<Script::Material>(shader.Get());
        const std::vector<uint8_t> pixels = DrawnAtlasPixels();
        if (fromPng)
        {
            std::vector<uint8_t> copy = pixels;
            PixelImage image(kDrawnAtlasSize, kDrawnAtlasSize, kDrawnAtlasSize * 4, kTexFormatRGBA32, copy.data());
            DynamicArray<uint8_t> bytes;
            EXPECT_TRUE(EncodeImageToPNG(image, bytes));
            m_Png = static_cast<TextAsset*>(
                Object::CreateObjectByClassID(TextAsset::kClassID, 0, kMemBaseObject, kCreateObjectDefault));
            m_Png->SetScript(std::string(reinterpret_cast<const char*>(bytes.Data()), bytes.Size()));
            collection->instanceMaterials = true;
            collection->textureFilterMode = 0;
            collection->pngTextures = Array<Script::TextAsset>::New(1);
            (*collection->pngTextures)[0] = Ref<Script::TextAsset>(
                reinterpret_cast<Script::TextAsset*>(ScriptingWrapperFor(m_Png)));
        }
        else
        {
            m_Texture = managed::New<Script::Texture2D>(kDrawnAtlasSize, kDrawnAtlasSize);
            Ref<Array<Script::Color>> texels = Array<Script::Color>::New(kDrawnAtlasSize * kDrawnAtlasSize);
            for (int i = 0; i < kDrawnAtlasSize * kDrawnAtlasSize; ++i)
                (*texels)[i] = Script::Color(pixels[i * 4] / 255.0f, pixels[i * 4 + 1] / 255.0f, 0.0f, 1.0f);
            m_Texture->SetPixels(texels);
            m_Texture->set_filterMode(Script::FilterMode::Point);
            m_Texture->Apply();
            material->set_mainTexture(m_Texture);
        }
        collection->materials = Array<Script::Material>::New(1);
        (*collection->materials)[0] = material;
        Ref<skrimSpriteInfo> sprite = skrimtest::QuadSprite("red", 2.4f, 1.6f, 0.0f, 0.0f, 0.5f, 1.0f);
        for (int32_t i = 0; i < 4; ++i)
            (*sprite->positions)[i] = (*sprite->positions)[i] + Script::Vector3(1.0f, 0.5f, 0.0f);
        sprite->material = material;
        collection->sprites = skrimtest::SpriteArray({sprite});
        return collection;
    }

    // The sprite's quad in a script mesh on a mesh renderer at z 5, with the material the collection draws with.
    void DrawSprite(skrimSpriteCollectionData* collection)
    {
        Ref<skrimSpriteCollectionData> active = collection->get_Active();
        Ref<skrimSpriteInfo> def = (*active->sprites)[0];
        int32_t vertexCount = 0;
        int32_t indexCount = 0;
        Builder::CountSpriteGeometry(vertexCount, indexCount, def.Get());
        Ref<Array<Script::Vector3>> positions = Array<Script::Vector3>::New(vertexCount);
        Ref<Array<Script::Vector2>> uvs = Array<Script::Vector2>::New(vertexCount);
        Ref<Array<Script::Color32>> colors = Array<Script::Color32>::New(vertexCount);
        Ref<Array<int32_t>> indices = Array<int32_t>::New(indexCount);
        Builder::FillSpriteGeometry(positions.Get(), uvs.Get(), nullptr, nullptr, 0, def.Get(), Script::Vector3(1, 1, 1));
        Builder::FillSpriteColors(colors.Get(), 0, vertexCount, Script::Color(1, 1, 1, 1), active->premultipliedAlpha);
        Builder::FillSpriteIndices(indices.Get(), 0, 0, def.Get());
        m_Mesh = managed::New<Script::Mesh>();
        m_Mesh->set_vertices(positions);
        m_Mesh->set_uv(uvs);
        m_Mesh->set_colors32(colors);
        m_Mesh->set_triangles(indices);
        m_Mesh->RecalculateBounds();

        const char* const components[] = {"Transform", "MeshFilter", "MeshRenderer", nullptr};
        Orvel::GameObject* gameObject = Orvel::CreateGameObjectWithComponents("Sprite", components);
        gameObject->GetTransform()->SetPosition(Vector3f(0.0f, 0.0f, 5.0f));
        m_Objects.push_back(gameObject);
        Ref<Script::MeshFilter> filter(
            reinterpret_cast<Script::MeshFilter*>(ScriptingWrapperFor(gameObject->QueryComponent<MeshFilter>())));
        filter->set_sharedMesh(m_Mesh);
        Ref<Script::Component> component = filter->get_renderer();
        Ref<Script::Renderer> renderer = managed::Cast<Script::Renderer>(component);
        renderer->set_material(def->materialInst.Get());
        Renderer::UpdatePendingRenderers();
    }

    // A camera at the origin looking along +z with a toolkit camera of the current layout beside it.
    Ref<skrimCamera> NewDrivenCamera()
    {
        Orvel::GameObject* gameObject = NewGameObject("Camera", true);
        auto* camera =
            static_cast<::Camera*>(Object::CreateObjectByClassID(::Camera::kClassID, 0, kMemBaseObject, kCreateObjectDefault));
        camera->Reset();
        gameObject->AttachComponent(*camera);
        camera->SetClearFlags(kCameraClearSolidColor);
        camera->SetBackgroundColor(ColorRGBAf(0, 0, 1, 1));
        m_Objects.push_back(gameObject);
        Orvel::MonoBehaviour* behaviour = AddScriptTo(*gameObject, skrimCamera::Class());
        Ref<skrimCamera> toolkit(static_cast<skrimCamera*>(behaviour->GetInstance()));
        toolkit->setup = managed::New<Skrimkit::skrimCameraSetup>();
        return toolkit;
    }

    void ExpectPixel(int x, int y, int r, int g, int b, const char* what)
    {
        uint8_t rgba[4] = {};
        ASSERT_TRUE(m_Device->ReadPixelsRGBA(x, y, 1, 1, rgba));
        const int expected[3] = {r, g, b};
        for (int c = 0; c < 3; ++c)
            EXPECT_NEAR(rgba[c], expected[c], 2) << what << " at " << x << "," << y << " channel " << c;
    }

    std::unique_ptr<GfxDeviceGLES> m_Device;
    CameraPassSteps m_SavedSteps{};
    ScriptMapper* m_Mapper = nullptr;
    Shader* m_Shader = nullptr;
    TextAsset* m_Png = nullptr;
    Ref<Script::Mesh> m_Mesh;
    Ref<Script::Texture2D> m_Texture;
    std::vector<Orvel::GameObject*> m_Objects;
};

// 100 pixels a unit on both surfaces (the native height fits): the sprite covers 240 x 160 pixels whose
// lower-left corner is 20 pixels left of and 30 below the screen centre.
TEST_F(SpriteDrawnMesaTest, ASpriteQuadShowsItsAtlasRegionWhereTheToolkitCameraProjectsIt)
{
    struct DrawnCase
    {
        int width, height;
        bool fromPng;
    };
    const DrawnCase cases[] = {{960, 640, false}, {1136, 640, false}, {960, 640, true}, {1136, 640, true}};
    for (const DrawnCase& c : cases)
    {
        if (!Start(c.width, c.height))
        {
            if (std::getenv("ORVEL_REQUIRE_GRAPHICS") != nullptr)
                FAIL() << "no OpenGL ES context on this machine";
            ORVEL_SKIP_WITHOUT_GRAPHICS() << "no OpenGL ES context on this machine";
        }
        SCOPED_TRACE(std::to_string(c.width) + (c.fromPng ? " decoded from PNG" : " stored"));
        Ref<skrimSpriteCollectionData> collection = NewDrawnCollection(c.fromPng);
        DrawSprite(collection.Get());
        Ref<skrimCamera> camera = NewDrivenCamera();
        GetRenderManager().RenderCameras();
        EXPECT_EQ(camera->targetResolution, Script::Vector2(static_cast<float>(c.width), static_cast<float>(c.height)));

        const int x0 = c.width / 2 - 20;
        const int x1 = c.width / 2 + 220;
        const int y0 = c.height / 2 - 30;
        const int y1 = c.height / 2 + 130;
        ExpectPixel(c.width / 2 + 100, c.height / 2 + 50, 255, 0, 0, "centre");
        ExpectPixel(x0 + 1, y0 + 1, 255, 0, 0, "lower left");
        ExpectPixel(x1 - 2, y0 + 1, 255, 0, 0, "lower right");
        ExpectPixel(x0 + 1, y1 - 2, 255, 0, 0, "upper left");
        ExpectPixel(x1 - 2, y1 - 2, 255, 0, 0, "upper right");
        ExpectPixel(x0 - 2, y0 + 1, 0, 0, 255, "left of it");
        ExpectPixel(x1 + 1, y1 - 2, 0, 0, 255, "right of it");
        ExpectPixel(x0 + 1, y0 - 2, 0, 0, 255, "below it");
        ExpectPixel(x1 - 2, y1 + 1, 0, 0, 255, "above it");

        // The toolkit camera updates before the engine camera culls: a zoom shows at the next frame.
        camera->set_zoomFactor(2.0f);
        GetRenderManager().RenderCameras();
        ExpectPixel(c.width / 2 - 38, c.height / 2 - 58, 255, 0, 0, "zoomed lower left");
        ExpectPixel(c.width / 2 - 42, c.height / 2 - 58, 0, 0, 255, "left of the zoomed sprite");
        Finish();
    }
}
// "1234" in a font of white squares half a unit wide, half a unit apart from the next: each digit's quad shows
// the text colour where the layout put it, the gaps show the background, and alpha 0 draws nothing.
TEST_F(SpriteDrawnMesaTest, TextMeshDigitsCoverTheQuadsTheLayoutReportsInTheirColour)
{
    if (!Start(960, 640))
    {
        if (std::getenv("ORVEL_REQUIRE_GRAPHICS") != nullptr)
            FAIL() << "no OpenGL ES context on this machine";
        ORVEL_SKIP_WITHOUT_GRAPHICS() << "no OpenGL ES context on this machine";
    }
    Orvel::MonoBehaviour* managerBehaviour = AddScript(Skrimkit::skrimUpdateManager::Class(), "Update Manager");
    Skrimkit::skrimUpdateManager::instance =
        Ref<Skrimkit::skrimUpdateManager>(static_cast<Skrimkit::skrimUpdateManager*>(managerBehaviour->GetInstance()));

    m_Texture = managed::New<Script::Texture2D>(kDrawnAtlasSize, kDrawnAtlasSize);
    Ref<Array<Script::Color>> texels = Array<Script::Color>::New(kDrawnAtlasSize * kDrawnAtlasSize);
    for (int i = 0; i < kDrawnAtlasSize * kDrawnAtlasSize; ++i)
        (*texels)[i] = Script::Color(1.0f, 1.0f, 1.0f, 1.0f);
    m_Texture->SetPixels(texels);
    m_Texture->Apply();
    Ref<Script::Shader> shader = Script::Shader::Find(skrimtest::Text("Skrimkit/Blend Vertex Color").Borrow());
    Ref<Script::Material> material = managed::New<Script::Material>(shader.Get());
    material->set_mainTexture(m_Texture);

    Orvel::MonoBehaviour* fontBehaviour = AddScript(Skrimkit::skrimFontData::Class(), "Digits");
    Ref<Skrimkit::skrimFontData> font(static_cast<Skrimkit::skrimFontData*>(fontBehaviour->GetInstance()));
    font->lineAdvance = 0.5f;
    font->baseMaterial = material;
    font->glyphTable = Array<Skrimkit::skrimFontGlyph>::New(128);
    for (int32_t c = 0; c < 128; ++c)
    {
        Ref<Skrimkit::skrimFontGlyph> glyph = managed::New<Skrimkit::skrimFontGlyph>();
        glyph->quadStart = Script::Vector3(0.0f, 0.5f, 0.0f);
        glyph->quadEnd = Script::Vector3(0.5f, 0.0f, 0.0f);
        glyph->uvEnd = Script::Vector3(1.0f, 1.0f, 0.0f);
        glyph->penAdvance = 1.0f;
        (*font->glyphTable)[c] = glyph;
    }

    const char* const components[] = {"Transform", "MeshFilter", "MeshRenderer", nullptr};
    Orvel::GameObject* gameObject = Orvel::CreateGameObjectWithComponents("Score", components);
    gameObject->GetTransform()->SetPosition(Vector3f(0.0f, 0.0f, 5.0f));
    m_Objects.push_back(gameObject);
    Orvel::MonoBehaviour* textBehaviour = AddScriptTo(*gameObject, Skrimkit::skrimTextMesh::Class());
    Ref<Skrimkit::skrimTextMesh> textMesh(static_cast<Skrimkit::skrimTextMesh*>(textBehaviour->GetInstance()));
    textMesh->set_font(font.Get());
    textMesh->set_text(skrimtest::Text("1234").Get());
    textMesh->set_color(Script::Color(0.0f, 1.0f, 0.0f, 1.0f));
    Ref<skrimCamera> camera = NewDrivenCamera();
    Renderer::UpdatePendingRenderers();
    GetRenderManager().RenderCameras();  // the toolkit camera commits the text before the picture

    // 100 pixels a unit; digit i covers x in [i, i + 0.5] units and y in [0, 0.5] from the screen centre.
    ASSERT_EQ(textMesh->pendingUpdate, 0);
    for (int i = 0; i < 4; ++i)
    {
        const Script::Vector3 low = (*textMesh->vertices)[4 * i + 2];
        const Script::Vector3 high = (*textMesh->vertices)[4 * i + 1];
        EXPECT_FLOAT_EQ(low.x, static_cast<float>(i));
        EXPECT_FLOAT_EQ(high.y, 0.5f);
        const int x = 480 + static_cast<int>(low.x * 100.0f);
        const int y = 320 + static_cast<int>(low.y * 100.0f);
        ExpectPixel(x + 25, y + 25, 0, 255, 0, "digit centre");
        ExpectPixel(x + 2, y + 2, 0, 255, 0, "digit lower left");
        ExpectPixel(x + 47, y + 47, 0, 255, 0, "digit upper right");
        ExpectPixel(x + 75, y + 25, 0, 0, 255, "gap after the digit");
    }

    textMesh->set_color(Script::Color(0.0f, 1.0f, 0.0f, 0.0f));
    GetRenderManager().RenderCameras();
    ExpectPixel(480 + 25, 320 + 25, 0, 0, 255, "transparent digit");
    // The text's own mesh goes now, while its device does (a destroyed text mesh defers it to the frame's end).
    m_Mesh = textMesh->mesh;
    Skrimkit::skrimUpdateManager::instance = nullptr;
    Finish();
}
// A text mesh destroyed from a render message of its own object hands its mesh to the engine, which keeps it
// until the camera's pass is over: the picture completes (the address sanitizer watches the draw).
TEST_F(SpriteDrawnMesaTest, ATextMeshDestroyedWhileItIsDrawnLetsTheDrawFinish)
{
    if (!Start(960, 640))
    {
        if (std::getenv("ORVEL_REQUIRE_GRAPHICS") != nullptr)
            FAIL() << "no OpenGL ES context on this machine";
        ORVEL_SKIP_WITHOUT_GRAPHICS() << "no OpenGL ES context on this machine";
    }
    Orvel::MonoBehaviour* managerBehaviour = AddScript(Skrimkit::skrimUpdateManager::Class(), "Update Manager");
    Skrimkit::skrimUpdateManager::instance =
        Ref<Skrimkit::skrimUpdateManager>(static_cast<Skrimkit::skrimUpdateManager*>(managerBehaviour->GetInstance()));
    Ref<Script::Shader> shader = Script::Shader::Find(skrimtest::Text("Skrimkit/Blend Vertex Color").Borrow());
    Ref<Script::Material> material = managed::New<Script::Material>(shader.Get());
    Orvel::MonoBehaviour* fontBehaviour = AddScript(Skrimkit::skrimFontData::Class(), "Digits");
    Ref<Skrimkit::skrimFontData> font(static_cast<Skrimkit::skrimFontData*>(fontBehaviour->GetInstance()));
    font->lineAdvance = 1.0f;
    font->baseMaterial = material;
    font->glyphTable = Array<Skrimkit::skrimFontGlyph>::New(1);
    Ref<Skrimkit::skrimFontGlyph> glyph = managed::New<Skrimkit::skrimFontGlyph>();
    glyph->quadStart = Script::Vector3(0.0f, 1.0f, 0.0f);
    glyph->quadEnd = Script::Vector3(1.0f, 0.0f, 0.0f);
    glyph->penAdvance = 1.0f;
    (*font->glyphTable)[0] = glyph;

    const char* const components[] = {"Transform", "MeshFilter", "MeshRenderer", nullptr};
    Orvel::GameObject* gameObject = Orvel::CreateGameObjectWithComponents("Score", components);
    gameObject->GetTransform()->SetPosition(Vector3f(0.0f, 0.0f, 5.0f));
    m_Objects.push_back(gameObject);
    Orvel::MonoBehaviour* textBehaviour = AddScriptTo(*gameObject, Skrimkit::skrimTextMesh::Class());
    Ref<Skrimkit::skrimTextMesh> textMesh(static_cast<Skrimkit::skrimTextMesh*>(textBehaviour->GetInstance()));
    textMesh->set_font(font.Get());
    textMesh->set_text(skrimtest::Text("88").Get());
    Skrimkit::skrimUpdateManager::FlushQueues();
    Orvel::MonoBehaviour* destroyerBehaviour = AddScriptTo(*gameObject, skrimtest::TextMeshRenderDestroyer::Class());
    ASSERT_NE(destroyerBehaviour, nullptr);
    Ref<skrimtest::TextMeshRenderDestroyer> destroyer(
        static_cast<skrimtest::TextMeshRenderDestroyer*>(destroyerBehaviour->GetInstance()));
    destroyer->m_Target = textMesh;
    skrimtest::TextMeshRenderDestroyer::s_Destroyed = 0;
    Ref<skrimCamera> camera = NewDrivenCamera();
    Renderer::UpdatePendingRenderers();
    GetRenderManager().RenderCameras();
    EXPECT_EQ(skrimtest::TextMeshRenderDestroyer::s_Destroyed, 1);
    Ref<Script::MeshFilter> filter(
        reinterpret_cast<Script::MeshFilter*>(ScriptingWrapperFor(gameObject->QueryComponent<MeshFilter>())));
    EXPECT_EQ(filter->get_sharedMesh(), nullptr);  // the filter lets go of the destroyed text's mesh
    GetRenderManager().RenderCameras();            // and the next frame draws without it
    Skrimkit::skrimUpdateManager::instance = nullptr;
    Finish();
}

// Three sprites drawn one by one, then the same three as one static batch: the same pixels, in one draw.
TEST_F(SpriteDrawnMesaTest, AStaticBatchDrawsTheSpritesItReplacesInOneDraw)
{
    constexpr int kWidth = 960, kHeight = 640;
    if (!Start(kWidth, kHeight))
    {
        if (std::getenv("ORVEL_REQUIRE_GRAPHICS") != nullptr)
            FAIL() << "no OpenGL ES context on this machine";
        ORVEL_SKIP_WITHOUT_GRAPHICS() << "no OpenGL ES context on this machine";
    }
    Ref<skrimSpriteCollectionData> collection = NewDrawnCollection(false);
    const Script::Vector3 places[3] = {{-4, -2, 0}, {-1, 1, 0}, {1.5f, -2.5f, 0}};
    Ref<skrimCamera> camera = NewDrivenCamera();
    const char* const components[] = {"Transform", "MeshFilter", "MeshRenderer", nullptr};
    auto frame = [&](int& draws) {
        Renderer::UpdatePendingRenderers();
        m_Device->ResetFrameStats();
        GetRenderManager().RenderCameras();
        draws = m_Device->GetLiveStats().drawCalls;
        std::vector<uint8_t> rgba(size_t(kWidth) * kHeight * 4);
        EXPECT_TRUE(m_Device->ReadPixelsRGBA(0, 0, kWidth, kHeight, rgba.data()));
        return rgba;
    };
    std::vector<Orvel::GameObject*> single;
    std::vector<Ref<Skrimkit::skrimSprite>> sprites;
    for (const Script::Vector3& at : places)
    {
        Orvel::GameObject* gameObject = Orvel::CreateGameObjectWithComponents("One", components);
        gameObject->GetTransform()->SetPosition(Vector3f(at.x, at.y, 5.0f));
        single.push_back(gameObject);
        Ref<Skrimkit::skrimSprite> sprite(
            static_cast<Skrimkit::skrimSprite*>(AddScriptTo(*gameObject, Skrimkit::skrimSprite::Class())->GetInstance()));
        sprite->set_collection(collection.Get());
        sprite->spriteId = 0;
        sprite->Build();
        sprites.push_back(sprite);
    }
    int oneByOneDraws = 0;
    const std::vector<uint8_t> oneByOne = frame(oneByOneDraws);
    EXPECT_EQ(oneByOneDraws, 3);
    for (const Ref<Skrimkit::skrimSprite>& sprite : sprites)
        Script::Object::DestroyImmediate(sprite->mesh.Get());  // its buffers go before the device
    for (Orvel::GameObject* gameObject : single)
        Orvel::DestroyObjectFully(gameObject, false);

    Orvel::GameObject* batchObject = Orvel::CreateGameObjectWithComponents("Batch", components);
    batchObject->GetTransform()->SetPosition(Vector3f(0.0f, 0.0f, 5.0f));
    m_Objects.push_back(batchObject);
    Ref<Skrimkit::skrimStaticSpriteBatcher> batcher(static_cast<Skrimkit::skrimStaticSpriteBatcher*>(
        AddScriptTo(*batchObject, Skrimkit::skrimStaticSpriteBatcher::Class())->GetInstance()));
    batcher->formatVersion = 2;  // its matrices come from the places
    batcher->batchFlags = 0;
    batcher->entries = Array<Skrimkit::skrimBatchEntry>::New(3);
    for (int32_t i = 0; i < 3; ++i)
    {
        Ref<Skrimkit::skrimBatchEntry> entry = managed::New<Skrimkit::skrimBatchEntry>();
        entry->collection = collection;
        entry->localPosition = places[i];
        (*batcher->entries)[i] = entry;
    }
    batcher->Build();
    int batchDraws = 0;
    const std::vector<uint8_t> batched = frame(batchDraws);
    EXPECT_EQ(batchDraws, 1);
    size_t differing = 0;
    for (size_t k = 0; k < batched.size(); ++k)
        if (std::abs(int(batched[k]) - int(oneByOne[k])) > 2)
            ++differing;
    EXPECT_EQ(differing, 0u);
    ExpectPixel(kWidth / 2 - 400 + 100, kHeight / 2 - 200 + 50, 255, 0, 0, "the first batched sprite");
    Script::Object::DestroyImmediate(batcher->batchMesh.Get());
    (void)camera;
}
} // namespace
