// The tween operations scripts call: clean the table, prepare it for its kind, write the words, launch.
#include "Platform/Managed/Boxing.h"
#include "Toolkits/HashTween/HashTween.h"
#include "Toolkits/HashTween/HashTweenTexts.h"

namespace HashTweenKit
{
using managed::Ref;
using OrvelEngine::GameObject;
using OrvelEngine::Transform;
using OrvelEngine::Vector3;
using System::Object;
namespace texts = HashTweenTexts;

namespace
{
using Hashtable = HashTween::Hashtable;

// A transform under the row's key gives all three of position, rotation and scale.
void OperationsTransformTarget(Hashtable* table, std::string_view key)
{
    Ref<System::Object> value = table->get_Item(TweenText(key));
    if (value == nullptr || value->GetClass() != Transform::Class())
        return;
    auto* transform = static_cast<Transform*>(value.Get());
    {
        Ref<System::Object> boxed = managed::Box(transform->get_position());
        table->set_Item(TweenText(texts::kPosition), boxed);
    }
    {
        Ref<System::Object> boxed = managed::Box(transform->get_eulerAngles());
        table->set_Item(TweenText(texts::kRotation), boxed);
    }
    {
        Ref<System::Object> boxed = managed::Box(transform->get_localScale());
        table->set_Item(TweenText(texts::kScale), boxed);
    }
}

void OperationsLaunch(GameObject* target, Hashtable* table, std::string_view type, std::string_view method)
{
    table->set_Item(TweenText(texts::kType), TweenText(type));
    table->set_Item(TweenText(texts::kMethod), TweenText(method));
    HashTween::Launch(target, table);
}

Ref<Hashtable> OperationsShortForm(std::string_view key, Vector3 value, float time)
{
    Ref<managed::Array<System::Object>> pairs = managed::Array<System::Object>::New(4);
    (*pairs)[0] = TweenText(key);
    (*pairs)[1] = managed::Box(value);
    (*pairs)[2] = TweenText(texts::kDuration);
    (*pairs)[3] = managed::Box(time);
    return HashTween::MakeArgs(pairs);
}
} // namespace

void HashTween::MoveTo(GameObject* target, Hashtable* args)
{
    Ref<Hashtable> table = NormalizeArgs(args);
    OperationsTransformTarget(table, texts::kPosition);
    OperationsLaunch(target, table, texts::kTypeMove, texts::kMethodTo);
}

void HashTween::MoveTo(GameObject* target, Vector3 position, float time)
{
    Ref<Hashtable> table = OperationsShortForm(texts::kPosition, position, time);
    MoveTo(target, table);
}

void HashTween::MoveBy(GameObject* target, Hashtable* args)
{
    Ref<Hashtable> table = NormalizeArgs(args);
    OperationsLaunch(target, table, texts::kTypeMove, texts::kMethodBy);
}

void HashTween::MoveBy(GameObject* target, Vector3 amount, float time)
{
    Ref<Hashtable> table = OperationsShortForm(texts::kAmount, amount, time);
    MoveBy(target, table);
}

void HashTween::MoveAdd(GameObject* target, Hashtable* args)
{
    Ref<Hashtable> table = NormalizeArgs(args);
    OperationsLaunch(target, table, texts::kTypeMove, texts::kMethodAdd);
}

void HashTween::MoveAdd(GameObject* target, Vector3 amount, float time)
{
    Ref<Hashtable> table = OperationsShortForm(texts::kAmount, amount, time);
    MoveAdd(target, table);
}

void HashTween::ScaleTo(GameObject* target, Hashtable* args)
{
    Ref<Hashtable> table = NormalizeArgs(args);
    OperationsTransformTarget(table, texts::kScale);
    OperationsLaunch(target, table, texts::kTypeScale, texts::kMethodTo);
}

void HashTween::ScaleTo(GameObject* target, Vector3 scale, float time)
{
    Ref<Hashtable> table = OperationsShortForm(texts::kScale, scale, time);
    ScaleTo(target, table);
}

void HashTween::ScaleBy(GameObject* target, Hashtable* args)
{
    Ref<Hashtable> table = NormalizeArgs(args);
    OperationsLaunch(target, table, texts::kTypeScale, texts::kMethodBy);
}

void HashTween::ScaleBy(GameObject* target, Vector3 amount, float time)
{
    Ref<Hashtable> table = OperationsShortForm(texts::kAmount, amount, time);
    ScaleBy(target, table);
}

void HashTween::ScaleAdd(GameObject* target, Hashtable* args)
{
    Ref<Hashtable> table = NormalizeArgs(args);
    OperationsLaunch(target, table, texts::kTypeScale, texts::kMethodAdd);
}

void HashTween::ScaleAdd(GameObject* target, Vector3 amount, float time)
{
    Ref<Hashtable> table = OperationsShortForm(texts::kAmount, amount, time);
    ScaleAdd(target, table);
}
} // namespace HashTweenKit
