#pragma once
// The waypoint kit's texts: marker child names, the name strip of run-time path objects, warnings.
#include <string_view>

#include "Platform/Managed/String.h"

namespace WaypointTexts
{
inline constexpr std::string_view kSphereMarkerName = "Waypoint";
inline constexpr std::string_view kCubeMarkerNameA = "WaypointStart";
inline constexpr std::string_view kCubeMarkerNameB = "WaypointEnd";
// Run-time copies of path objects carry the engine's clone mark; it is stripped before registering.
inline constexpr std::string_view kPathNameMarker = "(Clone)";
inline constexpr std::string_view kPathNameStrip = "(Clone)";
inline constexpr std::string_view kDuplicatePathWarningHead = "A waypoint path named '";
inline constexpr std::string_view kMessageEnd = "' is already registered; the first one stays.";
inline constexpr std::string_view kMissingPathWarningHead = "The object '";
inline constexpr std::string_view kMissingPathWarningTail = "' has no WaypointPath component; nothing registered.";
inline constexpr std::string_view kNoPathWarningTail = " has no path to walk.";
inline constexpr std::string_view kShortPathWarningTail =
    " has a path of fewer than two waypoints; it stands at its first waypoint.";
} // namespace WaypointTexts

namespace WaypointKit
{
inline System::String* WaypointText(std::string_view text)
{
    return managed::InternLiteral(text);
}
} // namespace WaypointKit

namespace WaypointTexts
{
// Called by name: each is the name of the segment mover's method it reaches.
inline constexpr std::string_view kNextWaypointRoutineName = "NextWaypoint";
inline constexpr std::string_view kAxisLockMessageName = "LockAxis";
} // namespace WaypointTexts
