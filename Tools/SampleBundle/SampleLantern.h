#pragma once
// "SampleLantern" in the demo level "Animator", at the upper left: a fish body on an Animator whose clip
// ("LanternGlow.clip") brightens its renderer's colour from deep blue to pale yellow and back once a second,
// calls the script's OnGlowBrightest at the bright half second, and carries root motion to the right. Its
// script ("SampleLantern") takes the root motion over in OnAnimatorMove and moves the fish itself: up and down
// between kLanternLow and kLanternHigh at kLanternClimb units a second, never to the right.
#include <cstdint>

class SerializedFileWriter;

namespace samplelantern
{
// The clip and the controller (read from their text sources by the level) come first, the rest follows.
constexpr int32_t kClipLocalID = 7050, kControllerLocalID = 7051, kLastLocalID = 7061;
constexpr float kLanternX = -5.0f, kLanternLow = 2.0f, kLanternHigh = 4.2f, kLanternClimb = 1.0f;
// The clip's colours at its start (and end) and at its half second.
constexpr float kDimColor[3] = {0.10f, 0.15f, 0.45f};
constexpr float kBrightColor[3] = {1.0f, 0.95f, 0.35f};

// The swimmer's rig, its body quad's mesh and the level's unlit shader; false when the script's fields fail.
bool AddLantern(SerializedFileWriter& file, int32_t rig, int32_t bodyMesh, int32_t unlitShader);
} // namespace samplelantern
