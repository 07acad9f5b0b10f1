// The primary event camera's frame: touches or the mouse, then keys and controller axes, each pointer run
// through one press, drag, release and click state machine. Times are the toolkit's real time.
#include <vector>

#include "Platform/Managed/Boxing.h"
#include "ScriptAPI/Application.h"
#include "ScriptAPI/Input.h"
#include "ScriptAPI/Screen.h"
#include "Toolkits/UI/PexaClock.h"
#include "Toolkits/UI/UICamera.h"
#include "Toolkits/UI/UIInput.h"

using namespace OrvelEngine;
using managed::Ref;

namespace
{
constexpr int32_t kUICameraKeyTab = 9;
constexpr int32_t kUICameraKeyEscape = 27;
constexpr int32_t kUICameraKeyW = 119;
constexpr int32_t kUICameraKeyS = 115;
constexpr int32_t kUICameraKeyD = 100;
constexpr int32_t kUICameraKeyA = 97;
constexpr int32_t kUICameraKeyUp = 273;
constexpr int32_t kUICameraKeyDown = 274;
constexpr int32_t kUICameraKeyRight = 275;
constexpr int32_t kUICameraKeyLeft = 276;
constexpr int32_t kUICameraKeyRightShift = 303;
constexpr int32_t kUICameraKeyLeftShift = 304;
constexpr float kUICameraAxisThreshold = 0.75f;
constexpr float kUICameraAxisRepeatSeconds = 0.25f;
constexpr int32_t kUICameraTouchBegan = 0;
constexpr int32_t kUICameraTouchEnded = 3;
constexpr int32_t kUICameraTouchCancelled = 4;

bool UICameraKeyWentDown(int32_t key)
{
    return key != 0 && Input::GetKeyDown(key);
}

bool UICameraKeyWentUp(int32_t key)
{
    return key != 0 && Input::GetKeyUp(key);
}

bool UICameraHasText(System::String* text)
{
    return text != nullptr && text->get_Length() > 0;
}

Ref<System::Object> UICameraBoxKey(int32_t key)
{
    return managed::Box(key);
}
} // namespace

int32_t UICamera::AxisDirection(System::String* axis)
{
    const float now = PexaClock::get_time();
    if (now > nextAxisRepeat && UICameraHasText(axis))
    {
        const float a = Input::GetAxis(axis);
        if (a > kUICameraAxisThreshold)
        {
            nextAxisRepeat = now + kUICameraAxisRepeatSeconds;
            return 1;
        }
        if (a < -kUICameraAxisThreshold)
        {
            nextAxisRepeat = now + kUICameraAxisRepeatSeconds;
            return -1;
        }
    }
    return 0;
}

void UICamera::SetTooltip(bool show)
{
    tooltipDue = 0.0f;
    Ref<System::Object> flag = managed::Box(show);
    SendNamed(tooltipTarget.Get(), "OnTooltip", flag.Get());
    if (!show)
        tooltipTarget = nullptr;
}

void UICamera::HitTestPointer(Vector2 position)
{
    RaycastHit found{};
    const bool any = HitTest(Vector3(position.x, position.y, 0.0f), found);
    lastHitInfo = found;
    if (!any)
    {
        hitObject = missTarget;
        if (!Live(hitObject.Get()))
            hitObject = eventMirror;
    }
}

void UICamera::Update()
{
    if (!Application::get_isPlaying() || !get_isPrimary())
        return;
    Ref<UICamera> keep(this);
    EnsureClassState();
    processing = keep;
    const int32_t width = Screen::get_width();
    const int32_t height = Screen::get_height();
    if (width != lastScreenWidth || height != lastScreenHeight)
    {
        lastScreenWidth = width;
        lastScreenHeight = height;
        Ref<ScreenSizeHandler> changed = screenSizeChanged;
        if (changed != nullptr)
            changed->Invoke();
    }
    if (acceptTouch)
        PollTouches();
    else if (acceptMouse)
        PollMouse();
    Ref<InputHook> hook = extraInput;
    if (hook != nullptr)
        hook->Invoke();

    if (acceptMouse && Live(selectedObject.Get()))
    {
        if (UICameraKeyWentDown(cancelKeyA))
        {
            inputKind = InputKind::Controller;
            eventKey = cancelKeyA;
            Select(nullptr, inputKind);
        }
        else if (UICameraKeyWentDown(cancelKeyB))
        {
            inputKind = InputKind::Controller;
            eventKey = cancelKeyB;
            Select(nullptr, inputKind);
        }
    }
    if (!Live(selectedObject.Get()))
        textInputFocused = false;
    else
        PollKeysAndController();

    Ref<GameObject> hovered = hoverTarget;
    if (acceptMouse && Live(hovered.Get()))
    {
        if (UICameraHasText(scrollAxis.Get()))
        {
            const float scroll = Input::GetAxis(scrollAxis.Get());
            if (scroll != 0.0f)
            {
                Ref<System::Object> amount = managed::Box(scroll);
                SendNamed(hovered.Get(), "OnScroll", amount.Get());
            }
        }
        const float now = PexaClock::get_time();
        if (tooltipsEnabled && tooltipDue != 0.0f &&
            (tooltipDue < now || Input::GetKey(kUICameraKeyLeftShift) || Input::GetKey(kUICameraKeyRightShift)))
        {
            tooltipTarget = hoverTarget;
            SetTooltip(true);
        }
    }
    processing = nullptr;
}

