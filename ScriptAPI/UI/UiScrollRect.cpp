#include "ScriptAPI/UI/UiScrollRect.h"

#include <cmath>
#include <limits>

#include "ScriptAPI/Canvas.h"
#include "ScriptAPI/Math/Mathf.h"
#include "ScriptAPI/Math/Matrix4x4.h"
#include "ScriptAPI/RectTransformUtility.h"
#include "ScriptAPI/Time.h"
#include "ScriptAPI/UI/UiCanvasUpdateRegistry.h"
#include "ScriptAPI/UI/UiComponentAttributes.h"
#include "ScriptAPI/UI/UiControlMath.h"
#include "ScriptAPI/UI/UiEventHandlers.h"

namespace OrvelEngine::UI
{
using managed::Ref;

namespace scrollrect
{
float Get(Vector2 v, int32_t axis)
{
    return axis == 0 ? v.x : v.y;
}

float& At(Vector2& v, int32_t axis)
{
    return axis == 0 ? v.x : v.y;
}

float Get(Vector3 v, int32_t axis)
{
    return axis == 0 ? v.x : (axis == 1 ? v.y : v.z);
}

Vector2 Flat(Vector3 v)
{
    return Vector2(v.x, v.y);
}

bool IsZero(Vector2 v)
{
    return v.x == 0.0f && v.y == 0.0f;
}
} // namespace scrollrect

ORVEL_DEFINE_ENUM(UiScrollMovementType, "OrvelEngine.UI.dll", "OrvelEngine.UI", "UiScrollMovementType");

ORVEL_DEFINE_CLASS(UiScrollPositionEvent, Events::EngineEvent<Vector2>, "OrvelEngine.UI.dll", "OrvelEngine.UI",
                   "UiScrollPositionEvent")
{
    c.Serializable();
}

ORVEL_DEFINE_CLASS(UiScrollRect, UiBehaviourBase, "OrvelEngine.UI.dll", "OrvelEngine.UI", "UiScrollRect")
{
    c.Attribute<ComponentMenuAttribute>(&uiattributes::MenuLabel<uiattributes::kScrollRectMenu>);
    c.Attribute<RequiredComponentsAttribute>(&uiattributes::RequiresRectTransform);
    for (const managed::ClassRecord* handler :
         {IUiPotentialDragHandler::Class(), IUiBeginDragHandler::Class(), IUiDragHandler::Class(),
          IUiEndDragHandler::Class(), IUiScrollHandler::Class(), IUiCanvasElement::Class()})
        c.Implements(handler);
}

void UiScrollRect::Ctor()
{
    scrollHorizontally = true;
    scrollVertically = true;
    edgeMode = UiScrollMovementType::Elastic;
    springTime = kDefaultSpringTime;
    inertia = true;
    retainPerSecond = kDefaultRetainPerSecond;
    wheelScale = kDefaultWheelScale;
    positionChanged = managed::New<UiScrollPositionEvent>();
    pointerStartLocal = Vector2(0.0f, 0.0f);
    contentStart = Vector2(0.0f, 0.0f);
    velocity = Vector2(0.0f, 0.0f);
    previousPosition = Vector2(0.0f, 0.0f);
    cornerScratch = CornerArray::New(4);
    UiBehaviourBase::Ctor();
}

float UiScrollRect::SpringTime() const
{
    return uicontrolmath::FiniteOr(springTime, kDefaultSpringTime);
}

float UiScrollRect::RetainPerSecond() const
{
    return uicontrolmath::FiniteOr(retainPerSecond, kDefaultRetainPerSecond);
}

float UiScrollRect::WheelScale() const
{
    return uicontrolmath::FiniteOr(wheelScale, kDefaultWheelScale);
}

RectTransform* UiScrollRect::View()
{
    if (viewRect == nullptr)
        viewRect = managed::As<RectTransform>(get_transform().Get());
    return viewRect.Get();
}

Ref<UiScrollRect::BarCallback> UiScrollRect::BarFollower(int32_t axis)
{
    return axis == 0 ? BarCallback::Create<&UiScrollRect::FollowHorizontalBar>(this)
                     : BarCallback::Create<&UiScrollRect::FollowVerticalBar>(this);
}

void UiScrollRect::set_horizontalBar(UiScrollbar* value)
{
    Ref<UiScrollbar> incoming(value);
    Ref<UiScrollbar> old = horizontalBar;
    Ref<BarCallback> follower = BarFollower(0);
    if (OrvelEngine::Object::op_Implicit(old.Get()))
        old->get_valueChanged()->RemoveListener(follower.Get());
    horizontalBar = incoming;
    if (OrvelEngine::Object::op_Implicit(incoming.Get()))
        incoming->get_valueChanged()->AddListener(follower.Get());
}

void UiScrollRect::set_verticalBar(UiScrollbar* value)
{
    Ref<UiScrollbar> incoming(value);
    Ref<UiScrollbar> old = verticalBar;
    Ref<BarCallback> follower = BarFollower(1);
    if (OrvelEngine::Object::op_Implicit(old.Get()))
        old->get_valueChanged()->RemoveListener(follower.Get());
    verticalBar = incoming;
    if (OrvelEngine::Object::op_Implicit(incoming.Get()))
        incoming->get_valueChanged()->AddListener(follower.Get());
}

bool UiScrollRect::IsActive_Impl()
{
    return UiBehaviourBase::IsActive_Impl() && OrvelEngine::Object::op_Implicit(contentRect.Get());
}

Bounds UiScrollRect::ContentBoundsInView()
{
    Ref<RectTransform> content = contentRect;
    if (content == nullptr)
        return Bounds(Vector3(0.0f, 0.0f, 0.0f), Vector3(0.0f, 0.0f, 0.0f));
    content->GetWorldCorners(cornerScratch.Get());
    const Matrix4x4 toView = View()->get_worldToLocalMatrix();
    const float big = std::numeric_limits<float>::max();
    Vector3 low(big, big, big), high(-big, -big, -big);
    for (int32_t i = 0; i < 4; ++i)
    {
        const Vector3 p = toView.MultiplyPoint3x4((*cornerScratch)[i]);
        low = Vector3::Min(p, low);
        high = Vector3::Max(p, high);
    }
    Bounds box(low, Vector3(0.0f, 0.0f, 0.0f));
    box.Encapsulate(high);
    return box;
}

void UiScrollRect::RefreshBounds()
{
    const Rect view = View()->get_rect();
    viewBounds = Bounds(Vector3(view.get_center().x, view.get_center().y, 0.0f), Vector3(view.width, view.height, 0.0f));
    contentBounds = ContentBoundsInView();
    Ref<RectTransform> content = contentRect;
    if (content == nullptr)
        return;
    Vector3 size = contentBounds.get_size();
    Vector3 centre = contentBounds.get_center();
    const Vector3 excess = viewBounds.get_size() - size;
    const Vector2 pivot = content->get_pivot();
    if (excess.x > 0.0f)
    {
        centre.x -= excess.x * (pivot.x - 0.5f);
        size.x = viewBounds.get_size().x;
    }
    if (excess.y > 0.0f)
    {
        centre.y -= excess.y * (pivot.y - 0.5f);
        size.y = viewBounds.get_size().y;
    }
    contentBounds.set_size(size);
    contentBounds.set_center(centre);
}

Vector2 UiScrollRect::OverflowOffset(Vector2 delta)
{
    Vector2 offset(0.0f, 0.0f);
    if (edgeMode == UiScrollMovementType::Free)
        return offset;
    Vector2 low = scrollrect::Flat(contentBounds.get_min()), high = scrollrect::Flat(contentBounds.get_max());
    const Vector2 viewLow = scrollrect::Flat(viewBounds.get_min()), viewHigh = scrollrect::Flat(viewBounds.get_max());
    if (scrollHorizontally)
    {
        low.x += delta.x;
        high.x += delta.x;
        if (low.x > viewLow.x)
            offset.x = viewLow.x - low.x;
        else if (high.x < viewHigh.x)
            offset.x = viewHigh.x - high.x;
    }
    if (scrollVertically)
    {
        low.y += delta.y;
        high.y += delta.y;
        if (high.y < viewHigh.y)
            offset.y = viewHigh.y - high.y;
        else if (low.y > viewLow.y)
            offset.y = viewLow.y - low.y;
    }
    return offset;
}

float UiScrollRect::RubberBand(float overshoot, float viewSize)
{
    if (!(viewSize > 0.0f))
        return 0.0f;
    const float sign = overshoot > 0.0f ? 1.0f : (overshoot < 0.0f ? -1.0f : 0.0f);
    return (1.0f - 1.0f / (std::fabs(overshoot) * 0.55f / viewSize + 1.0f)) * viewSize * sign;
}

void UiScrollRect::MoveContentTo_Impl(Vector2 position)
{
    Ref<RectTransform> content = contentRect;
    const Vector2 current = content->get_anchoredPosition();
    if (!scrollHorizontally)
        position.x = current.x;
    if (!scrollVertically)
        position.y = current.y;
    if (position.x == current.x && position.y == current.y)
        return;
    content->set_anchoredPosition(position);
    RefreshBounds();
}

float UiScrollRect::NormalizedPosition(int32_t axis)
{
    RefreshBounds();
    const float contentSize = scrollrect::Get(contentBounds.get_size(), axis);
    const float viewSize = scrollrect::Get(viewBounds.get_size(), axis);
    const float contentMin = scrollrect::Get(contentBounds.get_min(), axis);
    const float viewMin = scrollrect::Get(viewBounds.get_min(), axis);
    if (contentSize <= viewSize)
        return viewMin > contentMin ? 1.0f : 0.0f;
    return (viewMin - contentMin) / (contentSize - viewSize);
}

Vector2 UiScrollRect::get_scrollPosition()
{
    return Vector2(NormalizedPosition(0), NormalizedPosition(1));
}

void UiScrollRect::set_scrollPosition(Vector2 value)
{
    SetScrollPosition(value.x, 0);
    SetScrollPosition(value.y, 1);
}

void UiScrollRect::SetScrollPosition(float value, int32_t axis)
{
    Ref<UiScrollRect> keep(this);
    EnsureLayoutBuilt();
    RefreshBounds();
    Ref<RectTransform> content = contentRect;
    if (content == nullptr || !std::isfinite(value))
        return;
    const float hidden = scrollrect::Get(contentBounds.get_size(), axis) - scrollrect::Get(viewBounds.get_size(), axis);
    const float wantedMin = scrollrect::Get(viewBounds.get_min(), axis) - value * hidden;
    Vector3 local = content->get_localPosition();
    const float current = scrollrect::Get(local, axis);
    const float newLocal = current + wantedMin - scrollrect::Get(contentBounds.get_min(), axis);
    if (!(std::fabs(current - newLocal) > 0.01f))
        return;
    (axis == 0 ? local.x : local.y) = newLocal;
    content->set_localPosition(local);
    scrollrect::At(velocity, axis) = 0.0f;
    RefreshBounds();
}

void UiScrollRect::SyncScrollbars(Vector2 offset)
{
    Ref<UiScrollRect> keep(this);
    Ref<UiScrollbar> bars[2] = {horizontalBar, verticalBar};
    for (int32_t axis = 0; axis < 2; ++axis)
    {
        if (!OrvelEngine::Object::op_Implicit(bars[axis].Get()))
            continue;
        const float contentSize = scrollrect::Get(contentBounds.get_size(), axis);
        const float viewSize = scrollrect::Get(viewBounds.get_size(), axis);
        bars[axis]->set_size(contentSize > 0.0f
                                 ? uicontrolmath::Clamp01((viewSize - std::fabs(scrollrect::Get(offset, axis))) / contentSize)
                                 : 1.0f);
        bars[axis]->set_value(NormalizedPosition(axis));
    }
}

void UiScrollRect::RememberFrameState()
{
    Ref<RectTransform> content = contentRect;
    previousPosition = content != nullptr ? content->get_anchoredPosition() : Vector2(0.0f, 0.0f);
    previousViewBounds = viewBounds;
    previousContentBounds = contentBounds;
}

void UiScrollRect::EnsureLayoutBuilt()
{
    if (!layoutBuilt && !UiCanvasUpdateRegistry::IsRunningLayoutPass())
        Canvas::ForceUpdateCanvases();
}

void UiScrollRect::Rebuild(UiCanvasUpdatePhase executing)
{
    Ref<UiScrollRect> keep(this);
    if (executing != UiCanvasUpdatePhase::PostLayout)
        return;
    RefreshBounds();
    SyncScrollbars(Vector2(0.0f, 0.0f));
    RememberFrameState();
    layoutBuilt = true;
}

void UiScrollRect::HandleScroll(UiPointerEventData* eventData)
{
    Ref<UiScrollRect> keep(this);
    if (!IsActive())
        return;
    EnsureLayoutBuilt();
    RefreshBounds();
    Vector2 delta = managed::NullCheck(eventData)->get_scrollDelta();
    delta.y = -delta.y;
    if (scrollVertically && !scrollHorizontally)
    {
        if (std::fabs(delta.x) > std::fabs(delta.y))
            delta.y = delta.x;
        delta.x = 0.0f;
    }
    if (scrollHorizontally && !scrollVertically)
    {
        if (std::fabs(delta.y) > std::fabs(delta.x))
            delta.x = delta.y;
        delta.y = 0.0f;
    }
    Ref<RectTransform> content = contentRect;
    const Vector2 current = content->get_anchoredPosition();
    Vector2 position = current + delta * WheelScale();
    if (edgeMode == UiScrollMovementType::Clamped)
        position = position + OverflowOffset(position - current);
    MoveContentTo(position);
    RefreshBounds();
}

void UiScrollRect::HandlePotentialDrag(UiPointerEventData*)
{
    velocity = Vector2(0.0f, 0.0f);
}

void UiScrollRect::HandleBeginDrag(UiPointerEventData* eventData)
{
    Ref<UiScrollRect> keep(this);
    if (managed::NullCheck(eventData)->get_button() != UiPointerButton::Left || !IsActive())
        return;
    RefreshBounds();
    pointerStartLocal = Vector2(0.0f, 0.0f);
    Ref<Camera> press = eventData->get_pressCamera();
    Vector2 local(0.0f, 0.0f);
    if (RectTransformUtility::ScreenPointToLocalPoint(View(), eventData->get_position(), press.Get(), local))
        pointerStartLocal = local;
    Ref<RectTransform> content = contentRect;
    contentStart = content->get_anchoredPosition();
    dragging = true;
}

void UiScrollRect::HandleDrag(UiPointerEventData* eventData)
{
    Ref<UiScrollRect> keep(this);
    if (managed::NullCheck(eventData)->get_button() != UiPointerButton::Left || !IsActive())
        return;
    Ref<Camera> press = eventData->get_pressCamera();
    Vector2 local(0.0f, 0.0f);
    if (!RectTransformUtility::ScreenPointToLocalPoint(View(), eventData->get_position(), press.Get(), local))
        return;
    RefreshBounds();
    Ref<RectTransform> content = contentRect;
    Vector2 position = contentStart + (local - pointerStartLocal);
    const Vector2 offset = OverflowOffset(position - content->get_anchoredPosition());
    position = position + offset;
    if (edgeMode == UiScrollMovementType::Elastic)
    {
        const Vector2 viewSize = scrollrect::Flat(viewBounds.get_size());
        for (int32_t axis = 0; axis < 2; ++axis)
            if (scrollrect::Get(offset, axis) != 0.0f)
                scrollrect::At(position, axis) -= RubberBand(scrollrect::Get(offset, axis), scrollrect::Get(viewSize, axis));
    }
    MoveContentTo(position);
}

void UiScrollRect::HandleEndDrag(UiPointerEventData* eventData)
{
    if (managed::NullCheck(eventData)->get_button() != UiPointerButton::Left)
        return;
    dragging = false;
}

void UiScrollRect::LateUpdate()
{
    Ref<UiScrollRect> keep(this);
    Ref<RectTransform> content = contentRect;
    if (!OrvelEngine::Object::op_Implicit(content.Get()))
        return;
    EnsureLayoutBuilt();
    RefreshBounds();
    const float dt = Time::get_unscaledDeltaTime();
    Vector2 offset = OverflowOffset(Vector2(0.0f, 0.0f));
    if (!dragging && (!scrollrect::IsZero(offset) || !scrollrect::IsZero(velocity)))
    {
        Vector2 position = content->get_anchoredPosition();
        for (int32_t axis = 0; axis < 2; ++axis)
        {
            float& speed = scrollrect::At(velocity, axis);
            float& at = scrollrect::At(position, axis);
            if (edgeMode == UiScrollMovementType::Elastic && scrollrect::Get(offset, axis) != 0.0f)
                at = Mathf::SmoothDamp(at, at + scrollrect::Get(offset, axis), speed, SpringTime(),
                                       std::numeric_limits<float>::infinity(), dt);
            else if (inertia)
            {
                speed *= std::pow(RetainPerSecond(), dt);
                if (std::fabs(speed) < 1.0f)
                    speed = 0.0f;
                at += speed * dt;
            }
            else
                speed = 0.0f;
        }
        if (!scrollrect::IsZero(velocity))
        {
            if (edgeMode == UiScrollMovementType::Clamped)
            {
                offset = OverflowOffset(position - content->get_anchoredPosition());
                position = position + offset;
            }
            MoveContentTo(position);
        }
    }
    // A frame of no length measures no speed: the last one is kept.
    if (dragging && inertia && dt > 0.0f)
    {
        const Vector2 measured = (content->get_anchoredPosition() - previousPosition) / dt;
        velocity = Vector2::Lerp(velocity, measured, dt * 10.0f);
    }
    if (viewBounds != previousViewBounds || contentBounds != previousContentBounds ||
        content->get_anchoredPosition() != previousPosition)
    {
        SyncScrollbars(offset);
        Ref<UiScrollPositionEvent> changed = positionChanged;
        if (changed != nullptr)
            changed->Invoke(get_scrollPosition());
        RememberFrameState();
    }
}

void UiScrollRect::OnEnable_Impl()
{
    Ref<UiScrollRect> keep(this);
    UiBehaviourBase::OnEnable_Impl();
    if (OrvelEngine::Object::op_Implicit(horizontalBar.Get()))
        horizontalBar->get_valueChanged()->AddListener(BarFollower(0).Get());
    if (OrvelEngine::Object::op_Implicit(verticalBar.Get()))
        verticalBar->get_valueChanged()->AddListener(BarFollower(1).Get());
    UiCanvasUpdateRegistry::QueueLayoutRebuild(managed::Cast<IUiCanvasElement>(this));
}

void UiScrollRect::OnDisable_Impl()
{
    Ref<UiScrollRect> keep(this);
    UiCanvasUpdateRegistry::UnqueueElement(managed::Cast<IUiCanvasElement>(this));
    if (OrvelEngine::Object::op_Implicit(horizontalBar.Get()))
        horizontalBar->get_valueChanged()->RemoveListener(BarFollower(0).Get());
    if (OrvelEngine::Object::op_Implicit(verticalBar.Get()))
        verticalBar->get_valueChanged()->RemoveListener(BarFollower(1).Get());
    layoutBuilt = false;
    UiBehaviourBase::OnDisable_Impl();
}
} // namespace OrvelEngine::UI
