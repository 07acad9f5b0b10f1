#pragma once
// The demo level "Skinned Arm" (Data/level0 of the sample bundle, opened with --level "Skinned Arm"): a camera
// and an arm of two bones, "Upper" and its child "Fore" at the elbow, drawn in its vertex colours by a skinned
// mesh renderer that updates its bounds from the bones; the sample script bends the elbow at a logged frame and logs the bounds
// before and after. Its legacy animation swells the upper arm through the mesh's blend shape "Bulge" in a loop: 0 until
// the rise time, full from the full time, and back to 0 after the event time as it came; at the event time it
// calls the script's OnArmBulge, which logs once.
#include <cstdint>
#include <string>
#include <vector>

namespace sampleskinnedarm
{
constexpr const char* kLevelName = "Skinned Arm";
// The arm object's place: the upper arm's bone sits there, the arm runs along +x.
constexpr float kArmX = -2.0f, kArmY = -0.5f, kArmZ = 8.0f;
constexpr int32_t kTurnFrame = 5;
constexpr float kElbowDegrees = 45.0f;
constexpr float kBulgeRiseSeconds = 0.5f, kBulgeFullSeconds = 1.0f, kBulgeEventSeconds = 1.25f;
// Below it the "Skeleton Arm": the same arm on an Animator without a Transform hierarchy, skinned from the
// Animator's skeleton; its clip bends the elbow from straight to kSkeletonElbowDegrees up at its first second and
// back every two seconds, and its script ("SampleSkeletonArm") logs the arm's bounds at kSkeletonReportFrame.
constexpr float kSkeletonArmY = kArmY - 2.5f, kSkeletonElbowDegrees = 60.0f;
constexpr int32_t kSkeletonReportFrame = 51;
// The level's own vertex-colour shader object.
constexpr int64_t kShaderLocalID = 15;

// shaderBody: the stored shader the arm's material draws with.
bool WriteSkinnedArmLevel(const std::string& path, const std::vector<uint8_t>& shaderBody);
} // namespace sampleskinnedarm
