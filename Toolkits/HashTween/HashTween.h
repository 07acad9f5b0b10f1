#pragma once
// The hash-table tween kit: every tween is an argument table in the registry and one HashTween
// component on the object it animates. The static side builds, cleans and launches tables; the
// component claims its table, waits out the delay, steps and finishes the tween.
#include <cstdint>
#include <string_view>

#include "Platform/Bcl/Collections/ArrayList.h"
#include "Platform/Bcl/Collections/Hashtable.h"
#include "Platform/Managed/Array.h"
#include "ScriptAPI/GameObject.h"
#include "ScriptAPI/Math/Vector3.h"
#include "ScriptAPI/MonoBehaviour.h"
#include "ScriptAPI/Transform.h"
#include "Toolkits/HashTween/HashTweenEasing.h"

namespace HashTweenKit
{
enum class LoopType : int32_t
{
    None = 0,
    Loop = 1,
    PingPong = 2,
};
ORVEL_DECLARE_ENUM(LoopType);

// Member names are the material colour properties a colour tween drives.
enum class NamedColor : int32_t
{
    _Color = 0,
    _SpecColor = 1,
    _Emission = 2,
    _ReflectColor = 3,
    _TintColor = 4,
};
ORVEL_DECLARE_ENUM(NamedColor);

// The library's defaults, never changed at run time.
struct DefaultValues
{
    static constexpr float defaultDuration = 1.0f;
    static constexpr float defaultDelay = 0.0f;
    static constexpr NamedColor defaultNamedColor = NamedColor::_Color;
    static constexpr EaseType defaultEaseType = EaseType::ExponentialOut;
    static constexpr bool defaultIsLocal = false;
    static constexpr OrvelEngine::Space defaultSpace = OrvelEngine::Space::Self;
    static constexpr float updateTimeFactor = 0.05f;
    static constexpr float updateTime = 0.05f;
    static constexpr int32_t fadeObjectDepth = 999999;
    static constexpr float defaultLeadFraction = 0.05f;
    static constexpr bool defaultUseRealTime = false;
};

// The interned managed string of a kit text (keys, words, messages).
System::String* TweenText(std::string_view text);

class HashTween : public OrvelEngine::MonoBehaviour
{
    ORVEL_CLASS(HashTween)
public:
    using Hashtable = System::Collections::Hashtable;
    using ArrayList = System::Collections::ArrayList;

    // The tween registry: argument tables, newest first.
    ORVEL_DECLARE_STATIC_FIELD(tweens, managed::Ref<ArrayList>);

    // The tween record.
    ORVEL_DECLARE_FIELD(tweenId, managed::Ref<System::String>);
    ORVEL_DECLARE_FIELD(tweenType, managed::Ref<System::String>);
    ORVEL_DECLARE_FIELD(tweenMethod, managed::Ref<System::String>);
    ORVEL_DECLARE_FIELD(easeType, EaseType);
    ORVEL_DECLARE_FIELD(duration, float);
    ORVEL_DECLARE_FIELD(delay, float);
    ORVEL_DECLARE_FIELD(loopType, LoopType);
    ORVEL_DECLARE_FIELD(running, bool);
    ORVEL_DECLARE_FIELD(paused, bool);
    ORVEL_DECLARE_FIELD(tweenName, managed::Ref<System::String>);
    ORVEL_DECLARE_FIELD(elapsed, float);
    ORVEL_DECLARE_FIELD(percentage, float);
    ORVEL_DECLARE_FIELD(delayStartTime, float);
    ORVEL_DECLARE_FIELD(isLocal, bool);
    ORVEL_DECLARE_FIELD(restarting, bool);
    ORVEL_DECLARE_FIELD(reversed, bool);
    ORVEL_DECLARE_FIELD(resumePending, bool);
    ORVEL_DECLARE_FIELD(usePhysics, bool);
    ORVEL_DECLARE_FIELD(arguments, managed::Ref<Hashtable>);
    ORVEL_DECLARE_FIELD(space, OrvelEngine::Space);
    ORVEL_DECLARE_FIELD(vector3Values, managed::Ref<managed::Array<OrvelEngine::Vector3>>);
    ORVEL_DECLARE_FIELD(positionBeforeStep, OrvelEngine::Vector3);
    ORVEL_DECLARE_FIELD(positionAfterStep, OrvelEngine::Vector3);
    ORVEL_DECLARE_FIELD(namedColor, NamedColor);
    ORVEL_DECLARE_FIELD(lastRealTime, float);
    ORVEL_DECLARE_FIELD(useRealTime, bool);
    ORVEL_UNTRACED(easeFunction, EasingFunction);
    using ApplyFunction = void (HashTween::*)();
    ORVEL_UNTRACED(applyStep, ApplyFunction);

