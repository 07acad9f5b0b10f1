#include "Runtime/Animation/Legacy/AnimationState.h"

#include <cmath>
#include <limits>

#include "Platform/Managed/Object.h"
#include "Runtime/Animation/Animation.h"
#include "Runtime/Animation/AnimationClip.h"
#include "Runtime/Animation/Legacy/AnimationEventDelivery.h"
#include "Runtime/Mono/ScriptingObjects.h"
#include "Runtime/Player/TimeManager.h"
#include "Runtime/Utilities/Format.h"
#include "Runtime/Utilities/Log.h"

namespace
{
constexpr float kInfinity = std::numeric_limits<float>::infinity();

int32_t SignOf(float v)
{
    return v > 0.0f ? 1 : (v < 0.0f ? -1 : 0);
}

bool IsClampedMode(int32_t mode)
{
    return mode == AnimationState::kWrapOnce || mode == AnimationState::kWrapClampForever;
}

bool HasUsableLength(float length)
{
    return length > 0.0f && std::isfinite(length);
}
} // namespace

double LegacyAnimationCurrentTime()
{
    const TimeManager* time = GetTimeManager();
    return time != nullptr ? time->GetCurTime() : 0.0;
}

AnimationState::AnimationState() : m_ClipNode(this)
{
    m_MonoObjectReference = 0;
}

AnimationState::~AnimationState()
{
    m_Clip = nullptr;
    m_Name.clear();
    ReleaseCurveTable();
    m_ClipNode.Unlink();
    if (m_MonoObjectReference != 0)
    {
        if (ScriptingObjectRef wrapper = ScriptingGCHandleGetTarget(m_MonoObjectReference))
            *reinterpret_cast<TrackedReferenceBase**>(reinterpret_cast<unsigned char*>(wrapper.Get()) +
                                                      managed::kObjectHeaderSize) = nullptr;
        ScriptingGCHandleFree(m_MonoObjectReference);
        m_MonoObjectReference = 0;
    }
}

float AnimationState::WrapTime(std::pair<float, float> range, int32_t mode, float t)
{
    const float a = range.first, b = range.second;
    if (t >= b && IsClampedMode(mode))
        return b;
    if (t < a && IsClampedMode(mode))
        return a;
    if (t >= a && t < b)
        return t;
    const float length = b - a;
    if (mode == kWrapLoop || mode == kWrapPingPong)
    {
        // Every key at one time, or a range that is not finite, has no period to repeat.
        if (!HasUsableLength(length) || !std::isfinite(t))
            return a;
        const float u = t - a;
        if (mode == kWrapLoop)
            return a + (u - length * std::floor(u / length));
        const float r = u - 2.0f * length * std::floor(u / (2.0f * length)) - length;
        return a + (length - std::fabs(r));
    }
    return t;
}

void AnimationState::ReadClip()
{
    m_Flags &= ~kHasEvents;
    if (m_Clip == nullptr)
        return;
    m_Range = m_Clip->GetRange();
    if (m_Clip->HasAnimationEvents())
        m_Flags |= kHasEvents;
}

void AnimationState::Init(const std::string& name, AnimationClip* clip, int32_t wrapMode, bool clone,
                          double globalTime)
{
    m_Flags = static_cast<uint16_t>((m_Flags & kOwnsCurveTable) | (clone ? kQueuedClone : 0));
    m_Clip = clip;
    if (clip != nullptr)
    {
        clip->GetStateList().AddFront(m_ClipNode);
        m_Name = name;
        ReadClip();
    }
    m_Weight = 0.0f;
    m_FadeOutLength = 0.0f;
    m_WrappedTime = 0.0f;
    m_EventCursor = -1;
    m_Time = 0.0;
    m_LastGlobalTime = globalTime;
    m_Layer = 0;
    m_Speed = 1.0f;
    m_Flags |= kCursorResync;
    SetWrapMode(wrapMode);
    m_Time = 0.0;
    m_WrappedTime = WrapTime(m_Range, m_WrapMode, 0.0f);
    m_DirtyMask = kDirtyRebind | kDirtyResort;
}

void AnimationState::ComputeStopTime()
{
    const bool forward = m_Speed >= 0.0f;
    if (static_cast<uint32_t>(m_WrapMode) <= kWrapOnce)
        m_StopTime = forward ? m_Range.second : m_Range.first;
    else
        m_StopTime = forward ? kInfinity : -kInfinity;
}

void AnimationState::SetWrapMode(int32_t mode)
{
    m_WrapMode = mode;
    m_WrappedTime = WrapTime(m_Range, mode, static_cast<float>(m_Time));
    ComputeStopTime();
}

void AnimationState::SetEnabled(bool enabled)
{
    if (enabled && !IsEnabled())
        m_LastGlobalTime = LegacyAnimationCurrentTime();
    if (enabled)
        m_Flags |= kEnabled;
    else
        m_Flags &= ~kEnabled;
}

