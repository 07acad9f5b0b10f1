#include "Toolkits/UI/PexaScrollArea.h"

#include <algorithm>
#include <cmath>

#include "ScriptAPI/Camera.h"
#include "ScriptAPI/Math/Mathf.h"
#include "ScriptAPI/Math/Ray.h"
#include "ScriptAPI/Screen.h"
#include "Toolkits/UI/EventDelegate.h"
#include "Toolkits/UI/PexaClock.h"
#include "Toolkits/UI/PexaGeom.h"
#include "Toolkits/UI/PexaPanel.h"
#include "Toolkits/UI/PexaPanelSpring.h"
#include "Toolkits/UI/PexaProgressBar.h"
#include "Toolkits/UI/PexaScrollBar.h"
#include "Toolkits/UI/PexaTools.h"
#include "Toolkits/UI/UICamera.h"

using namespace OrvelEngine;
using managed::Ref;

ORVEL_DEFINE_ENUM(PexaScrollAxes, "Assembly-CSharp.dll", "", "PexaScrollAxes");
ORVEL_DEFINE_ENUM(PexaReleaseEffect, "Assembly-CSharp.dll", "", "PexaReleaseEffect");
ORVEL_DEFINE_ENUM(PexaBarVisibility, "Assembly-CSharp.dll", "", "PexaBarVisibility");
ORVEL_DEFINE_CLASS(PexaScrollArea, MonoBehaviour, "Assembly-CSharp.dll", "", "PexaScrollArea") {}

namespace
{
bool PexaScrollAreaLive(Object* object)
{
    return Object::op_Implicit(object);
}

float PexaScrollAreaLerp(float a, float b, float t)
{
    return a + (b - a) * std::clamp(t, 0.0f, 1.0f);
}

// Older layouts stored the content anchor as fractions: 0 is the left or bottom side, 1 the right or top.
int32_t PexaScrollAreaPivotFromFraction(Vector2 f)
{
    const int32_t column = f.x == 0.0f ? 0 : (f.x == 1.0f ? 2 : 1);
    const int32_t row = f.y == 1.0f ? 0 : (f.y == 0.0f ? 2 : 1);
    return row * 3 + column;
}

constexpr float kPexaScrollAreaStillMomentum = 0.0001f;
} // namespace

void PexaScrollArea::Ctor()
{
    axes = PexaScrollAxes::Horizontal;
    releaseEffect = PexaReleaseEffect::CoastAndSpring;
    keepContentInside = true;
    deferDragStart = true;
    rubberBand = true;
    wheelFactor = 0.25f;
    inertia = 35.0f;
    barVisibility = PexaBarVisibility::WhenScrollable;
    axisWeights = Vector2(1.0f, 0.0f);
    legacyScale = Vector3(1.0f, 0.0f, 0.0f);
    dragTouchId = kNoTouch;
}

PexaList<PexaScrollArea>* PexaScrollArea::get_activeViewList()
{
    if (activeViews == nullptr)
        activeViews = managed::New<PexaList<PexaScrollArea>>();
    return activeViews.Get();
}

// ---- Properties ----

bool PexaScrollArea::get_movesHorizontally()
{
    return axes == PexaScrollAxes::Horizontal || axes == PexaScrollAxes::Free ||
           (axes == PexaScrollAxes::Custom && axisWeights.x != 0.0f);
}

bool PexaScrollArea::get_movesVertically()
{
    return axes == PexaScrollAxes::Vertical || axes == PexaScrollAxes::Free ||
           (axes == PexaScrollAxes::Custom && axisWeights.y != 0.0f);
}

void PexaScrollArea::set_coastVelocity(Vector3 value)
{
    momentum = value;
    canScroll = true;
}

bool PexaScrollArea::PanelClips()
{
    Ref<PexaPanel> p = panel;
    return p->get_clipMode() != PexaPanel::ClipKind::None;
}

bool PexaScrollArea::get_overflowsHorizontally_Impl()
{
    const Bounds b = GetBounds();
    Ref<PexaPanel> p = panel;
    float width = b.get_size().x;
    if (p->get_clipMode() == PexaPanel::ClipKind::FeatheredClip)
        width += p->get_edgeSoftness().x * 2.0f;
    return width > p->get_viewWidth();
}

