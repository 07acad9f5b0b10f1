#include "Runtime/Input/MouseEmulation.h"

#include "Runtime/Input/InputEventQueue.h"
#include "Runtime/Input/InputManager.h"
#include "Runtime/Input/InputSlots.h"
#include "Runtime/Input/TouchInput.h"

namespace
{
struct MouseState
{
    unsigned previousLiveCount = 0;
    Vector2f lastPosition = Vector2f(0.0f, 0.0f);
    bool previousButton[2] = {false, false};
};

MouseState s_Mouse;

// The largest float32: where the second mouse up of a lifted button is posted.
constexpr float kOffScreen = 3.4028235e38f;
} // namespace

void ResetMouseEmulation() { s_Mouse = MouseState(); }

void MakeMouseEvent(InputEvent& event)
{
    event = InputEvent();
    InputManager* input = GetInputManagerPtr();
    if (input != nullptr)
    {
        const Vector2f& position = input->GetMousePosition();
        event.mousePosition = Vector2f(position.x, static_cast<float>(GetInputScreenHeight()) - position.y);
        event.delta = Vector2f(input->GetMouseDelta()[0], input->GetMouseDelta()[1]);
    }
    event.pressure = 1.0f;
    event.clickCount = 1;
    // The first (live count) touches of the frame, as GetFrameTouch numbers them.
    Touch touches[kMaxTouchCount];
    const unsigned count = GetFrameTouches(touches, GetLiveTouchCount());
    for (unsigned i = 0; i < count; i++)
        if (touches[i].tapCount > event.clickCount)
            event.clickCount = touches[i].tapCount;
}

void PostMouseButtonEvent(int button, bool down)
{
    InputEvent event;
    MakeMouseEvent(event);
    event.type = down ? kInputEventPointerDown : kInputEventPointerUp;
    event.button = button;
    GetInputEventQueue().Push(event);
    if (!down)
    {
        InputEvent away;
        away.type = kInputEventPointerUp;
        away.mousePosition = Vector2f(kOffScreen, kOffScreen);
        GetInputEventQueue().Push(away);
    }
}

void UpdateMouseEmulation()
{
    InputManager* input = GetInputManagerPtr();
    const unsigned live = GetLiveTouchCount();
    bool down[3];
    for (unsigned i = 0; i < 3; i++)
    {
        down[i] = i < live;
        if (input != nullptr && input->GetSimulateMouseWithTouches() && (i < live || i < s_Mouse.previousLiveCount))
            input->SetKeyState(static_cast<int32_t>(kMouseButtonKeyBase + i), down[i]);
    }
    s_Mouse.previousLiveCount = live;

    Touch touches[kMaxTouchCount];
    const unsigned count = GetFrameTouches(touches, kMaxTouchCount);
    if (count > 0 && input != nullptr)
    {
        Vector2f sum(0.0f, 0.0f);
        for (unsigned i = 0; i < count; i++)
        {
            sum.x += touches[i].pos.x;
            sum.y += touches[i].pos.y;
        }
        const Vector2f p(sum.x / static_cast<float>(count), sum.y / static_cast<float>(count));
        input->SetMousePosition(p);
        input->SetMouseDelta(p.x - s_Mouse.lastPosition.x, p.y - s_Mouse.lastPosition.y, 0.0f, 0.0f);
        s_Mouse.lastPosition = p;
    }

    if (input != nullptr)
    {
        const float* d = input->GetMouseDelta();
        if (d[0] * d[0] + d[1] * d[1] + d[2] * d[2] + d[3] * d[3] > 1e-6f)
        {
            InputEvent event;
            MakeMouseEvent(event);
            event.type = kInputEventPointerMove;
            event.button = 0;
            if (down[0] && s_Mouse.previousButton[0])
                event.type = kInputEventPointerDrag;
            if (down[1] && s_Mouse.previousButton[1])
            {
                event.type = kInputEventPointerDrag;
                event.button = 1;
            }
            GetInputEventQueue().Push(event);
        }
    }
    for (int button = 0; button < 2; button++)
    {
        if (down[button] != s_Mouse.previousButton[button])
        {
            PostMouseButtonEvent(button, down[button]);
            s_Mouse.previousButton[button] = down[button];
        }
    }
}