void AnimationState::SetTime(float time)
{
    if (!std::isfinite(time))
    {
        WarningString(Format("AnimationState '%s': the time must be a finite number", m_Name.c_str()).c_str());
        return;
    }
    m_Time = time;
    m_WrappedTime = WrapTime(m_Range, m_WrapMode, time);
    m_Flags = static_cast<uint16_t>((m_Flags & ~kCursorMask) | kCursorResync);
}

void AnimationState::SetLayer(int32_t layer)
{
    m_Layer = layer;
    m_DirtyMask |= kDirtyResort;
}

float AnimationState::Segment(double time) const
{
    const double length = double(m_Range.second) - double(m_Range.first);
    if (!(length > 0.0) || !std::isfinite(length))
        return 0.0f;
    float quotient = static_cast<float>((time - m_Range.first) / length);
    if (!std::isfinite(quotient))
        return 0.0f;
    if (quotient < 0.0f)
        quotient -= 0.99999994f;
    return std::trunc(quotient);
}

void AnimationState::SetSpeed(float speed)
{
    if (!std::isfinite(speed))
    {
        WarningString(Format("AnimationState '%s': the speed must be a finite number", m_Name.c_str()).c_str());
        return;
    }
    if ((m_Flags & kCursorMask) == kCursorPaused && speed != 0.0f)
    {
        int32_t direction = speed > 0.0f ? 1 : -1;
        if (m_WrapMode == kWrapPingPong && static_cast<int64_t>(Segment(m_Time)) % 2 != 0)
            direction = -direction;
        m_Flags &= ~kCursorMask;
        m_EventCursor += direction <= 0 ? -1 : 1;
    }
    else if (SignOf(speed) != SignOf(m_Speed))
        m_Flags = static_cast<uint16_t>((m_Flags & ~kCursorMask) | kCursorResync);
    m_Speed = speed;
    ComputeStopTime();
}

void AnimationState::Stop()
{
    if (IsEnabled() && (m_Flags & kDestroyWhenStopped) != 0)
        m_Flags |= kMarkedForDestroy;
    m_Time = 0.0;
    m_WrappedTime = WrapTime(m_Range, m_WrapMode, 0.0f);
    m_Flags &= ~(kFading | kStopWhenFadedOut | kEnabled | kCursorMask);
    m_Flags |= kCursorResync;
}

void AnimationState::Fade(float target, float length, bool stopWhenDone)
{
    float speed = double(length) > 0.001 ? (target - m_Weight) / length : (target - m_Weight) * 100000.0f;
    const bool keepRunning = IsFading() && std::fabs(m_TargetWeight - target) < 1e-4f &&
                             std::fabs(m_FadeSpeed) > std::fabs(speed);
    if (!keepRunning)
        m_FadeSpeed = speed;
    if (std::fabs(m_FadeSpeed) < 1e-4f)
        m_FadeSpeed = 100000.0f;
    m_TargetWeight = target;
    m_Flags &= ~(kFadeOutStarted | kStopWhenFadedOut);
    if (stopWhenDone)
        m_Flags |= kStopWhenFadedOut;
    m_Flags |= kFading;
}

void AnimationState::SetWeightImmediate(float weight, bool stopWhenDone)
{
    m_Weight = weight;
    m_Flags &= ~(kFading | kFadeOutStarted | kStopWhenFadedOut);
    if (stopWhenDone)
        m_Flags |= kStopWhenFadedOut;
}

bool AnimationState::StepFade(bool immediate, float delta)
{
    m_Weight += m_FadeSpeed * delta;
    const bool done = immediate || (m_FadeSpeed > 0.0f && m_Weight > m_TargetWeight) ||
                      (m_FadeSpeed <= 0.0f && m_Weight < m_TargetWeight);
    if (!done)
        return false;
    m_Weight = m_TargetWeight;
    const bool stop = (m_Flags & kStopWhenFadedOut) != 0;
    m_Flags &= ~(kFading | kFadeOutStarted);
    if (!stop)
        return false;
    m_StoppedWrappedTime = m_WrappedTime;
    Stop();
    return true;
}

bool AnimationState::UpdateFading(float delta)
{
    bool stopped = false;
    if ((m_Flags & kFadeOutStarted) == 0 && static_cast<uint32_t>(m_WrapMode) <= kWrapOnce)
    {
        const float fadeOut = m_FadeOutLength;
        const float overshoot = m_Speed >= 0.0f ? static_cast<float>(m_Time - (double(m_StopTime) - fadeOut))
                                                : static_cast<float>((double(m_StopTime) + fadeOut) - m_Time);
        if (overshoot > 0.0f)
        {
            Fade(0.0f, fadeOut, true);
            m_Flags |= kFadeOutStarted;
            stopped = StepFade(fadeOut == 0.0f, overshoot);
        }
    }
    if (IsFading())
        stopped = StepFade(false, delta);
    return stopped;
}

