#pragma once
// The demo level "Terrain" (opened with --level "Terrain"): the terrain asset "Sample Terrain", a round hill with
// a ridge running off it beside a shallow basin, 129 x 129 heights at 3 levels over (256, 40, 256), its errors
// and ranges computed here; five splat layers on drawn textures with two alphamaps; a grass and a rock detail
// layer; two tree prefabs (a pine and a broad tree, each with bark and leaf materials and a capsule collider)
// and 60 trees on the lower slopes; a default physic material; a camera looking over it and the sun. East of it,
// its neighbour "Flat Terrain Data": the same grid, rising at its west edge to meet the hill terrain's east edge
// and settling to a plain, grass and a sand stream. The GameObjects "Sample Terrain" (at the origin) and "Flat
// Terrain" (256 units east) stand for the two terrains.
// Local IDs 2800 to 2849 and 3100 to 3105.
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

// The shader sources the level stores, by their file names under the shader sources folder.
struct TerrainShaderSources
{
    std::string bark, leaves, billboard;
};

// The height of sample (x, z) in 0..32766.
int16_t SampleHeight(int x, int z);
int16_t FlatSampleHeight(int x, int z);
bool WriteTerrainLevel(const std::string& path, const TerrainShaderSources& shaders);
} // namespace sampleterrain
