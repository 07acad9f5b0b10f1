// The image as a raycast filter, its native size and its layout sizes: the threshold that keeps the test off, a
// sprite transparent on its left half, the sliced and tiled mappings back onto the sprite, an unreadable texture,
// a displayed sprite without an own one, and the preferred sizes by kind.
#include <vector>

#include "Runtime/Textures/Texture2D.h"
#include "ScriptAPI/Texture2D.h"
#include "ScriptAPI/UI/UiImage.h"
#include "Tests/ScriptAPI/UI/UiControlTestSupport.h"
#include "Tests/ScriptAPI/UI/UiImageTestSupport.h"

namespace
{
using managed::Ref;
using OrvelEngine::Vector2;
using OrvelEngine::UI::UiImage;
using OrvelEngine::UI::UiImageKind;

constexpr int kTextureWidth = 32, kTextureHeight = 16;

class UiImageHitTest : public uitest::UiControlTest
{
protected:
    void SetUp() override
    {
        UiControlTest::SetUp();
        canvas = uitest::OverlayCanvas();
    }
    // A 32 x 16 sprite whose texture is clear on its left half and opaque on its right half.
    Ref<OrvelEngine::Sprite> HalfClearSprite(bool readable)
    {
        texture = managed::New<OrvelEngine::Texture2D>(kTextureWidth, kTextureHeight);
        Ref<managed::Array<OrvelEngine::Color>> pixels = managed::Array<OrvelEngine::Color>::New(kTextureWidth * kTextureHeight);
        for (int y = 0; y < kTextureHeight; ++y)
            for (int x = 0; x < kTextureWidth; ++x)
                (*pixels)[y * kTextureWidth + x] = OrvelEngine::Color(1, 1, 1, x < kTextureWidth / 2 ? 0.0f : 1.0f);
        texture->SetPixels(pixels.Get());
        texture->Apply(false, !readable);
        Ref<OrvelEngine::Sprite> sprite = uitest::TestSprite(kTextureWidth, kTextureHeight);
        auto* native = ScriptingObjectToNative<::Sprite>(reinterpret_cast<ScriptingObjectPtr>(sprite.Get()));
        native->GetRenderData().texture = ScriptingObjectToNative<::Texture2D>(reinterpret_cast<ScriptingObjectPtr>(texture.Get()));
        return sprite;
    }
    Ref<UiImage> Image(float width, float height, OrvelEngine::Sprite* sprite)
    {
        element = uitest::Drawable("Image", canvas, width, height);
        Ref<UiImage> image = Add<UiImage>(element);
        image->set_Sprite(sprite);
        return image;
    }
    bool HitAt(UiImage* image, float x, float y) { return image->AcceptsRaycastAt(ScreenOf(element, Vector2(x, y)), nullptr); }
    Orvel::GameObject* canvas = nullptr;
    Orvel::GameObject* element = nullptr;
    Ref<OrvelEngine::Texture2D> texture;
};

TEST_F(UiImageHitTest, TheDefaultThresholdTakesTransparentPixelsAndHalfRefusesTheClearHalf)
{
    Ref<UiImage> image = Image(64, 32, HalfClearSprite(true).Get());
    EXPECT_FLOAT_EQ(image->get_HitAlphaThreshold(), 1.0f);
    EXPECT_TRUE(HitAt(image.Get(), -30, -14));  // the clear lower-left corner
    image->set_HitAlphaThreshold(0.5f);
    EXPECT_FALSE(HitAt(image.Get(), -30, -14));
    EXPECT_FALSE(HitAt(image.Get(), -10, 5));
    EXPECT_TRUE(HitAt(image.Get(), 10, 5));
    EXPECT_TRUE(HitAt(image.Get(), 30, 14));
    image->set_HitAlphaThreshold(0.0f);
    EXPECT_TRUE(HitAt(image.Get(), -30, -14));
}

TEST_F(UiImageHitTest, AnUnreadableTextureLogsAnErrorAndTakesTheHit)
{
    Ref<UiImage> image = Image(64, 32, HalfClearSprite(false).Get());
    image->set_HitAlphaThreshold(0.5f);
    EXPECT_TRUE(HitAt(image.Get(), -30, -14));
    EXPECT_TRUE(HitAt(image.Get(), -20, -14));
    size_t errors = 0;
    for (const std::string& message : log.messages)
        if (message.find("needs its texture readable") != std::string::npos && message.find("not readable") != std::string::npos)
            ++errors;
    EXPECT_EQ(errors, 2u);
}

TEST_F(UiImageHitTest, ADisplayedSpriteWithoutAnOwnOneMapsThroughTheDisplayedSprite)
{
    Ref<UiImage> image = Image(64, 32, nullptr);
    image->set_DisplayedSprite(HalfClearSprite(true).Get());
    image->set_HitAlphaThreshold(0.5f);
    EXPECT_FALSE(HitAt(image.Get(), -20, 0));
    EXPECT_TRUE(HitAt(image.Get(), 20, 0));
}

TEST_F(UiImageHitTest, SlicedAndTiledImagesMapTheirMiddleAndBordersBackOntoTheSprite)
{
    // A 30 x 30 sprite with 10-pixel borders, the image three times as wide.
    Ref<OrvelEngine::Sprite> sprite = uitest::TestSprite(30, 30, Vector4f(10, 10, 10, 10));
    Ref<UiImage> image = Image(90, 30, sprite.Get());
    image->set_Kind(UiImageKind::Sliced);
    const OrvelEngine::Rect rect(0, 0, 90, 30);
    struct Case
    {
        float x, mappedX;  // the middle third stretches the sprite's 10-pixel middle over 70 units
    };
    for (const Case& test : {Case{45, 15}, Case{30, 10.0f + 10.0f * 20.0f / 70.0f}, Case{5, 5}, Case{85, 25}, Case{80, 20}})
    {
        SCOPED_TRACE(test.x);
        EXPECT_NEAR(image->MapToSprite(Vector2(test.x, 15), rect).x, test.mappedX, 1e-4f);
    }
    image->set_Kind(UiImageKind::Tiled);
    EXPECT_NEAR(image->MapToSprite(Vector2(45, 15), rect).x, 15.0f, 1e-4f);  // 35 into the middle: 5 into a tile
    image->set_Kind(UiImageKind::Simple);
    EXPECT_NEAR(image->MapToSprite(Vector2(45, 15), rect).x, 15.0f, 1e-4f);
}

TEST_F(UiImageHitTest, NativeSizeAndPreferredSizesFollowTheSpriteAndItsBorders)
{
    Ref<UiImage> image = Image(10, 10, uitest::TestSprite(64, 32).Get());
    uitest::ElementRect(element)->set_anchorMax(Vector2(1, 1));
    image->ResizeToNativeSize();
    Ref<OrvelEngine::RectTransform> rect = uitest::ElementRect(element);
    EXPECT_EQ(rect->get_anchorMax(), rect->get_anchorMin());
    EXPECT_EQ(rect->get_sizeDelta(), Vector2(64, 32));
    EXPECT_FLOAT_EQ(image->get_preferredWidth(), 64.0f);
    EXPECT_FLOAT_EQ(image->get_preferredHeight(), 32.0f);
    image->set_Sprite(uitest::TestSprite(64, 32, Vector4f(10, 4, 12, 6)).Get());
    image->set_Kind(UiImageKind::Sliced);
    EXPECT_FLOAT_EQ(image->get_preferredWidth(), 22.0f);
    EXPECT_FLOAT_EQ(image->get_preferredHeight(), 10.0f);
    image->set_Sprite(nullptr);
    EXPECT_FLOAT_EQ(image->get_preferredWidth(), 0.0f);
    EXPECT_FLOAT_EQ(image->get_minWidth(), 0.0f);
    EXPECT_FLOAT_EQ(image->get_flexibleWidth(), -1.0f);
}
} // namespace
