#include "Toolkits/Skrimkit/Demos/skrimUIDemoBase.h"

#include <cmath>

#include "ScriptAPI/GameObject.h"
#include "ScriptAPI/Math/Mathf.h"
#include "ScriptAPI/Random.h"
#include "ScriptAPI/Time.h"
#include "Toolkits/Skrimkit/UI/skrimUILayout.h"
#include "Toolkits/Skrimkit/UI/skrimUIUnscaledTime.h"

namespace Skrimkit
{
using managed::Ref;
using OrvelEngine::Mathf;
using OrvelEngine::Quaternion;
using OrvelEngine::Transform;
using OrvelEngine::Vector3;

ORVEL_DEFINE_CLASS(skrimUIDemoWindowState, System::Object, "Assembly-CSharp-firstpass.dll", "", "skrimUIDemoWindowState") {}

ORVEL_DEFINE_CLASS(skrimUIDemoBase, OrvelEngine::MonoBehaviour, "Assembly-CSharp-firstpass.dll", "", "skrimUIDemoBase") {}

namespace
{
constexpr float kWindowAnimationSeconds = 0.3f;
const Vector3 kShowFrom(-5.0f, 0.0f, 0.0f);
constexpr float kShowFromAngle = 10.0f;
const Vector3 kHideTo(5.0f, 0.0f, 0.0f);
constexpr float kHideToAngle = -10.0f;

float UIFrameTime() { return skrimUIUnscaledTime::deltaTime; }
float GameFrameTime() { return OrvelEngine::Time::get_deltaTime(); }
float Progress(float elapsed, float duration) { return Mathf::Clamp01(elapsed / duration); }
} // namespace

void skrimUIDemoBase::Ctor() { savedWindowStates = managed::New<WindowStates>(); }

void skrimUIDemoBase::ShowObject(Transform* t) { managed::NullCheck(t)->get_gameObject()->SetActive(true); }
void skrimUIDemoBase::HideObject(Transform* t) { managed::NullCheck(t)->get_gameObject()->SetActive(false); }
void skrimUIDemoBase::SetObjectShown(Transform* t, bool shown) { managed::NullCheck(t)->get_gameObject()->SetActive(shown); }

void skrimUIDemoBase::WrapIntoView(Transform* t)
{
    Vector3 p = managed::NullCheck(t)->get_position();
    // Floating remainder: the sign follows the dividend, as the runtime's % on floats does.
    t->set_position(Vector3(std::fmod(p.x, 2.0f), std::fmod(p.y, 1.0f), p.z));
}

void skrimUIDemoBase::RecordWindowState(Transform* t)
{
    WrapIntoView(t);
    ShowObject(t);
    Ref<skrimUIDemoWindowState> state = managed::New<skrimUIDemoWindowState>();
    state->position = t->get_position();
    state->scale = t->get_localScale();
    state->angle = t->get_eulerAngles().z;
    savedWindowStates->set_Item(Ref<Transform>(t), state);
    HideObject(t);
}

Ref<OrvelEngine::Coroutine> skrimUIDemoBase::ShowWindow(Transform* t)
{
    Ref<Transform> window(managed::NullCheck(t));
    if (!savedWindowStates->ContainsKey(window))
        RecordWindowState(t);
    Ref<skrimUIDemoWindowState> state = savedWindowStates->get_Item(window);
    ShowObject(t);
    t->set_localPosition(kShowFrom);
    t->set_localScale(Vector3(0, 0, 0));
    t->set_localEulerAngles(Vector3(0, 0, kShowFromAngle));
    // The recorded world pose becomes the local target, as the demonstration windows sit at the root.
    return StartCoroutine(AnimateTransformRoutine(window, kWindowAnimationSeconds, state->position, state->scale, state->angle));
}

Ref<OrvelEngine::Coroutine> skrimUIDemoBase::HideWindow(Transform* t)
{
    Ref<Transform> window(managed::NullCheck(t));
    if (!savedWindowStates->ContainsKey(window))
        RecordWindowState(t);
    return StartCoroutine(HideWindowRoutine(window));
}

managed::Enumerator skrimUIDemoBase::HideWindowRoutine(Ref<Transform> t)
{
    Ref<skrimUIDemoBase> keep(this);
    co_yield StartCoroutine(AnimateTransformRoutine(t, kWindowAnimationSeconds, kHideTo, Vector3(0, 0, 0), kHideToAngle));
    HideObject(t.Get());
}

managed::Enumerator skrimUIDemoBase::AnimateTransformRoutine(Ref<Transform> t, float duration, Vector3 targetPosition,
                                                             Vector3 targetScale, float targetAngle)
{
    Vector3 startPosition = t->get_localPosition();
    Vector3 startScale = t->get_localScale();
    Vector3 startAngles = t->get_localEulerAngles();
    for (float elapsed = 0.0f; elapsed < duration; elapsed += UIFrameTime())
    {
        float p = Mathf::Sin(Progress(elapsed, duration) * 3.1415927f * 0.5f);
        t->set_localPosition(Vector3::Lerp(startPosition, targetPosition, p));
        t->set_localScale(Vector3::Lerp(startScale, targetScale, p));
        t->set_localEulerAngles(Vector3(startAngles.x, startAngles.y, Mathf::Lerp(startAngles.z, targetAngle, p)));
        co_yield nullptr;
    }
    t->set_localPosition(targetPosition);
    t->set_localScale(targetScale);
    t->set_localEulerAngles(Vector3(startAngles.x, startAngles.y, targetAngle));
}

managed::Enumerator skrimUIDemoBase::TweenLayoutRoutine(Ref<skrimUILayout> layout, Vector3 targetMin, Vector3 targetMax,
                                                        float duration)
{
    Vector3 startMin = layout->GetMinBounds();
    Vector3 startMax = layout->GetMaxBounds();
    for (float elapsed = 0.0f; elapsed < duration; elapsed += UIFrameTime())
    {
        float p = Mathf::SmoothStep(0.0f, 1.0f, Progress(elapsed, duration));
        layout->SetBounds(Vector3::Lerp(startMin, targetMin, p), Vector3::Lerp(startMax, targetMax, p));
        co_yield nullptr;
    }
    layout->SetBounds(targetMin, targetMax);
}

managed::Enumerator skrimUIDemoBase::RotateXRoutine(Ref<Transform> t, float targetAngle, float duration)
{
    float start = t->get_localEulerAngles().x;
    if (start > 0.0f)
        start -= 360.0f;
    for (float elapsed = 0.0f; elapsed < duration; elapsed += GameFrameTime())
    {
        float p = Mathf::SmoothStep(0.0f, 1.0f, Progress(elapsed, duration));
        t->set_localEulerAngles(Vector3(Mathf::Lerp(start, targetAngle, p), 0, 0));
        co_yield nullptr;
    }
    t->set_localEulerAngles(Vector3(targetAngle, 0, 0));
}

managed::Enumerator skrimUIDemoBase::MoveToRoutine(Ref<Transform> t, Vector3 target, float duration)
{
    Vector3 start = t->get_position();
    for (float elapsed = 0.0f; elapsed < duration; elapsed += GameFrameTime())
    {
        float p = Mathf::SmoothStep(0.0f, 1.0f, Progress(elapsed, duration));
        t->set_position(Vector3::Lerp(start, target, p));
        co_yield nullptr;
    }
    t->set_position(target);
}

managed::Enumerator skrimUIDemoBase::ShakeRoutine(Ref<Transform> t, Vector3 translationWeights, Vector3 rotationWeights,
                                                  float duration)
{
    using OrvelEngine::Random;
    Vector3 startPosition = t->get_position();
    Quaternion startRotation = t->get_rotation();
    for (float elapsed = 0.0f; elapsed < duration; elapsed += GameFrameTime())
    {
        float r = 1.0f - Progress(elapsed, duration);
        Vector3 push = Vector3::Normalize(Vector3::Scale(Random::get_onUnitSphere(), translationWeights));
        t->set_position(startPosition + push * (r * 0.01f));
        t->set_rotation(startRotation);
        t->Rotate(Vector3::Scale(Random::get_onUnitSphere(), rotationWeights), r * 2.0f);
        co_yield nullptr;
    }
    t->set_position(startPosition);
    t->set_rotation(startRotation);
}
} // namespace Skrimkit
