#include "Tools/SampleBundle/SampleSceneEffects.h"

#include <algorithm>
#include <cmath>

#include "Tools/SampleBundle/SampleLights.h"
#include "Tools/SampleBundle/SampleMeshObjects.h"
#include "Tools/SampleBundle/SampleSprites.h"
#include "Tools/SampleBundle/SampleTextureBody.h"
#include "Tools/SampleBundle/SampleUIScene.h"
#include "Tools/SerializedFileWriter/MeshFixtureSource.h"
#include "Tools/SerializedFileWriter/ObjectBodyWriter.h"
#include "Tools/SerializedFileWriter/SerializedFileWriter.h"

namespace samplesceneeffects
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
constexpr int32_t kBoxColliderClass = 65;
constexpr int32_t kRenderSettingsClass = 104;
constexpr int32_t kLightClass = 108;
constexpr int32_t kBehaviourClass = 114;
constexpr int32_t kScriptClass = 115;
constexpr int32_t kProjectorClass = 119;
constexpr int32_t kFlareClass = 121;
constexpr int32_t kHaloClass = 122;
constexpr int32_t kLensFlareClass = 123;
constexpr int32_t kFlareLayerClass = 124;
constexpr int32_t kHaloManagerClass = 127;
constexpr int32_t kWindZoneClass = 182;

// The level's objects, in ascending local IDs.
enum : int32_t
{
    kCameraObject = kFirstLocalID,
    kCameraTransform,
    kCamera,
    kCameraFlareLayer,
    kFloorObject,
    kFloorTransform,
    kFloorFilter,
    kFloorRenderer,
    kProjectorObject,
    kProjectorTransform,
    kProjector,
    kGlowObject,
    kGlowTransform,
    kGlowHalo,
    kLampObject,
    kLampTransform,
    kLampLight,
    kFlareObject,
    kFlareTransform,
    kLensFlare,
    kBoxObject,
    kBoxTransform,
    kBoxFilter,
    kBoxRenderer,
    kBoxCollider,
    kBoxScript,
    kWindObject,
    kWindTransform,
    kWindZone,
    kRenderSettings,
    kHaloManager,
    kFloorMaterial,
    kBoxMaterial,
    kDecalMaterial,
    kRingTexture,
    kFlareSheet,
    kFlareAsset,
    kBlockMesh,
    kUnlitShader,
    kProjectorShader,
    kSceneEffectsScript,
    kLastLocalID = kSceneEffectsScript,
};
static_assert(kLastLocalID <= 3299, "the level's local IDs stay in their range");

struct Turn
{
    float x, y, z, w;
};

// Pitch about x (degrees) as a unit quaternion.
Turn Pitch(float degrees)
{
    const float half = degrees * 0.5f * 3.14159265f / 180.0f;
    return Turn{std::sin(half), 0.0f, 0.0f, std::cos(half)};
}

std::vector<uint8_t> TransformBody(int32_t gameObject, const Turn& turn, const float position[3], float sx = 1,
                                   float sy = 1, float sz = 1)
{
    ObjectBodyWriter body;
    body.PPtr(0, gameObject);
    body.Float(turn.x).Float(turn.y).Float(turn.z).Float(turn.w);
    body.Float(position[0]).Float(position[1]).Float(position[2]);
    body.Float(sx).Float(sy).Float(sz);
    body.Int32(0).PPtr(0, 0);
    return body.Bytes();
}

void BehaviourHeader(ObjectBodyWriter& body, int32_t gameObject) { body.PPtr(0, gameObject).Bool(true).Align(); }

// A perspective camera of 60 degrees, far plane 100, clearing to a night blue.
std::vector<uint8_t> CameraBody(int32_t gameObject)
{
    ObjectBodyWriter body;
    BehaviourHeader(body, gameObject);
    body.UInt32Value(2).Float(kClearColor[0]).Float(kClearColor[1]).Float(kClearColor[2]).Float(1.0f);
    body.Float(0.0f).Float(0.0f).Float(1.0f).Float(1.0f);
    body.Float(0.3f).Float(100.0f).Float(60.0f).Bool(false).Align();
    body.Float(5.0f).Float(0.0f).UInt32Value(~0u);
    body.Int32(-1).PPtr(0, 0).UInt32Value(0).Bool(false).Bool(false).Align().Float(10.0f).Float(0.022f);
    return body.Bytes();
}

