// Raw images on a canvas: the white texture over the window without a texture, a window's native size and uvs,
// the odd-size rule that leaves a 3 x 3 texture three quarters of its rect, and setters that mark nothing for an
// equal value.
#include <vector>

#include "Runtime/Textures/BuiltinTextures.h"
#include "Runtime/Textures/Texture2D.h"
#include "ScriptAPI/Texture2D.h"
#include "ScriptAPI/UI/UiRawImage.h"
#include "Tests/ScriptAPI/UI/UiGraphicTestSupport.h"

namespace
{
using managed::Ref;
using OrvelEngine::Vector2;
using OrvelEngine::UI::UiRawImage;
using namespace uitest;

class UiRawImageTest : public uitest::UiGraphicTest
{
protected:
    // The graphic falls back to the engine's white texture, one of the built-in textures.
    void SetUp() override
    {
        UiGraphicTest::SetUp();
        if (Texture2D::WhiteTexture() == nullptr)
            madeBuiltins = InitializeBuiltinTextures();
    }
    void TearDown() override
    {
        for (Ref<OrvelEngine::Texture2D>& texture : textures)
            OrvelEngine::Object::DestroyImmediate(texture.Get());
        textures.clear();
        UiGraphicTest::TearDown();
        if (madeBuiltins)
            CleanupBuiltinTextures();
    }
    OrvelEngine::Texture2D* Texture(int32_t width, int32_t height)
    {
        textures.push_back(managed::New<OrvelEngine::Texture2D>(width, height));
        return textures.back().Get();
    }
    // x, y, u, v per vertex of what the renderer holds.
    static std::vector<float> Corners(Orvel::GameObject* element)
    {
        std::vector<float> values;
        const ::CanvasRenderer* renderer = NativeRenderer(element);
        for (int32_t i = 0; i < renderer->GetVertexCount(); ++i)
        {
            const auto& vertex = renderer->GetVertices()[i];
            for (float value : {vertex.position.x, vertex.position.y, vertex.uv.x, vertex.uv.y})
                values.push_back(value);
        }
        return values;
    }
    std::vector<Ref<OrvelEngine::Texture2D>> textures;
    bool madeBuiltins = false;
};

TEST_F(UiRawImageTest, WithoutATextureTheWhiteTextureCoversTheWindowQuad)
{
    Orvel::GameObject* canvas = OverlayCanvas();
    Orvel::GameObject* element = Drawable("Raw", canvas, 40.0f, 20.0f);
    Ref<UiRawImage> raw = Add<UiRawImage>(element);
    raw->set_UvWindow(OrvelEngine::Rect(0.25f, 0.0f, 0.5f, 1.0f));
    DrawFrame(canvas);
    EXPECT_EQ(raw->get_MainTexture().Get(), OrvelEngine::Texture2D::get_whiteTexture().Get());
    EXPECT_EQ(Corners(element),
              (std::vector<float>{-20, -10, 0.25f, 0, -20, 10, 0.25f, 1, 20, 10, 0.75f, 1, 20, -10, 0.75f, 0}));
}

TEST_F(UiRawImageTest, AWindowGivesTheNativeSizeAndItsUvsFillTheRect)
{
    Orvel::GameObject* canvas = OverlayCanvas();
    Orvel::GameObject* element = Drawable("Raw", canvas, 60.0f, 30.0f);
    Ref<UiRawImage> raw = Add<UiRawImage>(element);
    raw->set_Texture(Texture(256, 128));
    raw->set_UvWindow(OrvelEngine::Rect(0.0f, 0.0f, 0.5f, 1.0f));
    DrawFrame(canvas);
    EXPECT_EQ(Corners(element),
              (std::vector<float>{-30, -15, 0, 0, -30, 15, 0, 1, 30, 15, 0.5f, 1, 30, -15, 0.5f, 0}));
    raw->ResizeToNativeSize();
    EXPECT_EQ(ElementRect(element)->get_sizeDelta(), Vector2(128.0f, 128.0f));
    EXPECT_EQ(ElementRect(element)->get_anchorMax(), ElementRect(element)->get_anchorMin());
}

TEST_F(UiRawImageTest, AnOddTexelCountFillsThatShareOfTheRectFromItsLowerLeft)
{
    Orvel::GameObject* canvas = OverlayCanvas();
    Orvel::GameObject* element = Drawable("Raw", canvas, 40.0f, 40.0f);
    Ref<UiRawImage> raw = Add<UiRawImage>(element);
    raw->set_Texture(Texture(3, 3));
    DrawFrame(canvas);
    // 3 of 4 along each axis: from -20 to -20 + 0.75 * 40.
    EXPECT_EQ(Positions(element), (std::vector<float>{-20, -20, -20, 10, 10, 10, 10, -20}));
}

TEST_F(UiRawImageTest, TheSameTextureOrWindowMarksNothingAndAnotherTextureMarksBoth)
{
    Orvel::GameObject* canvas = OverlayCanvas();
    Ref<UiRawImage> raw = Add<UiRawImage>(Drawable("Raw", canvas));
    OrvelEngine::Texture2D* texture = Texture(8, 8);
    raw->set_Texture(texture);
    DrawFrame(canvas);
    raw->set_Texture(texture);
    raw->set_UvWindow(OrvelEngine::Rect(0.0f, 0.0f, 1.0f, 1.0f));
    EXPECT_FALSE(raw->verticesDirty);
    EXPECT_FALSE(raw->materialDirty);
    raw->set_Texture(Texture(4, 4));
    EXPECT_TRUE(raw->verticesDirty);
    EXPECT_TRUE(raw->materialDirty);
}
} // namespace
