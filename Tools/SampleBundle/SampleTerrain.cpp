#include "Tools/SampleBundle/SampleTerrain.h"

#include <algorithm>
#include <cmath>

#include "Runtime/Terrain/Heightmap.h"
#include "Tools/SampleBundle/SampleLights.h"
#include "Tools/SampleBundle/SampleSprites.h"
#include "Tools/SampleBundle/SampleTextureBody.h"
#include "Tools/SerializedFileWriter/MeshFixtureSource.h"
#include "Tools/SerializedFileWriter/ObjectBodyWriter.h"
#include "Tools/SerializedFileWriter/SerializedFileWriter.h"

namespace sampleterrain
{
namespace
{
constexpr int32_t kTerrainGameObjectClass = 1;
constexpr int32_t kTerrainTransformClass = 4;
constexpr int32_t kTerrainCameraClass = 20;
constexpr int32_t kTerrainMaterialClass = 21;
constexpr int32_t kTerrainMeshRendererClass = 23;
constexpr int32_t kTerrainTextureClass = 28;
constexpr int32_t kTerrainMeshFilterClass = 33;
constexpr int32_t kTerrainMeshClass = 43;
constexpr int32_t kTerrainShaderClass = 48;
constexpr int32_t kTerrainPhysicMaterialClass = 134;
constexpr int32_t kTerrainCapsuleClass = 136;
constexpr int32_t kTerrainDataClass = 156;
constexpr int32_t kTerrainBehaviourClass = 114;
constexpr int32_t kTerrainScriptClass = 115;
constexpr int32_t kTerrainRigidbodyClass = 54;
constexpr int32_t kTerrainBoxColliderClass = 65;
constexpr int32_t kTerrainColliderClass = 154;
constexpr int32_t kTerrainWindZoneClass = 182;
constexpr int32_t kTerrainTreeClass = 193;

enum : int32_t
{
    kCameraObject = 2800,
    kCameraTransform = 2801,
    kCamera = 2802,
    kSunFirst = 2803, // four IDs
    kTerrainAsset = 2807,
    kGroundMaterial = 2808,
    kPineFirst = 2810, // game object, transform, filter, renderer, collider
    kBroadFirst = 2815,
    kPineMesh = 2820,
    kBroadMesh = 2821,
    kBarkMaterial = 2822,
    kLeafMaterial = 2823,
    kBarkShader = 2824,
    kLeafShader = 2825,
    kBillboardShader = 2826,
    kSplatTextureFirst = 2830, // five
    kAlphamapFirst = 2835,     // two
    kGrassTexture = 2837,
    kRockTexture = 2838,
    kSampleTerrainObject = 3100,
    kSampleTerrainTransform = 3101,
    kFlatTerrainObject = 3102,
    kFlatTerrainTransform = 3103,
    kFlatTerrainAsset = 3104,
    kFlatAlphamap = 3105,
    kSampleTerrainComponent = 3660,
    kFlatTerrainComponent = 3661,
    kTerrainScript = 3662,
    kReportObject = 3663,
    kReportTransform = 3664,
    kReportBehaviour = 3665,
    kReportScript = 3666,
    kTerrainCollider = 13000,
    kWindObject = 13001,
    kWindTransform = 13002,
    kWindZone = 13003,
    kCrateObject = 13004,
    kCrateTransform = 13005,
    kCrateBody = 13006,
    kCrateCollider = 13007,
    kCrateFilter = 13008,
    kCrateRenderer = 13009,
    kCrateMesh = 13010,
    kCrateMaterial = 13011,
    kStandalonePine = 13012, // game object, transform, filter, renderer, tree component
};
constexpr int kSplatCount = 5;
constexpr float kBasemapDistance = 120.0f;
constexpr int kAlphamapSide = 64;
constexpr int kDetailPatchCount = 16;
constexpr int kDetailPatchSamples = 16;

std::vector<uint8_t> TerrainCameraBody()
{
    ObjectBodyWriter body;
    body.PPtr(0, kCameraObject).Bool(true).Align();
    body.UInt32Value(2).Float(0.6f).Float(0.75f).Float(0.9f).Float(1.0f);  // a sky colour
    body.Float(0.0f).Float(0.0f).Float(1.0f).Float(1.0f);
    body.Float(0.3f).Float(1000.0f).Float(60.0f).Bool(false).Align();
    body.Float(5.0f).Float(0.0f).UInt32Value(~0u);
    body.Int32(-1).PPtr(0, 0).UInt32Value(0).Bool(false).Bool(false).Align().Float(10.0f).Float(0.022f);
    return body.Bytes();
}

// South of the terrain, high, looking north and down by 30 degrees.
std::vector<uint8_t> TerrainCameraTransformBody()
{
    ObjectBodyWriter body;
    body.PPtr(0, kCameraObject);
    body.Float(0.25881905f).Float(0).Float(0).Float(0.96592583f);
    body.Float(128.0f).Float(110.0f).Float(-90.0f);
    body.Float(1).Float(1).Float(1);
    body.Int32(0).PPtr(0, 0);
    return body.Bytes();
}

std::vector<uint8_t> PrefabTransformBody(int32_t gameObject)
{
    ObjectBodyWriter body;
    body.PPtr(0, gameObject).Float(0).Float(0).Float(0).Float(1);
    body.Float(0).Float(0).Float(0).Float(1).Float(1).Float(1);
    body.Int32(0).PPtr(0, 0);
    return body.Bytes();
}

std::vector<uint8_t> PrefabFilterBody(int32_t gameObject, int32_t mesh)
{
    ObjectBodyWriter body;
    body.PPtr(0, gameObject).PPtr(0, mesh);
    return body.Bytes();
}

// Bark then leaves.
std::vector<uint8_t> PrefabRendererBody(int32_t gameObject)
{
    ObjectBodyWriter body;
    body.PPtr(0, gameObject);
    body.Bool(true).Bool(true).Bool(true).UInt8Value(255);
    body.Float(1).Float(1).Float(0).Float(0);
    body.Int32(2).PPtr(0, kBarkMaterial).PPtr(0, kLeafMaterial);
    body.Int32(0);
    body.PPtr(0, 0).Bool(false).Align().PPtr(0, 0).Align();
    body.UInt32Value(0).Int16(0).Align();
    return body.Bytes();
}

std::vector<uint8_t> PrefabCapsuleBody(int32_t gameObject, float radius, float height)
{
    ObjectBodyWriter body;
    body.PPtr(0, gameObject).PPtr(0, 0).Bool(false).Bool(true).Align();
    body.Float(radius).Float(height).Int32(1).Float(0).Float(height * 0.5f).Float(0);
    return body.Bytes();
}

std::vector<uint8_t> TreeMaterialBody(const char* name, int32_t shader, const float color[3], bool cutoff)
{
    ObjectBodyWriter body;
    body.String(name).PPtr(0, shader).Int32(0).Int32(-1);
    body.Int32(0);
    if (cutoff)
        body.Int32(1).String("_Cutoff").Float(0.25f);
    else
        body.Int32(0);
    body.Int32(1).String("_Color").Float(color[0]).Float(color[1]).Float(color[2]).Float(1.0f);
    return body.Bytes();
}

std::vector<uint8_t> TreeShaderBody(const char* name, const std::string& text, bool withBillboard)
{
    ObjectBodyWriter body;
    body.String(name).String(text).String("");
    // The tree shaders are stored with their billboard shader as a baked dependency: the level holds it, the
    // shader index of the main data does not.
    if (withBillboard)
        body.Int32(1).PPtr(0, kBillboardShader).Bool(true).Align();
    else
        body.Int32(0).Bool(false).Align();
    return body.Bytes();
}

// A tree along +y from its pivot: a square trunk of half width t up to height h0, then a four-sided crown of half
// width w from h0 to h1 (a pointed one for the pine, a blunt one for the broad tree).
std::string TreeMeshText(const char* name, float t, float h0, float w, float h1, float top)
{
    std::string text = std::string("name ") + name + "\ncompression 0\n";
    auto vertex = [&text](float x, float y, float z) {
        text += "v " + std::to_string(x) + " " + std::to_string(y) + " " + std::to_string(z) + "\n";
        text += "n 0 1 0\nuv 0 0\n";
    };
    const float corners[4][2] = {{-1, -1}, {1, -1}, {1, 1}, {-1, 1}};
    for (const auto& c : corners) // 0..3 trunk bottom, 4..7 trunk top
        vertex(c[0] * t, 0, c[1] * t);
    for (const auto& c : corners)
        vertex(c[0] * t, h0, c[1] * t);
    for (const auto& c : corners) // 8..11 crown base, 12..15 crown top
        vertex(c[0] * w, h0, c[1] * w);
    for (const auto& c : corners)
        vertex(c[0] * w * top, h1, c[1] * w * top);
    // The trunk is the first submesh (bark), the crown the second (leaves).
    auto quad = [&text](const char* tri, int a, int b, int c, int d) {
        text += std::string(tri) + " " + std::to_string(a) + " " + std::to_string(b) + " " + std::to_string(c) + "\n";
        text += std::string(tri) + " " + std::to_string(a) + " " + std::to_string(c) + " " + std::to_string(d) + "\n";
    };
    for (int i = 0; i < 4; ++i)
    {
        const int j = (i + 1) % 4;
        quad("tri", i, j, 4 + j, 4 + i);
        quad("tri2", 8 + i, 8 + j, 12 + j, 12 + i);
    }
    quad("tri2", 8, 11, 10, 9);
    quad("tri2", 12, 13, 14, 15);
    return text;
}

std::vector<uint8_t> SolidTexture(const char* name, int side, uint8_t r, uint8_t g, uint8_t b, int speckle)
{
    std::vector<uint8_t> pixels(size_t(side) * size_t(side) * 4);
    for (int y = 0; y < side; ++y)
        for (int x = 0; x < side; ++x)
        {
            const int n = ((x * 73 + y * 151) ^ (x * y)) % 32 - 16;
            const int shade = n * speckle / 16;
            uint8_t* p = &pixels[size_t(y * side + x) * 4];
            p[0] = uint8_t(std::clamp(r + shade, 0, 255));
            p[1] = uint8_t(std::clamp(g + shade, 0, 255));
            p[2] = uint8_t(std::clamp(b + shade, 0, 255));
            p[3] = 255;
        }
    return RgbaTextureBody(name, side, side, pixels);
}

// Splat weights by height and slope: sand in the basin, grass low, dirt on the ridge, rock on the steep hill,
// snow on the top; the first alphamap holds the first four, the second the fifth.
std::vector<uint8_t> AlphamapTexture(int which)
{
    std::vector<uint8_t> pixels(size_t(kAlphamapSide) * kAlphamapSide * 4, 0);
    for (int y = 0; y < kAlphamapSide; ++y)
        for (int x = 0; x < kAlphamapSide; ++x)
        {
            const float u = float(x) / float(kAlphamapSide - 1), v = float(y) / float(kAlphamapSide - 1);
            const float h = HillShape(u, v);
            float weights[kSplatCount] = {};
            if (h < 0.12f)
                weights[2] = 1;
            else if (h > 0.85f)
                weights[3] = 1;
            else if (h > 0.55f)
                weights[1] = 1;
            else if (h > 0.35f)
                weights[4] = 1;
            else
                weights[0] = 1;
            uint8_t* p = &pixels[size_t(y * kAlphamapSide + x) * 4];
            for (int c = 0; c < 4; ++c)
            {
                const int splat = which * 4 + c;
                p[c] = splat < kSplatCount ? uint8_t(weights[splat] * 255) : 0;
            }
        }
    return RgbaTextureBody(which == 0 ? "SplatAlpha 0" : "SplatAlpha 1", kAlphamapSide, kAlphamapSide, pixels);
}

// Grass blades on a clear ground: tapered upright strokes in three greens, their roots darker.
std::vector<uint8_t> GrassBladesTexture()
{
    constexpr int side = 32;
    std::vector<uint8_t> pixels(size_t(side) * side * 4, 0);
    const int roots[7] = {3, 8, 12, 16, 20, 24, 28};
    const int tips[7] = {1, 6, 14, 17, 22, 27, 30};
    const int tops[7] = {24, 31, 27, 30, 26, 31, 22};
    const uint8_t greens[3][3] = {{70, 150, 40}, {100, 180, 55}, {60, 125, 35}};
    for (int b = 0; b < 7; ++b)
        for (int y = 0; y < tops[b]; ++y)
        {
            const float f = float(y) / float(tops[b]);
            const float centre = float(roots[b]) + (float(tips[b]) - float(roots[b])) * f * f;
            const float half = 1.6f * (1.0f - f) + 0.3f;
            for (int x = 0; x < side; ++x)
                if (std::fabs(float(x) + 0.5f - centre) <= half)
                {
                    uint8_t* p = &pixels[size_t(y * side + x) * 4];
                    const float shade = 0.7f + 0.3f * f;
                    for (int c = 0; c < 3; ++c)
                        p[c] = uint8_t(float(greens[b % 3][c]) * shade);
                    p[3] = 255;
                }
        }
    return RgbaTextureBody("Grass Blades", side, side, pixels);
}

// A grey pebble: a round blob, lighter on top, on a clear ground.
std::vector<uint8_t> PebbleTexture()
{
    constexpr int side = 16;
    std::vector<uint8_t> pixels(size_t(side) * side * 4, 0);
    for (int y = 0; y < side; ++y)
        for (int x = 0; x < side; ++x)
        {
            const float dx = (float(x) + 0.5f - 8.0f) / 7.0f, dy = (float(y) + 0.5f - 6.0f) / 6.0f;
            if (dx * dx + dy * dy > 1.0f)
                continue;
            uint8_t* p = &pixels[size_t(y * side + x) * 4];
            const uint8_t grey = uint8_t(110 + 50 * float(y) / float(side));
            p[0] = grey;
            p[1] = uint8_t(grey - 5);
            p[2] = uint8_t(grey - 10);
            p[3] = 255;
        }
    return RgbaTextureBody("Pebbles", side, side, pixels);
}

// The hill terrain's details: grass on the grass band of the lower slopes, two tufts a sample near the south
// edge the camera looks over, and a pebble on every ninth sample of the dirt ridge.
void WriteDetailPatches(ObjectBodyWriter& body, const Heightmap& map, bool withDetails)
{
    if (!withDetails)
    {
        body.Int32(0);
        return;
    }
    body.Int32(kDetailPatchCount * kDetailPatchCount);
    const int s = kDetailPatchSamples;
    for (int pz = 0; pz < kDetailPatchCount; ++pz)
        for (int px = 0; px < kDetailPatchCount; ++px)
        {
            const float centreX = (float(px) + 0.5f) / float(kDetailPatchCount);
            const float centreZ = (float(pz) + 0.5f) / float(kDetailPatchCount);
            const float half = 0.5f / float(kDetailPatchCount);
            body.Float(centreX * kSize[0]).Float(map.InterpolateHeight(centreX, centreZ)).Float(centreZ * kSize[2]);
            body.Float(half * kSize[0]).Float(kSize[1] * 0.5f).Float(half * kSize[2]);
            std::vector<uint8_t> grass(size_t(s) * s, 0), pebbles(size_t(s) * s, 0);
            bool anyGrass = false, anyPebble = false;
            for (int sz = 0; sz < s; ++sz)
                for (int sx = 0; sx < s; ++sx)
                {
                    const float u = (float(px * s + sx) + 0.5f) / float(kDetailPatchCount * s);
                    const float v = (float(pz * s + sz) + 0.5f) / float(kDetailPatchCount * s);
                    const float h = HillShape(u, v);
                    uint8_t& g = grass[size_t(sz * s + sx)];
                    if (h >= 0.12f && h <= 0.35f)
                        g = v < 0.3f ? 2 : 1;
                    if (h > 0.35f && h <= 0.55f && (sx + sz * 3) % 9 == 0)
                        pebbles[size_t(sz * s + sx)] = 1;
                    anyGrass |= g != 0;
                    anyPebble |= pebbles[size_t(sz * s + sx)] != 0;
                }
            std::vector<uint8_t> layers, counts;
            if (anyGrass)
            {
                layers.push_back(0);
                counts.insert(counts.end(), grass.begin(), grass.end());
            }
            if (anyPebble)
            {
                layers.push_back(1);
                counts.insert(counts.end(), pebbles.begin(), pebbles.end());
            }
            body.Int32(int32_t(layers.size()));
            for (uint8_t layer : layers)
                body.UInt8Value(layer);
            body.Align();
            body.Int32(int32_t(counts.size()));
            for (uint8_t count : counts)
                body.UInt8Value(count);
            body.Align();
        }
}

struct PlacedTree
{
    float x, z;
    int prototype;
};

// Sixty trees on the lower slopes, spread by a fixed sequence.
std::vector<PlacedTree> PlaceTrees()
{
    std::vector<PlacedTree> trees;
    uint32_t state = 2800;
    while (int(trees.size()) < kTreeCount)
    {
        state = state * 1664525u + 1013904223u;
        const float x = 0.05f + 0.9f * float(state >> 8) / 16777216.0f;
        state = state * 1664525u + 1013904223u;
        const float z = 0.05f + 0.9f * float(state >> 8) / 16777216.0f;
        const float h = HillShape(x, z);
        if (h < 0.15f || h > 0.5f)
            continue;
        trees.push_back(PlacedTree{x, z, int(trees.size() % 2)});
    }
    // The probe tree the report's horizontal ray meets: a pine at full size.
    trees.push_back(PlacedTree{kProbeTree[0] / kSize[0], kProbeTree[1] / kSize[2], 0});
    return trees;
}

// What one terrain asset of the level is made of besides its heights and trees.
struct TerrainDataSource
{
    const char* name;
    std::vector<int32_t> splatTextures;
    std::vector<int32_t> alphamaps;
    bool withDetails;
};

std::vector<uint8_t> TerrainDataBody(const TerrainDataSource& source, const Heightmap& map,
                                     const std::vector<PlacedTree>& trees)
{
    ObjectBodyWriter body;
    body.String(source.name);
    body.Int32(static_cast<int32_t>(source.splatTextures.size()));
    for (int32_t texture : source.splatTextures)
        body.PPtr(0, texture).PPtr(0, 0).Float(15).Float(15).Float(0).Float(0);
    body.Int32(static_cast<int32_t>(source.alphamaps.size()));
    for (int32_t alphamap : source.alphamaps)
        body.PPtr(0, alphamap);
    body.Int32(kAlphamapSide).Int32(256);
    // Details: the patches (the hill terrain's only), a grass and a pebble layer.
    WriteDetailPatches(body, map, source.withDetails);
    body.Int32(2);
    auto detail = [&body](int32_t texture, float minSize, float maxSize, int32_t mode) {
        body.PPtr(0, 0).PPtr(0, texture);
        body.Float(minSize).Float(maxSize).Float(minSize).Float(maxSize).Float(10).Float(1);
        body.Float(67 / 255.0f).Float(249 / 255.0f).Float(42 / 255.0f).Float(1);
        body.Float(205 / 255.0f).Float(188 / 255.0f).Float(26 / 255.0f).Float(1);
        body.Float(1).Int32(mode).Int32(0);
    };
    detail(kGrassTexture, 1.5f, 2.5f, 0);
    detail(kRockTexture, 0.4f, 0.8f, 1);
    body.Int32(source.withDetails ? kDetailPatchCount : 0).Int32(kDetailPatchSamples);
    body.Int32(0);
    body.Float(0.7f).Float(0.6f).Float(0.5f).Float(0);
    body.Float(0.5f).Float(0.5f).Float(0.5f);
    // Trees, seated on the ground.
    body.Int32(static_cast<int32_t>(trees.size()));
    for (const PlacedTree& tree : trees)
    {
        const float y = map.InterpolateHeight(tree.x, tree.z) / kSize[1];
        const bool probe = tree.x == kProbeTree[0] / kSize[0] && tree.z == kProbeTree[1] / kSize[2];
        const float scale = probe ? 1.0f : 0.8f + 0.05f * float(int(tree.x * 100) % 8);
        body.Float(tree.x).Float(y).Float(tree.z).Float(scale).Float(scale);
        body.UInt32Value(0xFFFFFFFFu).UInt32Value(0xFFFFFFFFu).Int32(tree.prototype);
    }
    body.Int32(2).PPtr(0, kPineFirst).Float(1.0f).PPtr(0, kBroadFirst).Float(0.5f);
    // The detail textures saved with the asset, one per prototype, so that the atlas is packed while loading.
    body.Int32(2).PPtr(0, kGrassTexture).PPtr(0, kRockTexture);
    // The heightmap with the errors and ranges the engine's own code computed.
    body.Int32(static_cast<int32_t>(map.GetHeights().size()));
    for (int16_t h : map.GetHeights())
        body.Int16(h);
    body.Align();
    Heightmap& writable = const_cast<Heightmap&>(map);
    body.Int32(static_cast<int32_t>(writable.GetPrecomputedErrors().size()));
    for (float e : writable.GetPrecomputedErrors())
        body.Float(e);
    body.Int32(static_cast<int32_t>(map.GetMinMaxPatchHeights().size()));
    for (float r : map.GetMinMaxPatchHeights())
        body.Float(r);
    body.PPtr(0, kGroundMaterial);
    body.Int32(kSide).Int32(kSide).Int32(kLevels);
    body.Float(kSize[0] / float(kSide - 1)).Float(kSize[1]).Float(kSize[2] / float(kSide - 1));
    return body.Bytes();
}

std::vector<uint8_t> GroundMaterialBody()
{
    ObjectBodyWriter body;
    body.String("Terrain Ground").Float(0.6f).Float(0.6f).Float(0.0f).Int32(0).Int32(0);
    body.Float(0).Float(0).Float(0).Float(0).Float(0);
    return body.Bytes();
}

void AddTreePrefab(SerializedFileWriter& file, int32_t first, const char* name, int32_t mesh, float radius,
                   float height)
{
    file.AddObject(first, kTerrainGameObjectClass,
                   samplesprites::GameObjectBodyWith(name,
                                  {{kTerrainTransformClass, first + 1},
                                   {kTerrainMeshFilterClass, first + 2},
                                   {kTerrainMeshRendererClass, first + 3},
                                   {kTerrainCapsuleClass, first + 4}},
                                  false));
    file.AddObject(first + 1, kTerrainTransformClass, PrefabTransformBody(first));
    file.AddObject(first + 2, kTerrainMeshFilterClass, PrefabFilterBody(first, mesh));
    file.AddObject(first + 3, kTerrainMeshRendererClass, PrefabRendererBody(first));
    file.AddObject(first + 4, kTerrainCapsuleClass, PrefabCapsuleBody(first, radius, height));
}
} // namespace

int16_t FlatSampleHeight(int x, int z)
{
    const float u = float(x) / float(kSide - 1), v = float(z) / float(kSide - 1);
    // From the hill terrain's east edge, the ground settles within the first quarter to a level plain.
    const float settle = std::clamp(u * 4.0f, 0.0f, 1.0f);
    const float blend = settle * settle * (3.0f - 2.0f * settle);
    const float h = HillShape(1.0f, v) * (1.0f - blend) + 0.2f * blend;
    return static_cast<int16_t>(std::clamp(h, 0.0f, 1.0f) * 32766.0f);
}

namespace
{
bool BuildHeightmap(Heightmap& map, int16_t (*height)(int, int))
{
    std::vector<int16_t> heights(size_t(kSide) * kSide);
    for (int x = 0; x < kSide; ++x)
        for (int z = 0; z < kSide; ++z)
            heights[size_t(x) * kSide + size_t(z)] = height(x, z);
    const float step = kSize[0] / float(kSide - 1);
    if (!map.SetHeights(kLevels, heights, Vector3f(step, kSize[1], kSize[2] / float(kSide - 1))))
        return false;
    std::vector<int32_t> computed;
    map.RecomputeStalePatches(computed);
    return true;
}

// The flat terrain's one alphamap: grass, with a sand stream winding north across it.
std::vector<uint8_t> FlatAlphamapTexture()
{
    std::vector<uint8_t> pixels(size_t(kAlphamapSide) * kAlphamapSide * 4, 0);
    for (int y = 0; y < kAlphamapSide; ++y)
        for (int x = 0; x < kAlphamapSide; ++x)
        {
            const float u = float(x) / float(kAlphamapSide - 1), v = float(y) / float(kAlphamapSide - 1);
            const float stream = 0.6f + 0.12f * std::sin(v * 6.2831853f);
            const bool sand = std::fabs(u - stream) < 0.06f;
            uint8_t* p = &pixels[size_t(y * kAlphamapSide + x) * 4];
            p[0] = sand ? 0 : 255;
            p[1] = sand ? 255 : 0;
        }
    return RgbaTextureBody("Flat SplatAlpha 0", kAlphamapSide, kAlphamapSide, pixels);
}

// A terrain component showing the asset: the engine's defaults but for the base map, drawn beyond 120 units so
// that the camera sees the splats near it and the base map on the far slopes.
std::vector<uint8_t> TerrainComponentBody(int32_t gameObject, int32_t terrainData)
{
    ObjectBodyWriter body;
    samplesprites::AddBehaviourHeader(body, gameObject, kTerrainScript);
    body.PPtr(0, terrainData);
    // Tree distance, billboard distance, cross-fade, full-LOD count.
    body.Float(5000).Float(kTreeMeshDistance).Float(5).Int32(50);
    body.Float(kDetailDistance).Float(1);           // detail distance and density
    body.Float(5).Float(kBasemapDistance).Int32(0); // pixel error, basemap distance, maximum LOD
    body.Bool(true).Align();                        // cast shadows
    body.Int32(-1).Int32(1024);                     // lightmap index and size
    body.Bool(true).Align().Bool(true).Align();     // trees and foliage, detail patches
    body.PPtr(0, 0);                                // no material template
    return body.Bytes();
}

std::vector<uint8_t> ScriptAssetBody(const char* className, const char* nameSpace, const char* image)
{
    ObjectBodyWriter body;
    body.String(className).Int32(0).UInt32Value(0).String(className).String(nameSpace).String(image);
    body.Bool(false);
    return body.Bytes();
}

// The hill terrain's collider: no material, not a trigger, enabled, over its asset, with the trees' capsules.
std::vector<uint8_t> TerrainColliderBody(int32_t gameObject, int32_t terrainData)
{
    ObjectBodyWriter body;
    body.PPtr(0, gameObject).Bool(false).Bool(true).Align();
    body.PPtr(0, terrainData).Bool(true);
    return body.Bytes();
}

// A directional zone of steady wind with a slow, mild pulse.
std::vector<uint8_t> WindZoneBody(int32_t gameObject)
{
    ObjectBodyWriter body;
    body.PPtr(0, gameObject).Bool(true).Align();
    body.Int32(0).Float(1.0f).Float(0.6f).Float(0.0f).Float(0.3f).Float(0.2f);
    return body.Bytes();
}

std::vector<uint8_t> CrateBodyBody(int32_t gameObject)
{
    ObjectBodyWriter body;
    body.PPtr(0, gameObject).Float(1.0f).Float(0.0f).Float(0.05f);
    body.Bool(true).Bool(false).UInt8Value(0).Align();
    body.Int32(0).Int32(0);
    return body.Bytes();
}

std::vector<uint8_t> CrateColliderBody(int32_t gameObject)
{
    ObjectBodyWriter body;
    body.PPtr(0, gameObject).PPtr(0, 0).Bool(false).Bool(true).Align();
    body.Float(1).Float(1).Float(1).Float(0).Float(0).Float(0);
    return body.Bytes();
}

std::vector<uint8_t> CrateRendererBody(int32_t gameObject)
{
    ObjectBodyWriter body;
    body.PPtr(0, gameObject);
    body.Bool(true).Bool(true).Bool(true).UInt8Value(255);
    body.Float(1).Float(1).Float(0).Float(0);
    body.Int32(1).PPtr(0, kCrateMaterial);
    body.Int32(0);
    body.PPtr(0, 0).Bool(false).Align().PPtr(0, 0).Align();
    body.UInt32Value(0).Int16(0).Align();
    return body.Bytes();
}

// A unit cube around its centre, its faces wound outwards.
std::string CrateMeshText()
{
    std::string text = "name Crate\ncompression 0\n";
    for (int i = 0; i < 8; ++i)
    {
        text += "v " + std::to_string((i & 1) ? 0.5f : -0.5f) + " " + std::to_string((i & 2) ? 0.5f : -0.5f) + " " +
                std::to_string((i & 4) ? 0.5f : -0.5f) + "\nn 0 1 0\nuv 0 0\n";
    }
    const int faces[6][4] = {{0, 2, 3, 1}, {4, 5, 7, 6}, {0, 1, 5, 4}, {2, 6, 7, 3}, {0, 4, 6, 2}, {1, 3, 7, 5}};
    for (const auto& f : faces)
    {
        text += "tri " + std::to_string(f[0]) + " " + std::to_string(f[1]) + " " + std::to_string(f[2]) + "\n";
        text += "tri " + std::to_string(f[0]) + " " + std::to_string(f[2]) + " " + std::to_string(f[3]) + "\n";
    }
    return text;
}

// A terrain's GameObject: its transform only, at x along the row of terrains.
std::vector<uint8_t> TerrainObjectTransformBody(int32_t gameObject, float x)
{
    ObjectBodyWriter body;
    body.PPtr(0, gameObject).Float(0).Float(0).Float(0).Float(1);
    body.Float(x).Float(0).Float(0).Float(1).Float(1).Float(1);
    body.Int32(0).PPtr(0, 0);
    return body.Bytes();
}
} // namespace

bool WriteTerrainLevel(const std::string& path, const TerrainShaderSources& shaders)
{
    Heightmap map(nullptr);
    Heightmap flatMap(nullptr);
    if (!BuildHeightmap(map, &SampleHeight) || !BuildHeightmap(flatMap, &FlatSampleHeight))
        return false;

    std::vector<uint8_t> pineMesh, broadMesh, crateMesh;
    std::string error;
    if (!MeshFixtureBody(TreeMeshText("Pine", 0.25f, 1.5f, 1.6f, 7.0f, 0.05f), 0, pineMesh, error) ||
        !MeshFixtureBody(TreeMeshText("Broad Tree", 0.35f, 2.0f, 2.5f, 5.5f, 0.7f), 0, broadMesh, error) ||
        !MeshFixtureBody(CrateMeshText(), 0, crateMesh, error))
        return false;

    SerializedFileWriter file;
    file.versionText = "1.6.0";
    file.AddObject(kCameraObject, kTerrainGameObjectClass,
                   samplesprites::GameObjectBodyWith("Terrain Camera", {{kTerrainTransformClass, kCameraTransform}, {kTerrainCameraClass, kCamera}},
                                  true));
    file.AddObject(kCameraTransform, kTerrainTransformClass, TerrainCameraTransformBody());
    file.AddObject(kCamera, kTerrainCameraClass, TerrainCameraBody());
    samplelights::AddLightObjects(file, kSunFirst);
    // Splats: grass, rock, sand, snow, dirt.
    const TerrainDataSource hills{kTerrainName,
                                  {kSplatTextureFirst, kSplatTextureFirst + 1, kSplatTextureFirst + 2,
                                   kSplatTextureFirst + 3, kSplatTextureFirst + 4},
                                  {kAlphamapFirst, kAlphamapFirst + 1},
                                  true};
    file.AddObject(kTerrainAsset, kTerrainDataClass, TerrainDataBody(hills, map, PlaceTrees()));
    file.AddObject(kGroundMaterial, kTerrainPhysicMaterialClass, GroundMaterialBody());
    AddTreePrefab(file, kPineFirst, "Pine", kPineMesh, 0.3f, 7.0f);
    AddTreePrefab(file, kBroadFirst, "Broad Tree", kBroadMesh, 0.4f, 5.5f);
    file.AddObject(kPineMesh, kTerrainMeshClass, pineMesh);
    file.AddObject(kBroadMesh, kTerrainMeshClass, broadMesh);
    const float barkColor[3] = {0.45f, 0.3f, 0.15f}, leafColor[3] = {0.2f, 0.55f, 0.15f};
    file.AddObject(kBarkMaterial, kTerrainMaterialClass, TreeMaterialBody("Tree Bark", kBarkShader, barkColor, false));
    file.AddObject(kLeafMaterial, kTerrainMaterialClass, TreeMaterialBody("Tree Leaves", kLeafShader, leafColor, true));
    file.AddObject(kBarkShader, kTerrainShaderClass, TreeShaderBody("Sample/TreeBark", shaders.bark, true));
    file.AddObject(kLeafShader, kTerrainShaderClass, TreeShaderBody("Sample/TreeLeaves", shaders.leaves, true));
    file.AddObject(kBillboardShader, kTerrainShaderClass,
                   TreeShaderBody("Hidden/TerrainEngine/TreeImposter", shaders.billboard, false));
    const uint8_t splatColors[kSplatCount][3] = {{70, 130, 50}, {120, 115, 110}, {200, 185, 130}, {240, 240, 245}, {110, 80, 50}};
    const char* splatNames[kSplatCount] = {"Grass", "Rock", "Sand", "Snow", "Dirt"};
    for (int i = 0; i < kSplatCount; ++i)
        file.AddObject(kSplatTextureFirst + i, kTerrainTextureClass,
                       SolidTexture(splatNames[i], 16, splatColors[i][0], splatColors[i][1], splatColors[i][2], 12));
    file.AddObject(kAlphamapFirst, kTerrainTextureClass, AlphamapTexture(0));
    file.AddObject(kAlphamapFirst + 1, kTerrainTextureClass, AlphamapTexture(1));
    file.AddObject(kGrassTexture, kTerrainTextureClass, GrassBladesTexture());
    file.AddObject(kRockTexture, kTerrainTextureClass, PebbleTexture());
    // The two terrains side by side, each with its terrain component.
    file.AddObject(kSampleTerrainObject, kTerrainGameObjectClass,
                   samplesprites::GameObjectBodyWith(kTerrainName, {{kTerrainTransformClass, kSampleTerrainTransform},
                                                                    {kTerrainBehaviourClass, kSampleTerrainComponent},
                                                                    {kTerrainColliderClass, kTerrainCollider}},
                                                     true));
    file.AddObject(kSampleTerrainTransform, kTerrainTransformClass, TerrainObjectTransformBody(kSampleTerrainObject, 0.0f));
    file.AddObject(kFlatTerrainObject, kTerrainGameObjectClass,
                   samplesprites::GameObjectBodyWith(kFlatTerrainName, {{kTerrainTransformClass, kFlatTerrainTransform},
                                                                        {kTerrainBehaviourClass, kFlatTerrainComponent}},
                                                     true));
    file.AddObject(kFlatTerrainTransform, kTerrainTransformClass, TerrainObjectTransformBody(kFlatTerrainObject, kSize[0]));
    // Grass and sand.
    const TerrainDataSource flat{kFlatTerrainDataName, {kSplatTextureFirst, kSplatTextureFirst + 2}, {kFlatAlphamap},
                                 false};
    file.AddObject(kFlatTerrainAsset, kTerrainDataClass, TerrainDataBody(flat, flatMap, {}));
    file.AddObject(kFlatAlphamap, kTerrainTextureClass, FlatAlphamapTexture());
    file.AddObject(kSampleTerrainComponent, kTerrainBehaviourClass, TerrainComponentBody(kSampleTerrainObject, kTerrainAsset));
    file.AddObject(kFlatTerrainComponent, kTerrainBehaviourClass, TerrainComponentBody(kFlatTerrainObject, kFlatTerrainAsset));
    file.AddObject(kTerrainScript, kTerrainScriptClass, ScriptAssetBody("Terrain", "OrvelEngine", "OrvelEngine.dll"));
    // The report: it stitches the two terrains and logs heights of the hill terrain and the active terrain.
    file.AddObject(kReportObject, kTerrainGameObjectClass,
                   samplesprites::GameObjectBodyWith("Terrain Report", {{kTerrainTransformClass, kReportTransform},
                                                                        {kTerrainBehaviourClass, kReportBehaviour}},
                                                     true));
    file.AddObject(kReportTransform, kTerrainTransformClass, TerrainObjectTransformBody(kReportObject, 0.0f));
    ObjectBodyWriter report;
    samplesprites::AddBehaviourHeader(report, kReportObject, kReportScript);
    file.AddObject(kReportBehaviour, kTerrainBehaviourClass, report.Bytes());
    file.AddObject(kReportScript, kTerrainScriptClass, ScriptAssetBody("SampleTerrainReport", "", "Assembly-CSharp.dll"));
    // The hill's collider, the wind and the crate dropped over the south-east slope.
    file.AddObject(kTerrainCollider, kTerrainColliderClass, TerrainColliderBody(kSampleTerrainObject, kTerrainAsset));
    file.AddObject(kWindObject, kTerrainGameObjectClass,
                   samplesprites::GameObjectBodyWith("Wind", {{kTerrainTransformClass, kWindTransform},
                                                              {kTerrainWindZoneClass, kWindZone}},
                                                     true));
    file.AddObject(kWindTransform, kTerrainTransformClass,
                   samplesprites::PlacedTransformBody(kWindObject, 128.0f, 40.0f, 128.0f));
    file.AddObject(kWindZone, kTerrainWindZoneClass, WindZoneBody(kWindObject));
    file.AddObject(kCrateObject, kTerrainGameObjectClass,
                   samplesprites::GameObjectBodyWith("Crate", {{kTerrainTransformClass, kCrateTransform},
                                                               {kTerrainRigidbodyClass, kCrateBody},
                                                               {kTerrainBoxColliderClass, kCrateCollider},
                                                               {kTerrainMeshFilterClass, kCrateFilter},
                                                               {kTerrainMeshRendererClass, kCrateRenderer}},
                                                     true));
    const float crateGround = map.InterpolateHeight(kCrate[0] / kSize[0], kCrate[1] / kSize[2]);
    file.AddObject(kCrateTransform, kTerrainTransformClass,
                   samplesprites::PlacedTransformBody(kCrateObject, kCrate[0], crateGround + kCrateDrop, kCrate[1]));
    file.AddObject(kCrateBody, kTerrainRigidbodyClass, CrateBodyBody(kCrateObject));
    file.AddObject(kCrateCollider, kTerrainBoxColliderClass, CrateColliderBody(kCrateObject));
    file.AddObject(kCrateFilter, kTerrainMeshFilterClass, PrefabFilterBody(kCrateObject, kCrateMesh));
    file.AddObject(kCrateRenderer, kTerrainMeshRendererClass, CrateRendererBody(kCrateObject));
    file.AddObject(kCrateMesh, kTerrainMeshClass, crateMesh);
    const float crateColor[3] = {0.85f, 0.55f, 0.2f};
    file.AddObject(kCrateMaterial, kTerrainMaterialClass, TreeMaterialBody("Crate", kBarkShader, crateColor, false));
    // A pine standing on its own beside the crate, turned a quarter about y: its Tree component feeds it the wind.
    file.AddObject(kStandalonePine, kTerrainGameObjectClass,
                   samplesprites::GameObjectBodyWith(kStandalonePineName,
                                                     {{kTerrainTransformClass, kStandalonePine + 1},
                                                      {kTerrainMeshFilterClass, kStandalonePine + 2},
                                                      {kTerrainMeshRendererClass, kStandalonePine + 3},
                                                      {kTerrainTreeClass, kStandalonePine + 4}},
                                                     true));
    ObjectBodyWriter pineTransform;
    pineTransform.PPtr(0, kStandalonePine).Float(0).Float(0.70710678f).Float(0).Float(0.70710678f);
    pineTransform.Float(kStandalonePineAt[0])
        .Float(map.InterpolateHeight(kStandalonePineAt[0] / kSize[0], kStandalonePineAt[1] / kSize[2]))
        .Float(kStandalonePineAt[1]);
    pineTransform.Float(1).Float(1).Float(1).Int32(0).PPtr(0, 0);
    file.AddObject(kStandalonePine + 1, kTerrainTransformClass, pineTransform.Bytes());
    file.AddObject(kStandalonePine + 2, kTerrainMeshFilterClass, PrefabFilterBody(kStandalonePine, kPineMesh));
    file.AddObject(kStandalonePine + 3, kTerrainMeshRendererClass, PrefabRendererBody(kStandalonePine));
    ObjectBodyWriter treeComponent;
    treeComponent.PPtr(0, kStandalonePine);
    file.AddObject(kStandalonePine + 4, kTerrainTreeClass, treeComponent.Bytes());
    file.AddExternal("mainData");
    return file.WriteToFile(path);
}
} // namespace sampleterrain
