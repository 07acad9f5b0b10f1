#include "Toolkits/Waypoints/WaypointMoverSupport.h"

#include "ScriptAPI/Animation.h"
#include "ScriptAPI/Debug.h"
#include "ScriptAPI/GameObject.h"
#include "Toolkits/Waypoints/WaypointTexts.h"

namespace WaypointKit
{
using managed::Ref;
using OrvelEngine::Transform;

Ref<managed::Array<Transform>> CopiedWaypoints(managed::Array<Transform>* source)
{
    const int32_t count = source == nullptr ? 0 : source->get_Length();
    Ref<managed::Array<Transform>> copy = managed::Array<Transform>::New(count);
    for (int32_t i = 0; i < count; ++i)
        (*copy)[i] = (*source)[i];
    return copy;
}

Ref<managed::Array<float>> SizedWaitTimes(managed::Array<float>* waitTimes, int32_t count)
{
    if (waitTimes != nullptr && waitTimes->get_Length() >= count)
        return Ref<managed::Array<float>>(waitTimes);
    Ref<managed::Array<float>> sized = managed::Array<float>::New(count);
    for (int32_t i = 0; waitTimes != nullptr && i < waitTimes->get_Length(); ++i)
        (*sized)[i] = (*waitTimes)[i];
    return sized;
}

OrvelEngine::Vector3 WaypointPositionOf(managed::Array<Transform>* waypoints, int32_t k, float heightOffset)
{
    Ref<Transform> waypoint = (*managed::NullCheck(waypoints))[k];
    OrvelEngine::Vector3 position = managed::NullCheck(waypoint.Get())->get_position();
    position.y += heightOffset;
    return position;
}

void PlayMoverClip(OrvelEngine::Animation* animation, OrvelEngine::AnimationClip* clip, bool crossFade)
{
    if (!OrvelEngine::Object::op_Implicit(clip) || !OrvelEngine::Object::op_Implicit(animation))
        return;
    Ref<System::String> clipName = clip->get_name();
    if (crossFade)
        animation->CrossFade(clipName.Get(), kMoverClipFadeLength, OrvelEngine::PlayMode::StopSameLayer);
    else
        animation->Play(clipName.Get(), OrvelEngine::PlayMode::StopSameLayer);
}

void WarnAboutMover(OrvelEngine::Component* mover, std::string_view tail)
{
    Ref<System::String> name = mover->get_gameObject()->get_name();
    Ref<System::String> warning = System::String::Concat(name.Get(), WaypointText(tail));
    OrvelEngine::Debug::LogWarning(warning.Get());
}
} // namespace WaypointKit
