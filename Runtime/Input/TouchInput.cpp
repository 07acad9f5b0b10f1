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
    // The frame's copy of the table would start a whole number of pages after it plus a few bytes; each load of
    // the copy would then wait on the store just before it, which the processor takes for the same address.
    // Half a page between them keeps the copy at memcpy's pace.
    uint8_t apart[2048];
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

// A touch has at most one record it may update: one is made only when none matches, and the ended records that
// would match again in a later frame are cleared before its first search. So the search may start anywhere; it
// starts at next, after the record the touch before took, since the host lists its touches in the same order
// frame after frame. A new touch takes the lowest free record.
TouchRecord* FindRecord(TouchState& s, const host::HostTouch* touch, uint32_t& next)
{
    const uint32_t frame = s.frame.load(std::memory_order_relaxed);
    const uint32_t count = s.liveCount;
    uint32_t i = next < count ? next : 0;
    for (uint32_t k = 0; k < count; k++, i = i + 1 < count ? i + 1 : 0)
    {
        TouchRecord& r = s.live[i];
        if (r.touch == touch && !IsEnded(r.deferredEndPhase) && (r.updateFrame < frame || !IsEnded(r.value.phase)))
        {
            next = i + 1;
            return &r;
        }
    }
    for (i = 0; i < kMaxTouchCount; i++)
    {
        if (s.live[i].touch == nullptr)
        {
            s.live[i].touch = touch;
            s.liveCount = std::max(s.liveCount, i + 1);
            next = i + 1;
            return &s.live[i];
        }
    }
    return nullptr;
}

// Whether the set holds the touch, searched from next on (wrapping round), which moves past the touch found: the
// live records come in the set's order, so each search is usually one compare.
bool ContainsFrom(const host::HostTouchSet& set, const host::HostTouch* touch, size_t& next)
{
    size_t i = next < set.count ? next : 0;
    for (size_t k = 0; k < set.count; k++, i = i + 1 < set.count ? i + 1 : 0)
        if (set.touches[i] == touch)
        {
            next = i + 1;
            return true;
        }
    return false;
}

// The screen's size in pixels, read once a step.
struct ScreenSize
{
    double width, height;
};

Vector2f ToScreen(const ScreenSize& screen, host::HostPoint bounds, double x, double y)
{
    // A view without area has no meaningful position: its touches land on the origin.
    if (!(bounds.x > 0.0) || !(bounds.y > 0.0))
        return Vector2f(0.0f, 0.0f);
    return Vector2f(static_cast<float>(screen.width * x / bounds.x), static_cast<float>(screen.height * (1.0 - y / bounds.y)));
}

void ApplyTouch(TouchState& s, TouchRecord& r, const host::HostTouch& t, const ScreenSize& screen)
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
        const host::HostPoint bounds = view->BoundsSize();
        const Vector2f position = ToScreen(screen, bounds, loc.x, loc.y);
        const Vector2f previous = ToScreen(screen, bounds, prev.x, prev.y);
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
    return ToScreen(ScreenSize{double(GetInputScreenWidth()), double(GetInputScreenHeight())}, view.BoundsSize(), x, y);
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

    const ScreenSize screen{double(GetInputScreenWidth()), double(GetInputScreenHeight())};
    uint32_t nextRecord = 0;
    for (size_t i = 0; i < touches.count; i++)
    {
        const host::HostTouch* t = touches.touches[i];
        if (t == nullptr || Contains(s.ignoredViews, t->view))
            continue;
        TouchRecord* record = FindRecord(s, t, nextRecord);
        if (record == nullptr)
            continue; // all 128 records in use
        ApplyTouch(s, *record, *t, screen);
    }

    size_t nextTouch = 0;
    for (uint32_t i = 0; i < s.liveCount; i++)
    {
        TouchRecord& r = s.live[i];
        if (r.touch == nullptr || IsEnded(r.value.phase) || IsEnded(r.deferredEndPhase))
            continue;
        if (!ContainsFrom(allTouches, r.touch, nextTouch))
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
