#include "Toolkits/Skrimkit/UI/skrimUIScrollableArea.h"

#include <cmath>
#include <limits>

#include "ScriptAPI/Camera.h"
#include "ScriptAPI/ComponentAttributes.h"
#include "ScriptAPI/Debug.h"
#include "ScriptAPI/Math/Bounds.h"
#include "ScriptAPI/Math/Mathf.h"
#include "ScriptAPI/Mesh.h"
#include "ScriptAPI/MeshFilter.h"
#include "Toolkits/Skrimkit/UI/skrimUIBaseLayoutContainer.h"
#include "Toolkits/Skrimkit/UI/skrimUIItem.h"
#include "Toolkits/Skrimkit/UI/skrimUILayout.h"
#include "Toolkits/Skrimkit/UI/skrimUICamera.h"
#include "Toolkits/Skrimkit/UI/skrimUIManager.h"
#include "Toolkits/Skrimkit/UI/skrimUIScrollbar.h"
#include "Toolkits/Skrimkit/UI/skrimUIUnscaledTime.h"

namespace Skrimkit
{
using managed::Ref;
using namespace managed::literals;
using OrvelEngine::Mathf;
using OrvelEngine::Matrix4x4;
using OrvelEngine::Object;
using OrvelEngine::Vector3;
using Action = managed::Delegate<void()>;
using WheelHandler = managed::Delegate<void(float)>;
using ReshapeHandler = managed::Delegate<void(Vector3, Vector3)>;
using BarHandler = managed::Delegate<void(skrimUIScrollbar*)>;

namespace
{
bool AreaLive(Object* object) { return Object::op_Implicit(object); }

constexpr float kCubeCorners[8][3] = {{-1, -1, -1}, {1, -1, -1}, {-1, 1, -1}, {1, 1, -1},
                                      {-1, -1, 1},  {1, -1, 1},  {-1, 1, 1},  {1, 1, 1}};
} // namespace

ORVEL_DEFINE_CLASS(skrimUIScrollableArea, OrvelEngine::MonoBehaviour, "Assembly-CSharp-firstpass.dll", "",
                   "skrimUIScrollableArea")
{
    c.Attribute<OrvelEngine::ComponentMenuAttribute>([](System::Object* attribute) {
        static_cast<OrvelEngine::ComponentMenuAttribute*>(attribute)->Ctor("Skrimkit/UI/skrimUIScrollableArea"_s);
    });
}

void skrimUIScrollableArea::Ctor()
{
    contentLength = 1.0f;
    visibleAreaLength = 1.0f;
    scrollAxes = kVertical;
    allowSwipeScrolling = true;
    allowScrollWheel = true;
    scrollMessageName = System::String::Empty();
}

float skrimUIScrollableArea::get_ContentLength() { return contentLength; }
void skrimUIScrollableArea::set_ContentLength(float v) { UpdateLengths(contentLength, v, visibleAreaLength, visibleAreaLength); }
float skrimUIScrollableArea::get_VisibleAreaLength() { return visibleAreaLength; }
void skrimUIScrollableArea::set_VisibleAreaLength(float v) { UpdateLengths(contentLength, contentLength, visibleAreaLength, v); }
float skrimUIScrollableArea::get_Value() { return Mathf::Clamp01(percent); }

Vector3 skrimUIScrollableArea::get_ContentContainerOffset()
{
    const Vector3 p = contentContainer->get_transform()->get_localPosition();
    return Vector3(-p.x, p.y, p.z);
}

void skrimUIScrollableArea::set_ContentContainerOffset(Vector3 v)
{
    contentContainer->get_transform()->set_localPosition(Vector3(-v.x, v.y, v.z));
}

void skrimUIScrollableArea::UpdateLengths(float oldContent, float newContent, float oldVisible, float newVisible)
{
    float v = 0.0f;
    if (newContent != visibleAreaLength)
    {
        v = (oldContent - oldVisible) * Mathf::Clamp01(percent) / (newContent - newVisible);
        // A window exactly as long as the content leaves nothing to scroll: the value is 0.
        if (!std::isfinite(v))
            v = 0.0f;
    }
    contentLength = newContent;
    visibleAreaLength = newVisible;
    UpdateScrollbarActiveState();
    set_Value(v);
}

void skrimUIScrollableArea::UpdateScrollbarActiveState()
{
    Ref<skrimUIScrollbar> bar = scrollBar;
    if (!AreaLive(bar.Get()))
        return;
    Ref<OrvelEngine::GameObject> owner = bar->get_gameObject();
    const bool wanted = contentLength > visibleAreaLength;
    if (owner->get_activeSelf() != wanted)
        owner->SetActive(wanted);
}

void skrimUIScrollableArea::StopSwipe()
{
    if (!isBackgroundButtonDown && !isSwipeInProgress)
        return;
    Ref<skrimUIManager> manager = skrimUIManager::get_ExistingInstance();
    if (manager != nullptr)
        manager->OnInputUpdate -= Action::Create<&skrimUIScrollableArea::SwipeUpdate>(this);
    isBackgroundButtonDown = false;
    isSwipeInProgress = false;
}

void skrimUIScrollableArea::ScrollbarFollows(float v)
{
    Ref<skrimUIScrollbar> bar = scrollBar;
    if (AreaLive(bar.Get()))
        bar->SetScrollPercentWithoutEvent(Mathf::Clamp01(v));
}

void skrimUIScrollableArea::set_Value(float v)
{
    Ref<skrimUIScrollableArea> keep(this);
    const float c = Mathf::Clamp01(v);
    if (c != percent)
    {
        percent = c;
        OnScroll.Raise(this);
        StopSwipe();
        SendScrollMessage();
    }
    ScrollbarFollows(percent);
    ApplyValueToContent();
}

void skrimUIScrollableArea::SetValueSilently(float v)
{
    percent = Mathf::Clamp01(v);
    ScrollbarFollows(percent);
    ApplyValueToContent();
}

void skrimUIScrollableArea::ApplyValueToContent()
{
    Ref<OrvelEngine::GameObject> content = contentContainer;
    if (content == nullptr)
        managed::RaiseNullReference();
    if (!AreaLive(content.Get()))
        return;
    const Vector3 o = get_ContentContainerOffset();
    float a = (contentLength - visibleAreaLength) * Mathf::Clamp01(percent);
    if (!(a > 0.0f))
        a = 0.0f;
    set_ContentContainerOffset(Vector3(scrollAxes == kHorizontal ? a : o.x, scrollAxes == kVertical ? a : o.y, o.z));
}

void skrimUIScrollableArea::SendScrollMessage()
{
    Ref<OrvelEngine::GameObject> target = get_MessageTarget();
    if (AreaLive(target.Get()) && !System::String::IsNullOrEmpty(scrollMessageName.Get()))
        target->SendMessage(scrollMessageName.Get(), this, OrvelEngine::SendMessageOptions::RequireReceiver);
}

Ref<OrvelEngine::GameObject> skrimUIScrollableArea::get_MessageTarget()
{
    return AreaLive(backgroundUIItem.Get()) ? backgroundUIItem->messageTarget : Ref<OrvelEngine::GameObject>();
}

void skrimUIScrollableArea::set_MessageTarget(OrvelEngine::GameObject* target)
{
    if (AreaLive(backgroundUIItem.Get()) && backgroundUIItem->messageTarget.Get() != target)
        backgroundUIItem->messageTarget = Ref<OrvelEngine::GameObject>(target);
}

Ref<skrimUILayout> skrimUIScrollableArea::get_AreaLayout() { return areaLayout; }

void skrimUIScrollableArea::set_AreaLayout(skrimUILayout* layout)
{
    if (areaLayout.Get() == layout)
        return;
    if (AreaLive(areaLayout.Get()))
        areaLayout->OnReshape -= ReshapeHandler::Create<&skrimUIScrollableArea::AreaLayoutReshaped>(this);
    areaLayout = Ref<skrimUILayout>(layout);
    if (AreaLive(layout))
        layout->OnReshape += ReshapeHandler::Create<&skrimUIScrollableArea::AreaLayoutReshaped>(this);
}

Ref<skrimUIBaseLayoutContainer> skrimUIScrollableArea::get_ContentLayoutContainer() { return contentLayoutContainer; }

void skrimUIScrollableArea::set_ContentLayoutContainer(skrimUIBaseLayoutContainer* container)
{
    if (contentLayoutContainer.Get() == container)
        return;
    if (AreaLive(contentLayoutContainer.Get()))
        contentLayoutContainer->OnChangeContent -= Action::Create<&skrimUIScrollableArea::ContentLayoutChanged>(this);
    contentLayoutContainer = Ref<skrimUIBaseLayoutContainer>(container);
    if (AreaLive(container))
        container->OnChangeContent += Action::Create<&skrimUIScrollableArea::ContentLayoutChanged>(this);
}

void skrimUIScrollableArea::Start() { UpdateScrollbarActiveState(); }

void skrimUIScrollableArea::OnEnable()
{
    if (Ref<skrimUIScrollbar> bar = scrollBar; AreaLive(bar.Get()))
        bar->OnScroll += BarHandler::Create<&skrimUIScrollableArea::ScrollBarChanged>(this);
    if (Ref<skrimUIItem> background = backgroundUIItem; AreaLive(background.Get()))
    {
        background->OnDown += Action::Create<&skrimUIScrollableArea::BackgroundButtonDown>(this);
        background->OnRelease += Action::Create<&skrimUIScrollableArea::BackgroundButtonRelease>(this);
        background->OnHoverOver += Action::Create<&skrimUIScrollableArea::BackgroundHoverOver>(this);
        background->OnHoverOut += Action::Create<&skrimUIScrollableArea::BackgroundHoverOut>(this);
    }
    if (Ref<skrimUILayout> layout = areaLayout; AreaLive(layout.Get()))
        layout->OnReshape += ReshapeHandler::Create<&skrimUIScrollableArea::AreaLayoutReshaped>(this);
    if (Ref<skrimUIBaseLayoutContainer> container = contentLayoutContainer; AreaLive(container.Get()))
        container->OnChangeContent += Action::Create<&skrimUIScrollableArea::ContentLayoutChanged>(this);
}

void skrimUIScrollableArea::OnDisable()
{
    if (Ref<skrimUIScrollbar> bar = scrollBar; AreaLive(bar.Get()))
        bar->OnScroll -= BarHandler::Create<&skrimUIScrollableArea::ScrollBarChanged>(this);
    if (Ref<skrimUIItem> background = backgroundUIItem; AreaLive(background.Get()))
    {
        background->OnDown -= Action::Create<&skrimUIScrollableArea::BackgroundButtonDown>(this);
        background->OnRelease -= Action::Create<&skrimUIScrollableArea::BackgroundButtonRelease>(this);
        background->OnHoverOver -= Action::Create<&skrimUIScrollableArea::BackgroundHoverOver>(this);
        background->OnHoverOut -= Action::Create<&skrimUIScrollableArea::BackgroundHoverOut>(this);
    }
    if (Ref<skrimUILayout> layout = areaLayout; AreaLive(layout.Get()))
        layout->OnReshape -= ReshapeHandler::Create<&skrimUIScrollableArea::AreaLayoutReshaped>(this);
    if (Ref<skrimUIBaseLayoutContainer> container = contentLayoutContainer; AreaLive(container.Get()))
        container->OnChangeContent -= Action::Create<&skrimUIScrollableArea::ContentLayoutChanged>(this);
    if (isBackgroundButtonOver)
    {
        if (Ref<skrimUIManager> manager = skrimUIManager::get_ExistingInstance(); manager != nullptr)
            manager->OnScrollWheel -= WheelHandler::Create<&skrimUIScrollableArea::ScrollWheelChanged>(this);
        isBackgroundButtonOver = false;
    }
    StopSwipe();
    swipeVelocity = 0.0f;
}

void skrimUIScrollableArea::ScrollBarChanged(skrimUIScrollbar* bar)
{
    Ref<skrimUIScrollableArea> keep(this);
    set_Value(bar->get_Value());
    isSwipeInProgress = false;
    if (isBackgroundButtonDown)
        BackgroundButtonRelease();
}

void skrimUIScrollableArea::ScrollWheelChanged(float wheel)
{
    if (wheel == 0.0f)
        return;
    Ref<skrimUIScrollbar> bar = scrollBar;
    if (!AreaLive(bar.Get()))
    {
        set_Value(get_Value() + (wheel > 0.0f ? -0.1f : 0.1f));
        return;
    }
    if (wheel > 0.0f)
        bar->ScrollUpFixed();
    else
        bar->ScrollDownFixed();
}

void skrimUIScrollableArea::BackgroundHoverOver()
{
    if (!allowScrollWheel)
        return;
    if (!isBackgroundButtonOver)
        skrimUIManager::get_Instance()->OnScrollWheel += WheelHandler::Create<&skrimUIScrollableArea::ScrollWheelChanged>(this);
    isBackgroundButtonOver = true;
}

void skrimUIScrollableArea::BackgroundHoverOut()
{
    if (!isBackgroundButtonOver)
        return;
    skrimUIManager::get_Instance()->OnScrollWheel -= WheelHandler::Create<&skrimUIScrollableArea::ScrollWheelChanged>(this);
    isBackgroundButtonOver = false;
}

void skrimUIScrollableArea::AreaLayoutReshaped(Vector3 dMin, Vector3 dMax)
{
    const float d = scrollAxes == kHorizontal ? dMax.x - dMin.x : dMax.y - dMin.y;
    UpdateLengths(contentLength, contentLength, visibleAreaLength, visibleAreaLength + d);
}

void skrimUIScrollableArea::ContentLayoutChanged()
{
    Ref<skrimUIBaseLayoutContainer> container = contentLayoutContainer;
    if (!AreaLive(container.Get()))
        return;
    const OrvelEngine::Vector2 inner = container->GetInnerSize();
    UpdateLengths(contentLength, scrollAxes == kHorizontal ? inner.x : inner.y, visibleAreaLength, visibleAreaLength);
}

Vector3 skrimUIScrollableArea::CalculateClickWorldPos(skrimUIItem* item)
{
    const Vector3 at = item->get_transform()->get_position();
    skrimUIManager::get_Instance();
    Ref<OrvelEngine::Camera> camera = skrimUIManager::CameraForLayerOf(get_gameObject().Get());
    if (!AreaLive(camera.Get()))
        return at;
    const OrvelEngine::Vector2 p = item->touch.position;
    const Vector3 world = camera->ScreenToWorldPoint(Vector3(p.x, p.y, at.z - camera->get_transform()->get_position().z));
    return Vector3(world.x, world.y, at.z);
}

bool skrimUIScrollableArea::LocalPressPoint(Vector3& local)
{
    Ref<skrimUIItem> background = backgroundUIItem;
    if (!AreaLive(background.Get()))
        return false;
    skrimUIManager::get_Instance();
    if (!AreaLive(skrimUIManager::CameraForLayerOf(get_gameObject().Get()).Get()))
        return false;
    local = get_transform()->InverseTransformPoint(CalculateClickWorldPos(background.Get()));
    return true;
}

void skrimUIScrollableArea::BackgroundButtonDown()
{
    if (!allowSwipeScrolling || !(contentLength > visibleAreaLength))
        return;
    Vector3 q(0, 0, 0);
    // No UI camera covers the area (the manager has said so): the press is ignored.
    if (!LocalPressPoint(q))
        return;
    if (!isBackgroundButtonDown && !isSwipeInProgress)
        skrimUIManager::get_Instance()->OnInputUpdate += Action::Create<&skrimUIScrollableArea::SwipeUpdate>(this);
    swipePressStartLocalPos = swipePrevPressLocalPos = q;
    swipeContentStartLocalPos = swipeContentDestLocalPos = get_ContentContainerOffset();
    isBackgroundButtonDown = true;
    swipeVelocity = 0.0f;
}

void skrimUIScrollableArea::BackgroundButtonRelease()
{
    if (!allowSwipeScrolling)
        return;
    if (isBackgroundButtonDown && !isSwipeInProgress)
        skrimUIManager::get_Instance()->OnInputUpdate -= Action::Create<&skrimUIScrollableArea::SwipeUpdate>(this);
    isBackgroundButtonDown = false;
}

void skrimUIScrollableArea::UpdateSwipePosition()
{
    Vector3 q(0, 0, 0);
    if (!LocalPressPoint(q))
        return;
    const Vector3 delta = q - swipePressStartLocalPos;
    float f = 0.0f;
    if (scrollAxes == kVertical)
    {
        swipeVelocity = q.y - swipePrevPressLocalPos.y;
        f = delta.y;
    }
    else if (scrollAxes == kHorizontal)
    {
        swipeVelocity = -(q.x - swipePrevPressLocalPos.x);
        f = -delta.x;
    }
    if (!isSwipeInProgress)
    {
        if (std::fabs(f) <= kSwipeDeadZone)
            return;
        isSwipeInProgress = true;
        skrimUIManager::get_Instance()->ReleaseChildPressesOf(backgroundUIItem.Get());
        if (!isSwipeInProgress)
            return;
    }
    const Vector3 cand = swipeContentStartLocalPos + Vector3(-delta.x, delta.y, delta.z);
    const Vector3 o = get_ContentContainerOffset();
    if (scrollAxes == kVertical)
        swipeContentDestLocalPos = Vector3(o.x, cand.y, o.z);
    else if (scrollAxes == kHorizontal)
        swipeContentDestLocalPos = Vector3(cand.x, o.y, o.z);
    else
        swipeContentDestLocalPos = Vector3(cand.x, cand.y, o.z);
    swipePrevPressLocalPos = q;
}

void skrimUIScrollableArea::SwipeUpdate()
{
    Ref<skrimUIScrollableArea> keep(this);
    // The content went away (destroyed by a handler): the swipe has nothing left to move.
    if (!AreaLive(contentContainer.Get()))
    {
        StopSwipe();
        return;
    }
    if (isBackgroundButtonDown)
        UpdateSwipePosition();
    if (!isSwipeInProgress)
        return;
    float pos = scrollAxes == kVertical ? swipeContentDestLocalPos.y : scrollAxes == kHorizontal ? swipeContentDestLocalPos.x : 0.0f;
    const float length = visibleAreaLength;
    const float range = contentLength - length;
    // The content became no longer than the window while swiping: nothing is left to scroll.
    if (!(range > 0.0f))
    {
        StopSwipe();
        return;
    }
    if (isBackgroundButtonDown)
    {
        if (pos < 0.0f)
        {
            pos += (pos / length) * -0.5f;
            if (pos > 0.0f)
                pos = 0.0f;
        }
        else if (pos > range)
        {
            pos += ((pos - range) / length) * -0.5f;
            if (pos < range)
                pos = range;
        }
    }
    else
    {
        const float eps = length * 0.001f;
        const float dt = skrimUIUnscaledTime::deltaTime;
        if (pos < 0.0f || pos > range)
        {
            const float target = pos < 0.0f ? 0.0f : range;
            float velocity = snapBackVelocity;
            const float next = Mathf::SmoothDamp(pos, target, velocity, 0.05f, std::numeric_limits<float>::infinity(), dt);
            snapBackVelocity = velocity;
            if (std::fabs(snapBackVelocity) < eps)
            {
                snapBackVelocity = 0.0f;
                pos = target;
            }
            else
                pos = next;
            swipeVelocity = 0.0f;
        }
        else if (swipeVelocity != 0.0f)
        {
            pos += swipeVelocity * dt * 20.0f;
            swipeVelocity = std::fabs(swipeVelocity) > eps ? Mathf::Lerp(swipeVelocity, 0.0f, dt * 2.5f) : 0.0f;
        }
        else
        {
            isSwipeInProgress = false;
            skrimUIManager::get_Instance()->OnInputUpdate -= Action::Create<&skrimUIScrollableArea::SwipeUpdate>(this);
        }
    }
    if (scrollAxes == kVertical)
        swipeContentDestLocalPos.y = pos;
    else if (scrollAxes == kHorizontal)
        swipeContentDestLocalPos.x = pos;
    const float p = pos / range;
    if (p != percent)
    {
        percent = p;
        set_ContentContainerOffset(swipeContentDestLocalPos);
        OnScroll.Raise(this);
        SendScrollMessage();
    }
    Ref<skrimUIScrollbar> bar = scrollBar;
    if (AreaLive(bar.Get()) && AreaLive(contentContainer.Get()))
    {
        const Vector3 o = get_ContentContainerOffset();
        bar->SetScrollPercentWithoutEvent(
            Mathf::Clamp01(scrollAxes == kVertical ? o.y / range : scrollAxes == kHorizontal ? o.x / range : percent));
    }
}

float skrimUIScrollableArea::MeasureContentLength()
{
    const float big = std::numeric_limits<float>::max();
    const Vector3 start(big, big, big);
    Vector3 lo = start, hi = Vector3(-big, -big, -big);
    Ref<OrvelEngine::Transform> content = contentContainer->get_transform();
    GetRendererBoundsInChildren(content->get_worldToLocalMatrix(), lo, hi, content.Get());
    if (lo != start && hi != Vector3(-big, -big, -big))
    {
        lo = Vector3::Min(lo, Vector3(0, 0, 0));
        hi = Vector3::Max(hi, Vector3(0, 0, 0));
        return scrollAxes == kVertical ? hi.y - lo.y : hi.x - lo.x;
    }
    Ref<System::String> name = get_name();
    Ref<System::String> message = System::String::Concat("skrimUIScrollableArea: the content length of "_s, name.Get(),
                                                         " could not be measured: no meshes under its content"_s);
    OrvelEngine::Debug::LogError(message.Get());
    return visibleAreaLength * 0.9f;
}

void skrimUIScrollableArea::GetRendererBoundsInChildren(const Matrix4x4& worldToContent, Vector3& lo, Vector3& hi,
                                                        OrvelEngine::Transform* node)
{
    Ref<OrvelEngine::GameObject> owner = node->get_gameObject();
    Ref<OrvelEngine::MeshFilter> filter = owner->GetComponent<OrvelEngine::MeshFilter>();
    Ref<OrvelEngine::Mesh> mesh = AreaLive(filter.Get()) ? filter->get_sharedMesh() : Ref<OrvelEngine::Mesh>();
    if (AreaLive(mesh.Get()))
    {
        const OrvelEngine::Bounds b = mesh->get_bounds();
        const Matrix4x4 k = worldToContent * node->get_localToWorldMatrix();
        const Vector3 center = b.get_center(), extents = b.get_extents();
        for (const auto& c : kCubeCorners)
        {
            const Vector3 p = k.MultiplyPoint(center + Vector3(extents.x * c[0], extents.y * c[1], extents.z * c[2]));
            lo = Vector3::Min(lo, p);
            hi = Vector3::Max(hi, p);
        }
    }
    const bool descend = owner->get_activeSelf();
    const int32_t count = node->get_childCount();
    for (int32_t i = 0; descend && i < count; ++i)
    {
        Ref<OrvelEngine::Transform> child = node->GetChild(i);
        GetRendererBoundsInChildren(worldToContent, lo, hi, child.Get());
    }
}
} // namespace Skrimkit
