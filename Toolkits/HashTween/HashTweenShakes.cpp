// Shake and punch tweens: offsets around a centre captured at the start. A shake draws a random
// offset whose bound shrinks to nothing; a punch follows a decaying oscillation. Also the rigid-body
// hand-over the moving steps share.
#include <bit>
#include <cmath>
#include <cstdint>

#include "ScriptAPI/Math/Quaternion.h"
#include "Toolkits/HashTween/HashTweenBodies.h"
#include "ScriptAPI/Random.h"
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
// Slot 0 the centre, 1 the amplitude (`amount`, else x, y and z that are present), 2 the offset,
// 3 the previous offset, 4 the angles a punch moves under.
Ref<managed::Array<Vector3>> ShakesValues(HashTween::Hashtable* arguments, Vector3 centre)
{
    Ref<managed::Array<Vector3>> values = managed::Array<Vector3>::New(5);
    (*values)[0] = centre;
    (*values)[1] = reads::Has(arguments, texts::kAmount) ? reads::Read<Vector3>(arguments, texts::kAmount)
                                                         : reads::Components(arguments, Vector3(0, 0, 0), reads::Replace);
    return values;
}

// A random offset within plus or minus the amplitude times what is left of the tween.
Vector3 ShakesOffset(Vector3 amplitude, float percentage)
{
    float left = 1.0f - percentage;
    auto draw = [left](float axis) { return OrvelEngine::Random::Range(-(axis * left), axis * left); };
    float x = draw(amplitude.x);
    float y = draw(amplitude.y);
    float z = draw(amplitude.z);
    return Vector3(x, y, z);
}

float ShakesPunchAxis(float amplitude, float percentage, float kept)
{
    if (amplitude > 0.0f)
        return HashTween::PunchCurve(amplitude, percentage);
    if (amplitude < 0.0f)
        return -HashTween::PunchCurve(-amplitude, percentage);
    return kept;
}

Vector3 ShakesPunchOffset(Vector3 amplitude, float percentage, Vector3 kept)
{
    return Vector3(ShakesPunchAxis(amplitude.x, percentage, kept.x), ShakesPunchAxis(amplitude.y, percentage, kept.y),
                   ShakesPunchAxis(amplitude.z, percentage, kept.z));
}

} // namespace

float HashTween::PunchCurve(float amplitude, float value)
{
    if (value == 0.0f || value == 1.0f)
        return 0.0f;
    const float twoPi = std::bit_cast<float>(uint32_t{0x40C90FDB});
    const float period = std::bit_cast<float>(uint32_t{0x3E99999A});
    float envelope = std::pow(2.0f, value * -10.0f);
    float angle = (value * twoPi) / period;
    return (amplitude * envelope) * std::sin(angle);
}

void HashTween::HandOverPosition()
{
    Ref<Transform> transform = get_transform();
    positionAfterStep = transform->get_position();
    if (!usePhysics)
        return;
    transform->set_position(positionBeforeStep);
    if (Ref<OrvelEngine::Component> body = bodies::BodyOf(get_gameObject().Get()))
        bodies::MoveBody(body.Get(), positionAfterStep);
}

void HashTween::HandOverRotation()
{
    Ref<Transform> transform = get_transform();
    positionAfterStep = transform->get_eulerAngles();
    if (!usePhysics)
        return;
    transform->set_eulerAngles(positionBeforeStep);
    if (Ref<OrvelEngine::Component> body = bodies::BodyOf(get_gameObject().Get()))
        bodies::TurnBody(body.Get(), Quaternion::Euler(positionAfterStep));
}

void HashTween::PrepareShakePosition()
{
    Ref<Transform> transform = get_transform();
    vector3Values = ShakesValues(arguments, isLocal ? transform->get_localPosition() : transform->get_position());
}

void HashTween::PrepareShakeScale()
{
    vector3Values = ShakesValues(arguments, get_transform()->get_localScale());
}

void HashTween::PrepareShakeRotation()
{
    vector3Values = ShakesValues(arguments, get_transform()->get_eulerAngles());
}

void HashTween::PreparePunchPosition()
{
    vector3Values = ShakesValues(arguments, Vector3(0, 0, 0));
    (*vector3Values)[4] = get_transform()->get_eulerAngles();
}

void HashTween::PreparePunchRotation()
{
    vector3Values = ShakesValues(arguments, Vector3(0, 0, 0));
}

void HashTween::PreparePunchScale()
{
    vector3Values = ShakesValues(arguments, get_transform()->get_localScale());
}

void HashTween::StepShakePosition()
{
    Ref<Transform> transform = get_transform();
    positionBeforeStep = transform->get_position();
    Vector3 centre = (*vector3Values)[0];
    if (isLocal)
        transform->set_localPosition(centre);
    else
        transform->set_position(centre);
    Vector3 offset = ShakesOffset((*vector3Values)[1], percentage);
    (*vector3Values)[2] = offset;
    if (isLocal)
        transform->set_localPosition(transform->get_localPosition() + offset);
    else
        transform->set_position(transform->get_position() + offset);
    HandOverPosition();
}

void HashTween::StepShakeScale()
{
    Ref<Transform> transform = get_transform();
    transform->set_localScale((*vector3Values)[0]);
    Vector3 offset = ShakesOffset((*vector3Values)[1], percentage);
    (*vector3Values)[2] = offset;
    transform->set_localScale(transform->get_localScale() + offset);
}

void HashTween::StepShakeRotation()
{
    Ref<Transform> transform = get_transform();
    positionBeforeStep = transform->get_eulerAngles();
    transform->set_eulerAngles((*vector3Values)[0]);
    Vector3 offset = ShakesOffset((*vector3Values)[1], percentage);
    (*vector3Values)[2] = offset;
    transform->Rotate(offset, space);
    HandOverRotation();
}

void HashTween::StepPunchPosition()
{
    Ref<Transform> transform = get_transform();
    positionBeforeStep = transform->get_position();
    bool looking = reads::Has(arguments, texts::kLookAt);
    Vector3 turned;
    if (looking)
    {
        // Punch in the directions the object had at the start while the look update turns it.
        turned = transform->get_eulerAngles();
        transform->set_eulerAngles((*vector3Values)[4]);
    }
    Vector3 offset = ShakesPunchOffset((*vector3Values)[1], percentage, (*vector3Values)[2]);
    (*vector3Values)[2] = offset;
    transform->Translate(offset - (*vector3Values)[3], space);
    (*vector3Values)[3] = offset;
    if (looking)
        transform->set_eulerAngles(turned);
    HandOverPosition();
}

void HashTween::StepPunchRotation()
{
    Ref<Transform> transform = get_transform();
    positionBeforeStep = transform->get_eulerAngles();
    Vector3 offset = ShakesPunchOffset((*vector3Values)[1], percentage, (*vector3Values)[2]);
    (*vector3Values)[2] = offset;
    transform->Rotate(offset - (*vector3Values)[3], space);
    (*vector3Values)[3] = offset;
    HandOverRotation();
}

void HashTween::StepPunchScale()
{
    Vector3 offset = ShakesPunchOffset((*vector3Values)[1], percentage, (*vector3Values)[2]);
    (*vector3Values)[2] = offset;
    get_transform()->set_localScale((*vector3Values)[0] + offset);
}
} // namespace HashTweenKit
