// The scroll view over real frames: a small content at rest and its elastic pull and spring back, a flick's
// inertia and stop, the rubber band, clamped edges under drags, the wheel and inertia, the wheel on one axis,
// right-button drags, the normalized positions and their dead band, a view without content, a frame of no
// length during a drag, the position event only on change, and the scrollbars it drives.
#include <cmath>
#include <vector>

#include "ScriptAPI/UI/UiScrollRect.h"
#include "ScriptAPI/UI/UiScrollbar.h"
#include "Tests/ScriptAPI/UI/UiControlTestSupport.h"

namespace
{
using managed::Ref;
using OrvelEngine::Vector2;
using OrvelEngine::UI::UiPointerButton;
using OrvelEngine::UI::UiScrollMovementType;
using OrvelEngine::UI::UiScrollRect;

constexpr double kFrame = 1.0 / 60.0;

std::vector<Vector2>& Positions()
{
    static std::vector<Vector2> positions;
    return positions;
}

void HeardPosition(Vector2 position)
{
    Positions().push_back(position);
}

class UiScrollRectTest : public uitest::UiControlTest
{
protected:
    void SetUp() override
    {
        UiControlTest::SetUp();
        Positions().clear();
        canvas = uitest::OverlayCanvas();
    }
    // A view of the size with a content child of its own size, pivoted at the top centre with its top at the
    // view's top.
    Ref<UiScrollRect> View(float viewWidth, float viewHeight, float contentWidth, float contentHeight)
    {
        view = uitest::Drawable("View", canvas, viewWidth, viewHeight);
        content = uitest::Drawable("Content", view, contentWidth, contentHeight);
        Ref<OrvelEngine::RectTransform> rect = uitest::ElementRect(content);
        rect->set_anchorMin(Vector2(0.5f, 1.0f));
        rect->set_anchorMax(Vector2(0.5f, 1.0f));
        rect->set_pivot(Vector2(0.5f, 1.0f));
        rect->set_anchoredPosition(Vector2(0.0f, 0.0f));
        Ref<UiScrollRect> scroll = Add<UiScrollRect>(view);
        scroll->set_contentRect(rect.Get());
        Ref<OrvelEngine::Events::EngineAction<Vector2>> listener =
            OrvelEngine::Events::EngineAction<Vector2>::Create<&HeardPosition>();
        scroll->get_positionChanged()->AddListener(listener.Get());
        return scroll;
    }
    Vector2 ContentAt() { return uitest::ElementRect(content)->get_anchoredPosition(); }
    // A left-button drag from the view's local point by the offset, in one move.
    void Drag(UiScrollRect* scroll, Vector2 from, Vector2 by, UiPointerButton button = UiPointerButton::Left)
    {
        Ref<OrvelEngine::UI::UiPointerEventData> pointer = Pointer(ScreenOf(view, from), button);
        scroll->HandlePotentialDrag(pointer.Get());
        scroll->HandleBeginDrag(pointer.Get());
        pointer->set_position(ScreenOf(view, from + by));
        scroll->HandleDrag(pointer.Get());
        held = pointer;
    }
    void Release(UiScrollRect* scroll) { scroll->HandleEndDrag(held.Get()); }
    void Frames(int count)
    {
        for (int i = 0; i < count; ++i)
            RunFrame(kFrame);
    }
    Orvel::GameObject* canvas = nullptr;
    Orvel::GameObject* view = nullptr;
    Orvel::GameObject* content = nullptr;
    Ref<OrvelEngine::UI::UiPointerEventData> held;
};

TEST_F(UiScrollRectTest, ASmallContentRestsAtZeroAndSpringsBackAfterAnElasticPull)
{
    Ref<UiScrollRect> scroll = View(200, 500, 200, 100);
    Frames(2);
    EXPECT_EQ(ContentAt(), Vector2(0, 0));
    EXPECT_FLOAT_EQ(scroll->get_verticalScrollPosition(), 0.0f);
    const Vector2 offset = scroll->OverflowOffset(Vector2(0, 0));
    EXPECT_FLOAT_EQ(offset.y, 0.0f);

    Drag(scroll.Get(), Vector2(0, 0), Vector2(0, -100));
    const float pulled = ContentAt().y;
    EXPECT_NEAR(pulled, -UiScrollRect::RubberBand(100.0f, 500.0f), 0.01f);
    EXPECT_NEAR(pulled, -49.5f, 0.5f);
    Release(scroll.Get());
    float highest = pulled;
    for (int i = 0; i < 120; ++i)
    {
        RunFrame(kFrame);
        highest = std::fmax(highest, ContentAt().y);
    }
    EXPECT_NEAR(ContentAt().y, 0.0f, 0.01f);
    EXPECT_LE(highest, 0.01f);  // back to the edge without passing it
}

TEST_F(UiScrollRectTest, AFlickKeepsMovingAtTheRetainedRateAndStopsBelowOneUnitASecond)
{
    Ref<UiScrollRect> scroll = View(200, 100, 200, 100000);
    scroll->set_scrollHorizontally(false);
    Frames(1);
    scroll->set_velocity(Vector2(0, 1000));
    Frames(60);
    EXPECT_NEAR(scroll->get_velocity().y, 135.0f, 1.0f);
    EXPECT_GT(ContentAt().y, 400.0f);
    Frames(60 * 4);
    EXPECT_EQ(scroll->get_velocity().y, 0.0f);
    const float stopped = ContentAt().y;
    Frames(3);
    EXPECT_EQ(ContentAt().y, stopped);
}

TEST_F(UiScrollRectTest, ClampedEdgesHoldUnderDragsTheWheelAndInertia)
{
    Ref<UiScrollRect> scroll = View(200, 200, 200, 600);
    scroll->set_edgeMode(UiScrollMovementType::Clamped);
    Frames(1);
    Drag(scroll.Get(), Vector2(0, 0), Vector2(0, -150));  // down: past the top
    EXPECT_FLOAT_EQ(ContentAt().y, 0.0f);
    Release(scroll.Get());
    Ref<OrvelEngine::UI::UiPointerEventData> wheel = Pointer(ScreenOf(view, Vector2(0, 0)));
    wheel->set_scrollDelta(Vector2(0, -1000));  // up on the canvas by 1000
    scroll->HandleScroll(wheel.Get());
    EXPECT_FLOAT_EQ(ContentAt().y, 400.0f);
    scroll->set_velocity(Vector2(0, 3000));
    Frames(30);
    EXPECT_FLOAT_EQ(ContentAt().y, 400.0f);
    EXPECT_FLOAT_EQ(scroll->get_verticalScrollPosition(), 0.0f);
}

TEST_F(UiScrollRectTest, AVerticalOnlyViewTakesTheLargerHorizontalWheelMoveAndIgnoresRightDrags)
{
    Ref<UiScrollRect> scroll = View(200, 200, 200, 600);
    scroll->set_scrollHorizontally(false);
    scroll->set_edgeMode(UiScrollMovementType::Free);
    Frames(1);
    Ref<OrvelEngine::UI::UiPointerEventData> wheel = Pointer(ScreenOf(view, Vector2(0, 0)));
    wheel->set_scrollDelta(Vector2(30, -5));
    scroll->HandleScroll(wheel.Get());
    EXPECT_EQ(ContentAt(), Vector2(0, 30));
    Drag(scroll.Get(), Vector2(0, 0), Vector2(0, 80), UiPointerButton::Right);
    EXPECT_EQ(ContentAt(), Vector2(0, 30));
}

TEST_F(UiScrollRectTest, APositionOfHalfCentresAndStopsThatAxisAndTinyMovesAreIgnored)
{
    Ref<UiScrollRect> scroll = View(200, 200, 600, 600);
    Frames(1);
    uitest::ElementRect(content)->set_anchoredPosition(Vector2(100, 0));
    scroll->set_velocity(Vector2(500, 500));
    scroll->set_horizontalScrollPosition(0.5f);
    EXPECT_NEAR(uitest::ElementRect(content)->get_localPosition().x, 0.0f, 0.001f);
    const OrvelEngine::Bounds box = scroll->get_contentBounds();
    EXPECT_NEAR(box.get_center().x, scroll->get_viewBounds().get_center().x, 0.001f);
    EXPECT_EQ(scroll->get_velocity().x, 0.0f);
    EXPECT_EQ(scroll->get_velocity().y, 500.0f);
    const float before = uitest::ElementRect(content)->get_localPosition().x;
    scroll->set_horizontalScrollPosition(0.5f + 0.005f / 400.0f);  // 0.005 units
    EXPECT_EQ(uitest::ElementRect(content)->get_localPosition().x, before);
}

TEST_F(UiScrollRectTest, AViewWithoutContentDoesNothingAndMeasuresAgainstAnEmptyBox)
{
    Orvel::GameObject* bare = uitest::Drawable("Bare", canvas, 200, 200);
    Ref<UiScrollRect> scroll = Add<UiScrollRect>(bare);
    Ref<OrvelEngine::Events::EngineAction<Vector2>> listener =
        OrvelEngine::Events::EngineAction<Vector2>::Create<&HeardPosition>();
    scroll->get_positionChanged()->AddListener(listener.Get());
    Frames(3);
    EXPECT_TRUE(Positions().empty());
    EXPECT_FALSE(scroll->IsActive());
    // The empty box sits at the view's origin, above the view's minimum.
    EXPECT_FLOAT_EQ(scroll->get_verticalScrollPosition(), 0.0f);
}

TEST_F(UiScrollRectTest, AFrameOfNoLengthDuringADragKeepsTheVelocityFinite)
{
    Ref<UiScrollRect> scroll = View(200, 200, 200, 2000);
    Frames(1);
    Drag(scroll.Get(), Vector2(0, 0), Vector2(0, 40));
    RunFrame(kFrame);
    const float measured = scroll->get_velocity().y;
    EXPECT_GT(measured, 0.0f);
    held->set_position(ScreenOf(view, Vector2(0, 80)));
    scroll->HandleDrag(held.Get());
    RunFrame(0.0);
    EXPECT_TRUE(std::isfinite(scroll->get_velocity().y));
    EXPECT_EQ(scroll->get_velocity().y, measured);
    EXPECT_TRUE(std::isfinite(ContentAt().y));
}

TEST_F(UiScrollRectTest, ThePositionIsReportedOnlyOnFramesThatMovedAndDrivesTheScrollbar)
{
    Ref<UiScrollRect> scroll = View(200, 200, 200, 600);
    Orvel::GameObject* barObject = uitest::Drawable("Bar", canvas, 20, 200, 150, 0);
    Orvel::GameObject* handleObject = uitest::Drawable("Handle", barObject, 0, 0);
    Ref<OrvelEngine::UI::UiScrollbar> bar = Add<OrvelEngine::UI::UiScrollbar>(barObject);
    bar->set_handle(uitest::ElementRect(handleObject).Get());
    bar->set_direction(OrvelEngine::UI::UiScrollbarDirection::Upward);
    scroll->set_verticalBar(bar.Get());
    Frames(3);
    Positions().clear();
    Frames(3);
    EXPECT_TRUE(Positions().empty());
    EXPECT_NEAR(bar->get_size(), 200.0f / 600.0f, 0.001f);
    EXPECT_FLOAT_EQ(bar->get_value(), 1.0f);  // the top: nothing hidden above
    scroll->set_verticalScrollPosition(0.0f);
    Frames(1);
    ASSERT_EQ(Positions().size(), 1u);
    EXPECT_NEAR(Positions()[0].y, 0.0f, 0.001f);
    EXPECT_NEAR(ContentAt().y, 400.0f, 0.01f);
    EXPECT_NEAR(bar->get_value(), 0.0f, 0.001f);
    // The bar moves the view back.
    bar->set_value(0.5f);
    EXPECT_NEAR(ContentAt().y, 200.0f, 0.01f);
}
} // namespace
