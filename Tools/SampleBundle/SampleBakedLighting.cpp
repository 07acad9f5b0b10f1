#include "Tools/SampleBundle/SampleBakedLighting.h"

#include <algorithm>
#include <array>
#include <cmath>
#include <sstream>

#include "Tools/SampleBundle/SampleLights.h"
#include "Tools/SampleBundle/SampleMeshObjects.h"
#include "Tools/SampleBundle/SampleSprites.h"
#include "Tools/SampleBundle/SampleTextureBody.h"
#include "Tools/SampleBundle/SampleUIScene.h"
#include "Tools/SerializedFileWriter/LightingBodies.h"
#include "Tools/SerializedFileWriter/MeshFixtureSource.h"
#include "Tools/SerializedFileWriter/ObjectBodyWriter.h"
#include "Tools/SerializedFileWriter/SerializedFileWriter.h"

namespace samplebakedlighting
{
namespace
{
constexpr int32_t kGameObjectClass = 1;
constexpr int32_t kTransformClass = 4;
constexpr int32_t kCameraClass = 20;
constexpr int32_t kMaterialClass = 21;
constexpr int32_t kMeshRendererClass = 23;
constexpr int32_t kTexture2DClass = 28;
constexpr int32_t kMeshFilterClass = 33;
constexpr int32_t kMeshClass = 43;
constexpr int32_t kShaderClass = 48;
constexpr int32_t kRenderSettingsClass = 104;
constexpr int32_t kLightClass = 108;
constexpr int32_t kLightmapSettingsClass = 157;
constexpr int32_t kLightProbesClass = 197;
constexpr int32_t kBehaviourClass = 114;
constexpr int32_t kScriptClass = 115;
// The camera lights what it can in a pre-pass; the lightmapped floor's shader has no pre-pass and is drawn forward.
constexpr int32_t kPrePassRenderingPath = 2;

enum : int32_t
{
    kCameraObject = kFirstLocalID,
    kCameraTransform,
    kCamera,
    kFloorObject,
    kFloorTransform,
    kFloorFilter,
    kFloorRenderer,
    kBallObject,
    kBallTransform,
    kBallFilter,
    kBallRenderer,
    kLampObject,
    kLampTransform,
    kLampLight,
    kRenderSettings,
    kLightmapSettings,
    kLightProbes,
    kFloorLightmap,
    kFloorMaterial,
    kBallMaterial,
    kFloorMesh,
    kBallMesh,
    kDiffuseShader,
    kLightmappedShader,
};
// The sun and the tile its shadow of the ball falls on.
enum : int32_t
{
    kSunObject = 16000,
    kSunTransform,
    kSunLight,
    kTileObject,
    kTileTransform,
    kTileFilter,
    kTileRenderer,
    kTileMaterial,
    kTileMesh,
};
// A shadowing spot light straight above a second tile left of the ball, and a small square hanging between them
// whose shadow falls in the middle of the spot's pool.
enum : int32_t
{
    kSpotObject = 16009,
    kSpotTransform,
    kSpotLight,
    kSpotTileObject,
    kSpotTileTransform,
    kSpotTileFilter,
    kSpotTileRenderer,
    kSpotTileMesh,
    kSpotCasterObject,
    kSpotCasterTransform,
    kSpotCasterFilter,
    kSpotCasterRenderer,
    kSpotCasterMesh,
};
// A smaller probe-lit ball outside the probes' box, and the level's report script.
enum : int32_t
{
    kOuterBallObject = 16022,
    kOuterBallTransform,
    kOuterBallFilter,
    kOuterBallRenderer,
    kOuterBallMaterial,
    kReportBehaviour,
    kReportScript,
};
// The annex level's objects: a lightmapped tile with its own lightmap and lightmap settings.
enum : int32_t
{
    kAnnexTileObject = 17000,
    kAnnexTileTransform,
    kAnnexTileFilter,
    kAnnexTileRenderer,
    kAnnexTileMaterial,
    kAnnexTileMesh,
    kAnnexLightmap,
    kAnnexLightmapSettings,
    kAnnexShader,
    kAnnexCasterObject,
    kAnnexCasterTransform,
    kAnnexCasterFilter,
    kAnnexCasterRenderer,
    kAnnexCasterMaterial,
    kAnnexCasterMesh,
    kAnnexDiffuseShader,
};
constexpr float kSpotPosition[3] = {-1.8f, 3.2f, 0.4f};
constexpr float kSpotColor[3] = {0.85f, 0.9f, 1.0f};
constexpr float kSpotTileHalf = 1.1f, kSpotTileCentre[3] = {-1.8f, 0.01f, 0.4f};
constexpr float kSpotCasterHalf = 0.35f, kSpotCasterCentre[3] = {-1.8f, 1.6f, 0.4f};
// The sun shines down 50 degrees and turned 60 degrees about y: the ball's shadow falls to its right, onto a
// white tile lying just above the floor.
constexpr float kSunPitchDegrees = 50.0f, kSunYawDegrees = 60.0f, kSunIntensity = 0.35f;
constexpr float kTileHalf = 1.3f, kTileCentre[3] = {1.5f, 0.01f, 0.4f};

struct V
{
    float x, y, z;
};
V Normal(V v)
{
    const float l = std::sqrt(v.x * v.x + v.y * v.y + v.z * v.z);
    return {v.x / l, v.y / l, v.z / l};
}

std::vector<uint8_t> TransformBody(int32_t gameObject, float pitchDegrees, float x, float y, float z, float scale = 1.0f)
{
    const float p = pitchDegrees * 0.5f * 3.14159265f / 180.0f;
    ObjectBodyWriter body;
    body.PPtr(0, gameObject);
    body.Float(std::sin(p)).Float(0).Float(0).Float(std::cos(p));
    body.Float(x).Float(y).Float(z);
    body.Float(scale).Float(scale).Float(scale);
    body.Int32(0).PPtr(0, 0);
    return body.Bytes();
}

// Turned by the pitch about x, then the yaw about y.
std::vector<uint8_t> TurnedTransformBody(int32_t gameObject, float pitchDegrees, float yawDegrees)
{
    const float p = pitchDegrees * 0.5f * 3.14159265f / 180.0f, y = yawDegrees * 0.5f * 3.14159265f / 180.0f;
    ObjectBodyWriter body;
    body.PPtr(0, gameObject);
    body.Float(std::cos(y) * std::sin(p)).Float(std::sin(y) * std::cos(p)).Float(-std::sin(y) * std::sin(p));
    body.Float(std::cos(y) * std::cos(p));
    body.Float(0).Float(0).Float(0);
    body.Float(1).Float(1).Float(1);
    body.Int32(0).PPtr(0, 0);
    return body.Bytes();
}

// A mesh renderer with its lightmap index (255 none), whether light probes light it and its shadows.
std::vector<uint8_t> RendererBody(int32_t gameObject, int32_t material, uint8_t lightmapIndex, bool useProbes,
                                  bool castShadows = false, bool receiveShadows = false)
{
    ObjectBodyWriter body;
    body.PPtr(0, gameObject);
    body.Bool(true).Bool(castShadows).Bool(receiveShadows).UInt8Value(lightmapIndex);
    body.Float(1).Float(1).Float(0).Float(0);
    body.Int32(1).PPtr(0, material);
    body.Int32(0);
    body.PPtr(0, 0).Bool(useProbes).Align().PPtr(0, 0).Align();
    body.UInt32Value(0).Int16(0).Align();
    return body.Bytes();
}

// A drawn object at consecutive IDs: the game object, its transform (object + 1), mesh filter (+ 2) and renderer
// (+ 3), with further components after them.
void AddMeshObject(SerializedFileWriter& file, int32_t object, const char* name, const std::vector<uint8_t>& transform,
                   int32_t mesh, const std::vector<uint8_t>& renderer,
                   std::vector<std::pair<int32_t, int32_t>> more = {})
{
    std::vector<std::pair<int32_t, int32_t>> components = {
        {kTransformClass, object + 1}, {kMeshFilterClass, object + 2}, {kMeshRendererClass, object + 3}};
    components.insert(components.end(), more.begin(), more.end());
    file.AddObject(object, kGameObjectClass, samplesprites::GameObjectBodyWith(name, components));
    file.AddObject(object + 1, kTransformClass, transform);
    file.AddObject(object + 2, kMeshFilterClass, samplemesh::MeshFilterBody(object, mesh));
    file.AddObject(object + 3, kMeshRendererClass, renderer);
}

// A quad of the half size facing up, centred on the origin, its texture coordinates spanning it.
std::string UpQuadMeshText(const char* name, float h)
{
    std::ostringstream text;
    text << "name " << name << "\ncompression 0\n";
    const float corners[4][2] = {{-h, -h}, {-h, h}, {h, h}, {h, -h}};
    for (const auto& c : corners)
        text << "v " << c[0] << " 0 " << c[1] << "\nn 0 1 0\nuv " << (c[0] + h) / (2 * h) << " " << (c[1] + h) / (2 * h)
             << "\n";
    text << "tri 0 1 2\ntri 0 2 3\n";
    return text.str();
}

// The floor: its texture coordinates span it (the lightmap's too).
std::string FloorMeshText() { return UpQuadMeshText("Baked Floor", kFloorHalf); }
// The tile the ball's real-time shadow falls on.
std::string TileMeshText() { return UpQuadMeshText("Shadow Tile", kTileHalf); }

// A ball of radius 1 in rings and segments; every triangle turned to face outwards.
std::string BallMeshText()
{
    constexpr int kRings = 16, kSegments = 24;
    std::ostringstream text;
    text << "name Baked Ball\ncompression 0\n";
    std::vector<V> points;
    for (int r = 0; r <= kRings; ++r)
        for (int s = 0; s <= kSegments; ++s)
        {
            const float theta = 3.14159265f * float(r) / kRings, phi = 2.0f * 3.14159265f * float(s) / kSegments;
            const V p{std::sin(theta) * std::cos(phi), std::cos(theta), std::sin(theta) * std::sin(phi)};
            points.push_back(p);
            text << "v " << p.x << " " << p.y << " " << p.z << "\nn " << p.x << " " << p.y << " " << p.z << "\nuv "
                 << float(s) / kSegments << " " << float(r) / kRings << "\n";
        }
    auto triangle = [&](int a, int b, int c) {
        const V& p = points[size_t(a)];
        const V e1{points[size_t(b)].x - p.x, points[size_t(b)].y - p.y, points[size_t(b)].z - p.z};
        const V e2{points[size_t(c)].x - p.x, points[size_t(c)].y - p.y, points[size_t(c)].z - p.z};
        const V n{e1.y * e2.z - e1.z * e2.y, e1.z * e2.x - e1.x * e2.z, e1.x * e2.y - e1.y * e2.x};
        const V& centre = points[size_t(a)];
        if (n.x * centre.x + n.y * centre.y + n.z * centre.z < 0)
            std::swap(b, c);
        text << "tri " << a << " " << b << " " << c << "\n";
    };
    for (int r = 0; r < kRings; ++r)
        for (int s = 0; s < kSegments; ++s)
        {
            const int a = r * (kSegments + 1) + s, b = a + kSegments + 1;
            if (r != 0)
                triangle(a, b, a + 1);
            if (r != kRings - 1)
                triangle(a + 1, b, b + 1);
        }
    return text.str();
}

// A light from direction d (towards the light) of the colour, added to nine coefficients per channel.
void AddDirectionalSH(std::vector<float>& sh, V d, const float color[3], float amount)
{
    const float basis[9] = {0.2820948f,
                            -0.48860252f * d.y,
                            0.48860252f * d.z,
                            -0.48860252f * d.x,
                            1.0925485f * d.x * d.y,
                            -1.0925485f * d.y * d.z,
                            0.9461747f * (d.z * d.z - 1.0f / 3.0f),
                            -1.0925485f * d.x * d.z,
                            0.54627424f * (d.x * d.x - d.y * d.y)};
    for (int k = 0; k < 9; ++k)
        for (int c = 0; c < 3; ++c)
            sh[size_t(3 * k + c)] += color[c] * amount * 2.956793f * basis[k];
}
} // namespace

std::vector<uint8_t> BakeFloorLightmap()
{
    const V sun = Normal({kSunDirection[0], kSunDirection[1], kSunDirection[2]});
    const float nDotL = sun.y;
    std::vector<uint8_t> rgba;
    for (int j = 0; j < kLightmapSize; ++j)
        for (int i = 0; i < kLightmapSize; ++i)
        {
            const float u = (float(i) + 0.5f) / kLightmapSize, v = (float(j) + 0.5f) / kLightmapSize;
            const V p{(2 * u - 1) * kFloorHalf, 0, (2 * v - 1) * kFloorHalf};
            // The ray towards the sun passes the ball: the nearest distance of the ray to the centre.
            const V c{kBallCentre[0] - p.x, kBallCentre[1] - p.y, kBallCentre[2] - p.z};
            const float along = c.x * sun.x + c.y * sun.y + c.z * sun.z;
            const float d2 = c.x * c.x + c.y * c.y + c.z * c.z - along * along;
            const float miss = along > 0 ? std::sqrt(std::max(d2, 0.0f)) - kBallRadius : 1.0f;
            // A soft edge of a fifth of the radius.
            const float lit = std::clamp(miss / (0.2f * kBallRadius) + 0.5f, 0.0f, 1.0f);
            // Warm and bright at the left, cooler and dimmer to the right.
            const float warm[3] = {1.0f, 0.85f, 0.6f}, cool[3] = {0.45f, 0.55f, 0.8f};
            for (int k = 0; k < 3; ++k)
            {
                const float tint = warm[k] + (cool[k] - warm[k]) * u;
                const float light = 0.25f + 0.85f * nDotL * lit;
                rgba.push_back(uint8_t(std::clamp(tint * light, 0.0f, 1.0f) * 255.0f + 0.5f));
            }
            rgba.push_back(255);
        }
    return rgba;
}

std::vector<float> ProbeCoefficients(int probe)
{
    std::vector<float> sh(27, 0.0f);
    AddDirectionalSH(sh, {-1, 0, 0}, kWarm, 0.6f);
    AddDirectionalSH(sh, {1, 0, 0}, kCool, 0.6f);
    // The probes on the left see more of the warm light, those on the right more of the cool.
    const float* near = (probe & 1) ? kCool : kWarm;
    AddDirectionalSH(sh, {0, 1, 0}, near, 0.15f);
    return sh;
}

std::vector<uint8_t> BakeAnnexLightmap()
{
    std::vector<uint8_t> rgba;
    for (int j = 0; j < kLightmapSize; ++j)
        for (int i = 0; i < kLightmapSize; ++i)
        {
            // A lamp's pool: bright pale green in the middle, falling off to a dark green rim.
            const float u = (float(i) + 0.5f) / kLightmapSize - 0.5f, v = (float(j) + 0.5f) / kLightmapSize - 0.5f;
            const float pool = std::clamp(1.0f - std::sqrt(u * u + v * v) / 0.5f, 0.0f, 1.0f);
            const float light = 0.2f + 0.8f * pool * pool;
            const float color[3] = {0.35f + 0.55f * pool, 1.0f, 0.3f + 0.5f * pool};
            for (float c : color)
                rgba.push_back(uint8_t(std::clamp(c * light, 0.0f, 1.0f) * 255.0f + 0.5f));
            rgba.push_back(255);
        }
    return rgba;
}

bool WriteBakedLightingAnnexLevel(const std::string& path, const std::vector<uint8_t>& diffuse,
                                  const std::vector<uint8_t>& lightmapped)
{
    std::vector<uint8_t> tileMesh, casterMesh;
    std::string error;
    if (diffuse.empty() || lightmapped.empty() ||
        !MeshFixtureBody(UpQuadMeshText("Annex Tile", kAnnexTileHalf), 0, tileMesh, error) ||
        !MeshFixtureBody(UpQuadMeshText("Annex Caster", kAnnexCasterHalf), 0, casterMesh, error))
        return false;
    const std::vector<uint8_t> lightmap =
        RgbaTextureBody("Annex Tile Lightmap", kLightmapSize, kLightmapSize, BakeAnnexLightmap());
    if (lightmap.empty())
        return false;
    SerializedFileWriter file;
    file.versionText = "1.6.0";
    // Lightmap 0 of this level: the level that takes it in appends the lightmap and moves the index past its own.
    // Drawn forward under a pre-pass camera, it receives the sun's shadow collected on screen, so the pre-pass
    // draws its depth with the camera's depth shader first.
    AddMeshObject(file, kAnnexTileObject, kAnnexTileName,
                  TransformBody(kAnnexTileObject, 0, kAnnexTileCentre[0], kAnnexTileCentre[1], kAnnexTileCentre[2]),
                  kAnnexTileMesh, RendererBody(kAnnexTileObject, kAnnexTileMaterial, 0, false, false, true));
    const float white[3] = {1, 1, 1};
    file.AddObject(kAnnexTileMaterial, kMaterialClass, samplemesh::ColorMaterialBody("Annex Tile", kAnnexShader, white));
    file.AddObject(kAnnexTileMesh, kMeshClass, tileMesh);
    file.AddObject(kAnnexLightmap, kTexture2DClass, lightmap);
    file.AddObject(kAnnexLightmapSettings, kLightmapSettingsClass,
                   LightmapSettingsBody(0, 0, {{0, kAnnexLightmap, 0, 0}}, 0, 0, false));
    file.AddObject(kAnnexShader, kShaderClass, lightmapped);
    // A small white square hanging where the sun throws its shadow onto the tile beside the pool's middle.
    AddMeshObject(file, kAnnexCasterObject, "Annex Caster",
                  TransformBody(kAnnexCasterObject, 0, kAnnexCasterCentre[0], kAnnexCasterCentre[1], kAnnexCasterCentre[2]),
                  kAnnexCasterMesh, RendererBody(kAnnexCasterObject, kAnnexCasterMaterial, 255, false, true, false));
    file.AddObject(kAnnexCasterMaterial, kMaterialClass, samplemesh::ColorMaterialBody("Annex Caster", kAnnexDiffuseShader, white));
    file.AddObject(kAnnexCasterMesh, kMeshClass, casterMesh);
    file.AddObject(kAnnexDiffuseShader, kShaderClass, diffuse);
    file.AddExternal("mainData");
    return file.WriteToFile(path);
}

bool WriteBakedLightingLevel(const std::string& path, const std::vector<uint8_t>& diffuse,
                             const std::vector<uint8_t>& lightmapped)
{
    std::vector<uint8_t> floorMesh, ballMesh, tileMesh, spotTileMesh, spotCasterMesh;
    std::string error;
    if (diffuse.empty() || lightmapped.empty() || !MeshFixtureBody(FloorMeshText(), 0, floorMesh, error) ||
        !MeshFixtureBody(BallMeshText(), 0, ballMesh, error) || !MeshFixtureBody(TileMeshText(), 0, tileMesh, error) ||
        !MeshFixtureBody(UpQuadMeshText("Spot Tile", kSpotTileHalf), 0, spotTileMesh, error) ||
        !MeshFixtureBody(UpQuadMeshText("Spot Caster", kSpotCasterHalf), 0, spotCasterMesh, error))
        return false;
    const std::vector<uint8_t> lightmap =
        RgbaTextureBody("Baked Floor Lightmap", kLightmapSize, kLightmapSize, BakeFloorLightmap());
    if (lightmap.empty())
        return false;
    std::array<std::array<float, 27>, 8> coefficients{};
    for (int i = 0; i < 8; ++i)
    {
        const std::vector<float> sh = ProbeCoefficients(i);
        std::copy(sh.begin(), sh.end(), coefficients[size_t(i)].begin());
    }
    const ProbeSet probes = BuildProbeBox({-2.5f, -0.5f, -2.5f}, {2.5f, 3.0f, 2.5f}, coefficients);

    SerializedFileWriter file;
    file.versionText = "1.6.0";
    file.AddObject(kCameraObject, kGameObjectClass,
                   samplesprites::GameObjectBodyWith("Baked Camera", {{kTransformClass, kCameraTransform},
                                                                      {kCameraClass, kCamera}}));
    file.AddObject(kCameraTransform, kTransformClass, TransformBody(kCameraObject, kCameraPitchDegrees, 0, kCameraY, kCameraZ));
    const float clear[3] = {0.12f, 0.12f, 0.14f};
    file.AddObject(kCamera, kCameraClass, samplesprites::LevelCameraBody(kCameraObject, clear, false, 5.0f, 60.0f, false,
                                                                                kPrePassRenderingPath));
    file.AddObject(kFloorObject, kGameObjectClass,
                   samplesprites::GameObjectBodyWith("Baked Floor", {{kTransformClass, kFloorTransform},
                                                                     {kMeshFilterClass, kFloorFilter},
                                                                     {kMeshRendererClass, kFloorRenderer}}));
    file.AddObject(kFloorTransform, kTransformClass, TransformBody(kFloorObject, 0, 0, 0, 0));
    file.AddObject(kFloorFilter, kMeshFilterClass, samplemesh::MeshFilterBody(kFloorObject, kFloorMesh));
    file.AddObject(kFloorRenderer, kMeshRendererClass, RendererBody(kFloorObject, kFloorMaterial, 0, false));
    file.AddObject(kBallObject, kGameObjectClass,
                   samplesprites::GameObjectBodyWith("Probe Ball", {{kTransformClass, kBallTransform},
                                                                    {kMeshFilterClass, kBallFilter},
                                                                    {kMeshRendererClass, kBallRenderer}}));
    file.AddObject(kBallTransform, kTransformClass,
                   TransformBody(kBallObject, 0, kBallCentre[0], kBallCentre[1], kBallCentre[2]));
    file.AddObject(kBallFilter, kMeshFilterClass, samplemesh::MeshFilterBody(kBallObject, kBallMesh));
    file.AddObject(kBallRenderer, kMeshRendererClass, RendererBody(kBallObject, kBallMaterial, 255, true, true, true));
    file.AddObject(kLampObject, kGameObjectClass,
                   samplesprites::GameObjectBodyWith("Baked Lamp", {{kTransformClass, kLampTransform},
                                                                    {kLightClass, kLampLight}}));
    file.AddObject(kLampTransform, kTransformClass,
                   TransformBody(kLampObject, 0, kLampPosition[0], kLampPosition[1], kLampPosition[2]));
    file.AddObject(kLampLight, kLightClass, samplelights::PointLightBody(kLampObject, kLampColor, 1.0f, kLampRange, 0, -1, 0.05f));
    const float ambient[3] = {0.05f, 0.05f, 0.05f};
    file.AddObject(kRenderSettings, kRenderSettingsClass, samplelights::RenderSettingsBody(ambient));
    file.AddObject(kLightmapSettings, kLightmapSettingsClass,
                   LightmapSettingsBody(0, kLightProbes, {{0, kFloorLightmap, 0, 0}}, 0, 0, false));
    file.AddObject(kLightProbes, kLightProbesClass, LightProbesBody("Baked Probes", probes));
    file.AddObject(kFloorLightmap, kTexture2DClass, lightmap);
    const float white[3] = {1, 1, 1};
    file.AddObject(kFloorMaterial, kMaterialClass, samplemesh::ColorMaterialBody("Baked Floor", kLightmappedShader, white));
    file.AddObject(kBallMaterial, kMaterialClass, samplemesh::ColorMaterialBody("Probe Ball", kDiffuseShader, white));
    file.AddObject(kFloorMesh, kMeshClass, floorMesh);
    file.AddObject(kBallMesh, kMeshClass, ballMesh);
    file.AddObject(kDiffuseShader, kShaderClass, diffuse);
    file.AddObject(kLightmappedShader, kShaderClass, lightmapped);
    file.AddObject(kSunObject, kGameObjectClass,
                   samplesprites::GameObjectBodyWith("Baked Sun", {{kTransformClass, kSunTransform},
                                                                   {kLightClass, kSunLight}}));
    file.AddObject(kSunTransform, kTransformClass, TurnedTransformBody(kSunObject, kSunPitchDegrees, kSunYawDegrees));
    const float sunColor[3] = {1.0f, 0.95f, 0.85f};
    file.AddObject(kSunLight, kLightClass, samplelights::DirectionalLightBody(kSunObject, sunColor, kSunIntensity, 1, 3));
    file.AddObject(kTileObject, kGameObjectClass,
                   samplesprites::GameObjectBodyWith("Shadow Tile", {{kTransformClass, kTileTransform},
                                                                     {kMeshFilterClass, kTileFilter},
                                                                     {kMeshRendererClass, kTileRenderer}}));
    file.AddObject(kTileTransform, kTransformClass,
                   TransformBody(kTileObject, 0, kTileCentre[0], kTileCentre[1], kTileCentre[2]));
    file.AddObject(kTileFilter, kMeshFilterClass, samplemesh::MeshFilterBody(kTileObject, kTileMesh));
    file.AddObject(kTileRenderer, kMeshRendererClass, RendererBody(kTileObject, kTileMaterial, 255, false, false, true));
    file.AddObject(kTileMaterial, kMaterialClass, samplemesh::ColorMaterialBody("Shadow Tile", kDiffuseShader, white));
    file.AddObject(kTileMesh, kMeshClass, tileMesh);
    file.AddObject(kSpotObject, kGameObjectClass,
                   samplesprites::GameObjectBodyWith("Shadowing Spot", {{kTransformClass, kSpotTransform},
                                                                        {kLightClass, kSpotLight}}));
    // Turned straight down.
    file.AddObject(kSpotTransform, kTransformClass,
                   TransformBody(kSpotObject, 90.0f, kSpotPosition[0], kSpotPosition[1], kSpotPosition[2]));
    file.AddObject(kSpotLight, kLightClass, samplelights::SpotLightBody(kSpotObject, kSpotColor, 2.0f, 6.0f, 60.0f, 1, 3, 0.05f));
    // A shadow-casting and -receiving white quad; its transform, filter and renderer follow the object's ID.
    const auto placeQuad = [&](int32_t object, const char* name, const float centre[3], int32_t mesh,
                               const std::vector<uint8_t>& meshBody) {
        AddMeshObject(file, object, name, TransformBody(object, 0, centre[0], centre[1], centre[2]), mesh,
                      RendererBody(object, kTileMaterial, 255, false, true, true));
        file.AddObject(mesh, kMeshClass, meshBody);
    };
    placeQuad(kSpotTileObject, "Spot Tile", kSpotTileCentre, kSpotTileMesh, spotTileMesh);
    placeQuad(kSpotCasterObject, "Spot Caster", kSpotCasterCentre, kSpotCasterMesh, spotCasterMesh);
    // The outer ball: the big ball's mesh, scaled down, probe-lit from outside the probes' box; it carries the
    // level's report.
    AddMeshObject(file, kOuterBallObject, kOuterBallName,
                  TransformBody(kOuterBallObject, 0, kOuterBallCentre[0], kOuterBallCentre[1], kOuterBallCentre[2],
                                kOuterBallRadius),
                  kBallMesh, RendererBody(kOuterBallObject, kOuterBallMaterial, 255, true),
                  {{kBehaviourClass, kReportBehaviour}});
    file.AddObject(kOuterBallMaterial, kMaterialClass, samplemesh::ColorMaterialBody("Outer Ball", kDiffuseShader, white));
    {
        ObjectBodyWriter behaviour;
        samplesprites::AddBehaviourHeader(behaviour, kOuterBallObject, kReportScript);
        behaviour.String(kAnnexLevelName).String(kAnnexTileName);
        file.AddObject(kReportBehaviour, kBehaviourClass, behaviour.Bytes());
    }
    file.AddObject(kReportScript, kScriptClass, sampleuiscene::UISceneScriptBody("SampleBakedLightingReport"));
    file.AddExternal("mainData");
    return file.WriteToFile(path);
}
} // namespace samplebakedlighting
