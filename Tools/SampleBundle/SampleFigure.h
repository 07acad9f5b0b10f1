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

// Adds the figure's objects (ascending local IDs from kFirstLocalID) to the level; its boxes draw with the
// level's unlit shader. The rig, clips and controller are read from their text sources in sourceDir.
bool AddSampleFigure(SerializedFileWriter& file, const std::string& sourceDir, int32_t unlitShader);
} // namespace samplefigure
