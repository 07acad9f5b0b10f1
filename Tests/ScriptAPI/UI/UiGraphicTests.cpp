// The graphic base on real canvases: what colour and material changes queue, the base quad and the rects that give
// none, geometry before material in the rebuild, the registry following parent changes, colour fades on the
// canvas renderer alone, the raycast filter chain with canvas groups, and a cached canvas that was destroyed.
#include "Runtime/Scene/DestroyObjects.h"
#include "Runtime/UI/CanvasGroup.h"
#include "ScriptAPI/UI/UiCanvasUpdateRegistry.h"
#include "ScriptAPI/UI/UiImage.h"
#include "Tests/ScriptAPI/UI/UiGraphicTestScripts.h"
#include "Tests/ScriptAPI/UI/UiGraphicTestSupport.h"

namespace
{
using managed::Ref;
using OrvelEngine::Color;
using OrvelEngine::Vector2;
using OrvelEngine::UI::UiCanvasUpdateRegistry;
using OrvelEngine::UI::UiGraphic;
using OrvelEngine::UI::UiGraphicRegistry;
using OrvelEngine::UI::UiImage;

using namespace uitest;

class UiGraphicBaseTest : public uitest::UiGraphicTest
{
protected:
    static int32_t QueuedGraphics() { return UiCanvasUpdateRegistry::Instance()->graphicQueue->get_Count(); }
    static bool Registered(Orvel::GameObject* canvas, UiGraphic* graphic)
    {
        return UiGraphicRegistry::GetGraphics(ScriptCanvas(canvas).Get())->Contains(graphic);
    }
};

TEST_F(UiGraphicBaseTest, TheSameColourQueuesNothingAndOneChannelQueuesTheVertices)
{
    Orvel::GameObject* canvas = OverlayCanvas();
    Ref<UiImage> image = Add<UiImage>(Drawable("Image", canvas));
    DrawFrame(canvas);
    ASSERT_EQ(QueuedGraphics(), 0);
    image->set_Color(Color(1, 1, 1, 1));
    EXPECT_EQ(QueuedGraphics(), 0);
    image->set_Color(Color(1, 0.5f, 1, 1));
    EXPECT_EQ(QueuedGraphics(), 1);
    EXPECT_TRUE(image->verticesDirty);
    EXPECT_FALSE(image->materialDirty);
}

TEST_F(UiGraphicBaseTest, NoMaterialFallsBackToTheCanvasDefaultAndTheSameMaterialMarksNothing)
{
    Orvel::GameObject* canvas = OverlayCanvas();
    Ref<UiImage> image = Add<UiImage>(Drawable("Image", canvas));
    Ref<OrvelEngine::Material> fallback = OrvelEngine::Canvas::GetDefaultCanvasMaterial();
    EXPECT_EQ(image->get_Material().Get(), fallback.Get());
    DrawFrame(canvas);
    image->set_Material(nullptr);
    EXPECT_EQ(QueuedGraphics(), 0);
}

TEST_F(UiGraphicBaseTest, AZeroRectGivesOneQuadAndANegativeWidthGivesNone)
{
    Orvel::GameObject* canvas = OverlayCanvas();
    Orvel::GameObject* zero = Drawable("Zero", canvas, 0.0f, 0.0f, 10.0f, 20.0f);
    Orvel::GameObject* negative = Drawable("Negative", canvas, -5.0f, 10.0f);
    Add<UiImage>(zero);
    Add<UiImage>(negative);
    DrawFrame(canvas);
    EXPECT_EQ(Positions(zero), std::vector<float>(8, 0.0f));
    EXPECT_EQ(VertexCount(negative), 0);
}

TEST_F(UiGraphicBaseTest, TheBaseQuadRunsBottomLeftTopLeftTopRightBottomRight)
{
    Orvel::GameObject* canvas = OverlayCanvas();
    Orvel::GameObject* element = Drawable("Image", canvas, 40.0f, 20.0f);
    Add<UiImage>(element);
    DrawFrame(canvas);
    EXPECT_EQ(Positions(element), (std::vector<float>{-20, -10, -20, 10, 20, 10, 20, -10}));
}

TEST_F(UiGraphicBaseTest, EnablingPushesGeometryBeforeMaterialInTheNextFrame)
{
    Orvel::GameObject* canvas = OverlayCanvas();
    Orvel::GameObject* element = Drawable("Image", canvas);
    Ref<UiImage> image = Add<UiImage>(element);
    Add<uitest::UiTestRebuildProbe>(element);
    DrawFrame(canvas);
    image->set_enabled(false);
    uitest::Notes().clear();
    image->set_enabled(true);
    EXPECT_TRUE(uitest::Notes().empty());
    Frame();
    EXPECT_EQ(uitest::Notes(), (std::vector<std::string>{"Vertices 4", "Material"}));
}

TEST_F(UiGraphicBaseTest, MovingUnderAnotherCanvasLeavesTheOldRegistryFirst)
{
    Orvel::GameObject* first = OverlayCanvas("First");
    Orvel::GameObject* second = OverlayCanvas("Second");
    Orvel::GameObject* element = Drawable("Image", first);
    Ref<UiImage> image = Add<UiImage>(element);
    ASSERT_TRUE(Registered(first, image.Get()));
    EXPECT_FALSE(Registered(second, image.Get()));
    element->GetTransform()->SetParent(second->GetTransform(), 0);
    EXPECT_FALSE(Registered(first, image.Get()));
    EXPECT_TRUE(Registered(second, image.Get()));
    EXPECT_EQ(image->get_Canvas().Get(), ScriptCanvas(second).Get());
}

TEST_F(UiGraphicBaseTest, FadingMovesOnlyTheRendererColourAndTheCurrentColourStartsNothing)
{
    Orvel::GameObject* canvas = OverlayCanvas();
    Orvel::GameObject* element = Drawable("Image", canvas);
    Ref<UiImage> image = Add<UiImage>(element);
    DrawFrame(canvas);
    image->FadeColorTo(Color(1, 1, 1, 1), 1.0f, true, true);
    EXPECT_EQ(image->colorTweenRunner->running, nullptr);
    image->FadeColorTo(Color(0, 0, 0, 0), 1.0f, true, false, false);
    EXPECT_EQ(image->colorTweenRunner->running, nullptr);

    image->FadeAlphaTo(0.5f, 0.0f, true);
    ASSERT_NE(image->colorTweenRunner->running, nullptr);
    Ref<OrvelEngine::CanvasRenderer> renderer = image->get_CanvasRenderer();
    const Color faded = renderer->GetColor();
    EXPECT_FLOAT_EQ(faded.r, 1.0f);
    EXPECT_FLOAT_EQ(faded.g, 1.0f);
    EXPECT_FLOAT_EQ(faded.b, 1.0f);
    EXPECT_FLOAT_EQ(faded.a, 0.5f);
    const Color own = image->get_Color();
    EXPECT_FLOAT_EQ(own.a, 1.0f);
    EXPECT_EQ(QueuedGraphics(), 0);

    // A fade to the colour the renderer already has leaves the running one alone.
    Ref<System::Collections::IEnumerator> running = image->colorTweenRunner->running;
    image->FadeColorTo(Color(1, 1, 1, 0.5f), 1.0f, true, true);
    EXPECT_EQ(image->colorTweenRunner->running.Get(), running.Get());
}

TEST_F(UiGraphicBaseTest, AnIgnoringGroupHidesTheGroupsAboveButNotOtherFilters)
{
    const char* const groupComponents[] = {"RectTransform", "CanvasGroup", nullptr};
    Orvel::GameObject* canvas = OverlayCanvas();
    Orvel::GameObject* outer = Orvel::CreateGameObjectWithComponents("Outer", groupComponents);
    outer->GetTransform()->SetParent(canvas->GetTransform(), 0);
    Add<uitest::UiTestRaycastFilter>(canvas);
    outer->QueryComponent<::CanvasGroup>()->SetBlocksRaycasts(false);
    Orvel::GameObject* inner = Orvel::CreateGameObjectWithComponents("Inner", groupComponents);
    inner->GetTransform()->SetParent(outer->GetTransform(), 0);
    Orvel::GameObject* element = Drawable("Image", inner);
    Ref<UiImage> image = Add<UiImage>(element);

    uitest::Notes().clear();
    EXPECT_FALSE(image->Raycast(Vector2(0, 0), nullptr));
    EXPECT_TRUE(uitest::Notes().empty());  // the outer group refused before the canvas's filter was reached

    inner->QueryComponent<::CanvasGroup>()->SetIgnoreParentGroups(true);
    EXPECT_TRUE(image->Raycast(Vector2(0, 0), nullptr));
    EXPECT_EQ(uitest::Notes(), (std::vector<std::string>{"Asked Canvas"}));

    Ref<uitest::UiTestRaycastFilter> refusing = Add<uitest::UiTestRaycastFilter>(outer);
    refusing->m_Accepts = false;
    EXPECT_FALSE(image->Raycast(Vector2(0, 0), nullptr));
}

TEST_F(UiGraphicBaseTest, ADestroyedCachedCanvasIsLookedUpAgain)
{
    Orvel::GameObject* outer = OverlayCanvas("Outer");
    Orvel::GameObject* nested = OverlayCanvas("Nested");
    nested->GetTransform()->SetParent(outer->GetTransform(), 0);
    Orvel::GameObject* element = Drawable("Image", nested);
    Ref<UiImage> image = Add<UiImage>(element);
    ASSERT_EQ(image->get_Canvas().Get(), ScriptCanvas(nested).Get());
    DestroyObjectFully(NativeCanvas(nested), false);
    EXPECT_EQ(image->get_Canvas().Get(), ScriptCanvas(outer).Get());
}
} // namespace