bool PexaScrollArea::get_overflowsVertically_Impl()
{
    const Bounds b = GetBounds();
    Ref<PexaPanel> p = panel;
    float height = b.get_size().y;
    if (p->get_clipMode() == PexaPanel::ClipKind::FeatheredClip)
        height += p->get_edgeSoftness().y * 2.0f;
    return height > p->get_viewHeight();
}

bool PexaScrollArea::get_canDrag_Impl()
{
    if (!lockWhenFits)
        return true;
    Ref<PexaPanel> p = panel;
    const OrvelEngine::Vector4 clip = p->get_finalClipRegion();
    const Bounds b = GetBounds();
    const Vector3 lo = b.get_min(), hi = b.get_max();
    const float hx = clip.z == 0.0f ? static_cast<float>(Screen::get_width()) : clip.z * 0.5f;
    const float hy = clip.w == 0.0f ? static_cast<float>(Screen::get_height()) : clip.w * 0.5f;
    if (get_movesHorizontally() && (lo.x < clip.x - hx || hi.x > clip.x + hx))
        return true;
    return get_movesVertically() && (lo.y < clip.y - hy || hi.y > clip.y + hy);
}

// ---- Bounds and placement ----

Bounds PexaScrollArea::GetBounds()
{
    if (!boundsValid)
    {
        boundsValid = true;
        cachedTransform = get_transform();
        Ref<Transform> t = cachedTransform;
        contentBounds = PexaGeom::LocalWidgetBounds(t.Get(), t.Get(), false);
    }
    return contentBounds;
}

void PexaScrollArea::ShiftLocal_Impl(Vector3 offset)
{
    if (!PexaScrollAreaLive(cachedTransform.Get()))
        cachedTransform = get_transform();
    Ref<Transform> t = cachedTransform;
    Ref<PexaPanel> p = panel;
    t->set_localPosition(t->get_localPosition() + offset);
    // The clip offset ignores steps of a thousandth or less; what it left out is carried to the next shift, so
    // the window does not creep while the content coasts to a stop.
    const Vector2 shift = p->get_ClipShift();
    const Vector2 wanted(shift.x - offset.x + clipRemainder.x, shift.y - offset.y + clipRemainder.y);
    p->set_ClipShift(wanted);
    clipRemainder = wanted - p->get_ClipShift();
    RefreshBars(false);
}

void PexaScrollArea::ShiftWorld(Vector3 worldOffset)
{
    if (!PexaScrollAreaLive(cachedTransform.Get()))
        cachedTransform = get_transform();
    Ref<Transform> t = cachedTransform;
    ShiftLocal(t->InverseTransformPoint(worldOffset) - t->InverseTransformPoint(Vector3::get_zero()));
}

bool PexaScrollArea::PullInside(bool instant, bool horizontal, bool vertical)
{
    Ref<PexaPanel> p = panel;
    const Bounds b = GetBounds();
    const Vector3 lo = b.get_min(), hi = b.get_max();
    Vector3 c = p->ComputeConstrainShift(Vector2(lo.x, lo.y), Vector2(hi.x, hi.y));
    if (!horizontal)
        c.x = 0.0f;
    if (!vertical)
        c.y = 0.0f;
    if (!(c.get_sqrMagnitude() > 1.0f))
        return false;
    if (instant || releaseEffect != PexaReleaseEffect::CoastAndSpring)
    {
        ShiftLocal(c);
        momentum = Vector3::get_zero();
        wheelImpulse = 0.0f;
        return true;
    }
    Ref<Transform> t = get_transform();
    Vector3 target = t->get_localPosition() + c;
    target.x = Mathf::Round(target.x);
    target.y = Mathf::Round(target.y);
    Ref<GameObject> owner = p->get_gameObject();
    PexaPanelSpring::Begin(owner.Get(), target, kSpringStrength);
    return true;
}

void PexaScrollArea::StopSpring()
{
    Ref<PexaPanelSpring> spring = GetComponent<PexaPanelSpring>();
    if (PexaScrollAreaLive(spring.Get()))
        spring->set_enabled(false);
}

// ---- Life cycle ----