std::vector<uint8_t> EnabledBehaviourBody(int32_t gameObject)
{
    ObjectBodyWriter body;
    BehaviourHeader(body, gameObject);
    return body.Bytes();
}

// Orthographic, looking down its +z, onto every layer.
std::vector<uint8_t> ProjectorBody(int32_t gameObject, int32_t material)
{
    ObjectBodyWriter body;
    BehaviourHeader(body, gameObject);
    body.Float(kProjectorNear).Float(kProjectorFar).Float(60.0f).Float(1.0f).Bool(true).Align();
    body.Float(kProjectorSize).PPtr(0, material).UInt32Value(0);
    return body.Bytes();
}

std::vector<uint8_t> HaloBody(int32_t gameObject)
{
    ObjectBodyWriter body;
    BehaviourHeader(body, gameObject);
    body.UInt32Value(uint32_t(kGlowColor[0]) | uint32_t(kGlowColor[1]) << 8 | uint32_t(kGlowColor[2]) << 16 |
                     uint32_t(kGlowColor[3]) << 24);
    body.Float(kGlowSize);
    return body.Bytes();
}

// A point light with its halo on, no shadows, cookie or flare.
std::vector<uint8_t> LampBody(int32_t gameObject)
{
    ObjectBodyWriter body;
    BehaviourHeader(body, gameObject);
    body.Int32(2).Float(kLampColor[0]).Float(kLampColor[1]).Float(kLampColor[2]).Float(1.0f);
    body.Float(1.0f).Float(kLampRange).Float(30.0f).Float(10.0f);
    body.Int32(0).Int32(-1).Float(1.0f).Float(0.05f).Float(4.0f).Float(1.0f);
    body.PPtr(0, 0).Bool(true).Bool(false).Align();
    body.PPtr(0, 0).Int32(0).UInt32Value(0xFFFFFFFFu).Int32(0);
    return body.Bytes();
}

// A warm white source, brightness 1, fade speed 3, ignoring layers 1 and 2, not directional.
std::vector<uint8_t> LensFlareBody(int32_t gameObject, int32_t flare)
{
    ObjectBodyWriter body;
    BehaviourHeader(body, gameObject);
    body.PPtr(0, flare).Float(1.0f).Float(0.95f).Float(0.8f).Float(1.0f);
    body.Float(1.0f).Float(3.0f).UInt32Value(6).Bool(false);
    return body.Bytes();
}

// Four elements on sheet layout 0 (image 0 the glow, 1 the ring, 2 the disc, 3 the spot), no fog.
std::vector<uint8_t> FlareAssetBody(int32_t texture)
{
    const float tints[4][3] = {{1.0f, 1.0f, 1.0f}, {0.7f, 0.9f, 1.0f}, {0.6f, 1.0f, 0.6f}, {1.0f, 0.6f, 1.0f}};
    ObjectBodyWriter body;
    body.String("Sample Flare").PPtr(0, texture).Int32(0).Int32(4);
    for (int i = 0; i < 4; ++i)
    {
        body.UInt32Value(uint32_t(i)).Float(kElementPositions[i]).Float(kElementSizes[i]);
        body.Float(tints[i][0]).Float(tints[i][1]).Float(tints[i][2]).Float(1.0f);
        body.Bool(true).Bool(false).Bool(true).Bool(true);
    }
    body.Bool(false);
    return body.Bytes();
}

std::vector<uint8_t> WindZoneBody(int32_t gameObject)
{
    ObjectBodyWriter body;
    BehaviourHeader(body, gameObject);
    body.Int32(1).Float(kWindRadius).Float(1.0f).Float(1.0f).Float(0.5f).Float(0.01f);
    return body.Bytes();
}

