// The dispatcher that prepares a tween's start and end values, and the move and scale kinds.
#include <cmath>
#include <string>
#include <unordered_map>

#include "ScriptAPI/Debug.h"
#include "Toolkits/HashTween/HashTween.h"
#include "Toolkits/HashTween/HashTweenTableReads.h"

namespace HashTweenKit
{
using managed::Ref;
using OrvelEngine::Transform;
using OrvelEngine::Vector3;
using System::String;
namespace texts = HashTweenTexts;
namespace reads = HashTweenKit::TableReads;

namespace
{
using TargetsPrepare = void (HashTween::*)();

struct TargetsRow
{
    TargetsPrepare prepare;
    HashTween::ApplyFunction step;
};

// Rows keyed by type word, a newline and method word; built once.
const std::unordered_map<std::string, TargetsRow>& TargetsRows()
{
    static const std::unordered_map<std::string, TargetsRow> rows = [] {
        auto key = [](std::string_view type, std::string_view method) {
            return std::string(type) + '\n' + std::string(method);
        };
        std::unordered_map<std::string, TargetsRow> table;
        table[key(texts::kTypeValue, texts::kMethodFloat)] = {&HashTween::PrepareFloatValue, &HashTween::StepFloatValue};
        table[key(texts::kTypeValue, texts::kMethodVector2)] = {&HashTween::PrepareVector2Value,
                                                                &HashTween::StepVector2Value};
        table[key(texts::kTypeValue, texts::kMethodVector3)] = {&HashTween::PrepareVector3Value,
                                                                &HashTween::StepVector3Value};
        table[key(texts::kTypeValue, texts::kMethodColor)] = {&HashTween::PrepareColorValue, &HashTween::StepColorValue};
        table[key(texts::kTypeValue, texts::kMethodRect)] = {&HashTween::PrepareRectValue, &HashTween::StepRectValue};
        table[key(texts::kTypeColor, texts::kMethodTo)] = {&HashTween::PrepareColor, &HashTween::StepColor};
        table[key(texts::kTypeMove, texts::kMethodTo)] = {&HashTween::PrepareMoveTo, &HashTween::StepMoveTo};
        table[key(texts::kTypeMove, texts::kMethodBy)] = {&HashTween::PrepareMoveRelative, &HashTween::StepMoveRelative};
        table[key(texts::kTypeMove, texts::kMethodAdd)] = {&HashTween::PrepareMoveRelative, &HashTween::StepMoveRelative};
        table[key(texts::kTypeScale, texts::kMethodTo)] = {&HashTween::PrepareScaleTo, &HashTween::StepScale};
        table[key(texts::kTypeScale, texts::kMethodBy)] = {&HashTween::PrepareScaleBy, &HashTween::StepScale};
        table[key(texts::kTypeScale, texts::kMethodAdd)] = {&HashTween::PrepareScaleAdd, &HashTween::StepScale};
        table[key(texts::kTypeRotate, texts::kMethodTo)] = {&HashTween::PrepareRotateTo, &HashTween::StepRotateTo};
        table[key(texts::kTypeRotate, texts::kMethodAdd)] = {&HashTween::PrepareRotateAdd,
                                                             &HashTween::StepRotateRelative};
        table[key(texts::kTypeRotate, texts::kMethodBy)] = {&HashTween::PrepareRotateBy, &HashTween::StepRotateRelative};
        table[key(texts::kTypeLook, texts::kMethodTo)] = {&HashTween::PrepareLook, &HashTween::StepLook};
        return table;
    }();
    return rows;
}

Ref<managed::Array<Vector3>> TargetsNewValues(int32_t length)
{
    return managed::Array<Vector3>::New(length);
}
} // namespace

bool HashTween::PrepareTargets()
{
    if (tweenType == nullptr)
        return true;
    std::string type = tweenType->ToUtf8();
    if (type == texts::kTypeStab)
    {
        if (!PrepareStab())
        {
            // No clip: nothing plays. Dropped, or its table would stay registered for ever.
            Discard();
            return false;
        }
        applyStep = &HashTween::StepStab;
        return true;
    }
    if (type == texts::kTypeAudio && reads::IsWord(tweenMethod, texts::kMethodTo))
    {
        if (!PrepareAudio())
            return false;
        applyStep = &HashTween::StepAudio;
        return true;
    }
    bool path = type == texts::kTypeMove && reads::IsWord(tweenMethod, texts::kMethodTo) &&
                reads::Has(arguments, texts::kPath);
    if (path || type == texts::kTypeShake || type == texts::kTypePunch)
    {
        // Shake, punch and path tweens come with the path kit; until then the start is abandoned.
        OrvelEngine::Debug::LogError(TweenText(texts::kKindNotBuiltError));
        Discard();
        return false;
    }
    if (tweenMethod == nullptr)
        return true;
    auto row = TargetsRows().find(type + '\n' + tweenMethod->ToUtf8());
    if (row == TargetsRows().end())
        return true;  // an unknown kind prepares nothing and has no apply step
    (this->*(row->second.prepare))();
    applyStep = row->second.step;
    return true;
}

void HashTween::ApplySpeedRule(float distance)
{
    if (reads::Has(arguments, texts::kSpeed))
        duration = std::fabs(distance) / reads::Read<float>(arguments, texts::kSpeed);
}

void HashTween::PrepareMoveTo()
{
    Ref<Transform> transform = get_transform();
    Vector3 start = isLocal ? transform->get_localPosition() : transform->get_position();
    Vector3 end = start;
    if (reads::Has(arguments, texts::kPosition))
        end = reads::VectorOrTransform(reads::Get(arguments, texts::kPosition).Get(), start,
                                       [](Transform* t) { return t->get_position(); });
    else
        end = reads::Components(arguments, end, reads::Replace);
    vector3Values = TargetsNewValues(3);
    (*vector3Values)[0] = start;
    (*vector3Values)[1] = end;
    if (reads::Has(arguments, texts::kFacePath) && reads::Read<bool>(arguments, texts::kFacePath))
        reads::Write(arguments.Get(), texts::kLookAt, end);
    ApplySpeedRule(Vector3::Distance(start, end));
}

void HashTween::PrepareMoveRelative()
{
    Ref<Transform> transform = get_transform();
    Vector3 start = transform->get_position();
    Vector3 end = start;
    if (reads::Has(arguments, texts::kAmount))
        end = start + reads::Read<Vector3>(arguments, texts::kAmount);
    else
        end = reads::Components(arguments, end, reads::Add);
    vector3Values = TargetsNewValues(5);
    (*vector3Values)[0] = start;
    (*vector3Values)[1] = end;
    (*vector3Values)[3] = start;
    (*vector3Values)[4] = transform->get_eulerAngles();
    if (reads::Has(arguments, texts::kFacePath) && reads::Read<bool>(arguments, texts::kFacePath))
        reads::Write(arguments.Get(), texts::kLookAt, end);
    ApplySpeedRule(Vector3::Distance(start, end));
}

void HashTween::PrepareScaleTo()
{
    Vector3 start = get_transform()->get_localScale();
    Vector3 end = start;
    if (reads::Has(arguments, texts::kScale))
        end = reads::VectorOrTransform(reads::Get(arguments, texts::kScale).Get(), start,
                                       [](Transform* t) { return t->get_localScale(); });
    else
        end = reads::Components(arguments, end, reads::Replace);
    vector3Values = TargetsNewValues(3);
    (*vector3Values)[0] = start;
    (*vector3Values)[1] = end;
    ApplySpeedRule(Vector3::Distance(start, end));
}

void HashTween::PrepareScaleBy()
{
    Vector3 start = get_transform()->get_localScale();
    Vector3 end = reads::Has(arguments, texts::kAmount)
                      ? Vector3::Scale(start, reads::Read<Vector3>(arguments, texts::kAmount))
                      : reads::Components(arguments, start, reads::Multiply);
    vector3Values = TargetsNewValues(3);
    (*vector3Values)[0] = start;
    (*vector3Values)[1] = end;
    ApplySpeedRule(Vector3::Distance(start, end));
}

void HashTween::PrepareScaleAdd()
{
    Vector3 start = get_transform()->get_localScale();
    Vector3 end = reads::Has(arguments, texts::kAmount) ? start + reads::Read<Vector3>(arguments, texts::kAmount)
                                                        : reads::Components(arguments, start, reads::Add);
    vector3Values = TargetsNewValues(3);
    (*vector3Values)[0] = start;
    (*vector3Values)[1] = end;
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
    HandOverToBody(false);
}

void HashTween::StepMoveRelative()
{
    Ref<Transform> transform = get_transform();
    positionBeforeStep = transform->get_position();
    bool looking = reads::Has(arguments, texts::kLookAt);
    Vector3 turned;
    if (looking)
    {
        // Keep the direction of a self-space move while the look update turns the object.
        turned = transform->get_eulerAngles();
        transform->set_eulerAngles((*vector3Values)[4]);
    }
    Vector3 current = EaseVector((*vector3Values)[0], (*vector3Values)[1]);
    (*vector3Values)[2] = current;
    transform->Translate(current - (*vector3Values)[3], space);
    (*vector3Values)[3] = current;
    if (looking)
        transform->set_eulerAngles(turned);
    HandOverToBody(false);
}

void HashTween::StepScale()
{
    Ref<Transform> transform = get_transform();
    Vector3 current = EaseVector((*vector3Values)[0], (*vector3Values)[1]);
    (*vector3Values)[2] = current;
    transform->set_localScale(percentage == 1.0f ? (*vector3Values)[1] : current);
}
} // namespace HashTweenKit