void PexaScrollArea::Awake()
{
    cachedTransform = get_transform();
    panel = GetComponent<PexaPanel>();
    Ref<PexaPanel> p = panel;
    if (p->get_clipMode() == PexaPanel::ClipKind::None)
        p->set_clipMode(PexaPanel::ClipKind::ConstrainOnly);
    if (axes != PexaScrollAxes::Custom && legacyScale.get_sqrMagnitude() > 0.001f)
    {
        const Vector3 s = legacyScale;
        if (s.x == 1.0f && s.y == 0.0f)
            axes = PexaScrollAxes::Horizontal;
        else if (s.x == 0.0f && s.y == 1.0f)
            axes = PexaScrollAxes::Vertical;
        else if (s.x == 1.0f && s.y == 1.0f)
            axes = PexaScrollAxes::Free;
        else
        {
            axes = PexaScrollAxes::Custom;
            axisWeights = Vector2(s.x, s.y);
        }
        legacyScale = Vector3::get_zero();
    }
    if (contentAnchor == 0 && (legacyResetPosition.x != 0.0f || legacyResetPosition.y != 0.0f))
    {
        contentAnchor = PexaScrollAreaPivotFromFraction(Vector2(legacyResetPosition.x, 1.0f - legacyResetPosition.y));
        legacyResetPosition = Vector2(0.0f, 0.0f);
    }
}

void PexaScrollArea::OnEnable()
{
    get_activeViewList()->Add(this);
}

void PexaScrollArea::OnDisable()
{
    get_activeViewList()->Remove(this);
}

void PexaScrollArea::Start()
{
    Ref<PexaProgressBar> bars[2] = {horizontalBar, verticalBar};
    for (int32_t i = 0; i < 2; ++i)
    {
        Ref<PexaProgressBar> bar = bars[i];
        if (!PexaScrollAreaLive(bar.Get()))
            continue;
        Ref<EventDelegate::Callback> handler = EventDelegate::Callback::Create<&PexaScrollArea::OnBarChanged>(this);
        Ref<EventDelegate::List> list = bar->onChange;
        EventDelegate::Add(list.Get(), handler.Get());
        if (barVisibility == PexaBarVisibility::Always)
            bar->set_alpha(1.0f);
        else
            bar->set_alpha((i == 0 ? get_overflowsHorizontally() : get_overflowsVertically()) ? 1.0f : 0.0f);
    }
}

// ---- Pointer input from the drag relays ----

void PexaScrollArea::Press(bool isPressed)
{
    Ref<PexaScrollArea> keep(this);
    if (deferDragStart && isPressed)
    {
        dragStarted = false;
        dragStartOffset = Vector2(0.0f, 0.0f);
    }
    if (!PexaTools::GetActive(this))
        return;
    if (!isPressed && dragTouchId == UICamera::pointerId)
        dragTouchId = kNoTouch;
    boundsValid = false;
    canScroll = get_canDrag();
    if (!canScroll)
        return;
    pressed = isPressed;
    if (isPressed)
    {
        momentum = Vector3::get_zero();
        wheelImpulse = 0.0f;
        StopSpring();
        lastHitPoint = UICamera::lastHitInfo.get_point();
        Ref<Transform> t = get_transform();
        dragPlane = Plane(t->get_rotation() * Vector3(0.0f, 0.0f, -1.0f), lastHitPoint);
        Ref<PexaPanel> p = panel;
        const Vector2 shift = p->get_ClipShift();
        p->set_ClipShift(Vector2(Mathf::Round(shift.x), Mathf::Round(shift.y)));
        clipRemainder = Vector2(0.0f, 0.0f);
        Vector3 position = t->get_localPosition();
        position.x = Mathf::Round(position.x);
        position.y = Mathf::Round(position.y);
        t->set_localPosition(position);
        return;
    }
    if (keepContentInside && PanelClips() && releaseEffect == PexaReleaseEffect::CoastAndSpring)
        PullInside(false, get_movesHorizontally(), get_movesVertically());
    if (Ref<DragNotify> notify = dragEnded; notify != nullptr)
        notify->Invoke();
}

