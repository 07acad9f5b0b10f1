#pragma once
// "SampleFigure" on the demo level "Animator": a humanoid of 20 boxes on the sample figure's rig, seen from
// its side, bottom right of the swimmer. Its Animator walks it in place, then walks it mirrored, with foot
// IK, while a layer masked to the right arm waves that arm above its head. Left limbs are green, right ones
// red. Its objects use the level's local IDs 4536 to 4659.
#include <cstdint>
#include <string>

class SerializedFileWriter;

namespace samplefigure
{
constexpr int32_t kFirstLocalID = 4536, kLastLocalID = 4659;
constexpr float kBodyColor[3] = {0.85f, 0.85f, 0.88f};
constexpr float kLeftColor[3] = {0.25f, 0.8f, 0.3f};
constexpr float kRightColor[3] = {0.92f, 0.22f, 0.28f};
// The figure's root: standing at (kRootX, kRootY, 0), turned to face +x, kScale times the rig's size.
constexpr float kRootX = 4.0f, kRootY = -4.8f, kScale = 1.6f;

// The figure's reach: its script ("SampleFigureReach") swings a yellow target up and down in front of its
// chest, and from OnAnimatorIK pulls the figure's left hand onto it and turns its head, which has a dark face on
// its front, to look at it. These objects take local IDs kReachFirstLocalID to kReachLastLocalID, after the rest
// of the level.
constexpr int32_t kReachFirstLocalID = 15002, kReachLastLocalID = 15015;
constexpr float kTargetColor[3] = {1.0f, 1.0f, 0.0f};
constexpr float kFaceColor[3] = {0.2f, 0.1f, 0.05f};
// The target swings about (kTargetX, kTargetY, kTargetZ), kTargetSwing above and below, highest at time 0 and
// again every kTargetPeriod seconds: in front of the left shoulder, within the arm's reach.
constexpr float kTargetX = kRootX + 0.6f, kTargetY = kRootY + 1.5f * kScale, kTargetZ = 0.2f * kScale;
constexpr float kTargetSwing = 0.45f, kTargetPeriod = 1.0f, kTargetSize = 0.2f;

// Adds the figure's objects (ascending local IDs from kFirstLocalID) to the level; its boxes draw with the
// level's unlit shader. The rig, clips and controller are read from their text sources in sourceDir. Gives the
// local ID of the head's transform, the face's parent.
bool AddSampleFigure(SerializedFileWriter& file, const std::string& sourceDir, int32_t unlitShader,
                     int32_t& headTransform);
// The reach's objects, added after the level's other objects.
bool AddFigureReach(SerializedFileWriter& file, int32_t unlitShader, int32_t headTransform);
} // namespace samplefigure
