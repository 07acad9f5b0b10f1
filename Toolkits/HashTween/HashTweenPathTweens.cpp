// Move tweens along a path: the control points built once at the start, the curve evaluated at the
// eased progress every step, and the look-ahead point for objects that face along the path.
#include "ScriptAPI/Debug.h"
#include "ScriptAPI/Math/Mathf.h"
#include "Toolkits/HashTween/HashTween.h"
#include "Toolkits/HashTween/HashTweenTableReads.h"

namespace HashTweenKit
{
using managed::Ref;
using OrvelEngine::Mathf;
using OrvelEngine::Transform;
using OrvelEngine::Vector3;
using Points = HashTween::Points;
namespace texts = HashTweenTexts;
namespace reads = HashTweenKit::TableReads;

namespace
{
// A Vector3 array is copied; anything else must be a Transform array (else the invalid-cast error),
// whose world positions are read now and not followed later.
Ref<Points> PathTweenPoints(System::Object* path)
{
    if (reads::IsExactly<Points>(path))
    {
        auto* given = static_cast<Points*>(path);
        Ref<Points> copy = Points::New(given->get_Length());
        for (int32_t i = 0; i < given->get_Length(); ++i)
            (*copy)[i] = (*given)[i];
        return copy;
    }
    auto* transforms = managed::Cast<HashTween::Transforms>(managed::NullCheck(path));
    return HashTween::PathPositions(transforms);
}

bool PathTweenFlag(HashTween::Hashtable* table, std::string_view key, bool absent)
{
    return reads::Has(table, key) ? reads::Read<bool>(table, key) : absent;
}
} // namespace

float HashTween::EaseAt(float value) const
{
    EasingFunction curve = easeFunction != nullptr ? easeFunction : EasingFor(EaseType::Linear);
    return curve(0.0f, 1.0f, value);
}

bool HashTween::PreparePath()
{
    Ref<System::Object> value = reads::Get(arguments, texts::kPath);
    Ref<Points> points = PathTweenPoints(value);
    int32_t count = points->get_Length();
    (void)(*points)[0];  // an empty path abandons the start here
    bool refused = count == 1;
    if (refused)
    {
        OrvelEngine::Debug::LogError(TweenText(texts::kPathTooShortMessage));
        Discard();
    }
    Ref<Transform> transform = get_transform();
    Vector3 standing = isLocal ? transform->get_localPosition() : transform->get_position();
    bool approach = standing != (*points)[0] && PathTweenFlag(arguments, texts::kApproachPath, true);
    int32_t first = approach ? 2 : 1;
    Ref<Points> controls = Points::New(count + first + 1);
    if (approach)
        (*controls)[1] = standing;
    for (int32_t i = 0; i < count; ++i)
        (*controls)[first + i] = (*points)[i];
    int32_t last = controls->get_Length() - 1;
    (*controls)[0] = (*controls)[1] + ((*controls)[1] - (*controls)[2]);
    (*controls)[last] = (*controls)[last - 1] + ((*controls)[last - 1] - (*controls)[last - 2]);
    if ((*controls)[1] == (*controls)[last - 1])
    {
        (*controls)[0] = (*controls)[last - 2];
        (*controls)[last] = (*controls)[2];
    }
    vector3Values = controls;
    pathSpline = managed::New<PathSpline>(controls.Get());
    if (refused)
        return false;
    if (reads::Has(arguments, texts::kSpeed))
    {
        // The speed is over the stretch travelled: the points passed through, not the phantoms,
        // whose extra segments would slow the object down.
        Ref<Points> travelled = Points::New(last - 1);
        for (int32_t i = 1; i < last; ++i)
            (*travelled)[i - 1] = (*controls)[i];
        duration = MeasurePath(travelled) / reads::Read<float>(arguments, texts::kSpeed);
    }
    return true;
}

void HashTween::StepPath()
{
    Ref<Transform> transform = get_transform();
    positionBeforeStep = transform->get_position();
    Vector3 point = pathSpline->Interpolate(Mathf::Clamp(EaseAt(percentage), 0.0f, 1.0f));
    if (isLocal)
        transform->set_localPosition(point);
    else
        transform->set_position(point);
    if (PathTweenFlag(arguments, texts::kFacePath, false))
    {
        float lead = reads::Has(arguments, texts::kLeadFraction) ? reads::Read<float>(arguments, texts::kLeadFraction)
                                                                 : DefaultValues::defaultLeadFraction;
        float ahead = Mathf::Clamp(EaseAt(Mathf::Min(1.0f, percentage + lead)), 0.0f, 1.0f);
        reads::Write(arguments.Get(), texts::kLookAt, pathSpline->Interpolate(ahead));
    }
    HandOverPosition();
}
} // namespace HashTweenKit
