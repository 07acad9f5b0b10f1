#include "Toolkits/Waypoints/iMove.h"

#include "Platform/Bcl/Collections/Hashtable.h"
#include "Platform/Managed/Boxing.h"
#include "ScriptAPI/Random.h"
#include "ScriptAPI/YieldInstruction.h"
#include "Toolkits/HashTween/HashTween.h"
#include "Toolkits/HashTween/HashTweenTexts.h"
#include "Toolkits/Waypoints/WaypointMoverSupport.h"
#include "Toolkits/Waypoints/WaypointTexts.h"

namespace WaypointKit
{
using HashTweenKit::HashTween;
using managed::Ref;
using OrvelEngine::Transform;
using OrvelEngine::Vector3;
namespace texts = WaypointTexts;
namespace tweenTexts = HashTweenTexts;

ORVEL_DEFINE_CLASS(iMove, OrvelEngine::MonoBehaviour, "Assembly-CSharp-firstpass.dll", "", "iMove")
{
    c.Serializable();
}

namespace
{
void SegmentWrite(HashTween::Hashtable* table, std::string_view key, Ref<System::Object> value)
{
    table->set_Item(HashTweenKit::TweenText(key), value);
}
} // namespace

void iMove::Ctor()
{
    waypointMessages = managed::New<WaypointMessageList>();
    timingMode = 1;
    speed = 5.0f;
    segmentEase = static_cast<int32_t>(HashTweenKit::EaseType::Linear);
    loopMode = 1;
}

void iMove::Start()
{
    Ref<iMove> keep(this);
    if (!OrvelEngine::Object::op_Implicit(animationComponent.Get()))
        animationComponent = GetComponentInChildren<OrvelEngine::Animation>();
    startEulerAngles = get_transform()->get_localEulerAngles();
    if (beginOnStart)
        BeginPath();
}

int32_t iMove::WaypointCount() const
{
    return waypoints == nullptr ? 0 : waypoints->get_Length();
}

Vector3 iMove::WaypointPosition(int32_t k)
{
    return WaypointPositionOf(waypoints.Get(), k, heightOffset);
}

void iMove::BeginPath()
{
    Ref<iMove> keep(this);
    if (!OrvelEngine::Object::op_Implicit(path.Get()))
    {
        WarnAboutMover(this, texts::kNoPathWarningTail);
        return;
    }
    Ref<managed::Array<Transform>> source = path->waypoints;
    waypoints = CopiedWaypoints(source.Get());
    waitTimes = SizedWaitTimes(waitTimes.Get(), WaypointCount());
    if (waypointMessages != nullptr && waypointMessages->get_Count() >= 1)
        PrepareMessages();
    if (WaypointCount() < 2)
    {
        StandOnShortPath();
        return;
    }
    if (approachFirst)
    {
        MoveToWaypoint(currentPoint);
        return;
    }
    get_transform()->set_position(WaypointPosition(currentPoint));
    StartCoroutine(WaypointText(texts::kNextWaypointRoutineName));
}

void iMove::StandOnShortPath()
{
    // Without a second waypoint no segment exists: choosing the next one would never end.
    if (WaypointCount() == 1)
    {
        currentPoint = 0;
        get_transform()->set_position(WaypointPosition(0));
        StartCoroutine(SendWaypointMessages());
    }
    WarnAboutMover(this, texts::kShortPathWarningTail);
    PlayIdle();
}

managed::Enumerator iMove::NextWaypoint()
{
    Ref<iMove> keep(this);
    const int32_t serial = stopSerial;
    StartCoroutine(SendWaypointMessages());
    if (serial != stopSerial)
        co_return;  // a message stopped the mover
    const float wait = (*managed::NullCheck(waitTimes.Get()))[currentPoint];
    if (wait > 0.0f)
    {
        PlayIdle();
        co_yield managed::New<OrvelEngine::WaitForSeconds>(wait);
    }
    if (ChooseNext() < 0)
        co_return;
    MoveToWaypoint(currentPoint);
}

int32_t iMove::ChooseNext()
{
    const int32_t last = WaypointCount() - 1;
    switch (loopMode)
    {
    case 1:
        if (currentPoint == last)
        {
            currentPoint = 0;
            BeginPath();
            return -1;
        }
        return ++currentPoint;
    case 2:
        if (currentPoint == last)
            reversing = true;
        else if (currentPoint == 0)
            reversing = false;
        currentPoint += reversing ? -1 : 1;
        return currentPoint;
    case 3:
    {
        const int32_t previous = currentPoint;
        while (currentPoint == previous)
            currentPoint = OrvelEngine::Random::Range(0, last + 1);
        return currentPoint;
    }
    default:  // none, and modes this mover does not know
        if (currentPoint < last)
            return ++currentPoint;
        PlayIdle();
        return -1;
    }
}

void iMove::MoveToWaypoint(int32_t index)
{
    Ref<iMove> keep(this);
    Ref<HashTween::Hashtable> table = managed::New<HashTween::Hashtable>();
    SegmentWrite(table, tweenTexts::kPosition, managed::Box(WaypointPosition(index)));
    SegmentWrite(table, tweenTexts::kEasing, managed::Box(static_cast<HashTweenKit::EaseType>(segmentEase)));
    SegmentWrite(table, tweenTexts::kFacePath, managed::Box(faceAlongPath));
    SegmentWrite(table, tweenTexts::kCompleteMessage, WaypointText(texts::kNextWaypointRoutineName));
    if (faceAlongPath)
    {
        SegmentWrite(table, tweenTexts::kTurnTime, managed::Box(turnTime));
        if (lockedAxis != 0)
            SegmentWrite(table, tweenTexts::kUpdateMessage, WaypointText(texts::kAxisLockMessageName));
    }
    SegmentWrite(table, timingMode != 0 ? tweenTexts::kSpeed : tweenTexts::kDuration, managed::Box(speed));
    Ref<OrvelEngine::GameObject> own = get_gameObject();
    HashTween::MoveTo(own, table);
    PlayWalk();
}

void iMove::LockAxis()
{
    Ref<Transform> transform = get_transform();
    Vector3 angles = transform->get_localEulerAngles();
    if (lockedAxis == 1)
        angles.x = startEulerAngles.x;
    else if (lockedAxis == 2)
        angles.y = startEulerAngles.y;
    else if (lockedAxis == 3)
        angles.z = startEulerAngles.z;
    else
        return;
    transform->set_localEulerAngles(angles);
}

void iMove::Stop()
{
    Ref<iMove> keep(this);
    ++stopSerial;
    StopCoroutine(WaypointText(texts::kNextWaypointRoutineName));
    Ref<OrvelEngine::GameObject> own = get_gameObject();
    HashTween::Stop(own);
    PlayIdle();
}

void iMove::Reset()
{
    Ref<iMove> keep(this);
    Stop();
    currentPoint = 0;
    if (!OrvelEngine::Object::op_Implicit(path.Get()))
        return;
    Ref<managed::Array<Transform>> source = path->waypoints;
    get_transform()->set_position(WaypointPositionOf(source.Get(), 0, heightOffset));
}

void iMove::SetPath(WaypointPath* newPath)
{
    Ref<iMove> keep(this);
    Stop();
    path = Ref<WaypointPath>(newPath);
    Ref<managed::Array<Transform>> source = managed::NullCheck(newPath)->waypoints;
    waypoints = CopiedWaypoints(source.Get());
    currentPoint = 0;
    BeginPath();
}

void iMove::SetPathSpeed(float value)
{
    Ref<iMove> keep(this);
    Stop();
    speed = value;
    BeginPath();
}

void iMove::PlayWalk()
{
    PlayMoverClip(animationComponent.Get(), walkClip.Get(), crossFade);
}

void iMove::PlayIdle()
{
    PlayMoverClip(animationComponent.Get(), idleClip.Get(), crossFade);
}

void iMove::PrepareMessages()
{
    if (waypointMessages == nullptr)
        waypointMessages = managed::New<WaypointMessageList>();
    SizeWaypointMessages(waypointMessages.Get(), WaypointCount());
}

Ref<WaypointMessageOptions> iMove::GetWaypointEvent(int32_t waypoint, int32_t slot)
{
    managed::NullCheck(waypoints.Get());
    PrepareMessages();
    return WaypointEventOf(waypointMessages.Get(), WaypointCount(), waypoint, slot);
}

managed::Enumerator iMove::SendWaypointMessages()
{
    Ref<WaypointMessageList> messages = waypointMessages;
    SendWaypointMessagesOf(this, messages.Get(), WaypointCount(), currentPoint);
    co_return;
}
} // namespace WaypointKit
