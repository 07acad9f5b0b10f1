#include "Toolkits/Waypoints/hoMove.h"

#include <cmath>
#include <utility>

#include "Platform/Tween/PathTween.h"
#include "ScriptAPI/Debug.h"
#include "ScriptAPI/GameObject.h"
#include "ScriptAPI/Time.h"
#include "Toolkits/HOTween/HOTween.h"
#include "Toolkits/HOTween/HOTweenTexts.h"
#include "Toolkits/HashTween/HashTweenTexts.h"
#include "Toolkits/Waypoints/WaypointMoverSupport.h"
#include "Toolkits/Waypoints/WaypointTexts.h"

namespace WaypointKit
{
using HOTweenKit::HOTween;
using managed::Ref;
using OrvelEngine::Transform;
using OrvelEngine::Vector3;
namespace texts = WaypointTexts;

ORVEL_DEFINE_CLASS(hoMove, OrvelEngine::MonoBehaviour, "Assembly-CSharp-firstpass.dll", "", "hoMove")
{
    c.Serializable();
}

namespace
{
bool MoverUsableSpeed(float value)
{
    return value > 0.0f && std::isfinite(value);
}
} // namespace

void hoMove::Ctor()
{
    pathShape = 1;
    waypointMessages = managed::New<WaypointMessageList>();
    timingMode = 1;
    speed = 5.0f;
    loopMode = 1;
    random = managed::New<System::Random>();
    tweenBase = 1.0f;
}

void hoMove::Start()
{
    Ref<hoMove> keep(this);
    if (!OrvelEngine::Object::op_Implicit(animationComponent.Get()))
        animationComponent = GetComponentInChildren<OrvelEngine::Animation>();
    if (beginOnStart)
        BeginPath();
}

int32_t hoMove::WaypointCount() const
{
    return waypoints == nullptr ? 0 : waypoints->get_Length();
}

Vector3 hoMove::WaypointPosition(int32_t k)
{
    return WaypointPositionOf(waypoints.Get(), k, heightOffset);
}

float hoMove::WaitTimeAt(int32_t k)
{
    return (*managed::NullCheck(waitTimes.Get()))[k];
}

void hoMove::SizeWaitTimes()
{
    waitTimes = SizedWaitTimes(waitTimes.Get(), WaypointCount());
}

void hoMove::BeginPath()
{
    Ref<hoMove> keep(this);
    if (!OrvelEngine::Object::op_Implicit(path.Get()))
    {
        WarnAboutMover(this, texts::kNoPathWarningTail);
        return;
    }
    Ref<managed::Array<Transform>> source = path->waypoints;
    waypoints = CopiedWaypoints(source.Get());
    const int32_t count = waypoints->get_Length();
    baseSpeed = speed;
    SizeWaitTimes();
    if (waypointMessages != nullptr && waypointMessages->get_Count() >= 1)
        PrepareMessages();
    // A ping-pong mover stopped on its way back starts a forward pass.
    reversing = false;
    if (count < 2)
    {
        StandOnShortPath();
        return;
    }
    StartCoroutine(StartPass());
}

void hoMove::StandOnShortPath()
{
    // With no segment, the pass loop and its end would restart each other within one frame.
    if (WaypointCount() == 1)
    {
        get_transform()->set_position(WaypointPosition(0));
        currentPoint = 0;
        StartMessages();
    }
    WarnAboutMover(this, texts::kShortPathWarningTail);
    PlayIdle();
}

void hoMove::SetPath(WaypointPath* newPath)
{
    Ref<hoMove> keep(this);
    Stop();
    path = Ref<WaypointPath>(managed::NullCheck(newPath));
    Ref<managed::Array<Transform>> source = path->waypoints;
    waypoints = source;
    currentPoint = 0;
    BeginPath();
}

void hoMove::Stop()
{
    Ref<hoMove> keep(this);
    ++passSerial;
    StopAllCoroutines();
    HOTween::Kill(get_transform().Get());
    pathPlugin = nullptr;
    tween = nullptr;
    PlayIdle();
}

void hoMove::Pause()
{
    waiting = true;
    HOTween::Pause(get_transform().Get());
    PlayIdle();
}

void hoMove::Resume()
{
    waiting = false;
    HOTween::Play(get_transform().Get());
    PlayWalk();
}

void hoMove::Reset()
{
    Ref<hoMove> keep(this);
    Stop();
    currentPoint = 0;
    if (!OrvelEngine::Object::op_Implicit(path.Get()))
        return;
    Ref<managed::Array<Transform>> source = path->waypoints;
    if (source == nullptr || source->get_Length() == 0)
        return;
    Vector3 position = managed::NullCheck((*source)[0].Get())->get_position();
    position.y += heightOffset;
    get_transform()->set_position(position);
}

void hoMove::SetPathSpeed(float value)
{
    speed = value;
    Ref<HOTweenKit::Tweener> running = tween;
    if (running == nullptr)
        return;
    // A speed of 0 or less, or not finite, stops the tween's time (the layer takes such scales as 0).
    const float scale = timingMode == 1 ? value / tweenBase : tweenBase / value;
    running->set_timeScale(MoverUsableSpeed(value) ? scale : 0.0f);
}

void hoMove::PrepareMessages()
{
    if (waypointMessages == nullptr)
        waypointMessages = managed::New<WaypointMessageList>();
    SizeWaypointMessages(waypointMessages.Get(), WaypointCount());
}

Ref<WaypointMessageOptions> hoMove::GetWaypointEvent(int32_t waypoint, int32_t slot)
{
    managed::NullCheck(waypoints.Get());
    PrepareMessages();
    return WaypointEventOf(waypointMessages.Get(), WaypointCount(), waypoint, slot);
}

managed::Enumerator hoMove::SendWaypointMessages()
{
    Ref<WaypointMessageList> messages = waypointMessages;
    SendWaypointMessagesOf(this, messages.Get(), WaypointCount(), currentPoint);
    co_return;
}

void hoMove::StartMessages()
{
    StartCoroutine(SendWaypointMessages());
}

void hoMove::BuildPositions()
{
    const int32_t count = WaypointCount();
    Ref<managed::Array<Vector3>> built = managed::Array<Vector3>::New(count);
    for (int32_t k = 0; k < count; ++k)
        (*built)[k] = WaypointPosition(k);
    positions = built;
}

void hoMove::CreateTween()
{
    PlayWalk();
    Ref<HOTweenKit::PlugVector3Path> plugin = managed::New<HOTweenKit::PlugVector3Path>(positions.Get(), true, pathShape);
    if (faceAlongPath || lockRotationAxes != 0)
        plugin->OrientToPath(lockRotationAxes, lookAhead);
    if (lockPositionAxes != 0)
        plugin->LockPosition(lockPositionAxes);
    if (closeLoop)
        plugin->ClosePath(true);
    pathPlugin = plugin;

    Ref<HOTweenKit::TweenParms> parms = managed::New<HOTweenKit::TweenParms>();
    System::String* property = useLocalPosition ? HOTweenKit::HOTweenText(HOTweenTexts::kLocalPositionProperty)
                                                : managed::InternLiteral(HashTweenTexts::kPosition);
    parms->Prop(property, plugin.Get());
    parms->AutoKill(false);
    parms->Paused(true);
    parms->Loops(1, 0);
    if (timingMode == 1)
    {
        parms->SpeedBased();
        parms->Ease(0);
    }
    else
    {
        parms->Ease(ease);
    }
    tweenParameters = parms;
    // A base speed that cannot serve as a duration argument gives way to 1; the time scale then carries
    // the real speed.
    tweenBase = MoverUsableSpeed(baseSpeed) ? baseSpeed : 1.0f;
    tween = HOTween::To(get_transform().Get(), tweenBase, parms.Get());
    if (baseSpeed != speed || tweenBase != baseSpeed)
        SetPathSpeed(speed);
}

void hoMove::PlayWalk()
{
    PlayMoverClip(animationComponent.Get(), walkClip.Get(), crossFade);
}

void hoMove::PlayIdle()
{
    PlayMoverClip(animationComponent.Get(), idleClip.Get(), crossFade);
}

managed::Enumerator hoMove::StartPass()
{
    const int32_t serial = passSerial;
    if (approachFirst)
    {
        for (Ref<managed::CoroutineEnumerator> approach = Approach().Take(); approach->MoveNext();)
            co_yield approach->get_Current();
        if (serial != passSerial)
            co_return;
    }
    else
    {
        BuildPositions();
        Ref<Transform> own = get_transform();
        own->set_position(WaypointPosition(currentPoint));
        if (faceAlongPath && currentPoint < positions->get_Length() - 1)
            own->LookAt((*positions)[currentPoint + 1]);
    }
    if (loopMode == 3)
    {
        StartCoroutine(EndOfPass());
    }
    else
    {
        CreateTween();
        StartCoroutine(WaypointLoop());
    }
}

managed::Enumerator hoMove::Approach()
{
    const int32_t serial = passSerial;
    const int32_t count = WaypointCount() < 4 ? WaypointCount() : 4;
    Ref<managed::Array<Vector3>> points = managed::Array<Vector3>::New(count);
    (*points)[0] = get_transform()->get_position();
    for (int32_t k = 1; k < count; ++k)
        (*points)[k] = WaypointPosition(k - 1);
    positions = points;
    CreateTween();
    Ref<HOTweenKit::Tweener> approach = managed::NullCheck(tween.Get());
    if (approach->get_isPaused())
        approach->Play();
    approach->UsePartialPath(-1, 1);
    while (!approach->get_destroyed() && !approach->get_isComplete())
        co_yield nullptr;
    if (serial != passSerial)
        co_return;
    approachFirst = false;
    approach->Kill();
    tween = nullptr;
    BuildPositions();
}

managed::Enumerator hoMove::WaypointLoop()
{
    const int32_t serial = passSerial;
    for (int32_t i = 0; i < positions->get_Length() - 1; ++i)
    {
        StartMessages();
        if (serial != passSerial)
            co_return;
        if (WaitTimeAt(currentPoint) > 0.0f)
            for (Ref<managed::CoroutineEnumerator> wait = WaitAtWaypoint().Take(); wait->MoveNext();)
                co_yield wait->get_Current();
        while (waiting)
            co_yield nullptr;
        PlayWalk();
        Ref<HOTweenKit::Tweener> walking = managed::NullCheck(tween.Get());
        walking->Play();
        walking->UsePartialPath(i, i + 1);
        while (!walking->get_destroyed() && !walking->get_isComplete())
            co_yield nullptr;
        if (serial != passSerial)
            co_return;
        if (reversing)
        {
            currentPoint = currentPoint - 1;
        }
        else if (loopMode == 3)
        {
            randomIndex = randomIndex + 1;
            currentPoint = (*managed::NullCheck(randomOrder.Get()))[randomIndex];
        }
        else
        {
            currentPoint = currentPoint + 1;
        }
    }
    if (loopMode == 0 || loopMode == 1)
    {
        StartMessages();
        if (serial != passSerial)
            co_return;
        if (WaitTimeAt(currentPoint) > 0.0f)
            for (Ref<managed::CoroutineEnumerator> wait = WaitAtWaypoint().Take(); wait->MoveNext();)
                co_yield wait->get_Current();
    }
    StartCoroutine(EndOfPass());
}

managed::Enumerator hoMove::WaitAtWaypoint()
{
    if (Ref<HOTweenKit::Tweener> held = tween)
        held->Pause();
    PlayIdle();
    const float end = OrvelEngine::Time::get_time() + WaitTimeAt(currentPoint);
    while (!waiting && OrvelEngine::Time::get_time() + tween::PathTween::kTimeTolerance < end)
        co_yield nullptr;
}

managed::Enumerator hoMove::EndOfPass()
{
    const int32_t serial = passSerial;
    const int32_t count = WaypointCount();
    switch (loopMode)
    {
    case 1:
        if (closeLoop)
        {
            Ref<HOTweenKit::Tweener> closing = managed::NullCheck(tween.Get());
            closing->Play();
            PlayWalk();
            closing->UsePartialPath(currentPoint, -1);
            while (!closing->get_destroyed() && !closing->get_isComplete())
                co_yield nullptr;
            if (serial != passSerial)
                co_return;
        }
        currentPoint = 0;
        break;
    case 2:
        if (Ref<HOTweenKit::Tweener> done = tween)
            done->Kill();
        tween = nullptr;
        if (!reversing)
        {
            reversing = true;
            Ref<managed::Array<Vector3>> backwards = managed::Array<Vector3>::New(count);
            for (int32_t f = 0; f < count; ++f)
                (*backwards)[f] = WaypointPosition(count - 1 - f);
            positions = backwards;
        }
        else
        {
            BuildPositions();
            reversing = false;
        }
        CreateTween();
        break;
    case 3:
    {
        randomIndex = 0;
        BuildPositions();
        if (Ref<HOTweenKit::Tweener> done = tween)
            done->Kill();
        tween = nullptr;
        Ref<managed::Array<int32_t>> order = managed::Array<int32_t>::New(count);
        for (int32_t k = 0; k < count; ++k)
            (*order)[k] = k;
        for (int32_t n = count - 1; n >= 1; --n)
        {
            const int32_t k = random->Next(n + 1);
            std::swap((*positions)[n], (*positions)[k]);
            std::swap((*order)[n], (*order)[k]);
        }
        for (int32_t k = 0; k < count; ++k)
        {
            if ((*order)[k] != currentPoint)
                continue;
            std::swap((*positions)[k], (*positions)[0]);
            std::swap((*order)[k], (*order)[0]);
            break;
        }
        (*order)[0] = currentPoint;
        randomOrder = order;
        CreateTween();
        break;
    }
    default:  // 0 none: the mover stands at its last waypoint
        if (Ref<HOTweenKit::Tweener> done = tween)
            done->Kill();
        tween = nullptr;
        PlayIdle();
        co_return;
    }
    StartCoroutine(WaypointLoop());
}
} // namespace WaypointKit
