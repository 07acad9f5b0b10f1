#include "Toolkits/Skrimkit/UI/skrimUIScrollbar.h"

#include <cmath>

#include "ScriptAPI/Camera.h"
#include "ScriptAPI/ComponentAttributes.h"
#include "ScriptAPI/Math/Mathf.h"
#include "ScriptAPI/Time.h"
#include "Toolkits/Skrimkit/UI/skrimUIHoverItem.h"
#include "Toolkits/Skrimkit/UI/skrimUIItem.h"
#include "Toolkits/Skrimkit/UI/skrimUILayout.h"
#include "Toolkits/Skrimkit/UI/skrimUICamera.h"
#include "Toolkits/Skrimkit/UI/skrimUIManager.h"
#include "Toolkits/Skrimkit/UI/skrimUIProgressBar.h"

namespace Skrimkit
{
using managed::Ref;
using namespace managed::literals;
using OrvelEngine::Object;
using OrvelEngine::Vector3;
using Action = managed::Delegate<void()>;
using WheelHandler = managed::Delegate<void(float)>;
using ReshapeHandler = managed::Delegate<void(Vector3, Vector3)>;

namespace
{
bool BarLive(Object* object) { return Object::op_Implicit(object); }
} // namespace

ORVEL_DEFINE_CLASS(skrimUIScrollbar, OrvelEngine::MonoBehaviour, "Assembly-CSharp-firstpass.dll", "", "skrimUIScrollbar")
{
    c.Attribute<OrvelEngine::ComponentMenuAttribute>([](System::Object* attribute) {
        static_cast<OrvelEngine::ComponentMenuAttribute*>(attribute)->Ctor("Skrimkit/UI/skrimUIScrollbar"_s);
    });
}

void skrimUIScrollbar::Ctor()
{
    buttonUpDownScrollDistance = 1.0f;
    allowScrollWheel = true;
    scrollAxes = kVertical;
    scrollMethodName = System::String::Empty();
}

float skrimUIScrollbar::get_ScrollStepFraction() { return 0.1f; }
float skrimUIScrollbar::get_Value() { return value; }

void skrimUIScrollbar::set_Value(float v)
{
    Ref<skrimUIScrollbar> keep(this);
    value = OrvelEngine::Mathf::Clamp(v, 0.0f, 1.0f);
    OnScroll.Raise(this);
    UpdateThumb();
    Ref<OrvelEngine::GameObject> target = get_SendMessageTarget();
    if (BarLive(target.Get()) && !System::String::IsNullOrEmpty(scrollMethodName.Get()))
        target->SendMessage(scrollMethodName.Get(), this, OrvelEngine::SendMessageOptions::RequireReceiver);
}

void skrimUIScrollbar::SetScrollPercentWithoutEvent(float v)
{
    value = OrvelEngine::Mathf::Clamp(v, 0.0f, 1.0f);
    UpdateThumb();
}

void skrimUIScrollbar::UpdateThumb()
{
    Ref<OrvelEngine::Transform> thumb = thumbTransform;
    if (BarLive(thumb.Get()))
    {
        const float d = (barLength - thumbLength) * value;
        Vector3 at = thumb->get_localPosition();
        if (scrollAxes == kHorizontal)
            at.x = d;
        else
            at.y = -d;
        thumb->set_localPosition(at);
    }
    Ref<skrimUIProgressBar> bar = highlightProgressBar;
    if (BarLive(bar.Get()))
        bar->set_Value(value);
}

void skrimUIScrollbar::Step(int32_t direction)
{
    const float s = float(direction) * get_ScrollStepFraction() * buttonUpDownScrollDistance;
    set_Value(scrollAxes == kVertical ? value + s : value - s);
}

void skrimUIScrollbar::ScrollUpFixed() { Step(-1); }
void skrimUIScrollbar::ScrollDownFixed() { Step(1); }

Ref<skrimUILayout> skrimUIScrollbar::get_BarLayoutItem() { return barLayoutItem; }

void skrimUIScrollbar::set_BarLayoutItem(skrimUILayout* layout)
{
    if (barLayoutItem.Get() == layout)
        return;
    if (BarLive(barLayoutItem.Get()))
        barLayoutItem->OnReshape -= ReshapeHandler::Create<&skrimUIScrollbar::BarReshaped>(this);
    barLayoutItem = Ref<skrimUILayout>(layout);
    if (BarLive(layout))
        layout->OnReshape += ReshapeHandler::Create<&skrimUIScrollbar::BarReshaped>(this);
}

Ref<OrvelEngine::GameObject> skrimUIScrollbar::get_SendMessageTarget()
{
    return BarLive(uiItem.Get()) ? uiItem->messageTarget : Ref<OrvelEngine::GameObject>();
}

void skrimUIScrollbar::set_SendMessageTarget(OrvelEngine::GameObject* target)
{
    if (BarLive(uiItem.Get()))
        uiItem->messageTarget = Ref<OrvelEngine::GameObject>(target);
}

void skrimUIScrollbar::Awake()
{
    if (BarLive(upButton.Get()))
        hoverUpButton = upButton->GetComponent<skrimUIHoverItem>();
    if (BarLive(downButton.Get()))
        hoverDownButton = downButton->GetComponent<skrimUIHoverItem>();
}

void skrimUIScrollbar::Start() { UpdateThumb(); }

void skrimUIScrollbar::OnEnable()
{
    if (Ref<skrimUIItem> track = uiItem; BarLive(track.Get()))
    {
        track->OnDown += Action::Create<&skrimUIScrollbar::TrackDown>(this);
        track->OnHoverOver += Action::Create<&skrimUIScrollbar::TrackHoverOver>(this);
        track->OnHoverOut += Action::Create<&skrimUIScrollbar::TrackHoverOut>(this);
    }
    if (Ref<skrimUIItem> thumb = thumbBtn; BarLive(thumb.Get()))
    {
        thumb->OnDown += Action::Create<&skrimUIScrollbar::ThumbDown>(this);
        thumb->OnRelease += Action::Create<&skrimUIScrollbar::ThumbRelease>(this);
    }
    if (Ref<skrimUIItem> up = upButton; BarLive(up.Get()))
    {
        up->OnDown += Action::Create<&skrimUIScrollbar::UpButtonDown>(this);
        up->OnUp += Action::Create<&skrimUIScrollbar::UpDownButtonUp>(this);
    }
    if (Ref<skrimUIItem> down = downButton; BarLive(down.Get()))
    {
        down->OnDown += Action::Create<&skrimUIScrollbar::DownButtonDown>(this);
        down->OnUp += Action::Create<&skrimUIScrollbar::UpDownButtonUp>(this);
    }
    if (Ref<skrimUILayout> layout = barLayoutItem; BarLive(layout.Get()))
        layout->OnReshape += ReshapeHandler::Create<&skrimUIScrollbar::BarReshaped>(this);
}

void skrimUIScrollbar::OnDisable()
{
    if (Ref<skrimUIItem> track = uiItem; BarLive(track.Get()))
    {
        track->OnDown -= Action::Create<&skrimUIScrollbar::TrackDown>(this);
        track->OnHoverOver -= Action::Create<&skrimUIScrollbar::TrackHoverOver>(this);
        track->OnHoverOut -= Action::Create<&skrimUIScrollbar::TrackHoverOut>(this);
    }
    if (Ref<skrimUIItem> thumb = thumbBtn; BarLive(thumb.Get()))
    {
        thumb->OnDown -= Action::Create<&skrimUIScrollbar::ThumbDown>(this);
        thumb->OnRelease -= Action::Create<&skrimUIScrollbar::ThumbRelease>(this);
    }
    if (Ref<skrimUIItem> up = upButton; BarLive(up.Get()))
    {
        up->OnDown -= Action::Create<&skrimUIScrollbar::UpButtonDown>(this);
        up->OnUp -= Action::Create<&skrimUIScrollbar::UpDownButtonUp>(this);
    }
    if (Ref<skrimUIItem> down = downButton; BarLive(down.Get()))
    {
        down->OnDown -= Action::Create<&skrimUIScrollbar::DownButtonDown>(this);
        down->OnUp -= Action::Create<&skrimUIScrollbar::UpDownButtonUp>(this);
    }
    if (Ref<skrimUILayout> layout = barLayoutItem; BarLive(layout.Get()))
        layout->OnReshape -= ReshapeHandler::Create<&skrimUIScrollbar::BarReshaped>(this);
    Ref<skrimUIManager> manager = skrimUIManager::get_ExistingInstance();
    if (manager != nullptr)
    {
        if (isScrollThumbButtonDown)
            manager->OnInputUpdate -= Action::Create<&skrimUIScrollbar::ThumbDrag>(this);
        if (isTrackHoverOver)
            manager->OnScrollWheel -= WheelHandler::Create<&skrimUIScrollbar::ScrollWheel>(this);
        if (scrollUpDownButtonState != 0)
            manager->OnInputUpdate -= Action::Create<&skrimUIScrollbar::UpDownButtonRepeat>(this);
    }
    isScrollThumbButtonDown = false;
    isTrackHoverOver = false;
    scrollUpDownButtonState = 0;
}

Vector3 skrimUIScrollbar::TrackPointOf(skrimUIItem* item)
{
    skrimUIManager::get_Instance();
    Ref<OrvelEngine::Camera> camera = skrimUIManager::CameraForLayerOf(get_gameObject().Get());
    const float z = item->get_transform()->get_position().z;
    if (!BarLive(camera.Get()))
        return Vector3(NAN, NAN, z);
    const OrvelEngine::Vector2 p = item->touch.position;
    const Vector3 world = camera->ScreenToWorldPoint(Vector3(p.x, p.y, z - camera->get_transform()->get_position().z));
    return Vector3(world.x, world.y, z);
}

void skrimUIScrollbar::SetValueFromPoint(Vector3 world)
{
    Ref<OrvelEngine::Transform> thumb = thumbTransform;
    if (!BarLive(thumb.Get()))
        return;
    Ref<OrvelEngine::Transform> parent = thumb->get_parent();
    const Vector3 local = BarLive(parent.Get()) ? parent->InverseTransformPoint(world) : world;
    const float along = scrollAxes == kHorizontal ? local.x : -local.y;
    const float v = along / (barLength - thumbLength);
    // A track no longer than its thumb (or no camera for the point) gives no usable value: the value stays.
    if (!std::isfinite(v))
        return;
    set_Value(v);
}

void skrimUIScrollbar::TrackDown()
{
    Ref<skrimUIItem> track = uiItem;
    if (BarLive(track.Get()))
        SetValueFromPoint(TrackPointOf(track.Get()));
}

void skrimUIScrollbar::SetHoverLooks(bool over)
{
    if (Ref<skrimUIHoverItem> up = hoverUpButton; BarLive(up.Get()))
        up->set_IsOver(over);
    if (Ref<skrimUIHoverItem> down = hoverDownButton; BarLive(down.Get()))
        down->set_IsOver(over);
}

void skrimUIScrollbar::ThumbDown()
{
    Ref<skrimUIItem> thumb = thumbBtn;
    if (!isScrollThumbButtonDown)
        skrimUIManager::get_Instance()->OnInputUpdate += Action::Create<&skrimUIScrollbar::ThumbDrag>(this);
    isScrollThumbButtonDown = true;
    Vector3 d = thumbTransform->get_position() - TrackPointOf(thumb.Get());
    d.z = 0.0f;
    offset = std::isfinite(d.x) && std::isfinite(d.y) ? d : Vector3(0, 0, 0);
    SetHoverLooks(true);
}

void skrimUIScrollbar::ThumbRelease()
{
    if (isScrollThumbButtonDown)
        skrimUIManager::get_Instance()->OnInputUpdate -= Action::Create<&skrimUIScrollbar::ThumbDrag>(this);
    isScrollThumbButtonDown = false;
    SetHoverLooks(false);
}

void skrimUIScrollbar::ThumbDrag()
{
    Ref<skrimUIItem> thumb = thumbBtn;
    if (BarLive(thumb.Get()))
        SetValueFromPoint(TrackPointOf(thumb.Get()) + offset);
}

void skrimUIScrollbar::UpDownButtonPressed(int32_t direction)
{
    timeOfUpDownButtonPressStart = OrvelEngine::Time::get_realtimeSinceStartup();
    repeatUpDownButtonHoldCounter = 0.0f;
    if (scrollUpDownButtonState == 0)
        skrimUIManager::get_Instance()->OnInputUpdate += Action::Create<&skrimUIScrollbar::UpDownButtonRepeat>(this);
    scrollUpDownButtonState = direction;
    Step(direction);
}

void skrimUIScrollbar::UpButtonDown() { UpDownButtonPressed(-1); }
void skrimUIScrollbar::DownButtonDown() { UpDownButtonPressed(1); }

void skrimUIScrollbar::UpDownButtonUp()
{
    if (scrollUpDownButtonState == 0)
        return;
    skrimUIManager::get_Instance()->OnInputUpdate -= Action::Create<&skrimUIScrollbar::UpDownButtonRepeat>(this);
    scrollUpDownButtonState = 0;
}

void skrimUIScrollbar::UpDownButtonRepeat()
{
    const float held = OrvelEngine::Time::get_realtimeSinceStartup() - timeOfUpDownButtonPressStart;
    if (held > (repeatUpDownButtonHoldCounter == 0.0f ? kFirstRepeatDelay : kRepeatDelay))
    {
        repeatUpDownButtonHoldCounter += 1.0f;
        Step(scrollUpDownButtonState);
    }
}

void skrimUIScrollbar::TrackHoverOver()
{
    if (!allowScrollWheel || isTrackHoverOver)
        return;
    skrimUIManager::get_Instance()->OnScrollWheel += WheelHandler::Create<&skrimUIScrollbar::ScrollWheel>(this);
    isTrackHoverOver = true;
}

void skrimUIScrollbar::TrackHoverOut()
{
    if (!isTrackHoverOver)
        return;
    skrimUIManager::get_Instance()->OnScrollWheel -= WheelHandler::Create<&skrimUIScrollbar::ScrollWheel>(this);
    isTrackHoverOver = false;
}

void skrimUIScrollbar::ScrollWheel(float wheel)
{
    if (wheel > 0.0f)
        Step(-1);
    else if (wheel < 0.0f)
        Step(1);
}

void skrimUIScrollbar::BarReshaped(Vector3 dMin, Vector3 dMax)
{
    barLength += scrollAxes == kHorizontal ? dMax.x - dMin.x : dMax.y - dMin.y;
}
} // namespace Skrimkit
