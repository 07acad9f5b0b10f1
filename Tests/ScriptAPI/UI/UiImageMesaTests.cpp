// Images drawn end to end on the OpenGL ES 2.0 device (Mesa), 32 x 32 pixels, one canvas unit a pixel: a sliced
// sprite's 2-pixel border read back unstretched at its corners and edges, a radial fill of 0.25 lighting one
// quadrant, and a child clipped by a mask through the real stencil buffer.
#include <fstream>
#include <memory>
#include <sstream>
#include <string>

#include "Runtime/Player/PlayerLoopHooks.h"
#include "Runtime/ScriptBindings/BindingConversions.h"
#include "Runtime/Shaders/Material.h"
#include "Runtime/Sprites/Sprite.h"
#include "ScriptAPI/Sprite.h"
#include "ScriptAPI/Texture2D.h"
#include "ScriptAPI/UI/UiCanvasUpdateRegistry.h"
#include "ScriptAPI/UI/UiImage.h"
#include "ScriptAPI/UI/UiMask.h"
#include "Tests/Runtime/Mono/Behaviour/ScriptMesaFixture.h"
#include "Tests/ScriptAPI/UI/UiGraphicTestSupport.h"
#include "Tests/Toolkits/UI/PexaScreenScope.h"

namespace
{
using managed::Ref;
using OrvelEngine::Color;
using OrvelEngine::UI::UiFillShape;
using OrvelEngine::UI::UiImage;
using OrvelEngine::UI::UiImageKind;
using OrvelEngine::UI::UiMask;

constexpr int kImageMesaSize = 32;

class UiImageMesaTest : public scripttest::ScriptMesaTest
{
protected:
    void SetUp() override
    {
        ScriptMesaTest::SetUp();
        OrvelEngine::UI::UiCanvasUpdateRegistry::Instance();
        screen = std::make_unique<pexatest::PexaScreenScope>(kImageMesaSize, kImageMesaSize);
        SetUpDevice(kImageMesaSize);
        if (m_Device == nullptr)
            return;
        std::ifstream file(std::string(ORVEL_TEST_DATA_DIR) + "/../Tools/ShaderSources/UIDefault.shader");
        std::stringstream text;
        text << file.rdbuf();
        AddShader(text.str().c_str(), "Test/UI Images");
        Orvel::Material* material = Orvel::Material::CreateMaterial(m_Shaders.back(), 13);
        uiMaterial = Ref<OrvelEngine::Material>(reinterpret_cast<OrvelEngine::Material*>(ScriptingWrapperFor(material)));
        canvas = uitest::OverlayCanvas("Overlay");
    }
    void TearDown() override
    {
        if (m_Device != nullptr)
        {
            Orvel::DestroyObjectFully(canvas, false);
            OrvelEngine::Canvas::SendWillRenderCanvases();
            for (Ref<OrvelEngine::Texture2D>& texture : textures)
                OrvelEngine::Object::DestroyImmediate(texture.Get());
            textures.clear();
            OrvelEngine::Object::DestroyImmediate(uiMaterial.Get());
            uiMaterial = nullptr;
            TearDownDevice();
        }
        ScriptMesaTest::TearDown();
        screen.reset();
    }
    // A point-sampled sprite over a size x size texture: `border` pixels of one colour round a centre of another.
    Ref<OrvelEngine::Sprite> FramedSprite(int size, int border, Color edge, Color centre)
    {
        Ref<OrvelEngine::Texture2D> texture = managed::New<OrvelEngine::Texture2D>(size, size);
        texture->set_filterMode(OrvelEngine::FilterMode::Point);
        Ref<managed::Array<Color>> texels = managed::Array<Color>::New(size * size);
        for (int y = 0; y < size; ++y)
            for (int x = 0; x < size; ++x)
            {
                const bool inEdge = x < border || y < border || x >= size - border || y >= size - border;
                (*texels)[y * size + x] = inEdge ? edge : centre;
            }
        texture->SetPixels(texels.Get());
        texture->Apply();
        textures.push_back(texture);
        Ref<OrvelEngine::Sprite> sprite =
            OrvelEngine::Sprite::Create(texture.Get(), OrvelEngine::Rect(0, 0, float(size), float(size)));
        auto* native = ScriptingObjectToNative<::Sprite>(reinterpret_cast<ScriptingObjectPtr>(sprite.Get()));
        native->SetBorder(Vector4f(float(border), float(border), float(border), float(border)));
        return sprite;
    }
    Ref<UiImage> ImageAt(Orvel::GameObject* parent, const char* name, float width, float height, float x, float y,
                         OrvelEngine::Sprite* sprite, UiImageKind kind, Orvel::GameObject** made = nullptr)
    {
        Orvel::GameObject* element = uitest::Drawable(name, parent, width, height, x, y);
        if (made != nullptr)
            *made = element;
        Ref<UiImage> image = Wrapper<UiImage>(AddScriptTo(*element, UiImage::Class()));
        image->set_Material(uiMaterial.Get());
        image->set_Sprite(sprite);
        image->set_Kind(kind);
        return image;
    }
    template <class T>
    static Ref<T> Wrapper(::Object* object)
    {
        return Ref<T>(reinterpret_cast<T*>(ScriptingWrapperFor(object)));
    }
    // One frame of the canvases: layout, the script rebuilds and batches, the overlays over a blue frame.
    void Draw()
    {
        const float blue[4] = {0.0f, 0.0f, 1.0f, 1.0f};
        m_Device->Clear(kClearColor | kClearDepth | kClearStencil, blue, 1.0f, 0);
        GetPlayerLoopHooks().canvasUpdate();
        GetPlayerLoopHooks().canvasWillRender();
        GetPlayerLoopHooks().canvasRenderOverlays();
    }

