#pragma once
// The sample's segment walker: a green square, "SampleWalker", that walks the sample path one tween of the
// hash-table kit per segment, there and back from start, in a row of its own below the cube (the path lowered by
// the walker's height offset). It rests a moment at the path's far end, and its animation component is asked for
// the walk clip while it moves (its height squashed each half second, a logged step each time) and the idle
// clip while it stands (its scale pulsing).
#include <cstdint>

#include "Tools/SampleBundle/SampleMotion.h"

class SerializedFileWriter;

namespace samplesegmentwalker
{
// The walker's row: the path's waypoints lowered by the height offset.
constexpr float kWalkerHeightOffset = -5.9f;
constexpr float kWalkerY = samplemotion::kWaypointY + kWalkerHeightOffset;
// Units a second along each segment.
constexpr float kWalkerSpeed = 0.5f;
// Seconds it stands at the far end of the path.
constexpr float kFarEndWait = 0.5f;
constexpr const char* kWalkClipName = "SampleWalk";
constexpr const char* kIdleClipName = "SampleIdle";

// Local IDs from 720: the script asset, the two clips, then the walker's objects (to 729).
constexpr int32_t kWalkerScriptLocalID = 720;
constexpr int32_t kWalkClipLocalID = 721;
constexpr int32_t kIdleClipLocalID = 722;
constexpr int32_t kFirstObjectLocalID = 723;

// Its step logger and that script's asset, after the rest of the file (IDs ascend).
constexpr int32_t kStepsLocalID = 7000;
constexpr int32_t kStepsScriptLocalID = 7001;

// The script asset, the clips and the walker with its animation component.
void AddSegmentWalker(SerializedFileWriter& file);
// The walker's step logger, last in the file.
void AddWalkerSteps(SerializedFileWriter& file);
} // namespace samplesegmentwalker
