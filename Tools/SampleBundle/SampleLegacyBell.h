#pragma once
// Two more players in the demo level "Animator", after the figure: "SampleBell", a swinging square on a legacy
// Animation culled by its renderer, whose ring (its default clip, once) ends in an event that cross-fades it to
// a looping sway with an event of its own; and "SampleOverrideSwimmer", a cyan fish body below the swimmer
// played by an override controller of the swimmer's controller that swaps its fast stroke for the slow one, so
// it swims right at the slow stroke's speed (one unit a second).
#include <cstdint>

class SerializedFileWriter;

namespace samplelegacybell
{
constexpr int32_t kFirstLocalID = 7020, kLastLocalID = 7045;
constexpr float kBellX = -1.2f, kBellY = -3.0f;
constexpr float kBellColor[3] = {0.6f, 0.3f, 0.85f};
constexpr float kOverrideSwimmerY = -1.6f;
constexpr float kOverrideSwimmerColor[3] = {0.2f, 0.75f, 0.85f};
constexpr float kOverrideSwimSpeed = 1.0f;

// The swimmer's objects the two share: its quad mesh and shader, its rig, controller and the two strokes.
struct SwimmerParts
{
    int32_t bodyMesh, unlitShader, rig, controller, slowClip, fastClip;
};
void AddBellAndOverrideSwimmer(SerializedFileWriter& file, const SwimmerParts& swimmer);
} // namespace samplelegacybell
