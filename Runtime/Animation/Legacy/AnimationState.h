#pragma once
// One clip playing on a legacy Animation component: its unbounded time and the time mapped into the clip by
// the wrap mode, speed, weight with the fade that drives it, layer, the cursor over the clip's events and the
// table of the clip's curves by the component's binding index. The component owns and advances its states.
#include <cstdint>
#include <string>
#include <utility>

#include "Runtime/Mono/ScriptingObjectServices.h"
#include "Runtime/Objects/ObjectUserList.h"

class Animation;
class AnimationClip;
struct AnimationEvent;

class AnimationState : public TrackedReferenceBase
{
public:
    enum WrapMode : int32_t
    {
        kWrapDefault = 0,
        kWrapOnce = 1,
        kWrapLoop = 2,
        kWrapPingPong = 4,
        kWrapClampForever = 8,
    };
    enum Flags : uint16_t
    {
        kFading = 0x1,
        kEnabled = 0x2,
        kStopWhenFadedOut = 0x4,
        kDestroyWhenStopped = 0x8,
        kOwnsCurveTable = 0x10,
        kFadeOutStarted = 0x20,
        kMarkedForDestroy = 0x40,
        kHasEvents = 0x80,
        kQueuedClone = 0x100,
        kCursorMask = 0x600,
        kCursorResync = 0x200,
        kCursorNoneAhead = 0x400,
        kCursorPaused = 0x600,
    };
    enum DirtyMask : uint32_t
    {
        kDirtyRebind = 1,
        kDirtyResort = 2,
    };
    // One entry per binding index of the component; the curve record depends on the binding's kind.
    typedef const void* CurvePointer;

    AnimationState();
    ~AnimationState();
    AnimationState(const AnimationState&) = delete;
    AnimationState& operator=(const AnimationState&) = delete;

    void Init(const std::string& name, AnimationClip* clip, int32_t wrapMode, bool clone, double globalTime);
    // The time mapped into [start, stop] by the wrap mode. An empty or non-finite range maps to its start.
    static float WrapTime(std::pair<float, float> range, int32_t wrapMode, float time);

    void SetWrapMode(int32_t mode);
    void SetEnabled(bool enabled);
    void SetTime(float time);
    void SetSpeed(float speed);
    void Stop();
    void Fade(float target, float length, bool stopWhenDone);
    void SetWeightImmediate(float weight, bool stopWhenDone);
    void SetFadeOutLength(float seconds) { m_FadeOutLength = seconds; }
    void SetLayer(int32_t layer);
    void SetWeight(float weight) { m_Weight = weight; }

    // Advances to the time manager's time; true when the state stopped itself in this advance.
    bool Advance(Animation& component, double globalTime);
    bool UpdateFading(float delta);
    bool StepFade(bool immediate, float delta);

    void PrepareStoppedFrame();
    void RestoreStoppedFrame();

    void AllocateCurveTable(size_t count);
    void ReleaseCurveTable();
    void ShareCurveTable(const AnimationState& other);
    CurvePointer* GetCurveTable() const { return m_Curves; }

    // The clip's reload (clip given) or destruction (null) seen by each state that plays it.
    static void OnAnimationClipModified(AnimationClip* clip, LinkedUserList<AnimationState>& states);

    bool IsEnabled() const { return (m_Flags & kEnabled) != 0; }
    bool IsFading() const { return (m_Flags & kFading) != 0; }
    bool IsClone() const { return (m_Flags & kQueuedClone) != 0; }
    bool IsMarkedForDestroy() const { return (m_Flags & kMarkedForDestroy) != 0; }
    bool HasEvents() const { return (m_Flags & kHasEvents) != 0; }
    uint16_t GetFlags() const { return m_Flags; }
    void SetDestroyWhenStopped() { m_Flags |= kDestroyWhenStopped; }
    // The component destroys it at its next update.
    void MarkForDestroy() { m_Flags |= kMarkedForDestroy; }
    uint32_t TakeDirtyMask()
    {
        const uint32_t mask = m_DirtyMask;
        m_DirtyMask = 0;
        return mask;
    }
    void MarkDirty(uint32_t mask) { m_DirtyMask |= mask; }

    float GetWeight() const { return m_Weight; }
    float GetTargetWeight() const { return m_TargetWeight; }
    float GetFadeSpeed() const { return m_FadeSpeed; }
    float GetWrappedTime() const { return m_WrappedTime; }
    double GetTime() const { return m_Time; }
    float GetSpeed() const { return m_Speed; }
    int32_t GetLayer() const { return m_Layer; }
    int32_t GetWrapMode() const { return m_WrapMode; }
    float GetStopTime() const { return m_StopTime; }
    // The clip range's stop: the script side's length.
    float GetLength() const { return m_Range.second; }
    std::pair<float, float> GetRange() const { return m_Range; }
    AnimationClip* GetClip() const { return m_Clip; }
    const std::string& GetName() const { return m_Name; }
    const std::string& GetParentName() const { return m_ParentName; }
    void SetParentName(const std::string& name) { m_ParentName = name; }
    void SetName(const std::string& name) { m_Name = name; }
    int32_t GetEventCursor() const { return m_EventCursor; }

private:
    void ComputeStopTime();
    void ReadClip();
    // Calls the events between the old wrapped time and the given one; false when a handler interrupted it.
    bool FireEvents(bool forward, Animation& component, bool reverse, float upTo, float base, float offset);
    void AdvanceLoop(Animation& component, double newTime, float oldWrapped, float step, bool forward);
    void AdvancePingPong(Animation& component, double oldTime, double newTime, bool forward);
    float Segment(double time) const;

    CurvePointer* m_Curves = nullptr;
    size_t m_CurveCount = 0;
    float m_Weight = 0.0f;
    float m_WrappedTime = 0.0f;
    double m_Time = 0.0;
    double m_LastGlobalTime = 0.0;
    int32_t m_Layer = 0;
    float m_Speed = 1.0f;
    float m_StopTime = 0.0f;
    float m_FadeOutLength = 0.0f;
    float m_TargetWeight = 0.0f;
    uint16_t m_Flags = 0;
    int32_t m_EventCursor = -1;
    uint32_t m_DirtyMask = kDirtyRebind | kDirtyResort;
    int32_t m_WrapMode = 0;
    float m_FadeSpeed = 0.0f;
    float m_StoppedWrappedTime = 0.0f;
    float m_SavedWeight = 0.0f;
    std::pair<float, float> m_Range{0.0f, 1.0f};
    AnimationClip* m_Clip = nullptr;
    LinkedUserListNode<AnimationState> m_ClipNode;
    std::string m_Name;
    std::string m_ParentName;
};

// The time manager's current time (0 without one).
double LegacyAnimationCurrentTime();