void UICamera::PollTouches()
{
    inputKind = InputKind::Touch;
    const int32_t count = Input::get_touchCount();
    for (int32_t i = 0; i < Input::get_touchCount(); ++i)
    {
        const Touch touch = Input::GetTouch(i);
        pointerId = multiTouch ? touch.get_fingerId() : 1;
        Ref<PointerState> state = PointerFor(pointerId);
        pointer = state;
        const bool pressed = touch.get_phase() == kUICameraTouchBegan || state->isNew;
        const bool released =
            touch.get_phase() == kUICameraTouchEnded || touch.get_phase() == kUICameraTouchCancelled;
        state->isNew = false;
        state->delta = pressed ? Vector2(0.0f, 0.0f) : touch.get_position() - state->position;
        state->position = touch.get_position();
        HitTestPointer(state->position);
        state->previousTarget = state->target;
        state->target = hitObject;
        lastPointerPosition = state->position;
        if (pressed)
            state->pressCamera = eventCamera;
        else if (Live(state->pressTarget.Get()))
            eventCamera = state->pressCamera;
        if (touch.get_tapCount() > 1)
            state->lastClickTime = PexaClock::get_time();
        HandlePointer(pressed, released);
        if (released)
            ForgetPointer(pointerId);
        state->previousTarget = nullptr;
        pointer = nullptr;
        if (!multiTouch)
            break;
    }
    if (count == 0 && acceptMouse)
        PollMouse();
}

void UICamera::PollMouse()
{
    const Vector3 mouse = Input::get_mousePosition();
    const Vector2 pos(mouse.x, mouse.y);
    lastPointerPosition = pos;
    Ref<PointerState> b0 = (*mouseButtons)[0];
    b0->delta = pos - b0->position;
    b0->position = pos;
    const bool moved = b0->delta.get_sqrMagnitude() > 0.001f;
    for (int32_t i = 1; i < 3; ++i)
    {
        (*mouseButtons)[i]->position = b0->position;
        (*mouseButtons)[i]->delta = b0->delta;
    }

    bool held = false;
    bool downNow = false;
    for (int32_t i = 0; i < 3; ++i)
    {
        if (Input::GetMouseButtonDown(i))
        {
            inputKind = InputKind::Mouse;
            held = downNow = true;
        }
        else if (Input::GetMouseButton(i))
        {
            inputKind = InputKind::Mouse;
            held = true;
        }
    }

    const float now = PexaClock::get_time();
    if (held || moved || nextMouseHitTest < now)
    {
        nextMouseHitTest = now + kMouseRetestSeconds;
        HitTestPointer(pos);
        for (int32_t i = 0; i < 3; ++i)
            (*mouseButtons)[i]->target = hitObject;
    }

    const bool changed = b0->previousTarget.Get() != b0->target.Get();
    if (changed)
        inputKind = InputKind::Mouse;

    if (held)
        tooltipDue = 0.0f;
    else if (moved && (changed || !tooltipStays))
    {
        if (tooltipDue != 0.0f)
            tooltipDue = now + tooltipWait;
        else if (Live(tooltipTarget.Get()))
            SetTooltip(false);
    }

    if ((!held || downNow) && changed && Live(hoverTarget.Get()))
    {
        inputKind = InputKind::Mouse;
        if (Live(tooltipTarget.Get()))
            SetTooltip(false);
        Ref<GameObject> left = hoverTarget;
        Ref<System::Object> no = managed::Box(false);
        SendNamed(left.Get(), "OnHover", no.Get());
        hoverTarget = nullptr;
    }

    for (int32_t i = 0; i < 3; ++i)
    {
        const bool down = Input::GetMouseButtonDown(i);
        const bool up = Input::GetMouseButtonUp(i);
        if (down || up)
            inputKind = InputKind::Mouse;
        Ref<PointerState> button = (*mouseButtons)[i];
        pointer = button;
        pointerId = -1 - i;
        eventKey = kFirstMouseKey + i;
        if (down)
            button->pressCamera = eventCamera;
        else if (Live(button->pressTarget.Get()))
            eventCamera = button->pressCamera;
        HandlePointer(down, up);
        eventKey = 0;
    }
    pointer = nullptr;

    if (!held && changed)
    {
        inputKind = InputKind::Mouse;
        tooltipDue = now + tooltipWait;
        hoverTarget = b0->target;
        Ref<GameObject> entered = hoverTarget;
        Ref<System::Object> yes = managed::Box(true);
        SendNamed(entered.Get(), "OnHover", yes.Get());
    }
    b0->previousTarget = b0->target;
    for (int32_t i = 1; i < 3; ++i)
        (*mouseButtons)[i]->previousTarget = b0->target;
}