PexaScrollArea::Vector3 PexaScrollArea::ApplyAxes(Vector3 local)
{
    switch (axes)
    {
    case PexaScrollAxes::Horizontal:
        return Vector3(local.x, 0.0f, 0.0f);
    case PexaScrollAxes::Vertical:
        return Vector3(0.0f, local.y, 0.0f);
    case PexaScrollAxes::Free:
        return Vector3(local.x, local.y, 0.0f);
    case PexaScrollAxes::Custom:
        return Vector3(local.x * axisWeights.x, local.y * axisWeights.y, 0.0f);
    }
    return Vector3(local.x, 0.0f, 0.0f);
}

void PexaScrollArea::Drag()
{
    Ref<PexaScrollArea> keep(this);
    if (!PexaTools::GetActive(this) || !canScroll)
        return;
    if (dragTouchId == kNoTouch)
        dragTouchId = UICamera::pointerId;
    Ref<UICamera::PointerState> pointer = UICamera::pointer;
    Ref<Camera> camera = UICamera::eventCamera;
    if (pointer == nullptr || !PexaScrollAreaLive(camera.Get()))
        return;
    pointer->clickPolicy = UICamera::ClickPolicy::UnlessMoved;
    if (deferDragStart && !dragStarted)
    {
        dragStarted = true;
        dragStartOffset = pointer->totalDelta;
    }
    Vector2 at = pointer->position;
    if (deferDragStart)
        at = at - dragStartOffset;
    const Ray ray = camera->ScreenPointToRay(Vector3(at.x, at.y, 0.0f));
    float distance = 0.0f;
    if (!dragPlane.Raycast(ray, distance))
        return;
    const Vector3 hit = ray.GetPoint(distance);
    Vector3 offset = hit - lastHitPoint;
    lastHitPoint = hit;
    if (offset.x != 0.0f || offset.y != 0.0f)
    {
        Ref<Transform> t = get_transform();
        offset = t->TransformDirection(ApplyAxes(t->InverseTransformDirection(offset)));
    }
    momentum = Vector3::Lerp(momentum, momentum + offset * (0.01f * inertia), 0.67f);
    Ref<PexaPanel> p = panel;
    const Bounds b = GetBounds();
    const Vector3 lo = b.get_min(), hi = b.get_max();
    const Vector3 outside = p->ComputeConstrainShift(Vector2(lo.x, lo.y), Vector2(hi.x, hi.y));
    if (rubberBand && outside.get_magnitude() > 1.0f)
    {
        ShiftWorld(offset * 0.5f);
        momentum = momentum * 0.5f;
    }
    else
        ShiftWorld(offset);
    if (keepContentInside && PanelClips() && releaseEffect != PexaReleaseEffect::CoastAndSpring)
        PullInside(true, get_movesHorizontally(), get_movesVertically());
}

void PexaScrollArea::Scroll(float delta)
{
    if (!PexaTools::GetActive(this) || wheelFactor == 0.0f)
        return;
    StopSpring();
    canScroll = get_canDrag();
    if (Mathf::Sign(wheelImpulse) != Mathf::Sign(delta))
        wheelImpulse = 0.0f;
    wheelImpulse += delta * wheelFactor;
}

// ---- The frame ----

