// The tween operations scripts call for transforms: clean the table, prepare it for its kind, write
// the words, launch. The From variants put the object into the start state at once and record the
// present state as the end.
#include <utility>

#include "Toolkits/HashTween/HashTween.h"
#include "Toolkits/HashTween/HashTweenOperationSupport.h"

namespace HashTweenKit
{
using managed::Ref;
using OrvelEngine::GameObject;
using OrvelEngine::Transform;
using OrvelEngine::Vector3;
namespace texts = HashTweenTexts;
namespace reads = HashTweenKit::TableReads;
namespace support = HashTweenKit::OperationSupport;

namespace
{
using Hashtable = HashTween::Hashtable;

// A transform under the row's key gives all three of position, rotation and scale.
void OperationsTransformTarget(Hashtable* table, std::string_view key)
{
    Ref<System::Object> value = reads::Get(table, key);
    if (!reads::IsTransform(value.Get()))
        return;
    auto* transform = static_cast<Transform*>(value.Get());
    reads::Write(table, texts::kPosition, transform->get_position());
    reads::Write(table, texts::kRotation, transform->get_eulerAngles());
    reads::Write(table, texts::kScale, transform->get_localScale());
}

bool OperationsLocal(Hashtable* table)
{
    return reads::Has(table, texts::kUseLocal) && reads::Read<bool>(table, texts::kUseLocal);
}

Ref<managed::Array<Vector3>> OperationsPathPoints(System::Object* path)
{
    if (reads::IsExactly<managed::Array<Transform>>(path))
    {
        auto* transforms = static_cast<managed::Array<Transform>*>(path);
        Ref<managed::Array<Vector3>> points = managed::Array<Vector3>::New(transforms->get_Length());
        for (int32_t i = 0; i < transforms->get_Length(); ++i)
            (*points)[i] = (*transforms)[i]->get_position();
        return points;
    }
    auto* given = managed::Cast<managed::Array<Vector3>>(path);
    Ref<managed::Array<Vector3>> points = managed::Array<Vector3>::New(managed::NullCheck(given)->get_Length());
    for (int32_t i = 0; i < given->get_Length(); ++i)
        (*points)[i] = (*given)[i];
    return points;
}

void OperationsSetPosition(Transform* transform, bool local, Vector3 position)
{
    if (local)
        transform->set_localPosition(position);
    else
        transform->set_position(position);
}

void OperationsStartPositionNow(GameObject* target, Hashtable* table)
{
    bool local = OperationsLocal(table);
    Ref<Transform> transform = managed::NullCheck(target)->get_transform();
    if (reads::Has(table, texts::kPath))
    {
        Ref<managed::Array<Vector3>> points = OperationsPathPoints(reads::Get(table, texts::kPath).Get());
        int32_t count = points->get_Length();
        Vector3 first = (*points)[0];  // an empty path fails here, before anything moves
        if ((*points)[count - 1] != transform->get_position())
        {
            Ref<managed::Array<Vector3>> longer = managed::Array<Vector3>::New(count + 1);
            for (int32_t i = 0; i < count; ++i)
                (*longer)[i] = (*points)[i];
            (*longer)[count] = local ? transform->get_localPosition() : transform->get_position();
            points = longer;
        }
        OperationsSetPosition(transform, local, first);
        table->set_Item(TweenText(texts::kPath), points);
        return;
    }
    Vector3 present = local ? transform->get_localPosition() : transform->get_position();
    Vector3 start = present;
    if (reads::Has(table, texts::kPosition))
        start = reads::VectorOrTransform(reads::Get(table, texts::kPosition).Get(), present,
                                         [](Transform* t) { return t->get_position(); });
    else
        start = reads::Components(table, start, reads::Replace);
    OperationsSetPosition(transform, local, start);
    reads::Write(table, texts::kPosition, present);
}

void OperationsStartScaleNow(GameObject* target, Hashtable* table)
{
    Ref<Transform> transform = managed::NullCheck(target)->get_transform();
    Vector3 present = transform->get_localScale();
    Vector3 start = present;
    if (reads::Has(table, texts::kScale))
        start = reads::VectorOrTransform(reads::Get(table, texts::kScale).Get(), present,
                                         [](Transform* t) { return t->get_localScale(); });
    else
        start = reads::Components(table, start, reads::Replace);
    transform->set_localScale(start);
    reads::Write(table, texts::kScale, present);
}

void OperationsStartRotationNow(GameObject* target, Hashtable* table)
{
    bool local = OperationsLocal(table);
    Ref<Transform> transform = managed::NullCheck(target)->get_transform();
    Vector3 present = local ? transform->get_localEulerAngles() : transform->get_eulerAngles();
    Vector3 start = present;
    if (reads::Has(table, texts::kRotation))
        start = reads::VectorOrTransform(reads::Get(table, texts::kRotation).Get(), present,
                                         [](Transform* t) { return t->get_eulerAngles(); });
    else
        start = reads::Components(table, start, reads::Replace);
    if (local)
        transform->set_localEulerAngles(start);
    else
        transform->set_eulerAngles(start);
    reads::Write(table, texts::kRotation, present);
}

void OperationsTurnNow(GameObject* target, Hashtable* table)
{
    Ref<Transform> transform = managed::NullCheck(target)->get_transform();
    Vector3 present = transform->get_eulerAngles();
    Vector3 up = reads::Has(table, texts::kUp) ? reads::Read<Vector3>(table, texts::kUp) : DefaultValues::defaultUp;
    Ref<System::Object> lookAt = managed::NullCheck(reads::Get(table, texts::kLookAt).Get());
    if (reads::IsTransform(lookAt.Get()))
        transform->LookAt(static_cast<Transform*>(lookAt.Get()), up);
    else if (reads::IsExactly<Vector3>(lookAt.Get()))
        transform->LookAt(managed::Unbox<Vector3>(lookAt.Get()), up);
    if (reads::Has(table, texts::kAxis))
    {
        Ref<System::Object> axis = reads::Get(table, texts::kAxis);
        (void)managed::Cast<System::String>(axis.Get());  // a non-string axis is a cast error
        transform->set_eulerAngles(reads::KeepAxis(axis.Get(), present, transform->get_eulerAngles()));
    }
    reads::Write(table, texts::kRotation, present);
}

// The table forms' bodies, on a cleaned table.
void OperationsMoveTo(GameObject* target, Ref<Hashtable> table)
{
    OperationsTransformTarget(table, texts::kPosition);
    support::LaunchKind(target, table, texts::kTypeMove, texts::kMethodTo);
}

void OperationsScaleFrom(GameObject* target, Ref<Hashtable> table)
{
    OperationsStartScaleNow(target, table);
    support::LaunchKind(target, table, texts::kTypeScale, texts::kMethodTo);
}

Ref<Hashtable> OperationsShort(std::string_view key, Vector3 value, float time)
{
    return support::ShortForm({{key, managed::Box(value)}, {texts::kDuration, managed::Box(time)}});
}
} // namespace

void HashTween::MoveTo(GameObject* target, Hashtable* args)
{
    OperationsMoveTo(target, NormalizeArgs(args));
}

void HashTween::MoveTo(GameObject* target, HandedArgs args)
{
    OperationsMoveTo(target, AdoptArgs(std::move(args)));
}

void HashTween::MoveTo(GameObject* target, Vector3 position, float time)
{
    Ref<Hashtable> table = OperationsShort(texts::kPosition, position, time);
    MoveTo(target, table);
}

void HashTween::MoveFrom(GameObject* target, Hashtable* args)
{
    Ref<Hashtable> table = NormalizeArgs(args);
    OperationsStartPositionNow(target, table);
    support::LaunchKind(target, table, texts::kTypeMove, texts::kMethodTo);
}

void HashTween::MoveFrom(GameObject* target, Vector3 position, float time)
{
    Ref<Hashtable> table = OperationsShort(texts::kPosition, position, time);
    MoveFrom(target, table);
}

void HashTween::MoveBy(GameObject* target, Hashtable* args)
{
    Ref<Hashtable> table = NormalizeArgs(args);
    support::LaunchKind(target, table, texts::kTypeMove, texts::kMethodBy);
}

void HashTween::MoveBy(GameObject* target, Vector3 amount, float time)
{
    Ref<Hashtable> table = OperationsShort(texts::kAmount, amount, time);
    MoveBy(target, table);
}

void HashTween::MoveAdd(GameObject* target, Hashtable* args)
{
    Ref<Hashtable> table = NormalizeArgs(args);
    support::LaunchKind(target, table, texts::kTypeMove, texts::kMethodAdd);
}

void HashTween::MoveAdd(GameObject* target, Vector3 amount, float time)
{
    Ref<Hashtable> table = OperationsShort(texts::kAmount, amount, time);
    MoveAdd(target, table);
}

void HashTween::ScaleTo(GameObject* target, Hashtable* args)
{
    Ref<Hashtable> table = NormalizeArgs(args);
    OperationsTransformTarget(table, texts::kScale);
    support::LaunchKind(target, table, texts::kTypeScale, texts::kMethodTo);
}

void HashTween::ScaleTo(GameObject* target, Vector3 scale, float time)
{
    Ref<Hashtable> table = OperationsShort(texts::kScale, scale, time);
    ScaleTo(target, table);
}

void HashTween::ScaleFrom(GameObject* target, Hashtable* args)
{
    OperationsScaleFrom(target, NormalizeArgs(args));
}

void HashTween::ScaleFrom(GameObject* target, HandedArgs args)
{
    OperationsScaleFrom(target, AdoptArgs(std::move(args)));
}

void HashTween::ScaleFrom(GameObject* target, Vector3 scale, float time)
{
    Ref<Hashtable> table = OperationsShort(texts::kScale, scale, time);
    ScaleFrom(target, table);
}

void HashTween::ScaleBy(GameObject* target, Hashtable* args)
{
    Ref<Hashtable> table = NormalizeArgs(args);
    support::LaunchKind(target, table, texts::kTypeScale, texts::kMethodBy);
}

void HashTween::ScaleBy(GameObject* target, HandedArgs args)
{
    Ref<Hashtable> table = AdoptArgs(std::move(args));
    support::LaunchKind(target, table, texts::kTypeScale, texts::kMethodBy);
}

void HashTween::ScaleBy(GameObject* target, Vector3 amount, float time)
{
    Ref<Hashtable> table = OperationsShort(texts::kAmount, amount, time);
    ScaleBy(target, table);
}

void HashTween::ScaleAdd(GameObject* target, Hashtable* args)
{
    Ref<Hashtable> table = NormalizeArgs(args);
    support::LaunchKind(target, table, texts::kTypeScale, texts::kMethodAdd);
}

void HashTween::ScaleAdd(GameObject* target, Vector3 amount, float time)
{
    Ref<Hashtable> table = OperationsShort(texts::kAmount, amount, time);
    ScaleAdd(target, table);
}

void HashTween::RotateTo(GameObject* target, Hashtable* args)
{
    Ref<Hashtable> table = NormalizeArgs(args);
    OperationsTransformTarget(table, texts::kRotation);
    support::LaunchKind(target, table, texts::kTypeRotate, texts::kMethodTo);
}

void HashTween::RotateTo(GameObject* target, Vector3 rotation, float time)
{
    Ref<Hashtable> table = OperationsShort(texts::kRotation, rotation, time);
    RotateTo(target, table);
}

void HashTween::RotateFrom(GameObject* target, Hashtable* args)
{
    Ref<Hashtable> table = NormalizeArgs(args);
    OperationsStartRotationNow(target, table);
    support::LaunchKind(target, table, texts::kTypeRotate, texts::kMethodTo);
}

void HashTween::RotateFrom(GameObject* target, Vector3 rotation, float time)
{
    Ref<Hashtable> table = OperationsShort(texts::kRotation, rotation, time);
    RotateFrom(target, table);
}

void HashTween::RotateAdd(GameObject* target, Hashtable* args)
{
    Ref<Hashtable> table = NormalizeArgs(args);
    support::LaunchKind(target, table, texts::kTypeRotate, texts::kMethodAdd);
}

void HashTween::RotateAdd(GameObject* target, Vector3 amount, float time)
{
    Ref<Hashtable> table = OperationsShort(texts::kAmount, amount, time);
    RotateAdd(target, table);
}

void HashTween::RotateBy(GameObject* target, Hashtable* args)
{
    Ref<Hashtable> table = NormalizeArgs(args);
    support::LaunchKind(target, table, texts::kTypeRotate, texts::kMethodBy);
}

void HashTween::RotateBy(GameObject* target, Vector3 amount, float time)
{
    Ref<Hashtable> table = OperationsShort(texts::kAmount, amount, time);
    RotateBy(target, table);
}

void HashTween::LookTo(GameObject* target, Hashtable* args)
{
    Ref<Hashtable> table = NormalizeArgs(args);
    Ref<System::Object> lookAt = reads::Get(table, texts::kLookAt);
    if (reads::IsTransform(lookAt.Get()))
    {
        auto* transform = static_cast<Transform*>(lookAt.Get());
        reads::Write(table.Get(), texts::kPosition, transform->get_position());
        reads::Write(table.Get(), texts::kRotation, transform->get_eulerAngles());
    }
    support::LaunchKind(target, table, texts::kTypeLook, texts::kMethodTo);
}

void HashTween::LookTo(GameObject* target, Vector3 lookAt, float time)
{
    Ref<Hashtable> table = OperationsShort(texts::kLookAt, lookAt, time);
    LookTo(target, table);
}

void HashTween::LookFrom(GameObject* target, Hashtable* args)
{
    Ref<Hashtable> table = NormalizeArgs(args);
    OperationsTurnNow(target, table);
    // A rotation back to where the object looked before.
    support::LaunchKind(target, table, texts::kTypeRotate, texts::kMethodTo);
}

void HashTween::LookFrom(GameObject* target, Vector3 lookAt, float time)
{
    Ref<Hashtable> table = OperationsShort(texts::kLookAt, lookAt, time);
    LookFrom(target, table);
}

void HashTween::ShakePosition(GameObject* target, Hashtable* args)
{
    Ref<Hashtable> table = NormalizeArgs(args);
    support::LaunchKind(target, table, texts::kTypeShake, texts::kMethodPosition);
}

void HashTween::ShakePosition(GameObject* target, Vector3 amount, float time)
{
    Ref<Hashtable> table = OperationsShort(texts::kAmount, amount, time);
    ShakePosition(target, table);
}

void HashTween::ShakeScale(GameObject* target, Hashtable* args)
{
    Ref<Hashtable> table = NormalizeArgs(args);
    support::LaunchKind(target, table, texts::kTypeShake, texts::kMethodScale);
}

void HashTween::ShakeScale(GameObject* target, Vector3 amount, float time)
{
    Ref<Hashtable> table = OperationsShort(texts::kAmount, amount, time);
    ShakeScale(target, table);
}

void HashTween::ShakeRotation(GameObject* target, Hashtable* args)
{
    Ref<Hashtable> table = NormalizeArgs(args);
    support::LaunchKind(target, table, texts::kTypeShake, texts::kMethodRotation);
}

void HashTween::ShakeRotation(GameObject* target, Vector3 amount, float time)
{
    Ref<Hashtable> table = OperationsShort(texts::kAmount, amount, time);
    ShakeRotation(target, table);
}

namespace
{
void OperationsPunch(GameObject* target, Hashtable* args, std::string_view method)
{
    Ref<Hashtable> table = HashTween::NormalizeArgs(args);
    reads::Write(table.Get(), texts::kEasing, EaseType::Punch);  // whatever the caller chose
    support::LaunchKind(target, table, texts::kTypePunch, method);
}
} // namespace

void HashTween::PunchPosition(GameObject* target, Hashtable* args)
{
    OperationsPunch(target, args, texts::kMethodPosition);
}

void HashTween::PunchPosition(GameObject* target, Vector3 amount, float time)
{
    Ref<Hashtable> table = OperationsShort(texts::kAmount, amount, time);
    PunchPosition(target, table);
}

void HashTween::PunchRotation(GameObject* target, Hashtable* args)
{
    OperationsPunch(target, args, texts::kMethodRotation);
}

void HashTween::PunchRotation(GameObject* target, Vector3 amount, float time)
{
    Ref<Hashtable> table = OperationsShort(texts::kAmount, amount, time);
    PunchRotation(target, table);
}

void HashTween::PunchScale(GameObject* target, Hashtable* args)
{
    OperationsPunch(target, args, texts::kMethodScale);
}

void HashTween::PunchScale(GameObject* target, Vector3 amount, float time)
{
    Ref<Hashtable> table = OperationsShort(texts::kAmount, amount, time);
    PunchScale(target, table);
}

void HashTween::Prime(GameObject* target)
{
    MoveBy(target, Vector3(0, 0, 0), 0.0f);
}
} // namespace HashTweenKit