void UICamera::PollKeysAndController()
{
    pointerId = kControllerPointerId;
    Ref<PointerState> state = controllerPointer;
    pointer = state;
    Ref<GameObject> selected = selectedObject;
    textInputFocused = Live(selected.Get()) && Live(selected->GetComponent<UIInput>().Get());

    bool submitDown = false;
    bool submitUp = false;
    const int32_t downKeys[2] = {submitKeyA, submitKeyB};
    for (int32_t key : downKeys)
        if (UICameraKeyWentDown(key))
        {
            submitDown = true;
            eventKey = key;
        }
    for (int32_t key : downKeys)
        if (UICameraKeyWentUp(key))
        {
            submitUp = true;
            eventKey = key;
        }
    if (submitDown || submitUp)
    {
        inputKind = InputKind::Controller;
        state->previousTarget = state->target;
        state->target = selectedObject;
        HandlePointer(submitDown, submitUp);
        state->previousTarget = nullptr;
    }

    int32_t vertical = 0;
    int32_t horizontal = 0;
    if (acceptKeys)
    {
        if (textInputFocused)
        {
            vertical = KeyDirection(kUICameraKeyUp, kUICameraKeyDown);
            horizontal = KeyDirection(kUICameraKeyRight, kUICameraKeyLeft);
        }
        else
        {
            vertical = KeyDirection(kUICameraKeyW, kUICameraKeyUp, kUICameraKeyS, kUICameraKeyDown);
            horizontal = KeyDirection(kUICameraKeyD, kUICameraKeyRight, kUICameraKeyA, kUICameraKeyLeft);
        }
    }
    if (acceptController)
    {
        if (UICameraHasText(verticalAxis.Get()))
            vertical += AxisDirection(verticalAxis.Get());
        if (UICameraHasText(horizontalAxis.Get()))
            horizontal += AxisDirection(horizontalAxis.Get());
    }
    if (vertical != 0)
    {
        inputKind = InputKind::Controller;
        Ref<GameObject> target = selectedObject;
        Ref<System::Object> key = UICameraBoxKey(vertical > 0 ? kUICameraKeyUp : kUICameraKeyDown);
        SendNamed(target.Get(), "OnKey", key.Get());
    }
    if (horizontal != 0)
    {
        inputKind = InputKind::Controller;
        Ref<GameObject> target = selectedObject;
        Ref<System::Object> key = UICameraBoxKey(horizontal > 0 ? kUICameraKeyRight : kUICameraKeyLeft);
        SendNamed(target.Get(), "OnKey", key.Get());
    }
    if (acceptKeys && Input::GetKeyDown(kUICameraKeyTab))
    {
        eventKey = kUICameraKeyTab;
        inputKind = InputKind::Controller;
        Ref<GameObject> target = selectedObject;
        Ref<System::Object> key = UICameraBoxKey(kUICameraKeyTab);
        SendNamed(target.Get(), "OnKey", key.Get());
    }
    const int32_t cancelKeys[2] = {cancelKeyA, cancelKeyB};
    for (int32_t cancel : cancelKeys)
        if (UICameraKeyWentDown(cancel))
        {
            eventKey = cancel;
            inputKind = InputKind::Controller;
            Ref<GameObject> target = selectedObject;
            Ref<System::Object> key = UICameraBoxKey(kUICameraKeyEscape);
            SendNamed(target.Get(), "OnKey", key.Get());
        }
    pointer = nullptr;
    eventKey = 0;
}

