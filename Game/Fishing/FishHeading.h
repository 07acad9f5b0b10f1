#pragma once
// The heading a fish swims on the table, in degrees about the vertical from +z (0 to 360), as the main road's trace
// gives it: its object's forward, or, for a kind the table holds flat (its forward turned straight down, where its
// Euler y no longer tells the heading), its x, along which its body then lies.
#include <cmath>

#include "ScriptAPI/Math/Mathf.h"
#include "ScriptAPI/Transform.h"

inline float FishHeadingOnTable(OrvelEngine::Transform* fish)
{
    OrvelEngine::Vector3 along = managed::NullCheck(fish)->get_forward();
    if (std::fabs(along.y) > 0.99f)
        along = fish->TransformDirection(OrvelEngine::Vector3(1.0f, 0.0f, 0.0f));
    const float heading = std::atan2(along.x, along.z) * OrvelEngine::Mathf::Rad2Deg;
    return heading < 0.0f ? heading + 360.0f : heading;
}
