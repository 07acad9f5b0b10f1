#pragma once
// The demo level "Procedural Textures" (opened with --level "Procedural Textures"): an orthographic camera looks
// at three rows of two quads. The middle row: a procedural material whose graph "Checker" the worker generates
// at load (a 64 x 64 checker of two colours in 8-pixel cells), and one that shows its texture's baked 4 x 4
// gradient as stored. The top row: animated rings moving with "$time" (graph "Rings", updated every 42 ms), and
// the level's picture tinted through an image input (graph "Tint"). The bottom row: seeded noise shown through
// PVRTC (graph "Noise", its seed a constant of the linked data), and bands kept in the generated-texture cache
// (graph "Bands", behaviour 4). The package is written from ProceduralSample.package. Its objects use local IDs
// from 7400.
#include <cmath>
#include <cstdint>
#include <cstring>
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

// The level's picture the tint graph reads: a yellow sun over green hills under a blue sky; row 0 at the bottom.
inline void PicturePixel(int x, int y, uint8_t* rgba)
{
    static const uint8_t kSky[4] = {90, 160, 235, 255}, kSun[4] = {255, 220, 40, 255}, kGrass[4] = {60, 170, 60, 255};
    const float dx = x - 42.0f, dy = y - 44.0f;
    const float hill = 14.0f + 6.0f * std::sin(x * 0.12f);
    std::memcpy(rgba, y < hill ? kGrass : dx * dx + dy * dy < 100.0f ? kSun : kSky, 4);
}

// The package bytes from the text source; empty (with a message naming the file and line) when it is malformed.
std::vector<uint8_t> PackageFromText(const std::string& path);
bool WriteProceduralLevel(const std::string& path, const std::vector<uint8_t>& unlitTextureShaderBody);
} // namespace sampleprocedural
