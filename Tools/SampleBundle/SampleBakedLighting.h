#pragma once
// The demo level "Baked Lighting" (opened with --level "Baked Lighting"): a camera looking down at a floor lit only
// by its lightmap, generated here from an analytic sun (warm at the left, cooler to the right, with the soft-edged
// shadow of the ball), and a ball lit by a box of light probes around it (warm light from the left, cool from the
// right) and by a pixel point light in front of it; a real-time sun from the same side casts the ball's shadow onto
// a white tile lying on the floor at its right; a shadowing spot light straight above a second tile at its left
// throws the shadow of a small square hanging between them into its pool. At the front left a smaller ball stands
// outside the probes' box, lit by the box's outer cells; its script "SampleBakedLightingReport" logs it and loads
// the annex level on top, whose tile at the front right brings a lightmap of its own (a lamp's green pool) that
// the loaded level's lightmaps are appended to; the sun's shadow of a hanging square falls into the pool. Its objects use local IDs from 12000, the sun's, the tiles', the
// spot's and the outer ball's from 16000; the annex's from 17000.
#include <cstdint>
#include <string>
#include <vector>

namespace samplebakedlighting
{
constexpr const char* kLevelName = "Baked Lighting";
constexpr int32_t kFirstLocalID = 12000;
// The floor from -kFloorHalf to kFloorHalf in x and z at y = 0; the ball of radius 1 resting on it at the origin.
constexpr float kFloorHalf = 5.0f;
constexpr float kBallRadius = 1.0f;
constexpr float kBallCentre[3] = {0.0f, 1.0f, 0.0f};
constexpr int kLightmapSize = 64;
// The direction towards the baked sun: from the upper left and a little behind.
constexpr float kSunDirection[3] = {-0.6f, 0.7f, 0.4f};
// Probe light: warm from the left, cool from the right.
constexpr float kWarm[3] = {1.0f, 0.55f, 0.2f};
constexpr float kCool[3] = {0.2f, 0.45f, 1.0f};
constexpr float kLampPosition[3] = {0.0f, 1.2f, -2.2f};
constexpr float kLampColor[3] = {1.0f, 1.0f, 0.8f};
constexpr float kLampRange = 3.0f;
// Outside the probes' box (x and z within 2.5 of the centre) at the front left.
constexpr float kOuterBallRadius = 0.5f;
constexpr float kOuterBallCentre[3] = {-3.0f, 0.5f, -3.3f};
constexpr const char* kOuterBallName = "Outer Ball";
// The annex level, loaded on top: its tile lies on the floor at the front right.
constexpr const char* kAnnexLevelName = "Baked Lighting Annex";
constexpr const char* kAnnexTileName = "Annex Tile";
constexpr float kAnnexTileHalf = 0.7f;
constexpr float kAnnexTileCentre[3] = {3.0f, 0.02f, -3.3f};
// A white square hanging low over the tile: the real-time sun (which travels along (0.557, -0.766, 0.321))
// throws its shadow onto the tile's back right quarter, round kAnnexShadowCentre, beside the pool's middle; the
// tile receives it through the shadows collected on screen.
constexpr float kAnnexCasterHalf = 0.25f, kAnnexCasterHeight = 1.2f;
constexpr float kAnnexShadowCentre[2] = {3.3f, -2.95f}; // x, z
constexpr float kAnnexCasterCentre[3] = {kAnnexShadowCentre[0] - 0.557f / 0.766f * kAnnexCasterHeight,
                                         kAnnexTileCentre[1] + kAnnexCasterHeight,
                                         kAnnexShadowCentre[1] - 0.321f / 0.766f * kAnnexCasterHeight};
// The camera above and before the ball, pitched down.
constexpr float kCameraY = 5.0f, kCameraZ = -7.5f, kCameraPitchDegrees = 32.0f;

// The lightmap's texels, bottom row first (RGBA): what a person sees on the floor.
std::vector<uint8_t> BakeFloorLightmap();
// The annex tile's lightmap texels, as above.
std::vector<uint8_t> BakeAnnexLightmap();
// The probes' nine coefficients per channel: probe i of the box (x = bit 0, y = bit 1, z = bit 2).
std::vector<float> ProbeCoefficients(int probe);

// diffuse, lightmapped: the stored shaders the level keeps copies of.
bool WriteBakedLightingLevel(const std::string& path, const std::vector<uint8_t>& diffuse,
                             const std::vector<uint8_t>& lightmapped);
bool WriteBakedLightingAnnexLevel(const std::string& path, const std::vector<uint8_t>& diffuse,
                                  const std::vector<uint8_t>& lightmapped);
} // namespace samplebakedlighting
