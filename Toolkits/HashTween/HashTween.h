#pragma once
// The hash-table tween kit: every tween is an argument table in the registry and one HashTween
// component on the object it animates. The static side builds, cleans and launches tables; the
// component claims its table, waits out the delay, steps and finishes the tween.
#include <cstdint>
#include <string_view>

#include "Platform/Bcl/Collections/ArrayList.h"
#include "Platform/Bcl/Collections/Hashtable.h"
#include "Platform/Managed/Array.h"
#include "ScriptAPI/Audio/AudioSource.h"
#include "ScriptAPI/GameObject.h"
#include "ScriptAPI/Math/Color.h"
#include "ScriptAPI/Math/Rect.h"
#include "ScriptAPI/Math/Vector2.h"
#include "ScriptAPI/Math/Vector3.h"
#include "ScriptAPI/MonoBehaviour.h"
#include "ScriptAPI/Transform.h"
#include "Toolkits/HashTween/HashTweenEasing.h"
#include "Toolkits/HashTween/HashTweenPathSpline.h"

namespace OrvelEngine
{
class AudioClip;
class Texture2D;
} // namespace OrvelEngine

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
    static constexpr OrvelEngine::Vector3 defaultUp = OrvelEngine::Vector3(0.0f, 1.0f, 0.0f);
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
    ORVEL_DECLARE_FIELD(vector2Values, managed::Ref<managed::Array<OrvelEngine::Vector2>>);
    ORVEL_DECLARE_FIELD(floatValues, managed::Ref<managed::Array<float>>);
    ORVEL_DECLARE_FIELD(rectValues, managed::Ref<managed::Array<OrvelEngine::Rect>>);
    // Rows of three slots, row-major: row i slot s at [i * 3 + s].
    ORVEL_DECLARE_FIELD(colorValues, managed::Ref<managed::Array<OrvelEngine::Color>>);
    ORVEL_DECLARE_FIELD(audioSource, managed::Ref<OrvelEngine::AudioSource>);
    ORVEL_DECLARE_FIELD(positionBeforeStep, OrvelEngine::Vector3);
    ORVEL_DECLARE_FIELD(positionAfterStep, OrvelEngine::Vector3);
    ORVEL_DECLARE_FIELD(namedColor, NamedColor);
    ORVEL_DECLARE_FIELD(lastRealTime, float);
    ORVEL_DECLARE_FIELD(useRealTime, bool);
    ORVEL_DECLARE_FIELD(pathSpline, managed::Ref<PathSpline>);
    ORVEL_UNTRACED(easeFunction, EasingFunction);
    using ApplyFunction = void (HashTween::*)();
    ORVEL_UNTRACED(applyStep, ApplyFunction);

    // Tables and launch.
    ORVEL_DECLARE_STATIC_METHOD(MakeArgs, managed::Ref<Hashtable>(managed::Array<System::Object>* pairs));
    ORVEL_DECLARE_STATIC_METHOD(NormalizeArgs, managed::Ref<Hashtable>(Hashtable* args));
    // A table its maker gives up, made for one launch and never read again: when it is clean already
    // (lower-case string keys, no null, int or double value) the tween keeps it as its own table, with
    // no copy; otherwise it is cleaned as the table forms clean theirs.
    struct HandedArgs
    {
        managed::Ref<Hashtable> table;
    };
    static managed::Ref<Hashtable> AdoptArgs(HandedArgs args);
    // An empty table with room for `entries` and the keys a launch adds, so that it is never grown.
    // It may be one a finished tween held alone, emptied: the same as a new table of its size.
    static managed::Ref<Hashtable> NewArgsTable(int32_t entries);
    // A tween that goes gives its table back for the next launch when nothing else holds it.
    ~HashTween();
    ORVEL_DECLARE_STATIC_METHOD(Launch, void(OrvelEngine::GameObject* target, Hashtable* args));
    ORVEL_DECLARE_STATIC_METHOD(NewTweenId, managed::Ref<System::String>());
    // The registry, made on first use and kept for the whole run.
    static ArrayList* Registry();

    // Operations (table and short forms).
    static void MoveTo(OrvelEngine::GameObject* target, Hashtable* args);
    static void MoveTo(OrvelEngine::GameObject* target, HandedArgs args);
    static void MoveTo(OrvelEngine::GameObject* target, OrvelEngine::Vector3 position, float time);
    static void MoveBy(OrvelEngine::GameObject* target, Hashtable* args);
    static void MoveBy(OrvelEngine::GameObject* target, OrvelEngine::Vector3 amount, float time);
    static void MoveAdd(OrvelEngine::GameObject* target, Hashtable* args);
    static void MoveAdd(OrvelEngine::GameObject* target, OrvelEngine::Vector3 amount, float time);
    static void ScaleTo(OrvelEngine::GameObject* target, Hashtable* args);
    static void ScaleTo(OrvelEngine::GameObject* target, OrvelEngine::Vector3 scale, float time);
    static void ScaleBy(OrvelEngine::GameObject* target, Hashtable* args);
    static void ScaleBy(OrvelEngine::GameObject* target, HandedArgs args);
    static void ScaleBy(OrvelEngine::GameObject* target, OrvelEngine::Vector3 amount, float time);
    static void ScaleAdd(OrvelEngine::GameObject* target, Hashtable* args);
    static void ScaleAdd(OrvelEngine::GameObject* target, OrvelEngine::Vector3 amount, float time);
    static void MoveFrom(OrvelEngine::GameObject* target, Hashtable* args);
    static void MoveFrom(OrvelEngine::GameObject* target, OrvelEngine::Vector3 position, float time);
    static void ScaleFrom(OrvelEngine::GameObject* target, Hashtable* args);
    static void ScaleFrom(OrvelEngine::GameObject* target, HandedArgs args);
    static void ScaleFrom(OrvelEngine::GameObject* target, OrvelEngine::Vector3 scale, float time);
    static void RotateTo(OrvelEngine::GameObject* target, Hashtable* args);
    static void RotateTo(OrvelEngine::GameObject* target, OrvelEngine::Vector3 rotation, float time);
    static void RotateFrom(OrvelEngine::GameObject* target, Hashtable* args);
    static void RotateFrom(OrvelEngine::GameObject* target, OrvelEngine::Vector3 rotation, float time);
    static void RotateAdd(OrvelEngine::GameObject* target, Hashtable* args);
    static void RotateAdd(OrvelEngine::GameObject* target, OrvelEngine::Vector3 amount, float time);
    static void RotateBy(OrvelEngine::GameObject* target, Hashtable* args);
    static void RotateBy(OrvelEngine::GameObject* target, OrvelEngine::Vector3 amount, float time);
    static void LookTo(OrvelEngine::GameObject* target, Hashtable* args);
    static void LookTo(OrvelEngine::GameObject* target, OrvelEngine::Vector3 lookAt, float time);
    static void LookFrom(OrvelEngine::GameObject* target, Hashtable* args);
    static void LookFrom(OrvelEngine::GameObject* target, OrvelEngine::Vector3 lookAt, float time);
    static void ShakePosition(OrvelEngine::GameObject* target, Hashtable* args);
    static void ShakePosition(OrvelEngine::GameObject* target, OrvelEngine::Vector3 amount, float time);
    static void ShakeScale(OrvelEngine::GameObject* target, Hashtable* args);
    static void ShakeScale(OrvelEngine::GameObject* target, OrvelEngine::Vector3 amount, float time);
    static void ShakeRotation(OrvelEngine::GameObject* target, Hashtable* args);
    static void ShakeRotation(OrvelEngine::GameObject* target, OrvelEngine::Vector3 amount, float time);
    static void PunchPosition(OrvelEngine::GameObject* target, Hashtable* args);
    static void PunchPosition(OrvelEngine::GameObject* target, OrvelEngine::Vector3 amount, float time);
    static void PunchRotation(OrvelEngine::GameObject* target, Hashtable* args);
    static void PunchRotation(OrvelEngine::GameObject* target, OrvelEngine::Vector3 amount, float time);
    static void PunchScale(OrvelEngine::GameObject* target, Hashtable* args);
    static void PunchScale(OrvelEngine::GameObject* target, OrvelEngine::Vector3 amount, float time);
    static void ColorTo(OrvelEngine::GameObject* target, Hashtable* args);
    static void ColorTo(OrvelEngine::GameObject* target, OrvelEngine::Color color, float time);
    static void ColorFrom(OrvelEngine::GameObject* target, Hashtable* args);
    static void ColorFrom(OrvelEngine::GameObject* target, OrvelEngine::Color color, float time);
    static void FadeTo(OrvelEngine::GameObject* target, Hashtable* args) { ColorTo(target, args); }
    static void FadeTo(OrvelEngine::GameObject* target, float alpha, float time);
    static void FadeFrom(OrvelEngine::GameObject* target, Hashtable* args) { ColorFrom(target, args); }
    static void FadeFrom(OrvelEngine::GameObject* target, float alpha, float time);
    static void AudioTo(OrvelEngine::GameObject* target, Hashtable* args);
    static void AudioTo(OrvelEngine::GameObject* target, float volume, float pitch, float time);
    static void AudioFrom(OrvelEngine::GameObject* target, Hashtable* args);
    static void AudioFrom(OrvelEngine::GameObject* target, float volume, float pitch, float time);
    static void StabTo(OrvelEngine::GameObject* target, Hashtable* args);
    static void StabTo(OrvelEngine::GameObject* target, OrvelEngine::AudioClip* clip, float delay);
    static void ValueTo(OrvelEngine::GameObject* target, Hashtable* args);
    static void ValueTo(OrvelEngine::GameObject* target, HandedArgs args);
    static void ScreenFadeTo(Hashtable* args);
    static void ScreenFadeTo(float amount, float time);
    static void ScreenFadeFrom(Hashtable* args);
    static void ScreenFadeFrom(float amount, float time);
    static void Prime(OrvelEngine::GameObject* target);

    // Immediate updates: one step toward a target per call, no state kept between calls.
    static float ChaseFloat(float current, float target, float speed);
    static OrvelEngine::Vector2 ChaseVector2(OrvelEngine::Vector2 current, OrvelEngine::Vector2 target, float speed);
    static OrvelEngine::Vector3 ChaseVector3(OrvelEngine::Vector3 current, OrvelEngine::Vector3 target, float speed);
    static OrvelEngine::Rect ChaseRect(OrvelEngine::Rect current, OrvelEngine::Rect target, float speed);
    static void ChaseColor(OrvelEngine::GameObject* target, Hashtable* args);
    static void ChaseColor(OrvelEngine::GameObject* target, OrvelEngine::Color color, float time);
    static void ChaseAlpha(OrvelEngine::GameObject* target, Hashtable* args);
    static void ChaseAlpha(OrvelEngine::GameObject* target, float alpha, float time);
    static void ChaseAudio(OrvelEngine::GameObject* target, Hashtable* args);
    static void ChaseAudio(OrvelEngine::GameObject* target, float volume, float pitch, float time);
    static void ChaseRotation(OrvelEngine::GameObject* target, Hashtable* args);
    static void ChaseRotation(OrvelEngine::GameObject* target, OrvelEngine::Vector3 rotation, float time);
    static void ChaseScale(OrvelEngine::GameObject* target, Hashtable* args);
    static void ChaseScale(OrvelEngine::GameObject* target, OrvelEngine::Vector3 scale, float time);
    static void ChasePosition(OrvelEngine::GameObject* target, Hashtable* args);
    static void ChasePosition(OrvelEngine::GameObject* target, OrvelEngine::Vector3 position, float time);
    // Immediate look update: one damped turn toward `lookat`.
    static void ChaseLook(OrvelEngine::GameObject* target, Hashtable* args);
    static void ChaseLook(OrvelEngine::GameObject* target, OrvelEngine::Vector3 lookAt, float time);
    // Interpolates an angle in degrees the shorter way round.
    static float AngleLerpShortest(float start, float end, float value);

    // Paths: control points (a phantom at each end), the curve over them, length and points on it.
    using Points = managed::Array<OrvelEngine::Vector3>;
    using Transforms = managed::Array<OrvelEngine::Transform>;
    static managed::Ref<Points> PathControlPoints(Points* path);
    static OrvelEngine::Vector3 InterpolatePath(Points* controlPoints, float t);
    static managed::Ref<Points> PathPositions(Transforms* path);  // world positions, read now
    static float MeasurePath(Points* path);
    static float MeasurePath(Transforms* path);
    static OrvelEngine::Vector3 PathPointAt(Points* path, float percent);
    static OrvelEngine::Vector3 PathPointAt(Transforms* path, float percent);
    static void PlaceOnPath(OrvelEngine::GameObject* target, Points* path, float percent);
    static void PlaceOnPath(OrvelEngine::Transform* target, Points* path, float percent);
    static void PlaceOnPath(OrvelEngine::GameObject* target, Transforms* path, float percent);
    static void PlaceOnPath(OrvelEngine::Transform* target, Transforms* path, float percent);

    // Drawing: straight lines through the points or the curve, as gizmo lines (white without a
    // colour). Handles cannot be drawn here: the handle forms log an error per line instead. An
    // empty path draws nothing; a null path or element raises the null-reference error first.
    enum class DrawMode
    {
        Gizmo,
        Handle,
    };
    static void DrawLine(Transforms* path, OrvelEngine::Color color);
    static void DrawLine(Transforms* path);
    static void DrawLine(Points* path, OrvelEngine::Color color);
    static void DrawLine(Points* path);
    static void DrawLineAsGizmo(Transforms* path, OrvelEngine::Color color);
    static void DrawLineAsGizmo(Transforms* path);
    static void DrawLineAsGizmo(Points* path, OrvelEngine::Color color);
    static void DrawLineAsGizmo(Points* path);
    static void DrawLineAsHandle(Transforms* path, OrvelEngine::Color color);
    static void DrawLineAsHandle(Transforms* path);
    static void DrawLineAsHandle(Points* path, OrvelEngine::Color color);
    static void DrawLineAsHandle(Points* path);
    static void DrawPath(Transforms* path, OrvelEngine::Color color);
    static void DrawPath(Transforms* path);
    static void DrawPath(Points* path, OrvelEngine::Color color);
    static void DrawPath(Points* path);
    static void DrawPathAsGizmo(Transforms* path, OrvelEngine::Color color);
    static void DrawPathAsGizmo(Transforms* path);
    static void DrawPathAsGizmo(Points* path, OrvelEngine::Color color);
    static void DrawPathAsGizmo(Points* path);
    static void DrawPathAsHandle(Transforms* path, OrvelEngine::Color color);
    static void DrawPathAsHandle(Transforms* path);
    static void DrawPathAsHandle(Points* path, OrvelEngine::Color color);
    static void DrawPathAsHandle(Points* path);
    static void TraceLine(Points* points, OrvelEngine::Color color, DrawMode mode);
    static void TracePath(Points* points, OrvelEngine::Color color, DrawMode mode);

    // The camera-fade object and its texture.
    ORVEL_DECLARE_STATIC_FIELD(cameraFade, managed::Ref<OrvelEngine::GameObject>);
    static managed::Ref<OrvelEngine::Texture2D> MakeScreenTexture(OrvelEngine::Color color);
    // A screen-wide GUI picture in front of the others, transparent at first; null when one exists.
    static managed::Ref<OrvelEngine::GameObject> CreateFadeObject(OrvelEngine::Texture2D* texture, int32_t depth);
    static managed::Ref<OrvelEngine::GameObject> CreateFadeObject(OrvelEngine::Texture2D* texture);
    static managed::Ref<OrvelEngine::GameObject> CreateFadeObject();
    static void SetFadeObjectDepth(int32_t depth);
    static void SwapFadeTexture(OrvelEngine::Texture2D* texture);
    static void DestroyFadeObject();

    // Control.
    static void Stop();
    static void Stop(OrvelEngine::GameObject* target);
    static void Stop(OrvelEngine::GameObject* target, System::String* type);
    static void Stop(OrvelEngine::GameObject* target, bool withChildren);
    static void Stop(OrvelEngine::GameObject* target, System::String* type, bool withChildren);
    static void Stop(System::String* type);
    static void StopByName(System::String* name);
    static void StopByName(OrvelEngine::GameObject* target, System::String* name);
    static void StopByName(OrvelEngine::GameObject* target, System::String* name, bool withChildren);
    static void Pause();
    static void Pause(OrvelEngine::GameObject* target);
    static void Pause(OrvelEngine::GameObject* target, bool withChildren);
    static void Pause(OrvelEngine::GameObject* target, System::String* type);
    static void Pause(OrvelEngine::GameObject* target, System::String* type, bool withChildren);
    static void Pause(System::String* type);
    static void Resume();
    static void Resume(OrvelEngine::GameObject* target);
    static void Resume(OrvelEngine::GameObject* target, bool withChildren);
    static void Resume(OrvelEngine::GameObject* target, System::String* type);
    static void Resume(OrvelEngine::GameObject* target, System::String* type, bool withChildren);
    static void Resume(System::String* type);
    static int32_t Count();
    static int32_t Count(OrvelEngine::GameObject* target);
    static int32_t Count(System::String* type);
    static int32_t Count(OrvelEngine::GameObject* target, System::String* type);

    // Engine messages and the coroutines started by name.
    ORVEL_DECLARE_METHOD(Awake, void());
    ORVEL_DECLARE_METHOD(Start, managed::Enumerator());
    ORVEL_DECLARE_METHOD(Update, void());
    ORVEL_DECLARE_METHOD(FixedUpdate, void());
    ORVEL_DECLARE_METHOD(LateUpdate, void());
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
    void PauseTween();
    // Prepares start and end values and the apply step; false when the start is abandoned.
    bool PrepareTargets();
    // Eases one component with this tween's curve (linear when the ease type has none).
    float Ease(float start, float end) const;
    // The curve of this tween from 0 to 1 at `value` (linear when the ease type has none).
    float EaseAt(float value) const;

    // Generators and apply steps, picked by PrepareTargets from the type and method words.
    void PrepareFloatValue();
    void PrepareVector2Value();
    void PrepareVector3Value();
    void PrepareColorValue();
    void PrepareRectValue();
    void PrepareColor();
    bool PrepareAudio();
    bool PrepareStab();
    void PrepareMoveTo();
    void PrepareMoveRelative();
    void PrepareScaleTo();
    void PrepareScaleBy();
    void PrepareScaleAdd();
    void PrepareRotateTo();
    void PrepareRotateAdd();
    void PrepareRotateBy();
    void PrepareLook();
    bool PreparePath();  // false when the path is refused (discarded)
    void PrepareShakePosition();
    void PrepareShakeScale();
    void PrepareShakeRotation();
    void PreparePunchPosition();
    void PreparePunchRotation();
    void PreparePunchScale();
    void ApplySpeedRule(float distance);
    void StepFloatValue();
    void StepVector2Value();
    void StepVector3Value();
    void StepRectValue();
    void StepColorValue();
    void StepColor();
    void StepAudio();
    void StepStab();
    void StepMoveTo();
    void StepMoveRelative();
    void StepScale();
    void StepRotateTo();
    void StepRotateRelative();
    void StepLook();
    void StepPath();
    void StepShakePosition();
    void StepShakeScale();
    void StepShakeRotation();
    void StepPunchPosition();
    void StepPunchRotation();
    void StepPunchScale();
    // The punch offset of amplitude `amplitude` at progress `value`: a decaying oscillation.
    static float PunchCurve(float amplitude, float value);

private:
    void ApplyStep();
    void WriteColors(int32_t slot);
    OrvelEngine::Vector3 EaseVector(OrvelEngine::Vector3 start, OrvelEngine::Vector3 end) const;
    bool HasRigidbody();
    // With a rigid body the transform goes back and the body is moved to where the step put it.
    void HandOverPosition();
    void HandOverRotation();
    static bool SameArgumentValue(System::Object* a, System::Object* b);
};
} // namespace HashTweenKit
