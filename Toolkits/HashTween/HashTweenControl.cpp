// Stopping and counting tweens from outside, by object, kind and name.
#include "Platform/Bcl/Collections/List.h"
#include "ScriptAPI/Time.h"
#include "Toolkits/HashTween/HashTween.h"
#include "Toolkits/HashTween/HashTweenTexts.h"

namespace HashTweenKit
{
using managed::Ref;
using OrvelEngine::GameObject;
using System::Object;
using System::String;
namespace texts = HashTweenTexts;

namespace
{
// The type word followed by the method word, lower case, begins with the kind.
bool ControlKindMatches(String* type, String* method, String* kind)
{
    Ref<String> words = String::Concat(type != nullptr ? type : String::Empty(), method != nullptr ? method : String::Empty());
    Ref<String> lowered = words->ToLowerInvariant();
    Ref<String> prefix = managed::NullCheck(kind)->ToLowerInvariant();
    return lowered->StartsWith(prefix);
}

Ref<managed::Array<OrvelEngine::Component>> ControlTweensOf(GameObject* target)
{
    return managed::NullCheck(target)->GetComponents(managed::TypeOfClass<HashTween>());
}

// Every registered table's target, in order and with repetitions, before anything is stopped.
Ref<System::Collections::Generic::List<GameObject>> ControlCollectTargets()
{
    auto targets = managed::New<System::Collections::Generic::List<GameObject>>();
    Ref<System::Collections::ArrayList> registry = HashTween::Registry();
    for (Ref<System::Object> item : *registry)
    {
        Ref<HashTween::Hashtable> table(managed::Cast<HashTween::Hashtable>(item.Get()));
        Ref<System::Object> target = table->get_Item(TweenText(texts::kTarget));
        targets->Add(managed::Cast<GameObject>(target.Get()));
    }
    return targets;
}
using ControlPerTween = void (*)(HashTween* tween);

void ControlDiscard(HashTween* tween)
{
    tween->Discard();
}
void ControlPause(HashTween* tween)
{
    tween->PauseTween();
}
void ControlResume(HashTween* tween)
{
    tween->set_enabled(true);
}

// The target's tweens of the kind (every one for a null kind), then each child the same way.
void ControlWalk(GameObject* target, String* kind, bool withChildren, ControlPerTween action)
{
    Ref<managed::Array<OrvelEngine::Component>> components = ControlTweensOf(target);
    for (Ref<OrvelEngine::Component> component : *components)
    {
        Ref<HashTween> tween(managed::Cast<HashTween>(component.Get()));
        if (kind == nullptr || ControlKindMatches(tween->tweenType, tween->tweenMethod, kind))
            action(tween);
    }
    if (!withChildren)
        return;
    Ref<OrvelEngine::Transform> transform = target->get_transform();
    int32_t count = transform->get_childCount();
    for (int32_t i = 0; i < count; ++i)
    {
        Ref<OrvelEngine::Transform> child = transform->GetChild(i);
        Ref<GameObject> childObject = child->get_gameObject();
        ControlWalk(childObject, kind, true, action);
    }
}

void ControlWalkByName(GameObject* target, String* name, bool withChildren)
{
    Ref<managed::Array<OrvelEngine::Component>> components = ControlTweensOf(target);
    for (Ref<OrvelEngine::Component> component : *components)
    {
        Ref<HashTween> tween(managed::Cast<HashTween>(component.Get()));
        if (String::Equals(tween->tweenName, name))
            tween->Discard();
    }
    if (!withChildren)
        return;
    Ref<OrvelEngine::Transform> transform = target->get_transform();
    int32_t count = transform->get_childCount();
    for (int32_t i = 0; i < count; ++i)
    {
        Ref<OrvelEngine::Transform> child = transform->GetChild(i);
        Ref<GameObject> childObject = child->get_gameObject();
        ControlWalkByName(childObject, name, true);
    }
}

// Every registered target (collected first, so discards do not skip any), per target with the kind.
void ControlEveryTarget(String* kind, ControlPerTween action)
{
    managed::NullCheck(kind);
    Ref<System::Collections::Generic::List<GameObject>> targets = ControlCollectTargets();
    for (Ref<GameObject> target : *targets)
        ControlWalk(target, kind, false, action);
}

// Each registry table in order, per table on its target (the registry does not change meanwhile).
void ControlEveryTable(ControlPerTween action)
{
    Ref<System::Collections::ArrayList> registry = HashTween::Registry();
    for (int32_t i = 0; i < registry->get_Count(); ++i)
    {
        Ref<HashTween::Hashtable> table(managed::Cast<HashTween::Hashtable>(registry->get_Item(i).Get()));
        Ref<System::Object> target = table->get_Item(TweenText(texts::kTarget));
        ControlWalk(managed::Cast<GameObject>(target.Get()), nullptr, false, action);
    }
}
} // namespace

void HashTween::PauseTween()
{
    if (delay > 0.0f)
    {
        delay -= OrvelEngine::Time::get_time() - delayStartTime;
        StopCoroutine(TweenText(texts::kWaitDelayCoroutine));
    }
    paused = true;
    set_enabled(false);
}

void HashTween::Stop(GameObject* target, bool withChildren)
{
    ControlWalk(managed::NullCheck(target), nullptr, withChildren, ControlDiscard);
}

void HashTween::Stop(GameObject* target, String* kind, bool withChildren)
{
    ControlWalk(managed::NullCheck(target), managed::NullCheck(kind), withChildren, ControlDiscard);
}

void HashTween::Stop(String* kind)
{
    ControlEveryTarget(kind, ControlDiscard);
}

void HashTween::StopByName(GameObject* target, String* name)
{
    ControlWalkByName(managed::NullCheck(target), name, false);
}

void HashTween::StopByName(GameObject* target, String* name, bool withChildren)
{
    ControlWalkByName(managed::NullCheck(target), name, withChildren);
}

void HashTween::Pause()
{
    ControlEveryTable(ControlPause);
}

void HashTween::Pause(GameObject* target)
{
    ControlWalk(managed::NullCheck(target), nullptr, false, ControlPause);
}

void HashTween::Pause(GameObject* target, bool withChildren)
{
    ControlWalk(managed::NullCheck(target), nullptr, withChildren, ControlPause);
}

void HashTween::Pause(GameObject* target, String* kind)
{
    ControlWalk(managed::NullCheck(target), managed::NullCheck(kind), false, ControlPause);
}

void HashTween::Pause(GameObject* target, String* kind, bool withChildren)
{
    ControlWalk(managed::NullCheck(target), managed::NullCheck(kind), withChildren, ControlPause);
}

void HashTween::Pause(String* kind)
{
    ControlEveryTarget(kind, ControlPause);
}

void HashTween::Resume()
{
    ControlEveryTable(ControlResume);
}

void HashTween::Resume(GameObject* target)
{
    ControlWalk(managed::NullCheck(target), nullptr, false, ControlResume);
}

void HashTween::Resume(GameObject* target, bool withChildren)
{
    ControlWalk(managed::NullCheck(target), nullptr, withChildren, ControlResume);
}

void HashTween::Resume(GameObject* target, String* kind)
{
    ControlWalk(managed::NullCheck(target), managed::NullCheck(kind), false, ControlResume);
}

void HashTween::Resume(GameObject* target, String* kind, bool withChildren)
{
    ControlWalk(managed::NullCheck(target), managed::NullCheck(kind), withChildren, ControlResume);
}

void HashTween::Resume(String* kind)
{
    ControlEveryTarget(kind, ControlResume);
}

void HashTween::Stop(GameObject* target)
{
    Ref<managed::Array<OrvelEngine::Component>> components = ControlTweensOf(target);
    for (Ref<OrvelEngine::Component> component : *components)
        managed::Cast<HashTween>(component.Get())->Discard();
}

void HashTween::Stop(GameObject* target, String* kind)
{
    Ref<managed::Array<OrvelEngine::Component>> components = ControlTweensOf(target);
    for (Ref<OrvelEngine::Component> component : *components)
    {
        Ref<HashTween> tween(managed::Cast<HashTween>(component.Get()));
        if (ControlKindMatches(tween->tweenType, tween->tweenMethod, kind))
            tween->Discard();
    }
}

void HashTween::Stop()
{
    Ref<System::Collections::Generic::List<GameObject>> targets = ControlCollectTargets();
    for (Ref<GameObject> target : *targets)
        if (OrvelEngine::Object::op_Implicit(target))
            Stop(target);
    Registry()->Clear();
}

void HashTween::StopByName(String* name)
{
    Ref<System::Collections::Generic::List<GameObject>> targets = ControlCollectTargets();
    for (Ref<GameObject> target : *targets)
    {
        if (!OrvelEngine::Object::op_Implicit(target))
            continue;
        Ref<managed::Array<OrvelEngine::Component>> components = ControlTweensOf(target);
        for (Ref<OrvelEngine::Component> component : *components)
        {
            Ref<HashTween> tween(managed::Cast<HashTween>(component.Get()));
            if (String::Equals(tween->tweenName, name))
                tween->Discard();
        }
    }
}

int32_t HashTween::Count()
{
    return Registry()->get_Count();
}

int32_t HashTween::Count(String* kind)
{
    int32_t count = 0;
    Ref<System::Collections::ArrayList> registry = Registry();
    for (Ref<System::Object> item : *registry)
    {
        Ref<Hashtable> table(managed::Cast<Hashtable>(item.Get()));
        Ref<System::Object> type = table->get_Item(TweenText(texts::kType));
        Ref<System::Object> method = table->get_Item(TweenText(texts::kMethod));
        if (ControlKindMatches(managed::Cast<String>(type.Get()), managed::Cast<String>(method.Get()), kind))
            ++count;
    }
    return count;
}

int32_t HashTween::Count(GameObject* target)
{
    return ControlTweensOf(target)->get_Length();
}

int32_t HashTween::Count(GameObject* target, String* kind)
{
    int32_t count = 0;
    Ref<managed::Array<OrvelEngine::Component>> components = ControlTweensOf(target);
    for (Ref<OrvelEngine::Component> component : *components)
    {
        Ref<HashTween> tween(managed::Cast<HashTween>(component.Get()));
        if (ControlKindMatches(tween->tweenType, tween->tweenMethod, kind))
            ++count;
    }
    return count;
}
} // namespace HashTweenKit
