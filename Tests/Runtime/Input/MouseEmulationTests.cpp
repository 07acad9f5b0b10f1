// The emulated mouse: button keys from the number of fingers, the averaged position and the GUI events.
#include "InputTestSupport.h"
#include "Runtime/Input/InputEventQueue.h"
#include "Runtime/Input/TouchInput.h"

using namespace inputtest;

namespace
{
typedef InputTest MouseEmulationTest;

struct Posted
{
    int32_t type, button, clickCount;
    float x, y;
};

std::vector<Posted> TakeEvents()
{
    std::vector<Posted> out;
    InputEventQueue& queue = GetInputEventQueue();
    for (int32_t i = 0; i < queue.GetCount(); i++)
    {
        const InputEvent& e = queue.GetEvent(i);
        out.push_back({e.type, e.button, e.clickCount, e.mousePosition.x, e.mousePosition.y});
    }
    queue.Clear();
    return out;
}

TEST_F(MouseEmulationTest, OneFingerMovesPressesDragsAndLifts)
{
    host::HostTouch* finger = Finger(50.0, 500.0, 1.0); // pixels (100, 136)
    Send({finger});
    UpdateTouchesForFrame();
    EXPECT_TRUE(input->GetKeyDown(323));
    // The first touch of the process moves the mouse from (0, 0).
    EXPECT_FLOAT_EQ(input->GetMouseDelta()[0], 100.0f);
    std::vector<Posted> events = TakeEvents();
    ASSERT_EQ(events.size(), 2u);
    EXPECT_EQ(events[0].type, kInputEventPointerMove);
    EXPECT_EQ(events[1].type, kInputEventPointerDown);
    EXPECT_EQ(events[1].button, 0);
    EXPECT_FLOAT_EQ(events[1].x, 100.0f);
    EXPECT_FLOAT_EQ(events[1].y, 1000.0f); // GUI positions are top-left based
    input->ClearFrameInput();

    finger->MoveTo(60.0, 500.0, host::kHostTouchMoved, 1.1);
    Send({finger});
    UpdateTouchesForFrame();
    events = TakeEvents();
    ASSERT_EQ(events.size(), 1u);
    EXPECT_EQ(events[0].type, kInputEventPointerDrag);
    EXPECT_EQ(events[0].button, 0);
    input->ClearFrameInput();

    Lift(finger, host::kHostTouchEnded, 1.2);
    finger->windowLocation = {70.0, 500.0};
    Send({finger});
    UpdateTouchesForFrame();
    EXPECT_TRUE(input->GetKeyUp(323));
    events = TakeEvents();
    ASSERT_EQ(events.size(), 3u);
    EXPECT_EQ(events[0].type, kInputEventPointerMove); // button 0 was released this frame: no drag
    EXPECT_EQ(events[1].type, kInputEventPointerUp);
    EXPECT_FLOAT_EQ(events[1].x, 140.0f); // the ended touch still sets the position
    EXPECT_EQ(events[2].type, kInputEventPointerUp);
    EXPECT_EQ(events[2].x, 3.4028235e38f);
    EXPECT_EQ(events[2].y, 3.4028235e38f);
}

TEST_F(MouseEmulationTest, AMovingPairDragsButtonOneAtTheAverage)
{
    host::HostTouch* a = Finger(10.0, 100.0, 1.0);
    host::HostTouch* b = Finger(30.0, 100.0, 1.0);
    Send({a, b});
    UpdateTouchesForFrame();
    EXPECT_TRUE(input->GetKey(323));
    EXPECT_TRUE(input->GetKey(324));
    EXPECT_FALSE(input->GetKey(325));
    EXPECT_FLOAT_EQ(input->GetMousePosition().x, 40.0f);
    TakeEvents();
    input->ClearFrameInput();

    a->MoveTo(20.0, 100.0, host::kHostTouchMoved, 1.1);
    b->MoveTo(40.0, 100.0, host::kHostTouchMoved, 1.1);
    Send({a, b});
    UpdateTouchesForFrame();
    std::vector<Posted> events = TakeEvents();
    ASSERT_EQ(events.size(), 1u);
    EXPECT_EQ(events[0].type, kInputEventPointerDrag);
    EXPECT_EQ(events[0].button, 1);
    EXPECT_FLOAT_EQ(events[0].x, 60.0f);
}

TEST_F(MouseEmulationTest, ADoubleTapCountsTwoClicksAndTheSimulateFlagOnlyGuardsTheKeys)
{
    input->SetSimulateMouseWithTouches(false);
    host::HostTouch* finger = Finger(10.0, 100.0, 1.0);
    finger->tapCount = 2;
    Send({finger});
    UpdateTouchesForFrame();
    std::vector<Posted> events = TakeEvents();
    ASSERT_EQ(events.size(), 2u);
    EXPECT_EQ(events[1].type, kInputEventPointerDown);
    EXPECT_EQ(events[1].clickCount, 2);
    EXPECT_FALSE(input->GetKey(323));
}
} // namespace
