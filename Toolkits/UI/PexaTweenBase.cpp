#include "Toolkits/UI/PexaTweenBase.h"

#include <cmath>
#include <string>

#include "ScriptAPI/Debug.h"
#include "ScriptAPI/Math/Mathf.h"
#include "ScriptAPI/Time.h"
#include "Toolkits/UI/PexaClock.h"
#include "Toolkits/UI/PexaTools.h"

using namespace OrvelEngine;
using managed::Ref;

ORVEL_DEFINE_ENUM(PexaEasing, "Assembly-CSharp.dll", "", "PexaEasing");
ORVEL_DEFINE_ENUM(PexaLoopMode, "Assembly-CSharp.dll", "", "PexaLoopMode");
ORVEL_DEFINE_CLASS(PexaTweenBase, MonoBehaviour, "Assembly-CSharp.dll", "", "PexaTweenBase")
{
    c.Abstract();
}

namespace
{
constexpr float kTweenHalfPi = 1.5707964f;
constexpr float kTweenTwoPi = 6.2831855f;

// Values from data may be NaN or infinite: such a length or delay counts as 0.
float TweenFiniteOrZero(float value)
{
    return std::isfinite(value) ? value : 0.0f;
}
} // namespace

void PexaTweenBase::Ctor()
{
    useRealTime = true;
    duration = 1.0f;
    rate = 1000.0f;
    shapeCurve = DefaultShapeCurve();
    finishedHandlers = managed::New<EventDelegate::List>();
}

Ref<AnimationCurve> PexaTweenBase::DefaultShapeCurve()
{
    Ref<AnimationCurve::Keys> keys = AnimationCurve::Keys::New(2);
    (*keys)[0] = Keyframe(0.0f, 0.0f, 0.0f, 1.0f);
    (*keys)[1] = Keyframe(1.0f, 1.0f, 1.0f, 0.0f);
    return managed::New<AnimationCurve>(keys);
}

void PexaTweenBase::ApplyProgress_Impl(float, bool) {}
void PexaTweenBase::CaptureStart_Impl() {}
void PexaTweenBase::CaptureEnd_Impl() {}

float PexaTweenBase::get_rate()
{
    const float length = TweenFiniteOrZero(duration);
    if (length != cachedDuration)
    {
        cachedDuration = length;
        rate = length > 0.0f ? std::fabs(1.0f / length) : 1000.0f;
    }
    return rate;
}

void PexaTweenBase::set_Progress(float value)
{
    progress = Mathf::Clamp01(value);
}

int32_t PexaTweenBase::get_PlayDirection()
{
    return rate < 0.0f ? -1 : 1;
}

float PexaTweenBase::BounceCurve(float t)
{
    if (t < 0.363636f)
        return 7.5625f * t * t;
    if (t < 0.727272f)
    {
        t -= 0.545454f;
        return 7.5625f * t * t + 0.75f;
    }
    if (t < 0.90909f)
    {
        t -= 0.818181f;
        return 7.5625f * t * t + 0.9375f;
    }
    t -= 0.9545454f;
    return 7.5625f * t * t + 0.984375f;
}

float PexaTweenBase::Ease(PexaEasing kind, bool sharper, float t)
{
    switch (kind)
    {
    case PexaEasing::SlowStart:
    {
        const float v = 1.0f - std::sin(kTweenHalfPi * (1.0f - t));
        return sharper ? v * v : v;
    }
    case PexaEasing::SlowEnd:
    {
        const float v = std::sin(kTweenHalfPi * t);
        return sharper ? 1.0f - (1.0f - v) * (1.0f - v) : v;
    }
    case PexaEasing::SlowBoth:
    {
        const float v = t - std::sin(kTweenTwoPi * t) / kTweenTwoPi;
        if (!sharper)
            return v;
        const float u = 2.0f * v - 1.0f;
        const float rest = 1.0f - std::fabs(u);
        return Mathf::Sign(u) * (1.0f - rest * rest) * 0.5f + 0.5f;
    }
    case PexaEasing::BounceEnd:
        return BounceCurve(t);
    case PexaEasing::BounceStart:
        return 1.0f - BounceCurve(1.0f - t);
    default:
        return t;
    }
}

void PexaTweenBase::Evaluate(float factor, bool isFinished)
{
    float v = Ease(easing, sharperEasing, Mathf::Clamp01(factor));
    Ref<AnimationCurve> curve = shapeCurve;
    if (curve != nullptr)
        v = curve->Evaluate(v);
    ApplyProgress(v, isFinished);
}

void PexaTweenBase::Play(bool forward)
{
    const float speed = std::fabs(get_rate());
    rate = forward ? speed : -speed;
    set_enabled(true);
    Advance();
}

void PexaTweenBase::Rewind()
{
    started = false;
    progress = rate < 0.0f ? 1.0f : 0.0f;
    Evaluate(progress, false);
}

void PexaTweenBase::FlipDirection()
{
    const float speed = get_rate();
    rate = progress > 0.0f ? -speed : std::fabs(speed);
    set_enabled(true);
}

void PexaTweenBase::SetFinishedHandler(EventDelegate::Callback* callback)
{
    EventDelegate::Set(finishedHandlers.Get(), callback);
}

void PexaTweenBase::SetFinishedHandler(EventDelegate* entry)
{
    EventDelegate::Set(finishedHandlers.Get(), entry);
}

