#pragma once
// The demo level "Waypoint Examples" (opened with --level "Waypoint Examples"): the waypoint kit's example scripts
// under an orthographic camera of half height 5, all drawn from one white sprite tinted per object. Along the top
// an orange walker ("Fish", a tween mover at 4 units a second) walks a four-point path whose waypoint messages reach
// its MoverMessageDemo with each kind of value: a text logged and an angle to swing to at waypoint 1, the
// reached-waypoint line and a two-second hold at waypoint 2, an object logged and nothing at waypoint 3. A violet
// SpinDemo turns at the top right. The RuntimePathDemo panel (its buttons at the top left) makes walker and path A
// or B from the green walker and the path templates at its anchors. Along the bottom a blue PathScrubDemo walker
// follows a three-segment path while the right arrow key is held (the left one walks back). "Waypoint Examples
// Report" (SampleWaypointExamplesReport) logs the walker's hold and walk on, what the panel makes and the scrub
// walker's arrival. Local IDs 500, 501 (the toolkit's collection and sprite scripts) and 9500 to 9999 of its own
// level.
#include <string>

#include "Game/Sample/SampleWaypointExamplesLayout.h"

namespace samplewaypointexamples
{
bool WriteWaypointExamplesLevel(const std::string& path);
} // namespace samplewaypointexamples
