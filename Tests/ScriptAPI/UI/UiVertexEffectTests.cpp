// The vertex effects on a real graphic's rebuild: the shadow's copy and its alpha, the outline's four offsets, the
// clamped offset that marks nothing when unchanged, an inactive effect, position as uv1, and a list beyond the
// canvas renderer's limit.
#include "Runtime/Text/UIVertex.h"
#include "ScriptAPI/UI/UiCanvasUpdateRegistry.h"
#include "ScriptAPI/UI/UiImage.h"
#include "ScriptAPI/UI/UiVertexEffects.h"
#include "Tests/ScriptAPI/UI/UiImageTestSupport.h"

namespace
{
using managed::Ref;
using OrvelEngine::Color;
using OrvelEngine::Vector2;
using OrvelEngine::UI::UiImage;
using OrvelEngine::UI::UiOutline;
using OrvelEngine::UI::UiPositionAsUV1;
using OrvelEngine::UI::UiShadow;
using namespace uitest;

class UiVertexEffectTest : public uitest::UiGraphicTest
{
protected:
    // A 20 x 10 image drawn once with the effect of the class beside it.
    template <class E>
    Ref<E> Effect(Ref<UiImage>* image = nullptr)
    {
        element = Drawable("Image", canvas, 20.0f, 10.0f);
        Ref<UiImage> made = Add<UiImage>(element);
        Ref<E> effect = Add<E>(element);
        if (image != nullptr)
            *image = made;
        DrawFrame(canvas);
        return effect;
    }
    const ::UIVertex& Vertex(int i) const { return NativeRenderer(element)->GetVertices()[i]; }
    Orvel::GameObject* canvas = OverlayCanvas();
    Orvel::GameObject* element = nullptr;
};

TEST_F(UiVertexEffectTest, TheDefaultShadowPutsAnOffsetHalfAlphaCopyBeneathTheQuad)
{
    Ref<UiImage> image;
    Effect<UiShadow>(&image);
    ASSERT_EQ(VertexCount(element), 8);
    EXPECT_EQ(Vertex(0).position.x, -9.0f);
    EXPECT_EQ(Vertex(0).position.y, -6.0f);
    EXPECT_EQ(Vertex(0).color.r, 0);
    EXPECT_EQ(Vertex(0).color.a, 127);
    EXPECT_EQ(Vertex(4).position.x, -10.0f);
    EXPECT_EQ(Vertex(4).color.a, 255);

    image->set_Color(Color(1, 1, 1, 128.0f / 255.0f));
    Frame();
    EXPECT_EQ(Vertex(0).color.a, 63);
}

TEST_F(UiVertexEffectTest, AShadowWithoutAlphaMultiplicationKeepsItsOwnAlpha)
{
    Ref<UiImage> image;
    Ref<UiShadow> shadow = Effect<UiShadow>(&image);
    shadow->set_multiplyGraphicAlpha(false);
    image->set_Color(Color(1, 1, 1, 128.0f / 255.0f));
    Frame();
    EXPECT_EQ(Vertex(0).color.a, 127);
}

TEST_F(UiVertexEffectTest, TheOutlineAddsFourDiagonalCopiesBeforeTheSource)
{
    Effect<UiOutline>();
    ASSERT_EQ(VertexCount(element), 20);
    const float offsets[4][2] = {{1, -1}, {1, 1}, {-1, -1}, {-1, 1}};
    for (int k = 0; k < 4; ++k)
    {
        EXPECT_EQ(Vertex(4 * k).position.x, -10.0f + offsets[k][0]) << k;
        EXPECT_EQ(Vertex(4 * k).position.y, -5.0f + offsets[k][1]) << k;
    }
    EXPECT_EQ(Vertex(16).position.x, -10.0f);
    EXPECT_EQ(Vertex(16).color.a, 255);
}

TEST_F(UiVertexEffectTest, TheOffsetIsClampedAndAnUnchangedOneMarksNothing)
{
    Ref<UiShadow> shadow = Effect<UiShadow>();
    shadow->set_shadowOffset(Vector2(1000.0f, -1000.0f));
    EXPECT_EQ(shadow->get_shadowOffset(), Vector2(600.0f, -600.0f));
    Frame();
    shadow->set_shadowOffset(Vector2(600.0f, -600.0f));
    EXPECT_EQ(OrvelEngine::UI::UiCanvasUpdateRegistry::Instance()->graphicQueue->get_Count(), 0);
}

TEST_F(UiVertexEffectTest, AnInactiveEffectLeavesTheListAlone)
{
    Ref<UiShadow> shadow = Effect<UiShadow>();
    shadow->set_enabled(false);
    Frame();
    EXPECT_EQ(VertexCount(element), 4);
}

TEST_F(UiVertexEffectTest, PositionAsUv1CopiesXAndYOnly)
{
    Effect<UiPositionAsUV1>();
    ASSERT_EQ(VertexCount(element), 4);
    for (int i = 0; i < 4; ++i)
    {
        EXPECT_EQ(Vertex(i).uv2.x, Vertex(i).position.x);
        EXPECT_EQ(Vertex(i).uv2.y, Vertex(i).position.y);
    }
    EXPECT_EQ(Vertex(2).uv.x, 1.0f);
}
} // namespace

namespace
{
TEST_F(UiVertexEffectTest, AnOutlineBeyondTheRendererLimitGivesItNoGeometry)
{
    // 10,000 tiles (40,000 vertices) become 200,000 under the outline.
    Ref<OrvelEngine::Sprite> dot = uitest::TestSprite(1, 1);
    element = Drawable("Huge", canvas, 1000.0f, 1.0f);
    Ref<UiImage> image = Add<UiImage>(element);
    image->set_Sprite(dot.Get());
    image->set_Kind(OrvelEngine::UI::UiImageKind::Tiled);
    Add<UiOutline>(element);
    uitest::LoggedLines logged;
    DrawFrame(canvas);
    EXPECT_EQ(VertexCount(element), 0);
    EXPECT_EQ(logged.Containing("takes at most 65535 vertices"), 1u);
}
} // namespace
