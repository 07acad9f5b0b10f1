#include "Runtime/Input/TouchInput.h"

#include <algorithm>
#include <atomic>
#include <vector>

#include "Platform/Host/HostTouch.h"
#include "Runtime/Input/InputSlots.h"
#include "Runtime/Input/MouseEmulation.h"
#include "Runtime/Utilities/Log.h"

namespace
{
struct TouchState
{
    TouchRecord live[kMaxTouchCount];
    uint32_t liveCount;
    TouchRecord snapshot[kMaxTouchCount];
    uint32_t snapshotCount;
    // Read by the accelerometer's queue thread to tell frames apart.
    std::atomic<uint32_t> frame;
    const host::TouchView* engineView;
    std::vector<const host::TouchView*> ignoredViews;
    std::vector<const host::TouchView*> mainViews;
};

TouchState& State()
{
    static TouchState* state = new TouchState();
    return *state;
}

bool IsEnded(int32_t phase) { return phase == host::kHostTouchEnded || phase == host::kHostTouchCancelled; }

bool Contains(const std::vector<const host::TouchView*>& views, const host::TouchView* view)
{
    return std::find(views.begin(), views.end(), view) != views.end();
}

void Remove(std::vector<const host::TouchView*>& views, const host::TouchView* view)
{
    views.erase(std::remove(views.begin(), views.end(), view), views.end());
}

void ResetRecord(TouchRecord& record, int32_t phase)
{
    record.value.deltaTime = 0.0f;
    record.value.tapCount = 0;
    record.value.deltaPos = Vector2f(0.0f, 0.0f);
    record.value.phase = phase;
    record.deferredEndPhase = 0;
}

void ShrinkLiveCount(TouchState& s)
{
    uint32_t count = s.liveCount;
    while (count > 0 && s.live[count - 1].touch == nullptr)
        count--;
    s.liveCount = count;
}

TouchRecord* FindRecord(TouchState& s, const host::HostTouch* touch)
{
    for (uint32_t i = 0; i < s.liveCount; i++)
    {
        TouchRecord& r = s.live[i];
        if (r.touch == touch && !IsEnded(r.deferredEndPhase) && (r.updateFrame < s.frame || !IsEnded(r.value.phase)))
            return &r;
    }
    for (uint32_t i = 0; i < kMaxTouchCount; i++)
    {
        if (s.live[i].touch == nullptr)
        {
            s.live[i].touch = touch;
            s.liveCount = std::max(s.liveCount, i + 1);
            return &s.live[i];
        }
    }
    return nullptr;
}

void ApplyTouch(TouchState& s, TouchRecord& r, const host::HostTouch& t)
{
    const uint32_t c = s.frame;
    const int32_t p = t.phase;
    if (p == host::kHostTouchBegan)
    {
        r.lastTimestamp = static_cast<float>(t.timestamp);
        ResetRecord(r, 0);
    }
    else if (r.updateFrame < c)
        ResetRecord(r, p);
    else if (IsEnded(p))
    {
        if (r.value.phase == host::kHostTouchBegan)
            r.deferredEndPhase = p;
        else
            r.value.phase = p;
    }
    else if (p == host::kHostTouchMoved && r.value.phase == host::kHostTouchStationary)
        r.value.phase = host::kHostTouchMoved;

    const host::TouchView* view = t.view;
    if (s.engineView != nullptr && Contains(s.mainViews, t.view))
        view = s.engineView;
    if (view != nullptr)
    {
        const host::HostPoint loc = t.LocationInView(*view);
        const host::HostPoint prev = t.PreviousLocationInView(*view);
        const Vector2f position = ConvertToScreen(*view, loc.x, loc.y);
        const Vector2f previous = ConvertToScreen(*view, prev.x, prev.y);
        r.value.pos = position;
        r.value.rawPos = Vector2f(static_cast<float>(loc.x), static_cast<float>(loc.y));
        r.value.deltaPos.x += position.x - previous.x;
        r.value.deltaPos.y += position.y - previous.y;
    }
    r.value.tapCount = t.tapCount;

    float dt = static_cast<float>(t.timestamp - static_cast<double>(r.lastTimestamp));
    if (!(dt >= 0.0f))
        dt = 0.0f;
    r.value.deltaTime += dt;
    if (!(r.value.deltaTime >= 0.0f))
        r.value.deltaTime = 0.0f;
    r.updateFrame = c;
    r.lastTimestamp = t.timestamp < 0.0 ? 0.0f : static_cast<float>(t.timestamp);
}
} // namespace

void SetTouchEngineView(const host::TouchView* view) { State().engineView = view; }
const host::TouchView* GetTouchEngineView() { return State().engineView; }

uint32_t GetTouchFrameCounter() { return State().frame.load(std::memory_order_acquire); }

Vector2f ConvertToScreen(const host::TouchView& view, double x, double y)
{
    const host::HostPoint bounds = view.BoundsSize();
    const double w = GetInputScreenWidth();
    const double h = GetInputScreenHeight();
    // A view without area has no meaningful position: its touches land on the origin.
    if (!(bounds.x > 0.0) || !(bounds.y > 0.0))
        return Vector2f(0.0f, 0.0f);
    return Vector2f(static_cast<float>(w * x / bounds.x), static_cast<float>(h * (1.0 - y / bounds.y)));
}

