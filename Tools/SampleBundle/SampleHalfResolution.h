#pragma once
// The demo level "Half Resolution" (opened with --level "Half Resolution"): a camera clearing to a dark blue looks
// at a green block that fills the left half of the view; the block's script asks the screen for half its size at
// its start, so the engine renders every frame at half the width and height and the host stretches it over the
// screen. Its objects use local IDs from 3800.
#include <cstdint>
#include <string>
#include <vector>

namespace samplehalfresolution
{
constexpr const char* kLevelName = "Half Resolution";
constexpr int32_t kFirstLocalID = 3800;
constexpr float kClearColor[3] = {0.05f, 0.1f, 0.3f};
constexpr float kBlockColor[3] = {0.2f, 0.8f, 0.3f};
// An orthographic camera of half height kViewHalfHeight at the origin looking along +z; the block (half size
// kViewHalfHeight) stands to its left, its right edge on the view's centre line.
constexpr float kViewHalfHeight = 5.0f;

bool WriteHalfResolutionLevel(const std::string& path, const std::vector<uint8_t>& unlitShaderBody);
} // namespace samplehalfresolution