    std::unique_ptr<pexatest::PexaScreenScope> screen;
    Ref<OrvelEngine::Material> uiMaterial;
    std::vector<Ref<OrvelEngine::Texture2D>> textures;
    Orvel::GameObject* canvas = nullptr;
};

TEST_F(UiImageMesaTest, ASlicedSpriteKeepsItsBorderAtTheCornersAndEdges)
{
    if (m_Device == nullptr)
        return;
    Ref<OrvelEngine::Sprite> framed = FramedSprite(8, 2, Color(1, 0, 0, 1), Color(0, 1, 0, 1));
    ImageAt(canvas, "Sliced", 24, 12, 0, 0, framed.Get(), UiImageKind::Sliced);  // pixels x 4..27, y 10..21
    Draw();
    for (const auto& [x, y] : {std::pair{4, 10}, std::pair{5, 11}, std::pair{27, 21}, std::pair{4, 21}, std::pair{26, 10},
                               std::pair{5, 16}, std::pair{26, 16}, std::pair{16, 11}, std::pair{16, 20}})
        ExpectPixel(x, y, 255, 0, 0);
    for (const auto& [x, y] : {std::pair{6, 12}, std::pair{25, 19}, std::pair{16, 16}, std::pair{6, 16}})
        ExpectPixel(x, y, 0, 255, 0);
    ExpectPixel(3, 16, 0, 0, 255);
    ExpectPixel(16, 22, 0, 0, 255);
}

TEST_F(UiImageMesaTest, ARadialFillOfAQuarterLightsTheLowerLeftQuadrant)
{
    if (m_Device == nullptr)
        return;
    Ref<OrvelEngine::Sprite> plain = FramedSprite(4, 0, Color(1, 1, 0, 1), Color(1, 1, 0, 1));
    Ref<UiImage> image = ImageAt(canvas, "Fill", 16, 16, 0, 0, plain.Get(), UiImageKind::Filled);  // x, y 8..23
    image->set_FillShape(UiFillShape::RadialFull);
    image->set_FillFraction(0.25f);
    Draw();
    ExpectPixel(11, 11, 255, 255, 0);
    ExpectPixel(14, 9, 255, 255, 0);
    ExpectPixel(11, 20, 0, 0, 255);
    ExpectPixel(20, 20, 0, 0, 255);
    ExpectPixel(20, 11, 0, 0, 255);
}

TEST_F(UiImageMesaTest, AMaskClipsItsLargerChildThroughTheStencilBuffer)
{
    if (m_Device == nullptr)
        return;
    Ref<OrvelEngine::Sprite> white = FramedSprite(4, 0, Color(1, 1, 1, 1), Color(1, 1, 1, 1));
    Orvel::GameObject* maskObject = nullptr;
    Ref<UiImage> maskImage = ImageAt(canvas, "Mask", 16, 32, -8, 0, white.Get(), UiImageKind::Simple, &maskObject);
    maskImage->set_Color(Color(0, 1, 0, 1));
    Wrapper<UiMask>(AddScriptTo(*maskObject, UiMask::Class()));
    Ref<UiImage> child = ImageAt(maskObject, "Child", 32, 32, 8, 0, white.Get(), UiImageKind::Simple);
    child->set_Color(Color(1, 0, 0, 1));
    Draw();
    ExpectPixel(4, 16, 255, 0, 0);   // inside the mask: the child
    ExpectPixel(15, 16, 255, 0, 0);
    ExpectPixel(17, 16, 0, 0, 255);  // outside: the frame as it was
    ExpectPixel(28, 16, 0, 0, 255);
}
} // namespace