bool AnimationState::FireEvents(bool forward, Animation& component, bool reverse, float upTo, float base,
                                float offset)
{
    if (m_Clip == nullptr)
        return true;
    AnimationClip::Events& events = m_Clip->GetEvents();
    const int32_t count = static_cast<int32_t>(events.size());
    if ((m_Flags & kCursorMask) == kCursorResync)
    {
        const float t0 = m_WrappedTime;
        int32_t found = -1;
        if (forward)
        {
            for (int32_t i = 0; i < count && found < 0; ++i)
                if (events[size_t(i)].time >= t0)
                    found = i;
        }
        else
            for (int32_t i = count; i-- > 0 && found < 0;)
                if (events[size_t(i)].time <= t0)
                    found = i;
        m_Flags &= ~kCursorMask;
        if (found >= 0)
            m_EventCursor = found;
        else
            m_Flags |= kCursorNoneAhead;
    }
    if (m_EventCursor < 0)
        return true;
    const int32_t entrySign = SignOf(m_Speed);
    const float entryWrapped = m_WrappedTime;
    // Handlers may change the clip's events: the count and the event are read again at each step.
    while (m_EventCursor < static_cast<int32_t>(m_Clip != nullptr ? m_Clip->GetEvents().size() : 0))
    {
        const AnimationEvent event = m_Clip->GetEvents()[size_t(m_EventCursor)];
        if (forward ? event.time > upTo : event.time < upTo)
            return true;
        FireAnimationEvent(event, this, component);
        if ((m_Flags & kCursorMask) == kCursorResync)
        {
            const int32_t nowSign = SignOf(m_Speed);
            if (nowSign == entrySign || m_WrappedTime != entryWrapped)
                return false;
            m_Time = reverse ? double(offset) - (event.time - base) : double(offset) + (event.time - base);
            m_WrappedTime = event.time;
            m_Flags &= ~kCursorMask;
            if (m_Speed == 0.0f)
                m_Flags |= kCursorPaused;
            else
                m_EventCursor += forward ? -1 : 1;
            return false;
        }
        m_EventCursor += forward ? 1 : -1;
        if (m_EventCursor < 0)
            return true;
        if (m_Clip == nullptr)
            return true;
    }
    return true;
}

void AnimationState::AdvanceLoop(Animation& component, double newTime, float oldWrapped, float step, bool forward)
{
    const float a = m_Range.first, b = m_Range.second, length = b - a;
    const float moved = oldWrapped + step;
    if (moved >= a && moved < b)
    {
        if (HasEvents())
            FireEvents(forward, component, false, moved, a, static_cast<float>(newTime - (double(moved) - a)));
        if (m_WrappedTime == oldWrapped)
            m_WrappedTime = moved;
        return;
    }
    float wrapped = a;
    if (HasUsableLength(length))
    {
        const double u = newTime - a;
        wrapped = static_cast<float>(a + u - double(length) * std::floor(u / length));
        // The unbounded time in double and the wrapped time in float can disagree at the very end: the crossing
        // the float step found must show in the result, or the events of the pass would fire again.
        if ((moved >= b && wrapped > oldWrapped) || (moved < a && wrapped < oldWrapped))
            wrapped = WrapTime(m_Range, kWrapLoop, moved);
    }
    if (HasEvents() && HasUsableLength(length))
    {
        const int32_t count = static_cast<int32_t>(m_Clip->GetEvents().size());
        if (moved >= b)
        {
            const float o = static_cast<float>(newTime - (double(wrapped) - a) - length);
            if (FireEvents(forward, component, false, b, a, o))
            {
                m_EventCursor = 0;
                m_Flags &= ~kCursorMask;
                FireEvents(forward, component, false, wrapped, a, length + o);
            }
        }
        else
        {
            const float o = static_cast<float>(newTime + (double(b) - wrapped));
            if (FireEvents(forward, component, false, a, a, o))
            {
                m_EventCursor = count - 1;
                m_Flags &= ~kCursorMask;
                FireEvents(forward, component, false, wrapped, a, o - length);
            }
        }
    }
    if (m_WrappedTime == oldWrapped)
        m_WrappedTime = wrapped;
}