// The box's script: its move frame and the point on the line from the camera to the flare source.
std::vector<uint8_t> BoxScriptBody(int32_t gameObject, int32_t script)
{
    ObjectBodyWriter body;
    samplesprites::AddBehaviourHeader(body, gameObject, script);
    body.Int32(kBoxMoveFrame);
    for (int i = 0; i < 3; ++i)
        body.Float(kCameraPosition[i] + kBoxLineFraction * (kFlarePosition[i] - kCameraPosition[i]));
    return body.Bytes();
}

std::vector<uint8_t> TexturedMaterialBody(const char* name, int32_t shader, const char* property, int32_t texture)
{
    ObjectBodyWriter body;
    body.String(name).PPtr(0, shader).Int32(0).Int32(-1);
    body.Int32(1).String(property).PPtr(0, texture).Float(1).Float(1).Float(0).Float(0);
    body.Int32(0).Int32(0);
    return body.Bytes();
}

void Put(std::vector<uint8_t>& pixels, int width, int x, int y, float r, float g, float b)
{
    uint8_t* p = &pixels[(size_t(y) * width + x) * 4];
    p[0] = uint8_t(std::lround(std::clamp(r, 0.0f, 1.0f) * 255));
    p[1] = uint8_t(std::lround(std::clamp(g, 0.0f, 1.0f) * 255));
    p[2] = uint8_t(std::lround(std::clamp(b, 0.0f, 1.0f) * 255));
    p[3] = 255;
}

// White, with the red ring around the centre (the projector multiplies the floor by it).
std::vector<uint8_t> RingPixels(int size)
{
    std::vector<uint8_t> pixels(size_t(size) * size * 4);
    for (int y = 0; y < size; ++y)
        for (int x = 0; x < size; ++x)
        {
            const float dx = (x + 0.5f) / size * 2 - 1, dy = (y + 0.5f) / size * 2 - 1;
            const float r = std::sqrt(dx * dx + dy * dy);
            const bool ring = r >= kRingInner && r <= kRingOuter;
            Put(pixels, size, x, y, ring ? kRingColor[0] : 1.0f, ring ? kRingColor[1] : 1.0f,
                ring ? kRingColor[2] : 1.0f);
        }
    return pixels;
}

// Layout 0 over a square sheet: the top half a soft glow, the bottom half four small images (a ring, a disc, a
// spot and a cross), black around them (the flare adds its colours).
std::vector<uint8_t> FlareSheetPixels(int size)
{
    std::vector<uint8_t> pixels(size_t(size) * size * 4);
    const int half = size / 2, quarter = size / 4;
    for (int y = 0; y < size; ++y)
        for (int x = 0; x < size; ++x)
        {
            float value = 0.0f;
            if (y >= half)
            {
                // The glow (rows bottom first: the top half of the picture is the upper rows).
                const float dx = (x + 0.5f) / size * 2 - 1, dy = (y - half + 0.5f) / half * 2 - 1;
                const float r2 = dx * dx + dy * dy;
                value = r2 < 1.0f ? (1.0f - r2) * (1.0f - r2) : 0.0f;
            }
            else
            {
                // Small image k = column + 2 row, row 0 at the top of the bottom half.
                const int column = x / half, row = (half - 1 - y) / quarter;
                const int k = column + 2 * row;
                const float dx = (x % half + 0.5f) / half * 2 - 1, dy = (y % quarter + 0.5f) / quarter * 2 - 1;
                const float r = std::sqrt(dx * dx + dy * dy);
                if (k == 0)
                    value = r > 0.6f && r < 0.85f ? 1.0f : 0.0f;
                else if (k == 1)
                    value = r < 0.8f ? 1.0f : 0.0f;
                else if (k == 2)
                    value = r < 0.9f ? 1.0f - r / 0.9f : 0.0f;
                else
                    value = (std::fabs(dx) < 0.12f || std::fabs(dy) < 0.12f) && r < 0.9f ? 1.0f : 0.0f;
            }
            Put(pixels, size, x, y, value, value, value);
        }
    return pixels;
}
} // namespace