    // Tables and launch.
    ORVEL_DECLARE_STATIC_METHOD(MakeArgs, managed::Ref<Hashtable>(managed::Array<System::Object>* pairs));
    ORVEL_DECLARE_STATIC_METHOD(NormalizeArgs, managed::Ref<Hashtable>(Hashtable* args));
    ORVEL_DECLARE_STATIC_METHOD(Launch, void(OrvelEngine::GameObject* target, Hashtable* args));
    ORVEL_DECLARE_STATIC_METHOD(NewTweenId, managed::Ref<System::String>());
    // The registry, made on first use and kept for the whole run.
    static ArrayList* Registry();

    // Operations (table and short forms).
    static void MoveTo(OrvelEngine::GameObject* target, Hashtable* args);
    static void MoveTo(OrvelEngine::GameObject* target, OrvelEngine::Vector3 position, float time);
    static void MoveBy(OrvelEngine::GameObject* target, Hashtable* args);
    static void MoveBy(OrvelEngine::GameObject* target, OrvelEngine::Vector3 amount, float time);
    static void MoveAdd(OrvelEngine::GameObject* target, Hashtable* args);
    static void MoveAdd(OrvelEngine::GameObject* target, OrvelEngine::Vector3 amount, float time);
    static void ScaleTo(OrvelEngine::GameObject* target, Hashtable* args);
    static void ScaleTo(OrvelEngine::GameObject* target, OrvelEngine::Vector3 scale, float time);
    static void ScaleBy(OrvelEngine::GameObject* target, Hashtable* args);
    static void ScaleBy(OrvelEngine::GameObject* target, OrvelEngine::Vector3 amount, float time);
    static void ScaleAdd(OrvelEngine::GameObject* target, Hashtable* args);
    static void ScaleAdd(OrvelEngine::GameObject* target, OrvelEngine::Vector3 amount, float time);

    // Control.
    static void Stop();
    static void Stop(OrvelEngine::GameObject* target);
    static void Stop(OrvelEngine::GameObject* target, System::String* type);
    static void StopByName(System::String* name);
    static int32_t Count();
    static int32_t Count(OrvelEngine::GameObject* target);
    static int32_t Count(System::String* type);
    static int32_t Count(OrvelEngine::GameObject* target, System::String* type);

    // Engine messages and the coroutines started by name.
    ORVEL_DECLARE_METHOD(Awake, void());
    ORVEL_DECLARE_METHOD(Start, managed::Enumerator());
    ORVEL_DECLARE_METHOD(Update, void());
    ORVEL_DECLARE_METHOD(FixedUpdate, void());
    ORVEL_DECLARE_METHOD(OnEnable, void());
    ORVEL_DECLARE_METHOD(WaitDelay, managed::Enumerator());
    ORVEL_DECLARE_METHOD(RestartAfterDelay, managed::Enumerator());

    // The routines of one tween.
    void ReadArguments();
    void ClaimArguments(Hashtable* table);  // fills the record from that table
    void SelectEasing();
    void BeginTween();
    void StepTween();
    void AdvanceProgress();
    void FinishTween();
    void RepeatTween();
    void SendTweenMessage(System::String* messageKey);
    void ResolveConflicts();
    void Discard();
    void StartDelayWait();
    // Prepares start and end values and the apply step; false when the start is abandoned.
    bool PrepareTargets();
    // Eases one component with this tween's curve (linear when the ease type has none).
    float Ease(float start, float end) const;

private:
    void ApplyStep();
    void PrepareMoveTo();
    void PrepareMoveRelative();
    void ApplySpeedRule(float distance);
    void StepMoveTo();
    void StepMoveRelative();
    void StepScale();
    OrvelEngine::Vector3 EaseVector(OrvelEngine::Vector3 start, OrvelEngine::Vector3 end) const;
    bool HasRigidbody();
    static bool SameArgumentValue(System::Object* a, System::Object* b);
};
} // namespace HashTweenKit
