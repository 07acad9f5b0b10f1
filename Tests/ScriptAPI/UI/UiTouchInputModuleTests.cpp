// The touch input module over real host touches, frames and a graphic raycaster on an overlay canvas: taps, lifts
// over other objects, two fingers, touches begun and ended in one frame, and the press-and-release steps the
// pointer module shares (the drag threshold, drag targets other than the pressed object, the
// selection dropped by a press elsewhere).
#include "ScriptAPI/UI/UiTouchInputModule.h"
#include "Tests/ScriptAPI/UI/UiInputTestFixture.h"

namespace uiinputtest
{
namespace
{
using OrvelEngine::UI::UiEventSystem;
using OrvelEngine::UI::UiPointerEventData;
using OrvelEngine::UI::UiTouchInputModule;

class UiTouchInputModuleTest : public UiInputTest
{
protected:
    void SetUp() override
    {
        UiInputTest::SetUp();
        system = System();
        touches = Add<UiTouchInputModule>(eventObject);
        Frame();  // the module becomes current (first supported) without processing
    }
    void TearDown() override
    {
        touches = nullptr;
        system = nullptr;
        UiInputTest::TearDown();
    }
    Ref<UiEventSystem> system;
    Ref<UiTouchInputModule> touches;
};

TEST_F(UiTouchInputModuleTest, ATapEntersDownsUpsClicksAndExitsThenForgetsThePointer)
{
    ImageAt("A", 100.0f, 100.0f);
    EXPECT_EQ(system->get_activeModule().Get(), touches.Get());
    host::HostTouch* finger = Finger(100.0f, 100.0f);
    Send({finger});
    EXPECT_EQ(Frame(), (Notes{"A:enter", "A:down", "A:potential drag"}));
    EXPECT_TRUE(system->IsPointerOverObject(0));
    EXPECT_EQ(Frame(), Notes{});  // held still
    Lift(finger);
    Send({finger});
    EXPECT_EQ(Frame(), (Notes{"A:up", "A:click", "A:exit"}));
    EXPECT_EQ(touches->LatestPointerData(0).Get(), nullptr);
    EXPECT_FALSE(system->IsPointerOverObject(0));
}

// Up to the pressed object, no click, a drop where the finger is, the end of the drag, one exit.
TEST_F(UiTouchInputModuleTest, AFingerLiftedOverAnotherObjectDropsThere)
{
    ImageAt("A", 100.0f, 100.0f);
    ImageAt("B", 200.0f, 100.0f);
    host::HostTouch* finger = Finger(100.0f, 100.0f);
    Send({finger});
    Frame();
    Move(finger, 200.0f, 100.0f);
    Send({finger});
    EXPECT_EQ(Frame(), (Notes{"A:exit", "B:enter", "A:begin drag", "A:drag"}));
    Lift(finger);
    Send({finger});
    EXPECT_EQ(Frame(), (Notes{"A:up", "B:drop", "A:end drag", "B:exit"}));
}

TEST_F(UiTouchInputModuleTest, TwoFingersAreTrackedApartByTheirIds)
{
    uitest::UiTestEventRecorder::s_WithPointerId = true;
    ImageAt("A", 100.0f, 100.0f);
    ImageAt("B", 200.0f, 100.0f);
    host::HostTouch* first = Finger(100.0f, 100.0f);
    host::HostTouch* second = Finger(200.0f, 100.0f);
    Send({first, second});
    EXPECT_EQ(Frame(), (Notes{"A:enter#0", "A:down#0", "A:potential drag#0", "B:enter#1", "B:down#1",
                              "B:potential drag#1"}));
    Lift(first);
    Send({first});
    EXPECT_EQ(Frame(), (Notes{"A:up#0", "A:click#0", "A:exit#0"}));
    EXPECT_TRUE(system->IsPointerOverObject(1));
    Lift(second);
    Send({second});
    EXPECT_EQ(Frame(), (Notes{"B:up#1", "B:click#1", "B:exit#1"}));
}

TEST_F(UiTouchInputModuleTest, ATouchBegunAndEndedInOneFrameStillClicks)
{
    ImageAt("A", 100.0f, 100.0f);
    host::HostTouch* finger = Finger(100.0f, 100.0f);
    Send({finger});
    Lift(finger);
    Send({finger});
    Notes heard = Frame();
    const Notes next = Frame();
    heard.insert(heard.end(), next.begin(), next.end());
    EXPECT_EQ(heard, (Notes{"A:enter", "A:down", "A:potential drag", "A:up", "A:click", "A:exit"}));
    EXPECT_EQ(touches->LatestPointerData(0).Get(), nullptr);
}

TEST_F(UiTouchInputModuleTest, OnlyLiveTouchesWantActivationAndTheSelectionHearsNoUpdates)
{
    Ref<OrvelEngine::GameObject> a = Script(ImageAt("A", 100.0f, 100.0f));
    EXPECT_FALSE(touches->WantsActivation());
    system->SetSelectedObject(a.Get());
    host::HostTouch* finger = Finger(100.0f, 100.0f);
    Send({finger});
    EXPECT_EQ(Frame(), (Notes{"A:enter", "A:down", "A:potential drag"}));  // no deselect: the press is on it
    EXPECT_TRUE(touches->WantsActivation());
    Lift(finger);
    Send({finger});
    const Notes lifted = Frame();
    for (const std::string& note : lifted)
        EXPECT_EQ(note.find("update selected"), std::string::npos) << note;
    EXPECT_FALSE(touches->WantsActivation());
}

// The threshold is "at least" its pixels; a handler that lifts it during potential drag lets any movement drag.
TEST_F(UiTouchInputModuleTest, DragsBeginAtTheThresholdOrAtOnceWithoutIt)
{
    ImageAt("A", 100.0f, 100.0f, 80.0f);
    host::HostTouch* finger = Finger(100.0f, 100.0f);
    Send({finger});
    Frame();
    Move(finger, 104.0f, 100.0f);
    Send({finger});
    EXPECT_EQ(Frame(), Notes{});
    EXPECT_EQ(Frame(), Notes{});  // no movement: no drag events
    Move(finger, 105.0f, 100.0f);
    Send({finger});
    EXPECT_EQ(Frame(), (Notes{"A:begin drag", "A:drag"}));
    Lift(finger);
    Send({finger});
    Frame();

    uitest::UiTestEventRecorder::s_Hook = [&](uitest::UiTestEventRecorder*, const std::string& kind,
                                              OrvelEngine::UI::UiEventData* data) {
        if (kind == "potential drag")
            managed::Cast<UiPointerEventData>(data)->set_applyDragThreshold(false);
    };
    finger = Finger(100.0f, 100.0f);
    Send({finger});
    Frame();
    Move(finger, 101.0f, 100.0f);
    Send({finger});
    EXPECT_EQ(Frame(), (Notes{"A:begin drag", "A:drag"}));
}

// A child that takes presses under a parent that takes drags: the drag's first frame ends the press.
TEST_F(UiTouchInputModuleTest, ADragStartingOnAnotherObjectThanThePressedOneSendsItUpAndNoClick)
{
    Orvel::GameObject* parent = ImageAt("P", 100.0f, 100.0f, 80.0f);
    Orvel::GameObject* child = uitest::Drawable("C", parent, 40.0f, 40.0f);
    Add<OrvelEngine::UI::UiImage>(child);
    Add<uitest::UiTestPressRecorder>(child);
    host::HostTouch* finger = Finger(100.0f, 100.0f);
    Send({finger});
    EXPECT_EQ(Frame(), (Notes{"P:enter", "C:down", "P:potential drag"}));
    Move(finger, 110.0f, 100.0f);
    Send({finger});
    EXPECT_EQ(Frame(), (Notes{"P:begin drag", "C:up", "P:drag"}));
    Lift(finger);
    Send({finger});
    EXPECT_EQ(Frame(), (Notes{"P:drop", "P:end drag", "P:exit"}));
}

TEST_F(UiTouchInputModuleTest, APressOnNothingClearsTheSelectionAndOneOnItKeepsIt)
{
    Ref<OrvelEngine::GameObject> a = Script(ImageAt("A", 100.0f, 100.0f));
    system->SetSelectedObject(a.Get());
    host::HostTouch* finger = Finger(100.0f, 100.0f);
    Send({finger});
    Frame();
    EXPECT_EQ(system->get_currentSelected().Get(), a.Get());
    Lift(finger);
    Send({finger});
    Frame();
    finger = Finger(300.0f, 250.0f);
    Send({finger});
    EXPECT_EQ(Frame(), (Notes{"A:deselect"}));
    EXPECT_EQ(system->get_currentSelected().Get(), nullptr);
}

// A touch that goes away without its end is released where it was last seen.
TEST_F(UiTouchInputModuleTest, ATouchThatVanishesIsReleased)
{
    ImageAt("A", 100.0f, 100.0f);
    host::HostTouch* finger = Finger(100.0f, 100.0f);
    Send({finger});
    Frame();
    ResetTouches();
    InitTouchInput();
    EXPECT_EQ(Frame(), (Notes{"A:up", "A:click", "A:exit"}));
    EXPECT_EQ(touches->LatestPointerData(0).Get(), nullptr);
}
} // namespace
} // namespace uiinputtest
