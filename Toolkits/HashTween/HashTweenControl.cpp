// Stopping and counting tweens from outside, by object, kind and name.
#include "Platform/Bcl/Collections/List.h"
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
} // namespace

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
