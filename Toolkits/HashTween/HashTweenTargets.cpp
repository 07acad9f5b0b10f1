// Start and end values of the moving kinds and the steps that apply them each frame.
#include <cmath>

#include "Platform/Managed/Boxing.h"
#include "ScriptAPI/Debug.h"
#include "Toolkits/HashTween/HashTween.h"
#include "Toolkits/HashTween/HashTweenTexts.h"

namespace HashTweenKit
{
using managed::Ref;
using OrvelEngine::Transform;
using OrvelEngine::Vector3;
using System::Object;
using System::String;
namespace texts = HashTweenTexts;

namespace
{
bool TargetsIsWord(String* word, std::string_view text)
{
    return word != nullptr && word->EqualsUtf8(text);
}

bool TargetsHas(HashTween::Hashtable* table, std::string_view key)
{
    return table->ContainsKey(TweenText(key));
}

float TargetsFloat(HashTween::Hashtable* table, std::string_view key)
{
    return managed::Unbox<float>(table->get_Item(TweenText(key)));
}

// x, y and z that are present replace (or, combined, change) single components.
template <typename Combine>
Vector3 TargetsComponents(HashTween::Hashtable* table, Vector3 value, Combine combine)
{
    if (TargetsHas(table, texts::kX))
        value.x = combine(value.x, TargetsFloat(table, texts::kX));
    if (TargetsHas(table, texts::kY))
        value.y = combine(value.y, TargetsFloat(table, texts::kY));
    if (TargetsHas(table, texts::kZ))
        value.z = combine(value.z, TargetsFloat(table, texts::kZ));
    return value;
}

float TargetsReplace(float, float given)
{
    return given;
}
float TargetsAdd(float present, float given)
{
    return present + given;
}
float TargetsMultiply(float present, float given)
{
    return present * given;
}

// A Transform (exactly) supplies what `read` takes of it, a Vector3 itself; other values change nothing.
template <typename Read>
Vector3 TargetsVectorOrTransform(System::Object* value, Vector3 fallback, Read read)
{
    if (value != nullptr && value->GetClass() == Transform::Class())
        return read(static_cast<Transform*>(value));
    if (value != nullptr && value->GetClass() == managed::ClassOf<Vector3>())
        return managed::Unbox<Vector3>(value);
    return fallback;
}

Ref<managed::Array<Vector3>> TargetsNewValues(int32_t length)
{
    return managed::Array<Vector3>::New(length);
}
} // namespace

bool HashTween::PrepareTargets()
{
    Ref<Transform> transform = get_transform();
    if (TargetsIsWord(tweenType, texts::kTypeMove))
    {
        if (TargetsIsWord(tweenMethod, texts::kMethodTo))
        {
            if (TargetsHas(arguments, texts::kPath))
            {
                // Path tweens come with the path kit; until then the start is abandoned.
                OrvelEngine::Debug::LogError(TweenText(texts::kKindNotBuiltError));
                Discard();
                return false;
            }
            PrepareMoveTo();
            applyStep = &HashTween::StepMoveTo;
        }
        else if (TargetsIsWord(tweenMethod, texts::kMethodBy) || TargetsIsWord(tweenMethod, texts::kMethodAdd))
        {
            PrepareMoveRelative();
            applyStep = &HashTween::StepMoveRelative;
        }
        return true;
    }
    if (TargetsIsWord(tweenType, texts::kTypeScale))
    {
        bool to = TargetsIsWord(tweenMethod, texts::kMethodTo), by = TargetsIsWord(tweenMethod, texts::kMethodBy),
             add = TargetsIsWord(tweenMethod, texts::kMethodAdd);
        if (!to && !by && !add)
            return true;
        Vector3 start = transform->get_localScale();
        Vector3 end = start;
        if (to)
        {
            if (TargetsHas(arguments, texts::kScale))
                end = TargetsVectorOrTransform(arguments->get_Item(TweenText(texts::kScale)).Get(), start,
                                               [](Transform* t) { return t->get_localScale(); });
            else
                end = TargetsComponents(arguments, end, TargetsReplace);
        }
        else if (TargetsHas(arguments, texts::kAmount))
        {
            Vector3 amount = managed::Unbox<Vector3>(arguments->get_Item(TweenText(texts::kAmount)));
            end = by ? Vector3::Scale(end, amount) : end + amount;
        }
        else
        {
            end = by ? TargetsComponents(arguments, end, TargetsMultiply) : TargetsComponents(arguments, end, TargetsAdd);
        }
        vector3Values = TargetsNewValues(3);
        (*vector3Values)[0] = start;
        (*vector3Values)[1] = end;
        ApplySpeedRule(Vector3::Distance(start, end));
        applyStep = &HashTween::StepScale;
        return true;
    }
    if (TargetsIsWord(tweenType, texts::kTypeShake) || TargetsIsWord(tweenType, texts::kTypePunch))
    {
        OrvelEngine::Debug::LogError(TweenText(texts::kKindNotBuiltError));
        Discard();
        return false;
    }
    // Kinds without an apply step advance, send their messages and finish.
    return true;
}

void HashTween::ApplySpeedRule(float distance)
{
    if (TargetsHas(arguments, texts::kSpeed))
        duration = std::fabs(distance) / TargetsFloat(arguments, texts::kSpeed);
}

void HashTween::PrepareMoveTo()
{
    Ref<Transform> transform = get_transform();
    Vector3 start = isLocal ? transform->get_localPosition() : transform->get_position();
    Vector3 end = start;
    if (TargetsHas(arguments, texts::kPosition))
        end = TargetsVectorOrTransform(arguments->get_Item(TweenText(texts::kPosition)).Get(), start,
                                       [](Transform* t) { return t->get_position(); });
    else
        end = TargetsComponents(arguments, end, TargetsReplace);
    vector3Values = TargetsNewValues(3);
    (*vector3Values)[0] = start;
    (*vector3Values)[1] = end;
    if (TargetsHas(arguments, texts::kFacePath) &&
        managed::Unbox<bool>(arguments->get_Item(TweenText(texts::kFacePath))))
    {
        Ref<System::Object> boxed = managed::Box(end);
        arguments->set_Item(TweenText(texts::kLookAt), boxed);
    }
    ApplySpeedRule(Vector3::Distance(start, end));
}

void HashTween::PrepareMoveRelative()
{
    Ref<Transform> transform = get_transform();
    Vector3 start = transform->get_position();
    Vector3 end = start;
    if (TargetsHas(arguments, texts::kAmount))
        end = start + managed::Unbox<Vector3>(arguments->get_Item(TweenText(texts::kAmount)));
    else
        end = TargetsComponents(arguments, end, TargetsAdd);
    vector3Values = TargetsNewValues(5);
    (*vector3Values)[0] = start;
    (*vector3Values)[1] = end;
    (*vector3Values)[3] = start;
    (*vector3Values)[4] = transform->get_eulerAngles();
    if (TargetsHas(arguments, texts::kFacePath) &&
        managed::Unbox<bool>(arguments->get_Item(TweenText(texts::kFacePath))))
    {
        Ref<System::Object> boxed = managed::Box(end);
        arguments->set_Item(TweenText(texts::kLookAt), boxed);
    }
    ApplySpeedRule(Vector3::Distance(start, end));
}

Vector3 HashTween::EaseVector(Vector3 start, Vector3 end) const
{
    return Vector3(Ease(start.x, end.x), Ease(start.y, end.y), Ease(start.z, end.z));
}

void HashTween::StepMoveTo()
{
    Ref<Transform> transform = get_transform();
    positionBeforeStep = transform->get_position();
    Vector3 current = EaseVector((*vector3Values)[0], (*vector3Values)[1]);
    (*vector3Values)[2] = current;
    if (percentage == 1.0f)
        current = (*vector3Values)[1];  // ends on the end whatever the curve gives
    if (isLocal)
        transform->set_localPosition(current);
    else
        transform->set_position(current);
}

void HashTween::StepMoveRelative()
{
    Ref<Transform> transform = get_transform();
    positionBeforeStep = transform->get_position();
    bool looking = TargetsHas(arguments, texts::kLookAt);
    Vector3 turned;
    if (looking)
    {
        turned = transform->get_eulerAngles();
        transform->set_eulerAngles((*vector3Values)[4]);
    }
    Vector3 current = EaseVector((*vector3Values)[0], (*vector3Values)[1]);
    (*vector3Values)[2] = current;
    transform->Translate(current - (*vector3Values)[3], space);
    (*vector3Values)[3] = current;
    if (looking)
        transform->set_eulerAngles(turned);
}

void HashTween::StepScale()
{
    Ref<Transform> transform = get_transform();
    Vector3 current = EaseVector((*vector3Values)[0], (*vector3Values)[1]);
    (*vector3Values)[2] = current;
    transform->set_localScale(percentage == 1.0f ? (*vector3Values)[1] : current);
}
} // namespace HashTweenKit
