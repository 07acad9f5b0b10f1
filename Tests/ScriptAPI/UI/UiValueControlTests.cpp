// Scrollbars and sliders driven by the events the event system hands them: stepped values, paging while held on
// the track, drags that keep the grab point, moves along and across the axis, reversed directions, integer
// sliders, fills by anchors or by a filled image, jumps on the track, and stored limits that are not numbers.
#include <cmath>
#include <limits>
#include <vector>

#include "ScriptAPI/UI/UiImage.h"
#include "ScriptAPI/UI/UiScrollbar.h"
#include "ScriptAPI/UI/UiSlider.h"
#include "Tests/ScriptAPI/UI/UiControlTestSupport.h"

namespace
{
using managed::Ref;
using OrvelEngine::Vector2;
using OrvelEngine::UI::UiMoveDirection;
using OrvelEngine::UI::UiNavigationMode;
using OrvelEngine::UI::UiScrollbar;
using OrvelEngine::UI::UiScrollbarDirection;
using OrvelEngine::UI::UiSlider;
using OrvelEngine::UI::UiSliderDirection;

std::vector<float>& Values()
{
    static std::vector<float> values;
    return values;
}

void HeardValue(float value)
{
    Values().push_back(value);
}

class UiValueControlTest : public uitest::UiControlTest
{
protected:
    void SetUp() override
    {
        UiControlTest::SetUp();
        Values().clear();
        canvas = uitest::OverlayCanvas();
    }
    template <class T>
    void Listen(T* control)
    {
        Ref<OrvelEngine::Events::EngineAction<float>> listener =
            OrvelEngine::Events::EngineAction<float>::Create<&HeardValue>();
        control->get_valueChanged()->AddListener(listener.Get());
    }
    // A bar of the size with a stretched handle child (its rect given by the anchors alone).
    Ref<UiScrollbar> Bar(float width, float height, UiScrollbarDirection direction)
    {
        track = uitest::Drawable("Bar", canvas, width, height);
        knob = uitest::Drawable("Handle", track, 0, 0);
        Ref<UiScrollbar> bar = Add<UiScrollbar>(track);
        bar->set_direction(direction);
        bar->set_handle(uitest::ElementRect(knob).Get());
        Listen(bar.Get());
        return bar;
    }
    // A 200 x 20 slider from 0 to 10 in whole numbers, its fill and handle in areas that cover the track.
    Ref<UiSlider> Slider(UiSliderDirection direction = UiSliderDirection::Rightward, bool filledImage = false)
    {
        track = uitest::Drawable("Slider", canvas, 200, 20);
        Orvel::GameObject* fillArea = uitest::Drawable("Fill Area", track, 0, 0);
        Orvel::GameObject* handleArea = uitest::Drawable("Handle Area", track, 0, 0);
        for (Orvel::GameObject* area : {fillArea, handleArea})
        {
            uitest::ElementRect(area)->set_anchorMin(Vector2(0, 0));
            uitest::ElementRect(area)->set_anchorMax(Vector2(1, 1));
        }
        fillObject = uitest::Drawable("Fill", fillArea, 0, 0);
        knob = uitest::Drawable("Handle", handleArea, 20, 20);
        if (filledImage)
        {
            Ref<OrvelEngine::UI::UiImage> image = Add<OrvelEngine::UI::UiImage>(fillObject);
            image->set_Kind(OrvelEngine::UI::UiImageKind::Filled);
        }
        Ref<UiSlider> slider = Add<UiSlider>(track);
        slider->set_direction(direction);
        slider->set_integerOnly(true);
        slider->set_maximum(10.0f);
        slider->set_fill(uitest::ElementRect(fillObject).Get());
        slider->set_handle(uitest::ElementRect(knob).Get());
        slider->SetValue(0.0f, false);
        Listen(slider.Get());
        return slider;
    }
    Vector2 AnchorMin(Orvel::GameObject* element) { return uitest::ElementRect(element)->get_anchorMin(); }
    Vector2 AnchorMax(Orvel::GameObject* element) { return uitest::ElementRect(element)->get_anchorMax(); }
    Orvel::GameObject* canvas = nullptr;
    Orvel::GameObject* track = nullptr;
    Orvel::GameObject* knob = nullptr;
    Orvel::GameObject* fillObject = nullptr;
};

TEST_F(UiValueControlTest, ScrollbarStepsRoundHalvesToEvenAndFewerThanTwoStepsAreContinuous)
{
    Ref<UiScrollbar> bar = Bar(200, 20, UiScrollbarDirection::Rightward);
    struct Case
    {
        int32_t steps;
        float raw, shown, moveStep;
    };
    for (const Case& test : {Case{5, 0.3f, 0.25f, 0.25f}, Case{5, 0.375f, 0.5f, 0.25f}, Case{5, 0.625f, 0.5f, 0.25f},
                             Case{0, 0.3f, 0.3f, 0.1f}, Case{1, 0.3f, 0.3f, 0.1f}})
    {
        SCOPED_TRACE(test.raw);
        bar->set_stepCount(test.steps);
        bar->SetValue(test.raw, false);
        EXPECT_FLOAT_EQ(bar->get_value(), test.shown);
        EXPECT_FLOAT_EQ(bar->get_moveStep(), test.moveStep);
    }
}

TEST_F(UiValueControlTest, HoldingTheTrackRightOfTheHandlePagesOneSizeAFrameUntilTheHandleIsUnderThePointer)
{
    Ref<UiScrollbar> bar = Bar(200, 20, UiScrollbarDirection::Rightward);
    bar->SetValue(0.0f, false);
    Ref<OrvelEngine::UI::UiPointerEventData> pointer = Pointer(ScreenOf(track, Vector2(80, 0)));
    bar->HandlePointerDown(pointer.Get());
    EXPECT_EQ(Values(), (std::vector<float>{0.2f}));  // the first page at once
    for (int frame = 0; frame < 8; ++frame)
        RunFrame(0.02);
    ASSERT_EQ(Values().size(), 5u);
    EXPECT_FLOAT_EQ(Values().back(), 1.0f);
    bar->HandlePointerUp(pointer.Get());
    RunFrame(0.02);
    EXPECT_EQ(Values().size(), 5u);
}

TEST_F(UiValueControlTest, AnOffCentreGrabStaysUnderThePointerAndAFullSizeBarIgnoresDrags)
{
    Ref<UiScrollbar> bar = Bar(200, 20, UiScrollbarDirection::Rightward);
    bar->SetValue(0.0f, false);  // the handle spans x -100 to -60 of the bar
    Ref<OrvelEngine::UI::UiPointerEventData> pointer = Pointer(ScreenOf(track, Vector2(-70, 0)));
    bar->HandlePotentialDrag(pointer.Get());
    EXPECT_FALSE(pointer->get_applyDragThreshold());
    bar->HandleBeginDrag(pointer.Get());
    pointer->set_position(ScreenOf(track, Vector2(10, 0)));  // 80 units on: 0.5 of the 160-unit track
    bar->HandleDrag(pointer.Get());
    EXPECT_NEAR(bar->get_value(), 0.5f, 1e-5f);
    const float handleRight = uitest::ElementRect(knob)->get_rect().get_xMax();
    EXPECT_NEAR(ScreenOf(knob, Vector2(handleRight, 0)).x - ScreenOf(track, Vector2(20, 0)).x, 0.0f, 1e-3f);

    bar->set_size(1.0f);
    pointer->set_position(ScreenOf(track, Vector2(90, 0)));
    bar->HandleDrag(pointer.Get());
    EXPECT_NEAR(bar->get_value(), 0.5f, 1e-5f);
}

TEST_F(UiValueControlTest, AVerticalBarChangesItsValueUpAndDownAndNavigatesLeftAndRight)
{
    Ref<OrvelEngine::UI::UiEventSystem> events = Events();
    Ref<UiScrollbar> bar = Bar(20, 200, UiScrollbarDirection::Upward);
    Ref<OrvelEngine::UI::UiSelectable> beside =
        Control<OrvelEngine::UI::UiSelectable>(canvas, "Beside", 150, 0, 50, 50, UiNavigationMode::Automatic);
    bar->SetValue(0.5f, false);
    Ref<OrvelEngine::GameObject> own = bar->get_gameObject();
    events->SetSelectedObject(own.Get());
    Ref<OrvelEngine::UI::UiAxisEventData> up = Move(UiMoveDirection::Up, events.Get());
    bar->HandleMove(up.Get());
    EXPECT_FLOAT_EQ(bar->get_value(), 0.6f);
    Ref<OrvelEngine::UI::UiAxisEventData> down = Move(UiMoveDirection::Down, events.Get());
    bar->HandleMove(down.Get());
    bar->HandleMove(down.Get());
    EXPECT_FLOAT_EQ(bar->get_value(), 0.4f);
    Ref<OrvelEngine::UI::UiAxisEventData> right = Move(UiMoveDirection::Right, events.Get());
    bar->HandleMove(right.Get());
    Ref<OrvelEngine::GameObject> selected = events->get_currentSelected();
    EXPECT_EQ(selected.Get(), beside->get_gameObject().Get());
    EXPECT_FLOAT_EQ(bar->get_value(), 0.4f);
}

TEST_F(UiValueControlTest, ADownwardBarStartsAtTheTopAndAQuietSetMovesTheHandleWithoutAnEvent)
{
    Ref<UiScrollbar> bar = Bar(20, 200, UiScrollbarDirection::Downward);
    bar->SetValue(0.0f, false);
    EXPECT_FLOAT_EQ(AnchorMin(knob).y, 0.8f);
    EXPECT_FLOAT_EQ(AnchorMax(knob).y, 1.0f);
    EXPECT_TRUE(Values().empty());
    bar->SetValue(0.0f);
    EXPECT_TRUE(Values().empty());  // the same value again
    bar->SetValue(1.0f);
    EXPECT_EQ(Values(), (std::vector<float>{1.0f}));
    EXPECT_NEAR(AnchorMin(knob).y, 0.0f, 1e-6f);
}

TEST_F(UiValueControlTest, StoredSizesAndValuesThatAreNotNumbersLayOutFiniteHandles)
{
    Ref<UiScrollbar> bar = Bar(200, 20, UiScrollbarDirection::Rightward);
    bar->set_size(std::numeric_limits<float>::quiet_NaN());
    bar->SetValue(std::numeric_limits<float>::quiet_NaN());
    bar->SetValue(std::numeric_limits<float>::infinity());
    EXPECT_FLOAT_EQ(bar->get_value(), 1.0f);
    EXPECT_TRUE(std::isfinite(AnchorMin(knob).x));
    Ref<UiSlider> slider = Slider();
    slider->set_maximum(std::numeric_limits<float>::quiet_NaN());
    slider->SetValue(5.0f);
    EXPECT_TRUE(std::isfinite(slider->get_value()));
    EXPECT_TRUE(std::isfinite(AnchorMax(fillObject).x));
}

TEST_F(UiValueControlTest, AnIntegerSliderRoundsHalvesToEvenAndStepsByOne)
{
    Ref<UiSlider> slider = Slider();
    slider->SetValue(2.5f);
    EXPECT_FLOAT_EQ(slider->get_value(), 2.0f);
    slider->SetValue(3.5f);
    EXPECT_FLOAT_EQ(slider->get_value(), 4.0f);
    EXPECT_FLOAT_EQ(slider->get_moveStep(), 1.0f);
    EXPECT_EQ(Values(), (std::vector<float>{2.0f, 4.0f}));
    Ref<OrvelEngine::UI::UiAxisEventData> right = Move(UiMoveDirection::Right);
    slider->HandleMove(right.Get());
    EXPECT_FLOAT_EQ(slider->get_value(), 5.0f);
    EXPECT_FLOAT_EQ(AnchorMax(fillObject).x, 0.5f);
    EXPECT_FLOAT_EQ(AnchorMin(knob).x, 0.5f);
    slider->SetValue(5.0f);
    EXPECT_EQ(Values().size(), 3u);  // the same value raises nothing
}

TEST_F(UiValueControlTest, EqualLimitsReadFractionZeroAndARaisedMinimumReclampsWithOneEvent)
{
    Ref<UiSlider> slider = Slider();
    slider->SetValue(3.0f);
    Values().clear();
    slider->set_minimum(6.0f);
    EXPECT_FLOAT_EQ(slider->get_value(), 6.0f);
    EXPECT_EQ(Values(), (std::vector<float>{6.0f}));
    slider->set_maximum(6.0f);
    EXPECT_FLOAT_EQ(slider->get_fraction(), 0.0f);
    EXPECT_FLOAT_EQ(AnchorMax(fillObject).x, 0.0f);

    Ref<UiSlider> filled = Slider(UiSliderDirection::Rightward, true);
    filled->SetValue(7.0f);
    Ref<OrvelEngine::UI::UiImage> image = uitest::ElementRect(fillObject)->GetComponent<OrvelEngine::UI::UiImage>();
    EXPECT_FLOAT_EQ(image->get_FillFraction(), 0.7f);
    EXPECT_EQ(AnchorMin(fillObject), Vector2(0, 0));
    EXPECT_EQ(AnchorMax(fillObject), Vector2(1, 1));
}

TEST_F(UiValueControlTest, ATrackPressJumpsAHandlePressDoesNotAndTheDragKeepsTheGrabOffset)
{
    Ref<UiSlider> slider = Slider();
    Ref<OrvelEngine::UI::UiPointerEventData> pointer = Pointer(ScreenOf(track, Vector2(40, 0)));  // 0.7 of the track
    slider->HandlePointerDown(pointer.Get());
    EXPECT_FLOAT_EQ(slider->get_value(), 7.0f);
    slider->HandlePointerUp(pointer.Get());
    // The handle's centre now sits at x 40; grabbed 6 units right of it.
    pointer->set_position(ScreenOf(track, Vector2(46, 0)));
    slider->HandlePointerDown(pointer.Get());
    EXPECT_FLOAT_EQ(slider->get_value(), 7.0f);
    pointer->set_position(ScreenOf(track, Vector2(-14, 0)));  // the centre 60 units left: 0.4 of the track
    slider->HandleDrag(pointer.Get());
    EXPECT_FLOAT_EQ(slider->get_value(), 4.0f);
}

TEST_F(UiValueControlTest, ADownwardSliderAtAQuarterPutsItsHandleAnchorsAtThreeQuarters)
{
    Ref<UiSlider> slider = Slider(UiSliderDirection::Downward);
    slider->set_integerOnly(false);
    slider->set_maximum(1.0f);
    slider->set_fraction(0.25f);
    EXPECT_FLOAT_EQ(AnchorMin(knob).y, 0.75f);
    EXPECT_FLOAT_EQ(AnchorMax(knob).y, 0.75f);
    EXPECT_FLOAT_EQ(AnchorMin(fillObject).y, 0.75f);
}
} // namespace
