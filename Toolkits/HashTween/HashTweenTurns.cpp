// Rotations and look directions: the rotate and look kinds, the shorter-way angle rule and the
// damped look update the moving tweens use every frame.
#include <cmath>
#include <limits>

#include "ScriptAPI/Debug.h"
#include "ScriptAPI/Math/Mathf.h"
#include "ScriptAPI/Math/Quaternion.h"
#include "ScriptAPI/Time.h"
#include "Toolkits/HashTween/HashTween.h"
#include "Toolkits/HashTween/HashTweenTableReads.h"

namespace HashTweenKit
{
using managed::Ref;
using OrvelEngine::Quaternion;
using OrvelEngine::Transform;
using OrvelEngine::Vector3;
namespace texts = HashTweenTexts;
namespace reads = HashTweenKit::TableReads;

namespace
{
Vector3 TurnsShortest(Vector3 start, Vector3 end)
{
    return Vector3(HashTween::AngleLerpShortest(start.x, end.x, 1.0f), HashTween::AngleLerpShortest(start.y, end.y, 1.0f),
                   HashTween::AngleLerpShortest(start.z, end.z, 1.0f));
}

Vector3 TurnsUp(HashTween::Hashtable* table)
{
    if (reads::Has(table, texts::kUp) && reads::Get(table, texts::kUp) != nullptr)
        return reads::Read<Vector3>(table, texts::kUp);
    return DefaultValues::defaultUp;
}

// Turns the transform toward a Transform or a point; any other value turns nothing.
void TurnsLookAt(Transform* transform, System::Object* target, Vector3 up)
{
    if (reads::IsTransform(target))
        transform->LookAt(static_cast<Transform*>(target), up);
    else if (reads::IsExactly<Vector3>(target))
        transform->LookAt(managed::Unbox<Vector3>(target), up);
}

Ref<managed::Array<Vector3>> TurnsNewValues(Vector3 start)
{
    Ref<managed::Array<Vector3>> values = managed::Array<Vector3>::New(4);
    (*values)[0] = start;
    (*values)[1] = start;
    (*values)[3] = start;
    return values;
}
} // namespace

float HashTween::AngleLerpShortest(float start, float end, float value)
{
    float difference = end - start;
    if (difference < -180.0f)
        return start + (360.0f - start + end) * value;
    if (difference > 180.0f)
        return start - (360.0f - end + start) * value;
    return start + difference * value;
}

void HashTween::PrepareRotateTo()
{
    Ref<Transform> transform = get_transform();
    Vector3 start = isLocal ? transform->get_localEulerAngles() : transform->get_eulerAngles();
    Vector3 end = start;
    if (reads::Has(arguments, texts::kRotation))
        end = reads::VectorOrTransform(reads::Get(arguments, texts::kRotation).Get(), start,
                                       [](Transform* t) { return t->get_eulerAngles(); });
    else
        end = reads::Components(arguments, end, reads::Replace);
    vector3Values = TurnsNewValues(start);
    (*vector3Values)[1] = TurnsShortest(start, end);
    ApplySpeedRule(Vector3::Distance(start, (*vector3Values)[1]));
}

void HashTween::PrepareRotateAdd()
{
    Vector3 start = get_transform()->get_eulerAngles();
    vector3Values = TurnsNewValues(start);
    (*vector3Values)[1] = reads::Has(arguments, texts::kAmount) ? start + reads::Read<Vector3>(arguments, texts::kAmount)
                                                                : reads::Components(arguments, start, reads::Add);
    ApplySpeedRule(Vector3::Distance(start, (*vector3Values)[1]));
}

void HashTween::PrepareRotateBy()
{
    Vector3 start = get_transform()->get_eulerAngles();
    vector3Values = TurnsNewValues(start);
    Vector3 turns = reads::Has(arguments, texts::kAmount)
                        ? Vector3::Scale(reads::Read<Vector3>(arguments, texts::kAmount), Vector3(360, 360, 360))
                        : reads::Components(arguments, Vector3(0, 0, 0), [](float, float given) { return given * 360.0f; });
    (*vector3Values)[1] = start + turns;
    ApplySpeedRule(Vector3::Distance(start, (*vector3Values)[1]));
}

void HashTween::PrepareLook()
{
    Ref<Transform> transform = get_transform();
    auto angles = [&] { return isLocal ? transform->get_localEulerAngles() : transform->get_eulerAngles(); };
    Vector3 start = angles();
    vector3Values = TurnsNewValues(start);
    if (reads::Has(arguments, texts::kLookAt))
    {
        TurnsLookAt(transform, reads::Get(arguments, texts::kLookAt).Get(), TurnsUp(arguments));
    }
    else
    {
        OrvelEngine::Debug::LogError(TweenText(texts::kLookTargetMissingMessage));
        Discard();
    }
    Vector3 end = angles();
    // The turn only measures the end angles: the object is put back.
    if (isLocal)
        transform->set_localEulerAngles(start);
    else
        transform->set_eulerAngles(start);
    if (reads::Has(arguments, texts::kAxis))
        end = reads::KeepAxis(reads::Get(arguments, texts::kAxis).Get(), start, end);
    (*vector3Values)[1] = TurnsShortest(start, end);
    ApplySpeedRule(Vector3::Distance(start, (*vector3Values)[1]));
}

void HashTween::StepRotateTo()
{
    Ref<Transform> transform = get_transform();
    positionBeforeStep = transform->get_eulerAngles();
    Vector3 current = EaseVector((*vector3Values)[0], (*vector3Values)[1]);
    (*vector3Values)[2] = current;
    if (percentage == 1.0f)
        current = (*vector3Values)[1];
    if (isLocal)
        transform->set_localRotation(Quaternion::Euler(current));
    else
        transform->set_rotation(Quaternion::Euler(current));
    HandOverToBody(true);
}

void HashTween::StepRotateRelative()
{
    Ref<Transform> transform = get_transform();
    positionBeforeStep = transform->get_eulerAngles();
    Vector3 current = EaseVector((*vector3Values)[0], (*vector3Values)[1]);
    (*vector3Values)[2] = current;
    transform->Rotate(current - (*vector3Values)[3], space);
    (*vector3Values)[3] = current;
    HandOverToBody(true);
}

void HashTween::StepLook()
{
    Ref<Transform> transform = get_transform();
    Vector3 current = EaseVector((*vector3Values)[0], (*vector3Values)[1]);
    (*vector3Values)[2] = current;
    if (isLocal)
        transform->set_localRotation(Quaternion::Euler(current));
    else
        transform->set_rotation(Quaternion::Euler(current));
}

void HashTween::LateUpdate()
{
    if (!running || arguments == nullptr || !reads::Has(arguments, texts::kLookAt))
        return;
    if (reads::IsWord(tweenType, texts::kTypeMove) || reads::IsWord(tweenType, texts::kTypeShake) ||
        reads::IsWord(tweenType, texts::kTypePunch))
    {
        Ref<OrvelEngine::GameObject> own = get_gameObject();
        ChaseLook(own, arguments);
    }
}

void HashTween::ChaseLook(OrvelEngine::GameObject* target, Hashtable* args)
{
    NormalizeArgs(args);  // for its effect on the caller's numbers
    float time = DefaultValues::updateTime;
    if (reads::Has(args, texts::kTurnTime))
        time = reads::Read<float>(args, texts::kTurnTime) * DefaultValues::updateTimeFactor;
    else if (reads::Has(args, texts::kDuration))
        time = reads::Read<float>(args, texts::kDuration) * 0.15f * DefaultValues::updateTimeFactor;
    Ref<Transform> transform = managed::NullCheck(target)->get_transform();
    Vector3 present = transform->get_eulerAngles();
    if (!reads::Has(args, texts::kLookAt))
    {
        OrvelEngine::Debug::LogError(TweenText(texts::kLookChaseTargetMissingMessage));
        return;
    }
    TurnsLookAt(transform, reads::Get(args, texts::kLookAt).Get(), TurnsUp(args));
    Vector3 wanted = transform->get_eulerAngles();
    transform->set_eulerAngles(present);
    float deltaTime = OrvelEngine::Time::get_deltaTime();
    float infinity = std::numeric_limits<float>::infinity();
    auto damp = [&](float from, float to) {
        float velocity = 0.0f;
        return OrvelEngine::Mathf::SmoothDampAngle(from, to, velocity, time, infinity, deltaTime);
    };
    Vector3 step(damp(present.x, wanted.x), damp(present.y, wanted.y), damp(present.z, wanted.z));
    transform->set_eulerAngles(step);
    if (reads::Has(args, texts::kAxis))
        transform->set_eulerAngles(reads::KeepAxis(reads::Get(args, texts::kAxis).Get(), present, step));
}

void HashTween::ChaseLook(OrvelEngine::GameObject* target, Vector3 lookAt, float time)
{
    Ref<managed::Array<System::Object>> pairs = managed::Array<System::Object>::New(4);
    (*pairs)[0] = TweenText(texts::kLookAt);
    (*pairs)[1] = managed::Box(lookAt);
    (*pairs)[2] = TweenText(texts::kDuration);
    (*pairs)[3] = managed::Box(time);
    Ref<Hashtable> table = MakeArgs(pairs);
    ChaseLook(target, table);
}
} // namespace HashTweenKit