bool WriteSceneEffectsLevel(const std::string& path, const std::vector<uint8_t>& unlitShaderBody,
                            const std::vector<uint8_t>& projectorShaderBody)
{
    const std::vector<uint8_t> blockBody = MeshFixtureBodyFromFile(ORVEL_SHADOW_BLOCK_MESH_SOURCE, -1);
    constexpr int kRingSize = 64, kSheetSize = 128;
    const std::vector<uint8_t> ring = RgbaTextureBody("Ring Decal", kRingSize, kRingSize, RingPixels(kRingSize));
    const std::vector<uint8_t> sheet =
        RgbaTextureBody("Flare Sheet", kSheetSize, kSheetSize, FlareSheetPixels(kSheetSize));
    if (unlitShaderBody.empty() || projectorShaderBody.empty() || blockBody.empty() || ring.empty() || sheet.empty())
        return false;
    SerializedFileWriter file;
    file.versionText = "1.6.0";
    const Turn none{0, 0, 0, 1};
    using samplesprites::GameObjectBodyWith;
    file.AddObject(kCameraObject, kGameObjectClass,
                   GameObjectBodyWith("Effects Camera", {{kTransformClass, kCameraTransform}, {kCameraClass, kCamera},
                                                         {kFlareLayerClass, kCameraFlareLayer}}));
    file.AddObject(kCameraTransform, kTransformClass,
                   TransformBody(kCameraObject, Pitch(kCameraPitchDegrees), kCameraPosition));
    file.AddObject(kCamera, kCameraClass, CameraBody(kCameraObject));
    file.AddObject(kCameraFlareLayer, kFlareLayerClass, EnabledBehaviourBody(kCameraObject));

    file.AddObject(kFloorObject, kGameObjectClass,
                   GameObjectBodyWith("Floor", {{kTransformClass, kFloorTransform}, {kMeshFilterClass, kFloorFilter},
                                                {kMeshRendererClass, kFloorRenderer}}));
    const float floorCentre[3] = {0.0f, -0.1f, 5.0f};
    file.AddObject(kFloorTransform, kTransformClass, TransformBody(kFloorObject, none, floorCentre, 10.0f, 0.1f, 16.0f));
    file.AddObject(kFloorFilter, kMeshFilterClass, samplemesh::MeshFilterBody(kFloorObject, kBlockMesh));
    file.AddObject(kFloorRenderer, kMeshRendererClass, samplesprites::UnlitRendererBody(kFloorObject, kFloorMaterial));

    file.AddObject(kProjectorObject, kGameObjectClass,
                   GameObjectBodyWith("Ring Projector", {{kTransformClass, kProjectorTransform},
                                                         {kProjectorClass, kProjector}}));
    const float projectorPosition[3] = {kDecalCentre[0], kProjectorHeight, kDecalCentre[2]};
    file.AddObject(kProjectorTransform, kTransformClass, TransformBody(kProjectorObject, Pitch(90.0f), projectorPosition));
    file.AddObject(kProjector, kProjectorClass, ProjectorBody(kProjectorObject, kDecalMaterial));

    file.AddObject(kGlowObject, kGameObjectClass,
                   GameObjectBodyWith("Glow", {{kTransformClass, kGlowTransform}, {kHaloClass, kGlowHalo}}));
    file.AddObject(kGlowTransform, kTransformClass, TransformBody(kGlowObject, none, kGlowPosition));
    file.AddObject(kGlowHalo, kHaloClass, HaloBody(kGlowObject));
    file.AddObject(kLampObject, kGameObjectClass,
                   GameObjectBodyWith("Lamp", {{kTransformClass, kLampTransform}, {kLightClass, kLampLight}}));
    file.AddObject(kLampTransform, kTransformClass, TransformBody(kLampObject, none, kLampPosition));
    file.AddObject(kLampLight, kLightClass, LampBody(kLampObject));

    file.AddObject(kFlareObject, kGameObjectClass,
                   GameObjectBodyWith("Flare Source", {{kTransformClass, kFlareTransform}, {kLensFlareClass, kLensFlare}}));
    file.AddObject(kFlareTransform, kTransformClass, TransformBody(kFlareObject, none, kFlarePosition));
    file.AddObject(kLensFlare, kLensFlareClass, LensFlareBody(kFlareObject, kFlareAsset));

    file.AddObject(kBoxObject, kGameObjectClass,
                   GameObjectBodyWith("Blocker", {{kTransformClass, kBoxTransform}, {kMeshFilterClass, kBoxFilter},
                                                  {kMeshRendererClass, kBoxRenderer}, {kBoxColliderClass, kBoxCollider},
                                                  {kBehaviourClass, kBoxScript}}));
    file.AddObject(kBoxTransform, kTransformClass, TransformBody(kBoxObject, none, kBoxStart, kBoxHalf, kBoxHalf, kBoxHalf));
    file.AddObject(kBoxFilter, kMeshFilterClass, samplemesh::MeshFilterBody(kBoxObject, kBlockMesh));
    file.AddObject(kBoxRenderer, kMeshRendererClass, samplesprites::UnlitRendererBody(kBoxObject, kBoxMaterial));
    {
        // The block's local box (half size 1): not a trigger, enabled.
        ObjectBodyWriter collider;
        collider.PPtr(0, kBoxObject).PPtr(0, 0).Bool(false).Bool(true).Align();
        collider.Float(2).Float(2).Float(2).Float(0).Float(0).Float(0);
        file.AddObject(kBoxCollider, kBoxColliderClass, collider.Bytes());
    }
    file.AddObject(kBoxScript, kBehaviourClass, BoxScriptBody(kBoxObject, kSceneEffectsScript));

    file.AddObject(kWindObject, kGameObjectClass,
                   GameObjectBodyWith("Wind", {{kTransformClass, kWindTransform}, {kWindZoneClass, kWindZone}}));
    file.AddObject(kWindTransform, kTransformClass, TransformBody(kWindObject, none, kWindPosition));
    file.AddObject(kWindZone, kWindZoneClass, WindZoneBody(kWindObject));

    const float ambient[3] = {0.3f, 0.3f, 0.3f};
    file.AddObject(kRenderSettings, kRenderSettingsClass, samplelights::RenderSettingsBody(ambient));
    file.AddObject(kHaloManager, kHaloManagerClass, std::vector<uint8_t>());
    file.AddObject(kFloorMaterial, kMaterialClass, samplemesh::ColorMaterialBody("Effects Floor", kUnlitShader, kFloorColor));
    const float boxColor[3] = {0.25f, 0.45f, 0.3f};
    file.AddObject(kBoxMaterial, kMaterialClass, samplemesh::ColorMaterialBody("Blocker", kUnlitShader, boxColor));
    file.AddObject(kDecalMaterial, kMaterialClass,
                   TexturedMaterialBody("Ring Decal", kProjectorShader, "_DecalTex", kRingTexture));
    file.AddObject(kRingTexture, kTexture2DClass, ring);
    file.AddObject(kFlareSheet, kTexture2DClass, sheet);
    file.AddObject(kFlareAsset, kFlareClass, FlareAssetBody(kFlareSheet));
    file.AddObject(kBlockMesh, kMeshClass, blockBody);
    file.AddObject(kUnlitShader, kShaderClass, unlitShaderBody);
    file.AddObject(kProjectorShader, kShaderClass, projectorShaderBody);
    file.AddObject(kSceneEffectsScript, kScriptClass, sampleuiscene::UISceneScriptBody("SampleSceneEffects"));
    file.AddExternal("mainData");
    return file.WriteToFile(path);
}
} // namespace samplesceneeffects