void UICamera::HandlePointer(bool pressed, bool released)
{
    Ref<UICamera> keep(this);
    Ref<PointerState> p = pointer;
    if (p == nullptr)
        return;
    const InputKind kind = inputKind;
    const bool mouse = kind == InputKind::Mouse;
    const float drag = mouse ? mouseDragPixels : touchDragPixels;
    const float click = mouse ? mouseClickPixels : touchClickPixels;
    Ref<System::Object> yes = managed::Box(true);
    Ref<System::Object> no = managed::Box(false);

    if (pressed)
    {
        if (Live(tooltipTarget.Get()))
            SetTooltip(false);
        p->isDown = true;
        Ref<GameObject> previousPress = p->pressTarget;
        SendNamed(previousPress.Get(), "OnPress", no.Get());
        p->pressTarget = p->target;
        p->dragTarget = p->target;
        p->clickPolicy = ClickPolicy::UnlessMoved;
        p->totalDelta = Vector2(0.0f, 0.0f);
        p->isDragging = false;
        Ref<GameObject> pressTarget = p->pressTarget;
        SendNamed(pressTarget.Get(), "OnPress", yes.Get());
        const bool isSelected =
            Live(selectedObject.Get()) ? pressTarget.Get() == selectedObject.Get() : !Live(pressTarget.Get());
        if (!isSelected)
        {
            if (Live(tooltipTarget.Get()))
                SetTooltip(false);
            inputKind = InputKind::Touch;
            Select(nullptr, inputKind);
        }
    }
    else if (Live(p->pressTarget.Get()) &&
             (p->delta.get_sqrMagnitude() != 0.0f || p->target.Get() != p->previousTarget.Get()))
    {
        p->totalDelta = p->totalDelta + p->delta;
        const float moved = p->totalDelta.get_magnitude();
        bool started = false;
        if (!p->isDragging)
        {
            if (p->previousTarget.Get() != p->target.Get())
            {
                p->isDragging = true;
                p->delta = p->totalDelta;
                dragNotifying = true;
                Ref<GameObject> dragged = p->dragTarget;
                Ref<GameObject> left = p->previousTarget;
                SendNamed(dragged.Get(), "OnDragStart");
                SendNamed(left.Get(), "OnDragOver", dragged.Get());
                dragNotifying = false;
            }
            else if (moved > drag)
            {
                p->isDragging = true;
                p->delta = p->totalDelta;
                started = true;
            }
        }
        if (p->isDragging)
        {
            if (Live(tooltipTarget.Get()))
                SetTooltip(false);
            dragNotifying = true;
            const ClickPolicy policy = p->clickPolicy;
            Ref<GameObject> dragged = p->dragTarget;
            Ref<GameObject> target = p->target;
            if (started)
            {
                SendNamed(dragged.Get(), "OnDragStart");
                SendNamed(target.Get(), "OnDragOver", dragged.Get());
            }
            else if (p->previousTarget.Get() != p->target.Get())
            {
                Ref<GameObject> left = p->previousTarget;
                SendNamed(left.Get(), "OnDragOut", dragged.Get());
                SendNamed(target.Get(), "OnDragOver", dragged.Get());
            }
            Ref<System::Object> delta = managed::Box(p->delta);
            SendNamed(dragged.Get(), "OnDrag", delta.Get());
            p->previousTarget = p->target;
            dragNotifying = false;
            // A click once cancelled stays cancelled, whatever a drag handler set meanwhile.
            if (policy == ClickPolicy::Never || (click < moved && p->clickPolicy == ClickPolicy::UnlessMoved))
                p->clickPolicy = ClickPolicy::Never;
        }
    }

    if (!released)
        return;
    p->isDown = false;
    if (Live(tooltipTarget.Get()))
        SetTooltip(false);
    Ref<GameObject> pressTarget = p->pressTarget;
    if (Live(pressTarget.Get()))
    {
        Ref<GameObject> dragged = p->dragTarget;
        Ref<GameObject> target = p->target;
        if (p->isDragging)
        {
            Ref<GameObject> left = p->previousTarget;
            SendNamed(left.Get(), "OnDragOut", dragged.Get());
            SendNamed(dragged.Get(), "OnDragEnd");
        }
        SendNamed(pressTarget.Get(), "OnPress", no.Get());
        if (kind == InputKind::Mouse)
            SendNamed(target.Get(), "OnHover", yes.Get());
        hoverTarget = target;
        const bool clickable = dragged.Get() == target.Get() ||
                               (inputKind != InputKind::Controller && p->clickPolicy != ClickPolicy::Never &&
                                p->totalDelta.get_magnitude() < drag);
        if (clickable)
        {
            pendingSelection = nullptr;
            if (pressTarget.Get() != selectedObject.Get())
            {
                selectedObject = pressTarget;
                SendNamed(pressTarget.Get(), "OnSelect", yes.Get());
            }
            else
                selectedObject = pressTarget;
            if (p->clickPolicy != ClickPolicy::Never)
            {
                const float now = PexaClock::get_time();
                SendNamed(pressTarget.Get(), "OnClick");
                if (p->lastClickTime + kDoubleClickSeconds > now)
                    SendNamed(pressTarget.Get(), "OnDoubleClick");
                p->lastClickTime = now;
            }
        }
        else if (p->isDragging)
            SendNamed(target.Get(), "OnDrop", dragged.Get());
    }
    p->isDragging = false;
    p->pressTarget = nullptr;
    p->dragTarget = nullptr;
}

