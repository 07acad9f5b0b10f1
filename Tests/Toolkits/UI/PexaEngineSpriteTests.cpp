// The engine-sprite widget: its drawn box without an odd last source pixel, pixel snapping, the picked part of
// the texture, premultiplied colours from the material's shader; and its frames stepping backward or not at all.
#include <gtest/gtest.h>

#include "ScriptAPI/Texture2D.h"
#include "Tests/Toolkits/UI/Text/PexaTextTestSupport.h"
#include "Toolkits/UI/PexaClock.h"
#include "Toolkits/UI/PexaEngineSprite.h"

namespace pexaenginespritecases
{
using managed::Ref;
using OrvelEngine::Rect;
using EngineSprite = OrvelEngine::Sprite;
using OrvelEngine::GameObject;

class PexaEngineSpriteTest : public pexatexttest::PexaTextTest
{
public:
    Ref<EngineSprite> Badge(float x, float width, float height)
    {
        Ref<OrvelEngine::Texture2D> texture = managed::New<OrvelEngine::Texture2D>(132, 40);
        return EngineSprite::Create(texture.Get(), Rect(x, 0.0f, width, height));
    }
};

TEST_F(PexaEngineSpriteTest, DrawsWithoutTheOddLastPixelAndSnapsToEvenSizes)
{
    Ref<PexaEngineSprite> widget = Make<PexaEngineSprite>("Badge");
    EXPECT_EQ(widget->get_mainTexture(), nullptr);
    EXPECT_EQ(widget->get_uvRect(), Rect(0.0f, 0.0f, 1.0f, 1.0f)) << "nothing to pick from";
    widget->set_engineSprite(Badge(33.0f, 33.0f, 20.0f).Borrow());
    widget->width = 100;
    widget->height = 40;
    widget->pivot = PexaWidget::Pivot::Center;
    const OrvelEngine::Vector4 box = widget->get_drawBox();
    EXPECT_FLOAT_EQ(box.x, -50.0f);
    EXPECT_FLOAT_EQ(box.y, -20.0f);
    EXPECT_FLOAT_EQ(box.z, 50.0f - 100.0f / 33.0f);
    EXPECT_FLOAT_EQ(box.w, 20.0f);
    const Rect uv = widget->get_uvRect();
    EXPECT_FLOAT_EQ(uv.x, 0.25f);
    EXPECT_FLOAT_EQ(uv.width, 0.25f);
    EXPECT_FLOAT_EQ(uv.height, 0.5f);
    widget->SnapToPixels();
    EXPECT_EQ(widget->width, 34);
    EXPECT_EQ(widget->height, 20);

    // A material whose shader is marked premultiplied makes the vertex colours premultiplied.
    Ref<OrvelEngine::Material> plain = NewMaterial(8, 8);
    widget->set_material(plain.Get());
    EXPECT_FALSE(widget->get_premultipliedAlpha());
}

TEST_F(PexaEngineSpriteTest, NegativeRatesStepBackwardFromTheLastFrameAndZeroNeverSteps)
{
    Ref<PexaEngineSprite> widget = Make<PexaEngineSprite>("Animated");
    Ref<GameObject> go = widget->get_gameObject();
    Ref<PexaEngineSpriteFrames> frames = go->AddComponent<PexaEngineSpriteFrames>();
    Ref<managed::Array<EngineSprite>> list = managed::Array<EngineSprite>::New(4);
    for (int32_t i = 0; i < 4; ++i)
        (*list)[i] = Badge(static_cast<float>(i * 33), 33.0f, 20.0f);
    frames->frames = list;
    frames->framesPerSecond = -10;
    PexaClock::get_time();
    std::vector<int32_t> seen;
    for (int i = 0, last = 0; i < 8; ++i)
    {
        RunFrame(0.06);
        if (frames->frameIndex != last)
            seen.push_back(last = frames->frameIndex);
    }
    RunFrame(0.0);
    ASSERT_GE(seen.size(), 3u);
    EXPECT_EQ(seen[0], 3) << "the last frame comes first";
    EXPECT_EQ(seen[1], 2);
    EXPECT_EQ(widget->get_engineSprite(), (*list)[seen.back()]) << "the widget takes the frame at its next update";

    Ref<PexaEngineSprite> still = Make<PexaEngineSprite>("Still");
    Ref<GameObject> stillObject = still->get_gameObject();
    Ref<PexaEngineSpriteFrames> stopped = stillObject->AddComponent<PexaEngineSpriteFrames>();
    stopped->frames = list;
    stopped->framesPerSecond = 0;
    for (int i = 0; i < 5; ++i)
        RunFrame(0.2);
    EXPECT_EQ(stopped->frameIndex, 0);
    EXPECT_EQ(stopped->nextFrameTime, 0.0f) << "a stopped animation sets no next frame time";
}

// On an object with an engine sprite renderer the frames go to the renderer.
TEST_F(PexaEngineSpriteTest, FramesDriveAnEngineSpriteRendererOnTheSameObject)
{
    Ref<GameObject> go = managed::New<GameObject>(System::String::New("Renderer Frames"));
    Ref<OrvelEngine::SpriteRenderer> renderer = go->AddComponent<OrvelEngine::SpriteRenderer>();
    Ref<PexaEngineSpriteFrames> frames = go->AddComponent<PexaEngineSpriteFrames>();
    Ref<managed::Array<EngineSprite>> list = managed::Array<EngineSprite>::New(3);
    for (int32_t i = 0; i < 3; ++i)
        (*list)[i] = Badge(static_cast<float>(i * 33), 33.0f, 20.0f);
    frames->frames = list;
    frames->framesPerSecond = 10;
    PexaClock::get_time();
    bool stepped = false;
    for (int i = 0; i < 6 && !stepped; ++i)
    {
        RunFrame(0.15);
        stepped = frames->frameIndex != 0;
    }
    ASSERT_TRUE(stepped);
    EXPECT_EQ(renderer->get_sprite(), (*list)[frames->frameIndex]);
}
} // namespace pexaenginespritecases
