#pragma once
// The base of every tweener: turns time into a progress value, shapes it with an easing and an optional
// curve, repeats, reflects or finishes it by loop mode, and hands the shaped factor to the subclass,
// which writes one property. A single-run tween disables itself at the end and reports its finish.
#include <cmath>
#include <cstdint>

#include "Platform/Managed/ClassBuilder.h"
#include "ScriptAPI/AnimationCurve.h"
#include "ScriptAPI/GameObject.h"
#include "ScriptAPI/MonoBehaviour.h"
#include "Toolkits/UI/EventDelegate.h"
#include "Toolkits/UI/PexaTable.h"

enum class PexaEasing : int32_t
{
    Linear = 0,
    SlowStart = 1,
    SlowEnd = 2,
    SlowBoth = 3,
    BounceEnd = 4,
    BounceStart = 5,
};
enum class PexaLoopMode : int32_t
{
    Single = 0,
    Repeat = 1,
    BackAndForth = 2,
};
ORVEL_DECLARE_ENUM(PexaEasing);
ORVEL_DECLARE_ENUM(PexaLoopMode);

class PexaTweenBase : public OrvelEngine::MonoBehaviour
{
    ORVEL_CLASS(PexaTweenBase)
public:
    ORVEL_DECLARE_FIELD(easing, PexaEasing);
    ORVEL_DECLARE_FIELD(loopMode, PexaLoopMode);
    ORVEL_DECLARE_FIELD(shapeCurve, managed::Ref<OrvelEngine::AnimationCurve>);
    ORVEL_DECLARE_FIELD(useRealTime, bool);
    ORVEL_DECLARE_FIELD(startDelay, float);
    ORVEL_DECLARE_FIELD(duration, float);
    ORVEL_DECLARE_FIELD(sharperEasing, bool);
    ORVEL_DECLARE_FIELD(groupId, int32_t);
    ORVEL_DECLARE_FIELD(finishedHandlers, managed::Ref<EventDelegate::List>);
    ORVEL_DECLARE_FIELD(notifyTarget, managed::Ref<OrvelEngine::GameObject>);
    ORVEL_DECLARE_FIELD(notifyMessage, managed::Ref<System::String>);
    ORVEL_DECLARE_FIELD_WITH(started, (.NotSerialized()), bool);
    ORVEL_DECLARE_FIELD_WITH(startAt, (.NotSerialized()), float);
    ORVEL_DECLARE_FIELD_WITH(cachedDuration, (.NotSerialized()), float);
    ORVEL_DECLARE_FIELD_WITH(rate, (.NotSerialized()), float);
    ORVEL_DECLARE_FIELD_WITH(progress, (.NotSerialized()), float);
    ORVEL_DECLARE_FIELD_WITH(pendingHandlers, (.NotSerialized()), managed::Ref<EventDelegate::List>);
    ORVEL_DECLARE_FIELD_WITH(missingTargetReported, (.NotSerialized()), bool);
    // The tween whose finish is being reported; none outside the finish.
    ORVEL_DECLARE_STATIC_FIELD(current, managed::Ref<PexaTweenBase>);

    void Ctor();

    ORVEL_DECLARE_VIRTUAL(ApplyProgress, void(float factor, bool isFinished));
    ORVEL_DECLARE_VIRTUAL(CaptureStart, void());
    ORVEL_DECLARE_VIRTUAL(CaptureEnd, void());

    ORVEL_DECLARE_METHOD(get_rate, float());
    float get_Progress() { return progress; }
    ORVEL_EXPOSE(get_Progress);
    ORVEL_DECLARE_METHOD(set_Progress, void(float value));
    ORVEL_DECLARE_METHOD(get_PlayDirection, int32_t());
    ORVEL_DECLARE_METHOD(Evaluate, void(float factor, bool isFinished));
    ORVEL_DECLARE_METHOD(Play, void(bool forward));
    void PlayForward() { Play(true); }
    ORVEL_EXPOSE(PlayForward);
    void PlayReverse() { Play(false); }
    ORVEL_EXPOSE(PlayReverse);
    ORVEL_DECLARE_METHOD(Rewind, void());
    ORVEL_DECLARE_METHOD(FlipDirection, void());
    void SetFinishedHandler(EventDelegate::Callback* callback);
    ORVEL_EXPOSE_AS(SetFinishedHandler, void (PexaTweenBase::*)(EventDelegate::Callback*));
    void SetFinishedHandler(EventDelegate* entry);
    ORVEL_EXPOSE_AS(SetFinishedHandler, void (PexaTweenBase::*)(EventDelegate*));
    void AddFinishedHandler(EventDelegate::Callback* callback);
    ORVEL_EXPOSE_AS(AddFinishedHandler, void (PexaTweenBase::*)(EventDelegate::Callback*));
    void AddFinishedHandler(EventDelegate* entry);
    ORVEL_EXPOSE_AS(AddFinishedHandler, void (PexaTweenBase::*)(EventDelegate*));
    ORVEL_DECLARE_METHOD(RemoveFinishedHandler, void(EventDelegate* entry));
    ORVEL_DECLARE_STATIC_METHOD(BounceCurve, float(float t));
    // The easing formula alone, for a factor already clamped to 0..1.
    ORVEL_DECLARE_STATIC_METHOD(Ease, float(PexaEasing easing, bool sharper, float t));
    // A straight line from (0, 0) to (1, 1).
    ORVEL_DECLARE_STATIC_METHOD(DefaultShapeCurve, managed::Ref<OrvelEngine::AnimationCurve>());

    ORVEL_DECLARE_METHOD(Advance, void());
    ORVEL_DECLARE_METHOD(Update, void());
    ORVEL_DECLARE_METHOD(OnDisable, void());
    ORVEL_DECLARE_METHOD(Reset, void());

    // Puts a T on go (or reuses the one there) at progress 0, playing forward once over duration; a
    // duration of 0 or less shows the end at once and leaves it disabled.
    template <typename T>
    static managed::Ref<T> Begin(OrvelEngine::GameObject* go, float duration)
    {
        managed::NullCheck(go);
        managed::Ref<T> tween = go->GetComponent<T>();
        if (!OrvelEngine::Object::op_Implicit(tween.Get()))
            tween = go->AddComponent<T>();
        tween->Rearm(duration);
        return tween;
    }

protected:
    // A length of 0 or less, or one that is not a number, ends a tween at once.
    static bool EndsAtOnce(float length) { return !(std::isfinite(length) && length > 0.0f); }
    // The last step of every Begin: a tween that ends at once shows its end and stops.
    void EndAtOnceIfInstant(float length);
    // A tweener without the component it animates logs one error naming itself and disables itself.
    void StopForMissingTarget(const char* tweener, const char* what);
    // After a size change: asks the table on the object or its nearest ancestor to arrange again, or, when
    // there is none, clears the flag so that the search is not repeated.
    void RequestTableArrange(bool& refreshTable, managed::Ref<PexaTable>& table);

private:
    void Rearm(float newDuration);
    void Finish();
    void RunFinishedHandlers();
    // Puts what is left of the running handler list back behind the handlers added meanwhile.
    void RestoreHandlers();
};