void AnimationState::AdvancePingPong(Animation& component, double oldTime, double newTime, bool forward)
{
    const float a = m_Range.first, b = m_Range.second;
    const float oldWrapped = m_WrappedTime;
    const float wrapped = WrapTime(m_Range, kWrapPingPong, static_cast<float>(newTime));
    if (HasEvents() && HasUsableLength(b - a))
    {
        const float oldSegment = Segment(oldTime), newSegment = Segment(newTime);
        const bool odd = static_cast<int64_t>(newSegment) % 2 != 0;
        const bool dir = forward != odd;
        const int32_t count = static_cast<int32_t>(m_Clip->GetEvents().size());
        if (oldSegment == newSegment)
            FireEvents(dir, component, false, wrapped, a, static_cast<float>(newTime - (double(wrapped) - a)));
        else if (!dir)
        {
            const float o = m_Speed < 0.0f ? static_cast<float>(newTime + (double(b) - wrapped))
                                           : static_cast<float>(newTime - (double(b) - wrapped));
            if (FireEvents(true, component, m_Speed < 0.0f, b, b, o))
            {
                const AnimationClip::Events& events = m_Clip->GetEvents();
                m_EventCursor = !events.empty() && events.back().time == b ? count - 2 : count - 1;
                m_Flags &= ~kCursorMask;
                FireEvents(false, component, m_Speed >= 0.0f, wrapped, a, o);
            }
        }
        else
        {
            const float o = m_Speed < 0.0f ? static_cast<float>(newTime + (double(wrapped) - a))
                                           : static_cast<float>(newTime - (double(wrapped) - a));
            if (FireEvents(false, component, m_Speed >= 0.0f, a, a, o))
            {
                const AnimationClip::Events& events = m_Clip->GetEvents();
                m_EventCursor = !events.empty() && events.front().time == a ? 1 : 0;
                m_Flags &= ~kCursorMask;
                FireEvents(true, component, m_Speed < 0.0f, wrapped, b, o);
            }
        }
    }
    if (m_WrappedTime == oldWrapped)
        m_WrappedTime = wrapped;
}

bool AnimationState::Advance(Animation& component, double globalTime)
{
    const float delta = static_cast<float>(globalTime - m_LastGlobalTime);
    m_LastGlobalTime = globalTime;
    const float step = m_Speed * delta;
    if (step == 0.0f)
        return UpdateFading(delta);
    const double oldTime = m_Time;
    m_Time += step;
    const float oldWrapped = m_WrappedTime;
    const bool forward = m_Speed >= 0.0f;
    const float a = m_Range.first, b = m_Range.second;
    float wrapped = oldWrapped + step;
    switch (m_WrapMode)
    {
    case kWrapDefault:
        if (HasEvents())
            FireEvents(forward, component, false, wrapped, a, a);
        break;
    case kWrapOnce:
    case kWrapClampForever:
        wrapped = m_Time < a ? a : (m_Time > b ? b : static_cast<float>(m_Time));
        if (HasEvents())
            FireEvents(forward, component, false, static_cast<float>(m_Time), a, a);
        break;
    case kWrapLoop:
        AdvanceLoop(component, m_Time, oldWrapped, step, forward);
        return UpdateFading(delta);
    case kWrapPingPong:
        AdvancePingPong(component, oldTime, m_Time, forward);
        return UpdateFading(delta);
    default:
        ErrorString("Unknown wrapMode");
        break;
    }
    if (m_WrappedTime == oldWrapped)
        m_WrappedTime = wrapped;
    return UpdateFading(delta);
}

void AnimationState::PrepareStoppedFrame()
{
    std::swap(m_WrappedTime, m_StoppedWrappedTime);
    m_SavedWeight = m_Weight;
    m_Weight = 1.001e-4f;
    m_Flags |= kEnabled;
}

void AnimationState::RestoreStoppedFrame()
{
    std::swap(m_WrappedTime, m_StoppedWrappedTime);
    m_Weight = m_SavedWeight;
    m_Flags &= ~kEnabled;
}

void AnimationState::AllocateCurveTable(size_t count)
{
    ReleaseCurveTable();
    m_Curves = new CurvePointer[count == 0 ? 1 : count]();
    m_CurveCount = count;
    m_Flags |= kOwnsCurveTable;
}

void AnimationState::ReleaseCurveTable()
{
    if ((m_Flags & kOwnsCurveTable) != 0)
        delete[] m_Curves;
    m_Curves = nullptr;
    m_CurveCount = 0;
    m_Flags &= ~kOwnsCurveTable;
}

void AnimationState::ShareCurveTable(const AnimationState& other)
{
    ReleaseCurveTable();
    m_Curves = other.m_Curves;
    m_CurveCount = other.m_CurveCount;
}

void AnimationState::OnAnimationClipModified(AnimationClip* clip, LinkedUserList<AnimationState>& states)
{
    states.ForEach(
        [clip](AnimationState& state)
        {
            if (clip != nullptr)
                state.ReadClip();
            else
            {
                state.m_Clip = nullptr;
                state.m_Flags &= ~kHasEvents;
            }
            state.m_DirtyMask |= kDirtyRebind;
        });
    if (clip == nullptr)
        states.UnlinkAll();
}
