#pragma once
// The demo level "Terrain" (opened with --level "Terrain"): the terrain asset "Sample Terrain", a round hill with a
// ridge running off it beside a shallow basin, 129 x 129 heights at 3 levels over (256, 40, 256), its errors and ranges
// computed here; five splat layers on drawn textures with two alphamaps; a grass and a rock detail layer; two tree
// prefabs (a pine and a broad tree, each with bark and leaf materials and a capsule collider), 60 trees on the lower
// slopes and a probe tree; a default physic material; a camera looking over it and the sun. East of it, its neighbour
// "Flat Terrain Data": the same grid, rising at its west edge to meet the hill terrain's east edge and settling to a
// plain, grass and a sand stream. The GameObjects "Sample Terrain" (at the origin) and "Flat Terrain" (256 units east)
// carry the two terrain components (the base map drawn beyond 120 units), and "Terrain Report" the script that makes
// them neighbours and logs the hill's heights at the report points. "Sample Terrain" also carries a terrain collider
// (with the trees' capsules); a wind zone blows over the level, and a crate dropped over the south-east slope falls
// onto the ground; the report logs the ground under the crate, the crate at rest, a ray down onto the terrain and a ray
// along +x onto the probe tree's capsule. A pine with a Tree component stands near the crate. Local IDs 2800 to 2849,
// 3100 to 3105, 3660 to 3666 and 13000 to 13016.
#include <algorithm>
#include <cmath>
#include <cstdint>
#include <string>
#include <vector>

namespace sampleterrain
{
constexpr const char* kLevelName = "Terrain";
constexpr const char* kTerrainName = "Sample Terrain";
constexpr const char* kFlatTerrainName = "Flat Terrain";
constexpr const char* kFlatTerrainDataName = "Flat Terrain Data";
constexpr int kLevels = 3;
constexpr int kSide = 16 * (1 << kLevels) + 1;
constexpr float kSize[3] = {256.0f, 40.0f, 256.0f};
constexpr int kTreeCount = 60;
// Both terrains draw details this far from the camera (the hill terrain's grass band near its south edge is in
// reach of the level's camera).
constexpr float kDetailDistance = 180.0f;
// Trees nearer the camera than this are drawn as their meshes, farther ones as billboards.
constexpr float kTreeMeshDistance = 50.0f;
// Where the report samples the hill terrain's height (world x, z): on height samples, two units apart.
constexpr float kReportPoints[3][2] = {{128.0f, 154.0f}, {64.0f, 64.0f}, {200.0f, 40.0f}};

// The crate (a unit box on a Rigidbody) starts kCrateDrop above the ground at (x, z); the report reads the crate
// after kReportAfter seconds. The probe tree is a pine (capsule radius 0.3, height 7, centre 3.5 up) at world
// (x, z); the report's ray runs along +x kProbeRayHeight above its base from kProbeRayStart units west of it.
constexpr float kCrate[2] = {146.0f, 68.0f};
constexpr float kCrateDrop = 6.0f;
constexpr float kReportAfter = 2.5f;
constexpr float kProbeTree[2] = {156.0f, 72.0f};
constexpr float kProbeRadius = 0.3f;
constexpr float kProbeRayHeight = 2.0f;
constexpr float kProbeRayStart = 4.0f;
constexpr float kRayDown[2] = {140.0f, 60.0f};
// A pine standing on its own (a Tree component on it), turned a quarter about y, on the ground at (x, z).
constexpr const char* kStandalonePineName = "Standalone Pine";
constexpr float kStandalonePineAt[2] = {140.0f, 75.0f};

// The shader sources the level stores, by their file names under the shader sources folder.
struct TerrainShaderSources
{
    std::string bark, leaves, billboard;
};

// The hill terrain's shape over normalised 0..1 coordinates, as a fraction of its height.
inline float HillShape(float x, float z)
{
    // Normalised 0..1 coordinates: a round hill north of the centre, a ridge running south-east from it and a
    // basin in the south-west.
    const float hill = std::exp(-((x - 0.5f) * (x - 0.5f) + (z - 0.6f) * (z - 0.6f)) / 0.03f);
    const float along = (x - 0.5f) * 0.7071f - (z - 0.6f) * 0.7071f;
    const float across = (x - 0.5f) * 0.7071f + (z - 0.6f) * 0.7071f;
    const float ridge = along > 0.0f ? 0.45f * std::exp(-across * across / 0.004f) * std::exp(-along / 0.35f) : 0.0f;
    const float basin = -0.15f * std::exp(-((x - 0.25f) * (x - 0.25f) + (z - 0.25f) * (z - 0.25f)) / 0.02f);
    return 0.2f + 0.75f * hill + ridge + basin;
}

// The height of sample (x, z) in 0..32766 (inline: the player's tests compare the heights it reports with these).
inline int16_t SampleHeight(int x, int z)
{
    const float h = HillShape(float(x) / float(kSide - 1), float(z) / float(kSide - 1));
    return static_cast<int16_t>(std::clamp(h, 0.0f, 1.0f) * 32766.0f);
}

int16_t FlatSampleHeight(int x, int z);
bool WriteTerrainLevel(const std::string& path, const TerrainShaderSources& shaders);
} // namespace sampleterrain
