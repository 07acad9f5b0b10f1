#pragma once
// Walks an object along a path one segment at a time while the forward or back key is held, at a steady
// speed in units a second, a little above the path.
#include "Platform/Managed/Array.h"
#include "ScriptAPI/MonoBehaviour.h"
#include "ScriptAPI/Transform.h"

namespace WaypointKit
{
class WaypointPath;

class PathScrubDemo : public OrvelEngine::MonoBehaviour
{
    ORVEL_CLASS(PathScrubDemo)
public:
    ORVEL_DECLARE_FIELD(path, managed::Ref<WaypointPath>);
    ORVEL_DECLARE_FIELD(scrubSpeed, float);
    ORVEL_DECLARE_FIELD(scrubHeight, float);
    ORVEL_DECLARE_FIELD_WITH(waypoints, (.NotSerialized()), managed::Ref<managed::Array<OrvelEngine::Transform>>);
    ORVEL_DECLARE_FIELD_WITH(segmentIndex, (.NotSerialized()), int32_t);
    ORVEL_DECLARE_FIELD_WITH(segmentEnds, (.NotSerialized()), managed::Ref<managed::Array<OrvelEngine::Transform>>);
    ORVEL_DECLARE_FIELD_WITH(progress, (.NotSerialized()), float);
    ORVEL_DECLARE_FIELD_WITH(progressRate, (.NotSerialized()), float);

    void Ctor();
    ORVEL_DECLARE_METHOD(Start, void());
    ORVEL_DECLARE_METHOD(Update, void());

private:
    void TakeSegment(int32_t index);
    bool SegmentHasLength();
};
} // namespace WaypointKit