void PexaTweenBase::AddFinishedHandler(EventDelegate::Callback* callback)
{
    EventDelegate::Add(finishedHandlers.Get(), callback);
}

void PexaTweenBase::AddFinishedHandler(EventDelegate* entry)
{
    EventDelegate::Add(finishedHandlers.Get(), entry);
}

void PexaTweenBase::RemoveFinishedHandler(EventDelegate* entry)
{
    if (Ref<EventDelegate::List> list = finishedHandlers; list != nullptr)
        list->Remove(entry);
    if (Ref<EventDelegate::List> running = pendingHandlers; running != nullptr)
        running->Remove(entry);
}

void PexaTweenBase::Update()
{
    Advance();
}

void PexaTweenBase::OnDisable()
{
    started = false;
}

void PexaTweenBase::Reset()
{
    if (started)
        return;
    CaptureStart();
    CaptureEnd();
}

void PexaTweenBase::Advance()
{
    Ref<PexaTweenBase> keep(this);
    const float delta = useRealTime ? PexaClock::get_deltaTime() : Time::get_deltaTime();
    const float now = useRealTime ? PexaClock::get_time() : Time::get_time();
    if (!started)
    {
        started = true;
        startAt = now + TweenFiniteOrZero(startDelay);
    }
    if (now < startAt)
        return;
    progress += get_rate() * delta;
    switch (loopMode)
    {
    case PexaLoopMode::Repeat:
        if (progress > 1.0f)
            progress -= std::floor(progress);
        Evaluate(progress, false);
        return;
    case PexaLoopMode::BackAndForth:
        if (progress > 1.0f)
        {
            progress = 1.0f - (progress - std::floor(progress));
            rate = -rate;
        }
        else if (progress < 0.0f)
        {
            progress = -progress - std::floor(-progress);
            rate = -rate;
        }
        Evaluate(progress, false);
        return;
    default:
        if (TweenFiniteOrZero(duration) == 0.0f || progress > 1.0f || progress < 0.0f)
            Finish();
        else
            Evaluate(progress, false);
        return;
    }
}

void PexaTweenBase::Finish()
{
    progress = Mathf::Clamp01(progress);
    Evaluate(progress, true);
    if (TweenFiniteOrZero(duration) == 0.0f || (progress == 1.0f && rate > 0.0f) || (progress == 0.0f && rate < 0.0f))
        set_enabled(false);
    current = this;
    // A raising handler still reaches the frame's error report, but leaves the list whole and current clear.
    try
    {
        RunFinishedHandlers();
        Ref<GameObject> target = notifyTarget;
        Ref<System::String> message = notifyMessage;
        if (Object::op_Implicit(target.Get()) && message != nullptr && message->get_Length() > 0)
            target->SendMessage(message.Get(), this, SendMessageOptions::DontRequireReceiver);
    }
    catch (...)
    {
        RestoreHandlers();
        current = nullptr;
        throw;
    }
    current = nullptr;
}

void PexaTweenBase::RunFinishedHandlers()
{
    if (finishedHandlers == nullptr)
        return;
    pendingHandlers = finishedHandlers;
    finishedHandlers = managed::New<EventDelegate::List>();
    EventDelegate::Execute(pendingHandlers.Get());
    RestoreHandlers();
}

void PexaTweenBase::RestoreHandlers()
{
    Ref<EventDelegate::List> running = pendingHandlers;
    if (running == nullptr)
        return;
    pendingHandlers = nullptr;
    if (finishedHandlers == nullptr)
        finishedHandlers = managed::New<EventDelegate::List>();
    for (Ref<EventDelegate> entry : *running)
        if (entry != nullptr)
            EventDelegate::Add(finishedHandlers.Get(), entry.Get());
}

void PexaTweenBase::Rearm(float newDuration)
{
    started = false;
    duration = newDuration;
    progress = 0.0f;
    rate = std::fabs(rate);
    loopMode = PexaLoopMode::Single;
    shapeCurve = DefaultShapeCurve();
    notifyTarget = nullptr;
    notifyMessage = nullptr;
    set_enabled(true);
    EndAtOnceIfInstant(duration);
}

void PexaTweenBase::EndAtOnceIfInstant(float length)
{
    if (!EndsAtOnce(length))
        return;
    Evaluate(1.0f, true);
    set_enabled(false);
}

void PexaTweenBase::StopForMissingTarget(const char* tweener, const char* what)
{
    if (!missingTargetReported)
    {
        missingTargetReported = true;
        Ref<GameObject> go = get_gameObject();
        Ref<System::String> name = go->get_name();
        const std::string line =
            std::string(tweener) + " on '" + (name != nullptr ? name->ToUtf8() : std::string()) + "' has no " + what + " to animate and stops";
        Ref<System::String> text = System::String::New(line.c_str());
        Debug::LogError(text.Get(), this);
    }
    set_enabled(false);
}

void PexaTweenBase::RequestTableArrange(bool& refreshTable, Ref<PexaTable>& table)
{
    if (!refreshTable)
        return;
    if (!Object::op_Implicit(table.Get()))
    {
        Ref<GameObject> go = get_gameObject();
        table = PexaTools::FindInAncestors<PexaTable>(go.Get());
        if (!Object::op_Implicit(table.Get()))
        {
            refreshTable = false;
            return;
        }
    }
    table->set_arrangeNow(true);
}