void UICamera::HoldStill(PointerState* state)
{
    state->previousTarget = state->target;
    state->delta = Vector2(0.0f, 0.0f);
}

void UICamera::ReleaseAllPointers()
{
    Ref<UICamera> keep(this);
    EnsureClassState();
    if (acceptTouch)
    {
        std::vector<int32_t> released;
        for (auto entry : *touches)
        {
            Ref<PointerState> state = entry.value;
            if (!Live(state->pressTarget.Get()))
                continue;
            pointer = state;
            pointerId = entry.key;
            inputKind = InputKind::Touch;
            state->clickPolicy = ClickPolicy::Never;
            // Released where it rests, without new movement: a poll forgets the previous target, and a release
            // against none would read as a drag from nothing onto the held object.
            HoldStill(state);
            HandlePointer(false, true);
            state->previousTarget = nullptr;
            released.push_back(entry.key);
            pointer = nullptr;
        }
        for (int32_t id : released)
            ForgetPointer(id);
    }
    if (acceptMouse)
        for (int32_t i = 0; i < 3; ++i)
        {
            Ref<PointerState> button = (*mouseButtons)[i];
            if (!Live(button->pressTarget.Get()))
                continue;
            pointer = button;
            inputKind = InputKind::Mouse;
            pointerId = -1 - i;
            eventKey = kFirstMouseKey + i;
            button->clickPolicy = ClickPolicy::Never;
            HoldStill(button);
            HandlePointer(false, true);
            button->previousTarget = nullptr;
            pointer = nullptr;
        }
    Ref<PointerState> keys = controllerPointer;
    if (acceptController && Live(keys->pressTarget.Get()))
    {
        pointer = keys;
        inputKind = InputKind::Controller;
        pointerId = kControllerPointerId;
        keys->previousTarget = keys->target;
        keys->target = selectedObject;
        keys->clickPolicy = ClickPolicy::Never;
        HandlePointer(false, true);
        keys->previousTarget = nullptr;
        pointer = nullptr;
    }
}

void UICamera::PollMouseAsTouch()
{
    const bool down = Input::GetMouseButtonDown(0);
    const bool up = Input::GetMouseButtonUp(0);
    if (!down && !up && !Input::GetMouseButton(0))
        return;
    const Vector3 mouse = Input::get_mousePosition();
    const Vector2 pos(mouse.x, mouse.y);
    Ref<PointerState> b0 = (*mouseButtons)[0];
    pointerId = 1;
    pointer = b0;
    b0->isNew = down;
    b0->delta = down ? Vector2(0.0f, 0.0f) : pos - b0->position;
    b0->position = pos;
    HitTestPointer(pos);
    b0->previousTarget = b0->target;
    b0->target = hitObject;
    lastPointerPosition = pos;
    if (down)
        b0->pressCamera = eventCamera;
    else if (Live(b0->pressTarget.Get()))
        eventCamera = b0->pressCamera;
    HandlePointer(down, up);
    if (up)
        ForgetPointer(1);
    b0->previousTarget = nullptr;
    pointer = nullptr;
}
