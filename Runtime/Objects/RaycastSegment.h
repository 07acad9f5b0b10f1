#pragma once
// The records of the physics module's batch segment query (IRaycast::BatchIntersect): the segments, world space,
// each with the caller's own index, and the hit nearest to each segment's start on a solid collider in the
// layer mask (static colliders only when asked). The query may run from several threads at once.
#include <cstdint>

#include "Runtime/Objects/ModuleInterfaces.h"

struct RaycastSegment
{
    uint32_t index;
    float from[3];
    float to[3];
};

struct RaycastSegmentHit
{
    uint32_t index;
    ModuleRaycastHit hit;
};