void PexaScrollArea::LateUpdate()
{
    Ref<PexaScrollArea> keep(this);
    const float d = PexaClock::get_deltaTime();
    Ref<PexaProgressBar> hBar = horizontalBar, vBar = verticalBar;
    const bool anyBar = PexaScrollAreaLive(hBar.Get()) || PexaScrollAreaLive(vBar.Get());
    if (barVisibility != PexaBarVisibility::Always && anyBar)
    {
        bool showH = false, showV = false;
        if (!(barVisibility == PexaBarVisibility::WhileMoving && dragTouchId == kNoTouch && momentum.get_magnitude() <= 0.01f))
        {
            showV = get_overflowsVertically();
            showH = get_overflowsHorizontally();
        }
        const Ref<PexaProgressBar> bars[2] = {hBar, vBar};
        const bool shows[2] = {showH, showV};
        for (int32_t i = 0; i < 2; ++i)
        {
            Ref<PexaProgressBar> bar = bars[i];
            if (!PexaScrollAreaLive(bar.Get()))
                continue;
            const float was = bar->get_alpha();
            const float a = std::clamp(was + (shows[i] ? 6.0f * d : -3.0f * d), 0.0f, 1.0f);
            if (a != was)
                bar->set_alpha(a);
        }
    }
    if (canScroll && !pressed)
    {
        const float s = wheelImpulse * 0.05f;
        Vector3 w = Vector3::get_zero();
        switch (axes)
        {
        case PexaScrollAxes::Horizontal:
            w = Vector3(s, 0.0f, 0.0f);
            break;
        case PexaScrollAxes::Vertical:
            w = Vector3(0.0f, s, 0.0f);
            break;
        case PexaScrollAxes::Free:
            w = Vector3(s, s, 0.0f);
            break;
        case PexaScrollAxes::Custom:
            w = Vector3(s * axisWeights.x, s * axisWeights.y, 0.0f);
            break;
        }
        Ref<Transform> t = get_transform();
        momentum = momentum - t->TransformDirection(w);
        if (momentum.get_magnitude() > kPexaScrollAreaStillMomentum)
        {
            wheelImpulse = PexaGeom::SpringBlend(wheelImpulse, 0.0f, 20.0f, d);
            Vector3 velocity = momentum;
            const Vector3 offset = PexaGeom::DampVelocity(velocity, 9.0f, d);
            momentum = velocity;
            ShiftWorld(offset);
            if (keepContentInside && PanelClips())
                PullInside(false, get_movesHorizontally(), get_movesVertically());
            if (momentum.get_magnitude() < kPexaScrollAreaStillMomentum)
                if (Ref<DragNotify> notify = dragEnded; notify != nullptr)
                    notify->Invoke();
            return;
        }
        wheelImpulse = 0.0f;
        momentum = Vector3::get_zero();
    }
    else
        wheelImpulse = 0.0f;
    Vector3 velocity = momentum;
    PexaGeom::DampVelocity(velocity, 9.0f, d);
    momentum = velocity;
}

// ---- Scroll bars ----

void PexaScrollArea::RefreshBars_Impl(bool recalculateBounds)
{
    Ref<PexaPanel> p = panel;
    if (!PexaScrollAreaLive(p.Get()))
        return;
    Ref<PexaProgressBar> hBar = horizontalBar, vBar = verticalBar;
    const bool hasH = PexaScrollAreaLive(hBar.Get()), hasV = PexaScrollAreaLive(vBar.Get());
    if (!hasH && !hasV)
    {
        if (recalculateBounds)
            boundsValid = false;
        return;
    }
    if (recalculateBounds)
    {
        boundsValid = false;
        canScroll = get_canDrag();
    }
    const Bounds b = GetBounds();
    const Vector3 lo = b.get_min(), hi = b.get_max();
    const OrvelEngine::Vector4 clip = p->get_finalClipRegion();
    const bool soft = p->get_clipMode() == PexaPanel::ClipKind::FeatheredClip;
    const Vector2 softness = p->get_edgeSoftness();
    // The view is an even number of units wide, so its halves are whole.
    auto half = [](float size, float edge) {
        float view = Mathf::Round(size);
        if (std::fmod(view, 2.0f) != 0.0f)
            view -= 1.0f;
        return Mathf::Round(view * 0.5f) - edge;
    };
    if (hasH && hi.x > lo.x)
    {
        const float h = half(clip.z, soft ? softness.x : 0.0f);
        RefreshBar(hBar.Get(), (clip.x - h) - lo.x, hi.x - (clip.x + h), hi.x - lo.x, 2.0f * h, false);
    }
    if (hasV && hi.y > lo.y)
    {
        const float h = half(clip.w, soft ? softness.y : 0.0f);
        RefreshBar(vBar.Get(), (clip.y - h) - lo.y, hi.y - (clip.y + h), hi.y - lo.y, 2.0f * h, true);
    }
}

void PexaScrollArea::RefreshBar(PexaProgressBar* bar, float contentMin, float contentMax, float contentSize,
                                float viewSize, bool inverted)
{
    float m0, m1;
    if (viewSize < contentSize)
    {
        m0 = std::clamp(contentMin / contentSize, 0.0f, 1.0f);
        m1 = std::clamp(contentMax / contentSize, 0.0f, 1.0f);
    }
    else
    {
        m0 = std::clamp(-contentMin / contentSize, 0.0f, 1.0f);
        m1 = std::clamp(-contentMax / contentSize, 0.0f, 1.0f);
    }
    suppressBarEvents = true;
    const float p = m0 + m1;
    // A plain progress bar or slider in a bar slot takes the value only.
    try
    {
        bar->set_value(inverted ? (p > 0.001f ? 1.0f - m0 / p : 0.0f) : (p > 0.001f ? m0 / p : 1.0f));
        if (PexaScrollBar* scrollBar = managed::As<PexaScrollBar>(bar))
            scrollBar->set_handleSize(1.0f - p);
    }
    catch (...)
    {
        suppressBarEvents = false;
        throw;
    }
    suppressBarEvents = false;
}

