// The progress bar: the value clamped and shown by the first display set (clipped sprite, scaled transform,
// sliced sprite), completion announced once at exactly 1 and re-armed below it, nothing shown outside play.
#include <gtest/gtest.h>

#include "Runtime/Objects/Object.h"
#include "ScriptAPI/Transform.h"
#include "Tests/Toolkits/Skrimkit/SpriteKindTestSupport.h"
#include "Toolkits/Skrimkit/Sprites/skrimClippedSprite.h"
#include "Toolkits/Skrimkit/Sprites/skrimSlicedSprite.h"
#include "Toolkits/Skrimkit/UI/skrimUIProgressBar.h"

namespace
{
using managed::Ref;
using OrvelEngine::Vector2;
using OrvelEngine::Vector3;
using Skrimkit::skrimClippedSprite;
using Skrimkit::skrimSlicedSprite;
using Skrimkit::skrimUIProgressBar;
using skrimtest::VectorNear;

class UIProgressBarTest : public skrimtest::SpriteKindTest
{
protected:
    void SetUp() override
    {
        SpriteKindTest::SetUp();
        wasPlaying = IsScenePlaying();
        SetIsScenePlaying(true);
        bar = AddKind<skrimUIProgressBar>(NativeObject("Bar"));
        bar->OnProgressComplete += managed::Delegate<void()>::Create([this] { ++completions; });
    }
    void TearDown() override
    {
        bar = nullptr;
        SetIsScenePlaying(wasPlaying);
        SpriteKindTest::TearDown();
    }
    Ref<skrimUIProgressBar> bar;
    int completions = 0;
    bool wasPlaying = false;
};

TEST_F(UIProgressBarTest, CompletionIsALatchThatOnlyExactlyOneSets)
{
    Ref<OrvelEngine::Transform> scaled = Wrapper(NativeObject("Scaled"))->get_transform();
    bar->scalableBar = scaled;
    struct Case
    {
        float set, stored;
        int completions;
    };
    // 1.7 clamps and completes; 1 again is silent; 0.99 re-arms; 1 completes again; just below 1 never does.
    const Case cases[] = {{1.7f, 1.0f, 1}, {1.0f, 1.0f, 1}, {0.99f, 0.99f, 1}, {1.0f, 1.0f, 2},
                          {0.9999999f, 0.9999999f, 2}, {0.9999999f, 0.9999999f, 2}, {-3.0f, 0.0f, 2}};
    for (const Case& c : cases)
    {
        bar->set_Value(c.set);
        EXPECT_FLOAT_EQ(bar->get_Value(), c.stored) << c.set;
        EXPECT_FLOAT_EQ(scaled->get_localScale().x, c.stored) << c.set;
        EXPECT_EQ(completions, c.completions) << c.set;
    }
}

TEST_F(UIProgressBarTest, AClippedSpriteWinsOverAScaledTransform)
{
    Ref<OrvelEngine::Material> material = NewMaterial();
    Ref<skrimClippedSprite> clipped =
        NewKind<skrimClippedSprite>(CollectionOf("Bars", {Quad("bar", 4, 2, 0.125f, material.Get())}).Get());
    Ref<OrvelEngine::Transform> scaled = Wrapper(NativeObject("Scaled"))->get_transform();
    bar->clippedSpriteBar = clipped;
    bar->scalableBar = scaled;
    bar->set_Value(0.25f);
    EXPECT_TRUE(VectorNear(clipped->get_clipTopRight(), Vector2(0.25f, 1)));
    EXPECT_TRUE(VectorNear(scaled->get_localScale(), Vector3(1, 1, 1)));
    // The clipped mesh now ends a quarter of the way along the 4-unit bar.
    EXPECT_NEAR((*clipped->meshPositions)[3].x, -1.0f, 1e-5f);
}

TEST_F(UIProgressBarTest, ASlicedBarGrowsFromItsTwoEndCapsToItsAuthoredWidth)
{
    Ref<OrvelEngine::Material> material = NewMaterial();
    // A 100-pixel sprite (one unit a texel) with borders of a fifth on each side, authored 300 by 40.
    Ref<skrimSlicedSprite> sliced =
        NewKind<skrimSlicedSprite>(CollectionOf("Panels", {Quad("panel", 100, 40, 1.0f, material.Get())}).Get());
    sliced->borderLeft = sliced->borderRight = 0.2f;
    sliced->set_dimensions(Vector2(300, 40));
    bar->slicedSpriteBar = sliced;
    const struct
    {
        float value;
        Vector2 size;
    } cases[] = {{0.0f, {40, 40}}, {0.5f, {170, 40}}, {1.0f, {300, 40}}, {0.5f, {170, 40}}};
    for (const auto& c : cases)
    {
        bar->set_Value(c.value);
        EXPECT_TRUE(VectorNear(sliced->get_dimensions(), c.size)) << c.value;
    }
}

TEST_F(UIProgressBarTest, OutsidePlayTheValueIsStoredButNothingIsShownOrAnnounced)
{
    Ref<OrvelEngine::Transform> scaled = Wrapper(NativeObject("Scaled"))->get_transform();
    bar->scalableBar = scaled;
    SetIsScenePlaying(false);
    bar->set_Value(1.0f);
    EXPECT_FLOAT_EQ(bar->get_Value(), 1.0f);
    EXPECT_FLOAT_EQ(scaled->get_localScale().x, 1.0f);
    bar->set_Value(0.5f);
    EXPECT_FLOAT_EQ(scaled->get_localScale().x, 1.0f);
    EXPECT_EQ(completions, 0);
}
} // namespace
