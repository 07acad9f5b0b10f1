#pragma once
// The demo level's ribbons: a three-point line between the sign and the cube, tapering from 0.2 to nothing with a
// colour ramp from crimson to cyan, and a magenta trail behind the path-tweened green square, fading out over its time.
// Both draw through one material on the built-in default sprite shader with its default white texture.
#include <cstdint>

class SerializedFileWriter;

namespace samplestriprenderers
{
// Local IDs 2300..2305: the ribbon material, the line's game object, transform and renderer, the trail renderer.
constexpr int32_t kRibbonMaterialLocalID = 2300;
constexpr int32_t kLineObjectLocalID = 2301;
constexpr int32_t kTrailRendererLocalID = 2304;

// The line's world points (at the rings' distance), its widths and colours.
constexpr float kLinePoints[3][3] = {{-0.7f, 2.05f, 8.0f}, {0.3f, 1.8f, 8.0f}, {1.2f, 2.05f, 8.0f}};
constexpr float kLineStartWidth = 0.2f;
constexpr float kLineEndWidth = 0.0f;
constexpr uint8_t kLineStartColor[4] = {220, 20, 60, 255};
constexpr uint8_t kLineEndColor[4] = {0, 200, 255, 255};

// The trail: its colour (opaque at the head, clear at the tail), widths, time and minimum distance.
constexpr uint8_t kTrailColor[3] = {230, 40, 200};
constexpr float kTrailStartWidth = 0.12f;
constexpr float kTrailEndWidth = 0.04f;
constexpr float kTrailSeconds = 4.0f;
constexpr float kTrailMinDistance = 0.02f;

// builtinFileID is the level's file ID of the built-in resources.
void AddStripRenderers(SerializedFileWriter& file, int32_t builtinFileID, int32_t trailGameObject);
} // namespace samplestriprenderers
