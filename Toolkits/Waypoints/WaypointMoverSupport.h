#pragma once
// What both waypoint movers do alike: copy a path's waypoints, size the wait times, read a waypoint's
// position, play their walk and idle clips and warn about a mover by its object's name.
#include <cstdint>
#include <string_view>

#include "Platform/Managed/Array.h"
#include "ScriptAPI/Component.h"
#include "ScriptAPI/Math/Vector3.h"
#include "ScriptAPI/Transform.h"

namespace OrvelEngine
{
class Animation;
class AnimationClip;
} // namespace OrvelEngine

namespace WaypointKit
{
// Seconds a mover's clips cross-fade over.
inline constexpr float kMoverClipFadeLength = 0.2f;
// A copy of the path's waypoint array (empty for none): the path may be edited during the walk.
managed::Ref<managed::Array<OrvelEngine::Transform>> CopiedWaypoints(managed::Array<OrvelEngine::Transform>* source);
// Absent: zeros for every waypoint; shorter: the old values first; long enough: the array itself.
managed::Ref<managed::Array<float>> SizedWaitTimes(managed::Array<float>* waitTimes, int32_t count);
// Waypoint k's world position raised by `heightOffset` (a null waypoint raises the null-reference error).
OrvelEngine::Vector3 WaypointPositionOf(managed::Array<OrvelEngine::Transform>* waypoints, int32_t k, float heightOffset);
// Cross-fades to (or, without `crossFade`, plays) the clip's name in mode 0 when both the clip and the
// component exist; otherwise nothing.
void PlayMoverClip(OrvelEngine::Animation* animation, OrvelEngine::AnimationClip* clip, bool crossFade);
// Logs the mover object's name followed by `tail` as a warning.
void WarnAboutMover(OrvelEngine::Component* mover, std::string_view tail);
} // namespace WaypointKit
