#pragma once
// The engine sprites of the demo level: a ring drawn here on a readable texture (a transparent hole and
// transparent margins round it) and two sprites on it: the full rectangle as a quad, and a tight mesh traced from
// the ring's alpha as an importer makes it (trimmed to the outline, the UVs derived by the player at load).
#include <cstdint>
#include <vector>

#include "Runtime/Math/Rect.h"

class SerializedFileWriter;

namespace sampleenginesprites
{
constexpr int kRingSide = 64;
constexpr float kRingOuterRadius = 26.0f;
constexpr float kRingInnerRadius = 11.0f;
constexpr uint8_t kRingColor[4] = {235, 140, 30, 255};
constexpr uint8_t kRingEdgeColor[4] = {150, 70, 10, 255};

constexpr int32_t kRingTextureLocalID = 980;
constexpr int32_t kRingQuadSpriteLocalID = 981;
constexpr int32_t kRingTightSpriteLocalID = 982;

// A readable RGBA32 texture of the pixels (bottom row first) as stored; false when it cannot be made.
bool TextureBody(const char* name, int width, int height, const std::vector<uint8_t>& rgba, std::vector<uint8_t>& bytes);
// A sprite over the texture's rectangle (pixels): a quad about its centre, its UVs derived by the player at load.
std::vector<uint8_t> QuadSpriteBody(const char* name, int32_t textureLocalID, const Rectf& rect, float pixelsToUnits);
// The ring's pixels, bottom row first, RGBA32.
std::vector<uint8_t> RingPixels();
// The texture and both sprites; false when the texture or the tight mesh cannot be made.
bool AddRingSprites(SerializedFileWriter& file);
} // namespace sampleenginesprites
