#pragma once
// The demo level "Procedural Textures" (opened with --level "Procedural Textures"): an orthographic camera looks
// at three rows of two quads. The middle row: a procedural material whose graph "Checker" the worker generates
// at load (a 64 x 64 checker of two colours in 8-pixel cells), and one that shows its texture's baked 4 x 4
// gradient as stored. The top row: animated rings moving with "$time" (graph "Rings", updated every 42 ms), and
// the level's picture tinted through an image input (graph "Tint"). The bottom row: seeded noise shown through
// PVRTC (graph "Noise", its seed a constant of the linked data), and bands kept in the generated-texture cache
// (graph "Bands", behaviour 4). The package is written from ProceduralSample.package. Its objects use local IDs
// from 7400.
#include <cstdint>
#include <string>
#include <vector>

namespace sampleprocedural
{
constexpr const char* kLevelName = "Procedural Textures";
constexpr int32_t kFirstLocalID = 7400;
constexpr float kClearColor[3] = {0.12f, 0.12f, 0.16f};
constexpr float kViewHalfHeight = 5.0f;
// Each quad is a square of this half size, centred kQuadOffset left and right of the view's centre: both fit the
// player's portrait screen (2.8 units either side of the centre) and any wider one.
constexpr float kQuadHalfSize = 1.2f;
constexpr float kQuadOffset = 1.4f;
// The baked gradient: the package's "Gradient" output, left to right.
constexpr int kGradientSize = 4;
// The top and bottom rows' centres above and below the middle one.
constexpr float kRowOffset = 2.8f;
constexpr int kPictureSize = 64;
constexpr int kNoiseSeed = 7;
// The cached material's hash starts with this byte (then 1, 2, ... 15): its folder is "200123...15".
constexpr uint8_t kBandsHashFirst = 200;

// The package bytes from the text source; empty (with a message naming the file and line) when it is malformed.
std::vector<uint8_t> PackageFromText(const std::string& path);
bool WriteProceduralLevel(const std::string& path, const std::vector<uint8_t>& unlitTextureShaderBody);
} // namespace sampleprocedural