void ProcessTouchEvents(const host::HostTouchSet& touches, const host::HostTouchSet& allTouches)
{
    TouchState& s = State();
    const uint32_t c = s.frame;
    for (uint32_t i = 0; i < s.liveCount; i++)
    {
        TouchRecord& r = s.live[i];
        if (r.updateFrame < c && (r.touch == nullptr || IsEnded(r.value.phase)))
            r.touch = nullptr;
    }
    ShrinkLiveCount(s);

    for (size_t i = 0; i < touches.count; i++)
    {
        const host::HostTouch* t = touches.touches[i];
        if (t == nullptr || Contains(s.ignoredViews, t->view))
            continue;
        TouchRecord* record = FindRecord(s, t);
        if (record == nullptr)
            continue; // all 128 records in use
        ApplyTouch(s, *record, *t);
    }

    for (uint32_t i = 0; i < s.liveCount; i++)
    {
        TouchRecord& r = s.live[i];
        if (r.touch == nullptr || IsEnded(r.value.phase) || IsEnded(r.deferredEndPhase))
            continue;
        if (!allTouches.Contains(r.touch))
        {
            r.value.phase = host::kHostTouchCancelled;
            ErrorString("Stale touch detected!");
        }
    }
}

void UpdateTouchesForFrame()
{
    TouchState& s = State();
    const uint32_t c = s.frame;
    for (uint32_t i = 0; i < s.liveCount; i++)
    {
        TouchRecord& r = s.live[i];
        if (r.updateFrame < c && r.touch != nullptr && !IsEnded(r.value.phase) && IsEnded(r.deferredEndPhase))
        {
            r.value.phase = r.deferredEndPhase;
            r.deferredEndPhase = 0;
            r.value.deltaPos = Vector2f(0.0f, 0.0f);
            r.updateFrame = c;
        }
    }
    for (uint32_t i = 0; i < s.liveCount; i++)
    {
        TouchRecord& r = s.live[i];
        if (r.updateFrame < c && r.touch != nullptr && !IsEnded(r.value.phase))
        {
            r.value.phase = host::kHostTouchStationary;
            r.value.deltaPos = Vector2f(0.0f, 0.0f);
            r.updateFrame = c;
        }
    }
    std::copy(s.live, s.live + s.liveCount, s.snapshot);
    s.snapshotCount = s.liveCount;
    s.frame.store(c + 1, std::memory_order_release);

    UpdateMouseEmulation();
    if (GetInputSlots().pollGameControllers != nullptr)
        GetInputSlots().pollGameControllers();
}

unsigned GetFrameTouchCount()
{
    const TouchState& s = State();
    unsigned count = 0;
    for (uint32_t i = 0; i < s.snapshotCount; i++)
        if (s.snapshot[i].updateFrame == s.frame - 1 && s.snapshot[i].touch != nullptr)
            count++;
    return count;
}

bool GetFrameTouch(unsigned index, Touch& out)
{
    const TouchState& s = State();
    unsigned seen = 0;
    for (uint32_t i = 0; i < s.snapshotCount; i++)
    {
        if (s.snapshot[i].updateFrame != s.frame - 1 || s.snapshot[i].touch == nullptr)
            continue;
        if (seen++ == index)
        {
            out = s.snapshot[i].value;
            return true;
        }
    }
    return false;
}

unsigned GetFrameTouches(Touch* out, unsigned capacity)
{
    const TouchState& s = State();
    unsigned copied = 0;
    for (uint32_t i = 0; i < s.snapshotCount && copied < capacity; i++)
        if (s.snapshot[i].updateFrame == s.frame - 1 && s.snapshot[i].touch != nullptr)
            out[copied++] = s.snapshot[i].value;
    return copied;
}

unsigned GetLiveTouchCount()
{
    const TouchState& s = State();
    unsigned count = 0;
    for (uint32_t i = 0; i < s.snapshotCount; i++)
        if (s.snapshot[i].touch != nullptr && !IsEnded(s.snapshot[i].value.phase))
            count++;
    return count;
}

bool IsMultipleTouchEnabled()
{
    const host::TouchView* view = State().engineView;
    return view != nullptr && view->IsMultipleTouchEnabled();
}

void SetViewTouchPolicy(const host::TouchView* view, int32_t policy)
{
    TouchState& s = State();
    Remove(s.ignoredViews, view);
    Remove(s.mainViews, view);
    if (policy == 0)
        s.ignoredViews.push_back(view);
    else if (policy == 1)
        s.mainViews.push_back(view);
}

void DropViewTouchPolicy(const host::TouchView* view)
{
    TouchState& s = State();
    Remove(s.ignoredViews, view);
    Remove(s.mainViews, view);
}

void ResetTouches()
{
    TouchState& s = State();
    s.liveCount = 0;
    s.snapshotCount = 0;
    for (uint32_t i = 0; i < kMaxTouchCount; i++)
    {
        TouchRecord& r = s.live[i];
        r.value.id = static_cast<int32_t>(i);
        r.touch = nullptr;
        r.updateFrame = 0;
        r.value.phase = host::kHostTouchCancelled;
        r.deferredEndPhase = 0;
    }
}

void InitTouchInput()
{
    State().frame.store(1, std::memory_order_release);
    ResetTouches();
    if (GetInputSlots().clearAccelerationQueue != nullptr)
        GetInputSlots().clearAccelerationQueue();
}

void ShutdownTouchInput()
{
    ResetTouches();
    if (GetInputSlots().clearAccelerationQueue != nullptr)
        GetInputSlots().clearAccelerationQueue();
}
