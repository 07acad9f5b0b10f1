// Immediate updates: each call moves a value or an object one step toward a target and keeps
// nothing. The object forms damp from a standing start every call, so equal frames move an equal
// fraction of what is left; they read and write the caller's table itself.
#include <limits>

#include "ScriptAPI/Debug.h"
#include "ScriptAPI/Light.h"
#include "ScriptAPI/Material.h"
#include "ScriptAPI/Math/Mathf.h"
#include "ScriptAPI/Math/Quaternion.h"
#include "Toolkits/HashTween/HashTweenBodies.h"
#include "ScriptAPI/Renderer.h"
#include "ScriptAPI/Time.h"
#include "Toolkits/HashTween/HashTween.h"
#include "Toolkits/HashTween/HashTweenOperationSupport.h"
#include "Toolkits/HashTween/HashTweenTableReads.h"

namespace HashTweenKit
{
using managed::Ref;
using OrvelEngine::Color;
using OrvelEngine::GameObject;
using OrvelEngine::Mathf;
using OrvelEngine::Quaternion;
using OrvelEngine::Rect;
using OrvelEngine::Transform;
using OrvelEngine::Vector2;
using OrvelEngine::Vector3;
using Hashtable = HashTween::Hashtable;
namespace texts = HashTweenTexts;
namespace reads = HashTweenKit::TableReads;
using HashTweenKit::OperationSupport::ShortForm;

namespace
{
float ChaseTime(Hashtable* args)
{
    if (reads::Has(args, texts::kDuration))
        return reads::Read<float>(args, texts::kDuration) * DefaultValues::updateTimeFactor;
    return DefaultValues::updateTime;
}

bool ChaseLocal(Hashtable* args)
{
    return reads::Has(args, texts::kUseLocal) ? reads::Read<bool>(args, texts::kUseLocal)
                                              : DefaultValues::defaultIsLocal;
}

// One damped step from rest: the velocity is zero on every call.
float ChaseDamp(float from, float to, float time)
{
    float velocity = 0.0f;
    return Mathf::SmoothDamp(from, to, velocity, time, std::numeric_limits<float>::infinity(),
                             OrvelEngine::Time::get_deltaTime());
}

float ChaseDampAngle(float from, float to, float time)
{
    float velocity = 0.0f;
    return Mathf::SmoothDampAngle(from, to, velocity, time, std::numeric_limits<float>::infinity(),
                                  OrvelEngine::Time::get_deltaTime());
}

Vector3 ChaseDampVector(Vector3 from, Vector3 to, float time)
{
    return Vector3(ChaseDamp(from.x, to.x, time), ChaseDamp(from.y, to.y, time), ChaseDamp(from.z, to.z, time));
}

Vector3 ChaseDampAngles(Vector3 from, Vector3 to, float time)
{
    return Vector3(ChaseDampAngle(from.x, to.x, time), ChaseDampAngle(from.y, to.y, time),
                   ChaseDampAngle(from.z, to.z, time));
}

float ChaseStep(float current, float target, float speed)
{
    return current + (target - current) * speed * OrvelEngine::Time::get_deltaTime();
}

} // namespace

float HashTween::ChaseFloat(float current, float target, float speed)
{
    return ChaseStep(current, target, speed);
}

Vector2 HashTween::ChaseVector2(Vector2 current, Vector2 target, float speed)
{
    return Vector2(ChaseStep(current.x, target.x, speed), ChaseStep(current.y, target.y, speed));
}

Vector3 HashTween::ChaseVector3(Vector3 current, Vector3 target, float speed)
{
    return Vector3(ChaseStep(current.x, target.x, speed), ChaseStep(current.y, target.y, speed),
                   ChaseStep(current.z, target.z, speed));
}

Rect HashTween::ChaseRect(Rect current, Rect target, float speed)
{
    return Rect(ChaseStep(current.x, target.x, speed), ChaseStep(current.y, target.y, speed),
                ChaseStep(current.width, target.width, speed), ChaseStep(current.height, target.height, speed));
}

void HashTween::ChaseColor(GameObject* target, Hashtable* args)
{
    NormalizeArgs(args);  // for its effect on the caller's numbers
    Ref<Transform> transform = managed::NullCheck(target)->get_transform();
    if (!(reads::Has(args, texts::kWithChildren) && !reads::Read<bool>(args, texts::kWithChildren)))
    {
        for (int32_t i = 0; i < transform->get_childCount(); ++i)
        {
            Ref<Transform> child = transform->GetChild(i);
            Ref<GameObject> childObject = child->get_gameObject();
            ChaseColor(childObject, args);
        }
    }
    float time = ChaseTime(args);
    // The holders in order: a renderer's material, else a light; without either nothing changes.
    Ref<OrvelEngine::Component> rendererComponent = target->get_renderer();
    Ref<OrvelEngine::Renderer> renderer(managed::Cast<OrvelEngine::Renderer>(rendererComponent.Get()));
    Ref<OrvelEngine::Light> light;
    Ref<OrvelEngine::Material> material;
    Color current(0, 0, 0, 0);
    if (renderer != nullptr)
    {
        material = renderer->get_material();
        current = material->get_color();
    }
    else
    {
        Ref<OrvelEngine::Component> lightComponent = target->get_light();
        light = Ref<OrvelEngine::Light>(managed::Cast<OrvelEngine::Light>(lightComponent.Get()));
        if (light != nullptr)
            current = light->get_color();
    }
    Color wanted = reads::ColorFromKeys(args, current);
    Color step(ChaseDamp(current.r, wanted.r, time), ChaseDamp(current.g, wanted.g, time),
               ChaseDamp(current.b, wanted.b, time), ChaseDamp(current.a, wanted.a, time));
    if (material != nullptr)
        material->set_color(step);
    else if (light != nullptr)
        light->set_color(step);
}

void HashTween::ChaseColor(GameObject* target, Color color, float time)
{
    Ref<Hashtable> table = ShortForm({{texts::kColor, managed::Box(color)}, {texts::kDuration, managed::Box(time)}});
    ChaseColor(target, table);
}

void HashTween::ChaseAlpha(GameObject* target, Hashtable* args)
{
    Ref<System::Object> alpha = managed::NullCheck(args)->get_Item(TweenText(texts::kAlpha));
    args->set_Item(TweenText(texts::kA), alpha);
    ChaseColor(target, args);
}

void HashTween::ChaseAlpha(GameObject* target, float alpha, float time)
{
    Ref<Hashtable> table = ShortForm({{texts::kAlpha, managed::Box(alpha)}, {texts::kDuration, managed::Box(time)}});
    ChaseAlpha(target, table);
}

void HashTween::ChaseAudio(GameObject* target, Hashtable* args)
{
    NormalizeArgs(args);
    float time = ChaseTime(args);
    Ref<OrvelEngine::AudioSource> source = reads::AudioSourceFor(target, args);
    if (source == nullptr)
    {
        OrvelEngine::Debug::LogError(TweenText(texts::kAudioChaseSourceMissingMessage));
        return;
    }
    Vector2 current(source->get_volume(), source->get_pitch());
    Vector2 wanted = current;
    if (reads::Has(args, texts::kVolume))
        wanted.x = reads::Read<float>(args, texts::kVolume);
    if (reads::Has(args, texts::kPitch))
        wanted.y = reads::Read<float>(args, texts::kPitch);
    source->set_volume(ChaseDampAngle(current.x, wanted.x, time));
    source->set_pitch(ChaseDampAngle(current.y, wanted.y, time));
}

void HashTween::ChaseAudio(GameObject* target, float volume, float pitch, float time)
{
    Ref<Hashtable> table = ShortForm(
        {{texts::kVolume, managed::Box(volume)}, {texts::kPitch, managed::Box(pitch)}, {texts::kDuration, managed::Box(time)}});
    ChaseAudio(target, table);
}

void HashTween::ChaseRotation(GameObject* target, Hashtable* args)
{
    NormalizeArgs(args);
    Ref<Transform> transform = managed::NullCheck(target)->get_transform();
    Vector3 before = transform->get_eulerAngles();
    float time = ChaseTime(args);
    bool local = ChaseLocal(args);
    Vector3 current = local ? transform->get_localEulerAngles() : before;
    Ref<System::Object> given = reads::Get(args, texts::kRotation);
    Vector3 wanted =
        reads::VectorOrTransform(given.Get(), Vector3(0, 0, 0), [](Transform* t) { return t->get_eulerAngles(); });
    Vector3 step = ChaseDampAngles(current, wanted, time);
    if (local)
        transform->set_localEulerAngles(step);
    else
        transform->set_eulerAngles(step);
    if (Ref<OrvelEngine::Component> body = bodies::BodyOf(target))
    {
        // The body turns itself; the transform stays where it was.
        Vector3 turned = transform->get_eulerAngles();
        transform->set_eulerAngles(before);
        bodies::TurnBody(body.Get(), Quaternion::Euler(turned));
    }
}

void HashTween::ChaseRotation(GameObject* target, Vector3 rotation, float time)
{
    Ref<Hashtable> table =
        ShortForm({{texts::kRotation, managed::Box(rotation)}, {texts::kDuration, managed::Box(time)}});
    ChaseRotation(target, table);
}

void HashTween::ChaseScale(GameObject* target, Hashtable* args)
{
    NormalizeArgs(args);
    float time = ChaseTime(args);
    Ref<Transform> transform = managed::NullCheck(target)->get_transform();
    Vector3 current = transform->get_localScale();
    Vector3 wanted = current;
    if (reads::Has(args, texts::kScale))
        wanted = reads::VectorOrTransform(reads::Get(args, texts::kScale).Get(), current,
                                          [](Transform* t) { return t->get_localScale(); });
    else
        wanted = reads::Components(args, current, reads::Replace);
    transform->set_localScale(ChaseDampVector(current, wanted, time));
}

void HashTween::ChaseScale(GameObject* target, Vector3 scale, float time)
{
    Ref<Hashtable> table = ShortForm({{texts::kScale, managed::Box(scale)}, {texts::kDuration, managed::Box(time)}});
    ChaseScale(target, table);
}

void HashTween::ChasePosition(GameObject* target, Hashtable* args)
{
    NormalizeArgs(args);
    Ref<Transform> transform = managed::NullCheck(target)->get_transform();
    Vector3 before = transform->get_position();
    float time = ChaseTime(args);
    bool local = ChaseLocal(args);
    Vector3 current = local ? transform->get_localPosition() : before;
    Vector3 wanted = current;
    if (reads::Has(args, texts::kPosition))
        wanted = reads::VectorOrTransform(reads::Get(args, texts::kPosition).Get(), current,
                                          [](Transform* t) { return t->get_position(); });
    else
        wanted = reads::Components(args, current, reads::Replace);
    Vector3 step = ChaseDampVector(current, wanted, time);
    if (reads::Has(args, texts::kFacePath) && reads::Read<bool>(args, texts::kFacePath))
        reads::Write(args, texts::kLookAt, step);
    if (reads::Has(args, texts::kLookAt))
        ChaseLook(target, args);  // turns before it moves
    if (local)
        transform->set_localPosition(step);
    else
        transform->set_position(step);
    if (Ref<OrvelEngine::Component> body = bodies::BodyOf(target))
    {
        Vector3 moved = transform->get_position();
        transform->set_position(before);
        bodies::MoveBody(body.Get(), moved);
    }
}

void HashTween::ChasePosition(GameObject* target, Vector3 position, float time)
{
    Ref<Hashtable> table =
        ShortForm({{texts::kPosition, managed::Box(position)}, {texts::kDuration, managed::Box(time)}});
    ChasePosition(target, table);
}
} // namespace HashTweenKit