void PexaScrollArea::ScrollTo_Impl(float x, float y, bool updateBars)
{
    if (!PexaScrollAreaLive(panel.Get()))
        panel = GetComponent<PexaPanel>();
    StopSpring();
    const Bounds b = GetBounds();
    const Vector3 lo = b.get_min(), hi = b.get_max();
    if (lo.x == hi.x || lo.y == hi.y)
        return;
    Ref<PexaPanel> p = panel;
    const OrvelEngine::Vector4 clip = p->get_finalClipRegion();
    float cx = Mathf::Round(clip.x), cy = Mathf::Round(clip.y);
    const float hx = Mathf::Round(clip.z) * 0.5f, hy = Mathf::Round(clip.w) * 0.5f;
    float left = lo.x + hx, right = hi.x - hx, bottom = lo.y + hy, top = hi.y - hy;
    if (p->get_clipMode() == PexaPanel::ClipKind::FeatheredClip)
    {
        const Vector2 s = p->get_edgeSoftness();
        left -= s.x;
        right += s.x;
        bottom -= s.y;
        top += s.y;
    }
    const float ox = Mathf::Round(PexaScrollAreaLerp(left, right, x));
    const float oy = Mathf::Round(PexaScrollAreaLerp(top, bottom, y));
    if (!updateBars)
    {
        Ref<Transform> t = get_transform();
        Vector3 position = t->get_localPosition();
        if (get_movesHorizontally())
            position.x += cx - ox;
        if (get_movesVertically())
            position.y += cy - oy;
        t->set_localPosition(position);
    }
    if (get_movesHorizontally())
        cx = ox;
    if (get_movesVertically())
        cy = oy;
    const OrvelEngine::Vector4 base = p->get_baseClipRegion();
    p->set_ClipShift(Vector2(cx - base.x, cy - base.y));
    clipRemainder = Vector2(0.0f, 0.0f);
    if (updateBars)
        RefreshBars(dragTouchId == kNoTouch);
}

void PexaScrollArea::ResetPosition()
{
    if (!PexaTools::GetActive(this))
        return;
    boundsValid = false;
    const Vector2 f = PexaGeom::PivotOffset(contentAnchor);
    ScrollTo(f.x, 1.0f - f.y, false);
    ScrollTo(f.x, 1.0f - f.y, true);
}

void PexaScrollArea::SyncFromBars()
{
    if (suppressBarEvents)
        return;
    Ref<PexaScrollArea> keep(this);
    suppressBarEvents = true;
    try
    {
        boundsValid = false;
        const Vector2 f = PexaGeom::PivotOffset(contentAnchor);
        Ref<PexaProgressBar> hBar = horizontalBar, vBar = verticalBar;
        const float x = PexaScrollAreaLive(hBar.Get()) ? hBar->get_value() : f.x;
        const float y = PexaScrollAreaLive(vBar.Get()) ? vBar->get_value() : 1.0f - f.y;
        ScrollTo(x, y, false);
        RefreshBars(true);
    }
    catch (...)
    {
        suppressBarEvents = false;
        throw;
    }
    suppressBarEvents = false;
}

void PexaScrollArea::OnBarChanged()
{
    if (suppressBarEvents)
        return;
    Ref<PexaScrollArea> keep(this);
    suppressBarEvents = true;
    try
    {
        Ref<PexaProgressBar> hBar = horizontalBar, vBar = verticalBar;
        const float x = PexaScrollAreaLive(hBar.Get()) ? hBar->get_value() : 0.0f;
        const float y = PexaScrollAreaLive(vBar.Get()) ? vBar->get_value() : 0.0f;
        ScrollTo(x, y, false);
    }
    catch (...)
    {
        suppressBarEvents = false;
        throw;
    }
    suppressBarEvents = false;
}
