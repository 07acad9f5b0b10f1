#include "Tools/SampleBundle/SampleNavigation.h"

#include <cmath>
#include <cstdio>

#include "Tools/NavTileWriter/NavSampleFloor.h"
#include "Tools/SampleBundle/SampleMeshObjects.h"
#include "Tools/SampleBundle/SampleSprites.h"
#include "Tools/SampleBundle/SampleUIScene.h"
#include "Tools/SerializedFileWriter/MeshFixtureSource.h"
#include "Tools/SerializedFileWriter/ObjectBodyWriter.h"
#include "Tools/SerializedFileWriter/SerializedFileWriter.h"

namespace samplenavigation
{
namespace
{
constexpr int32_t kNavMeshAgentClass = 195;
constexpr int32_t kGameObjectClass = 1;
constexpr int32_t kTransformClass = 4;
constexpr int32_t kCameraClass = 20;
constexpr int32_t kMaterialClass = 21;
constexpr int32_t kMeshRendererClass = 23;
constexpr int32_t kMeshFilterClass = 33;
constexpr int32_t kMeshClass = 43;
constexpr int32_t kShaderClass = 48;
constexpr int32_t kBehaviourClass = 114;
constexpr int32_t kScriptClass = 115;
constexpr int32_t kNavMeshClass = 194;
constexpr int32_t kNavMeshSettingsClass = 196;
constexpr int32_t kNavMeshObstacleClass = 208;
constexpr int32_t kOffMeshLinkClass = 191;

// The level's objects, in ascending local IDs.
enum : int32_t
{
    kCameraObject = kFirstLocalID,
    kCameraTransform,
    kCamera,
    kFloorObject,
    kFloorTransform,
    kFloorFilter,
    kFloorRenderer,
    kPillarObject,
    kPillarTransform,
    kPillarFilter,
    kPillarRenderer,
    kPlatformObject,
    kPlatformTransform,
    kPlatformFilter,
    kPlatformRenderer,
    kReportObject,
    kReportTransform,
    kReportBehaviour,
    kFloorMaterial,
    kPillarMaterial,
    kPlatformMaterial,
    kBlockMesh,
    kUnlitShader,
    kReportScript,
    kNavMeshAsset,
    kNavSettings,
};
static_assert(kNavSettings <= 4289, "the level's local IDs stay in their range");

// The walking agents: Walker, the crowd's first member (the report clones the rest from it), their materials
// and the capsule both wear.
enum : int32_t
{
    kWalkerObject = kFirstAgentLocalID,
    kWalkerTransform,
    kWalkerFilter,
    kWalkerRenderer,
    kWalkerAgent,
    kCrowdObject,
    kCrowdTransform,
    kCrowdFilter,
    kCrowdRenderer,
    kCrowdAgent,
    kWalkerMaterial,
    kCrowdMaterial,
    kCapsuleMesh,
    kLastAgentLocalID = kCapsuleMesh,
};
static_assert(kLastAgentLocalID <= 4479, "the agents' local IDs stay in their range");

// The carving gate: a red block that the report moves across Walker's way.
enum : int32_t
{
    kGateObject = kFirstGateLocalID,
    kGateTransform,
    kGateFilter,
    kGateRenderer,
    kGateObstacle,
    kGateMaterial,
    kLastGateLocalID = kGateMaterial,
};
static_assert(kLastGateLocalID < kFirstLedgeLocalID, "the gate's local IDs stay in their range");

// The ledge link, the two end objects it joins, and Jumper, the agent that climbs it.
enum : int32_t
{
    kLedgeObject = kFirstLedgeLocalID,
    kLedgeTransform,
    kLedgeLink,
    kLedgeStartObject,
    kLedgeStartTransform,
    kLedgeEndObject,
    kLedgeEndTransform,
    kJumperObject,
    kJumperTransform,
    kJumperFilter,
    kJumperRenderer,
    kJumperAgent,
    kJumperMaterial,
    kLastLedgeLocalID = kJumperMaterial,
};
static_assert(kLastLedgeLocalID <= 4499, "the ledge link's local IDs stay in their range");

constexpr float kViewHalfHeight = 7.0f;
constexpr float kClearColor[3] = {0.08f, 0.1f, 0.14f};
constexpr float kFloorColor[3] = {0.55f, 0.58f, 0.6f};
constexpr float kPillarColor[3] = {0.15f, 0.15f, 0.2f};
constexpr float kPlatformColor[3] = {0.9f, 0.55f, 0.2f};
constexpr float kWalkerColor[3] = {0.2f, 0.45f, 0.95f};
constexpr float kCrowdColor[3] = {0.3f, 0.85f, 0.35f};
constexpr float kGateColor[3] = {0.8f, 0.15f, 0.15f};
constexpr float kJumperColor[3] = {0.95f, 0.85f, 0.2f};
constexpr float kCapsuleRadius = 0.5f;
constexpr float kCapsuleHeight = 2.0f;

// A capsule standing on its origin (radius 0.5, height 2) as mesh text: rings of a cylinder between two
// hemispheres, each triangle counter-clockwise seen from outside.
std::string CapsuleMeshText()
{
    constexpr int kSegments = 16, kCapRings = 4;
    constexpr float kPi = 3.14159265f;
    std::string text = "name Navigation Capsule\ncompression 0\n";
    // Ring latitudes from the bottom pole to the top pole; the two middle rings bound the cylinder.
    std::vector<float> heights, radii, normalY;
    for (int i = 0; i <= kCapRings; ++i)
    {
        const float a = -kPi / 2 + kPi / 2 * float(i) / kCapRings;
        heights.push_back(kCapsuleRadius + kCapsuleRadius * std::sin(a));
        radii.push_back(kCapsuleRadius * std::cos(a));
        normalY.push_back(std::sin(a));
    }
    for (int i = 0; i <= kCapRings; ++i)
    {
        const float a = kPi / 2 * float(i) / kCapRings;
        heights.push_back(kCapsuleHeight - kCapsuleRadius + kCapsuleRadius * std::sin(a));
        radii.push_back(kCapsuleRadius * std::cos(a));
        normalY.push_back(std::sin(a));
    }
    char line[160];
    for (size_t ring = 0; ring < heights.size(); ++ring)
    {
        for (int k = 0; k <= kSegments; ++k)
        {
            const float b = 2 * kPi * float(k) / kSegments;
            const float horizontal = std::sqrt(std::fmax(0.0f, 1 - normalY[ring] * normalY[ring]));
            std::snprintf(line, sizeof line, "v %.5f %.5f %.5f\nn %.5f %.5f %.5f\nuv %.4f %.4f\n",
                          double(radii[ring] * std::cos(b)), double(heights[ring]), double(radii[ring] * std::sin(b)),
                          double(horizontal * std::cos(b)), double(normalY[ring]), double(horizontal * std::sin(b)),
                          double(float(k) / kSegments), double(heights[ring] / kCapsuleHeight));
            text += line;
        }
    }
    const int stride = kSegments + 1;
    for (int ring = 0; ring + 1 < int(heights.size()); ++ring)
    {
        for (int k = 0; k < kSegments; ++k)
        {
            const int a = ring * stride + k, b = a + 1, c = a + stride, d = c + 1;
            std::snprintf(line, sizeof line, "tri %d %d %d\ntri %d %d %d\n", a, c, b, b, c, d);
            text += line;
        }
    }
    return text;
}

// A navigation agent: radius, speed, acceleration, priority, turning speed, stopping distance, the three
// switches, then height, base offset, walkable areas and avoidance quality.
std::vector<uint8_t> NavAgentBody(int32_t gameObject, float speed, int32_t priority)
{
    ObjectBodyWriter body;
    body.PPtr(0, gameObject).Bool(true).Align();
    body.Float(kCapsuleRadius).Float(speed).Float(8.0f).Int32(priority).Float(360.0f).Float(0.0f);
    body.Bool(true).Bool(true).Bool(true).Align();
    body.Float(kCapsuleHeight).Float(0.0f).UInt32Value(~0u).Int32(4);
    return body.Bytes();
}

// A block (half size 1) centred at (x, y, z) with half sizes (sx, sy, sz); the camera's rotation looks down.
std::vector<uint8_t> NavTransformBody(int32_t gameObject, const float* rotation, float x, float y, float z, float sx,
                                      float sy, float sz)
{
    ObjectBodyWriter body;
    body.PPtr(0, gameObject);
    body.Float(rotation[0]).Float(rotation[1]).Float(rotation[2]).Float(rotation[3]);
    body.Float(x).Float(y).Float(z);
    body.Float(sx).Float(sy).Float(sz);
    body.Int32(0).PPtr(0, 0);
    return body.Bytes();
}

std::vector<uint8_t> NavCameraBody(int32_t gameObject)
{
    ObjectBodyWriter body;
    body.PPtr(0, gameObject).Bool(true).Align();
    body.UInt32Value(2).Float(kClearColor[0]).Float(kClearColor[1]).Float(kClearColor[2]).Float(1.0f);
    body.Float(0.0f).Float(0.0f).Float(1.0f).Float(1.0f);
    body.Float(0.3f).Float(100.0f).Float(60.0f).Bool(true).Align();
    body.Float(kViewHalfHeight).Float(0.0f).UInt32Value(~0u);
    body.Int32(-1).PPtr(0, 0).UInt32Value(0).Bool(false).Bool(false).Align().Float(10.0f).Float(0.022f);
    return body.Bytes();
}

std::vector<uint8_t> NavMeshAssetBody()
{
    ObjectBodyWriter body;
    body.String("Sample NavMesh");
    body.Typeless(navSampleFloorTileSet());
    body.Int32(0); // no terrains
    return body.Bytes();
}

// A carving obstacle: radius, height, move threshold, carve.
std::vector<uint8_t> NavObstacleBody(int32_t gameObject)
{
    ObjectBodyWriter body;
    body.PPtr(0, gameObject).Bool(true).Align();
    body.Float(0.5f).Float(2.0f).Float(0.1f).Bool(true);
    return body.Bytes();
}

std::vector<uint8_t> NavLinkBody(int32_t gameObject)
{
    ObjectBodyWriter body;
    body.PPtr(0, gameObject).Bool(true).Align();
    body.UInt32Value(kLedgeLayer).PPtr(0, kLedgeStartTransform).PPtr(0, kLedgeEndTransform);
    body.UInt32Value(0).Float(-1.0f).Align(); // no baked connection; the layer's cost
    body.Bool(true).Bool(true).Bool(false); // both ways, activated, no auto update
    return body.Bytes();
}

std::vector<uint8_t> NavSettingsBody()
{
    ObjectBodyWriter body;
    body.PPtr(0, kNavMeshAsset);
    return body.Bytes();
}

void AddBlock(SerializedFileWriter& file, const char* name, int32_t object, int32_t material, const float* center,
              const float* halfSize)
{
    static const float kNoRotation[4] = {0, 0, 0, 1};
    using samplesprites::GameObjectBodyWith;
    file.AddObject(object, kGameObjectClass,
                   GameObjectBodyWith(name, {{kTransformClass, object + 1}, {kMeshFilterClass, object + 2},
                                             {kMeshRendererClass, object + 3}}));
    file.AddObject(object + 1, kTransformClass,
                   NavTransformBody(object, kNoRotation, center[0], center[1], center[2], halfSize[0], halfSize[1],
                                    halfSize[2]));
    file.AddObject(object + 2, kMeshFilterClass, samplemesh::MeshFilterBody(object, kBlockMesh));
    file.AddObject(object + 3, kMeshRendererClass, samplesprites::UnlitRendererBody(object, material));
}
} // namespace

std::vector<uint8_t> NavMeshLayersBody()
{
    ObjectBodyWriter body;
    // Built in: "Default" (cost editable), "Not Walkable" (fixed), "Jump" (costs 2, cost editable).
    body.String("Default").Float(1).Int32(2);
    body.String("Not Walkable").Float(1).Int32(0);
    body.String("Jump").Float(2).Int32(2);
    for (int i = 3; i < 32; ++i)
        body.String("").Float(1).Int32(3);
    return body.Bytes();
}

bool WriteNavigationLevel(const std::string& path, const std::vector<uint8_t>& unlitShaderBody)
{
    const std::vector<uint8_t> blockBody = MeshFixtureBodyFromFile(ORVEL_SHADOW_BLOCK_MESH_SOURCE, -1);
    if (unlitShaderBody.empty() || blockBody.empty())
        return false;
    SerializedFileWriter file;
    file.versionText = "1.6.0";
    using samplesprites::GameObjectBodyWith;
    // Looking straight down, north (+z) up on the screen.
    const float down[4] = {0.70710678f, 0, 0, 0.70710678f};
    file.AddObject(kCameraObject, kGameObjectClass,
                   GameObjectBodyWith("Navigation Camera", {{kTransformClass, kCameraTransform}, {kCameraClass, kCamera}}));
    file.AddObject(kCameraTransform, kTransformClass,
                   NavTransformBody(kCameraObject, down, NavSampleFloor::kWidth / 2, 20, NavSampleFloor::kDepth / 2, 1, 1, 1));
    file.AddObject(kCamera, kCameraClass, NavCameraBody(kCameraObject));

    const float floorCenter[3] = {NavSampleFloor::kWidth / 2, -0.05f, NavSampleFloor::kDepth / 2};
    const float floorHalf[3] = {NavSampleFloor::kWidth / 2, 0.05f, NavSampleFloor::kDepth / 2};
    AddBlock(file, "Floor", kFloorObject, kFloorMaterial, floorCenter, floorHalf);
    const float pillarCenter[3] = {(NavSampleFloor::kPillarMin[0] + NavSampleFloor::kPillarMax[0]) / 2, 1.5f,
                                   (NavSampleFloor::kPillarMin[1] + NavSampleFloor::kPillarMax[1]) / 2};
    const float pillarHalf[3] = {(NavSampleFloor::kPillarMax[0] - NavSampleFloor::kPillarMin[0]) / 2, 1.5f,
                                 (NavSampleFloor::kPillarMax[1] - NavSampleFloor::kPillarMin[1]) / 2};
    AddBlock(file, "Pillar", kPillarObject, kPillarMaterial, pillarCenter, pillarHalf);
    const float platformCenter[3] = {(NavSampleFloor::kPlatformMin[0] + NavSampleFloor::kPlatformMax[0]) / 2,
                                     NavSampleFloor::kPlatformHeight / 2,
                                     (NavSampleFloor::kPlatformMin[1] + NavSampleFloor::kPlatformMax[1]) / 2};
    const float platformHalf[3] = {(NavSampleFloor::kPlatformMax[0] - NavSampleFloor::kPlatformMin[0]) / 2,
                                   NavSampleFloor::kPlatformHeight / 2,
                                   (NavSampleFloor::kPlatformMax[1] - NavSampleFloor::kPlatformMin[1]) / 2};
    AddBlock(file, "Platform", kPlatformObject, kPlatformMaterial, platformCenter, platformHalf);

    static const float kNoRotation[4] = {0, 0, 0, 1};
    file.AddObject(kReportObject, kGameObjectClass,
                   GameObjectBodyWith("Navigation Report",
                                      {{kTransformClass, kReportTransform}, {kBehaviourClass, kReportBehaviour}}));
    file.AddObject(kReportTransform, kTransformClass, NavTransformBody(kReportObject, kNoRotation, 0, 0, 0, 1, 1, 1));
    ObjectBodyWriter behaviour;
    samplesprites::AddBehaviourHeader(behaviour, kReportObject, kReportScript);
    file.AddObject(kReportBehaviour, kBehaviourClass, behaviour.Bytes());

    file.AddObject(kFloorMaterial, kMaterialClass, samplemesh::ColorMaterialBody("Floor", kUnlitShader, kFloorColor));
    file.AddObject(kPillarMaterial, kMaterialClass, samplemesh::ColorMaterialBody("Pillar", kUnlitShader, kPillarColor));
    file.AddObject(kPlatformMaterial, kMaterialClass,
                   samplemesh::ColorMaterialBody("Platform", kUnlitShader, kPlatformColor));
    file.AddObject(kBlockMesh, kMeshClass, blockBody);
    file.AddObject(kUnlitShader, kShaderClass, unlitShaderBody);
    file.AddObject(kReportScript, kScriptClass, sampleuiscene::UISceneScriptBody("SampleNavigationReport"));
    file.AddObject(kNavMeshAsset, kNavMeshClass, NavMeshAssetBody());
    file.AddObject(kNavSettings, kNavMeshSettingsClass, NavSettingsBody());

    std::vector<uint8_t> capsuleBody;
    std::string capsuleError;
    if (!MeshFixtureBody(CapsuleMeshText(), 0, capsuleBody, capsuleError))
        return false;
    const auto addAgent = [&](const char* name, int32_t object, const float* at, float scale, float speed,
                              int32_t priority, int32_t material) {
        file.AddObject(object, kGameObjectClass,
                       GameObjectBodyWith(name, {{kTransformClass, object + 1}, {kMeshFilterClass, object + 2},
                                                 {kMeshRendererClass, object + 3}, {kNavMeshAgentClass, object + 4}}));
        file.AddObject(object + 1, kTransformClass,
                       NavTransformBody(object, kNoRotation, at[0], at[1], at[2], scale, scale, scale));
        file.AddObject(object + 2, kMeshFilterClass, samplemesh::MeshFilterBody(object, kCapsuleMesh));
        file.AddObject(object + 3, kMeshRendererClass,
                       samplesprites::UnlitRendererBody(object, material));
        file.AddObject(object + 4, kNavMeshAgentClass, NavAgentBody(object, speed, priority));
    };
    // Walker goes first among equals: the crowd makes way for it.
    addAgent("Walker", kWalkerObject, NavSampleFloor::kWestEnd, 1.0f, kWalkerSpeed, 0, kWalkerMaterial);
    addAgent("Crowd Agent", kCrowdObject, kCrowdStart, kCrowdScale, kCrowdSpeed, 50, kCrowdMaterial);
    file.AddObject(kWalkerMaterial, kMaterialClass, samplemesh::ColorMaterialBody("Walker", kUnlitShader, kWalkerColor));
    file.AddObject(kCrowdMaterial, kMaterialClass, samplemesh::ColorMaterialBody("Crowd", kUnlitShader, kCrowdColor));
    file.AddObject(kCapsuleMesh, kMeshClass, capsuleBody);

    // The gate waits west of the floor, off the mesh, until the report moves it.
    file.AddObject(kGateObject, kGameObjectClass,
                   GameObjectBodyWith("Gate", {{kTransformClass, kGateTransform}, {kMeshFilterClass, kGateFilter},
                                               {kMeshRendererClass, kGateRenderer},
                                               {kNavMeshObstacleClass, kGateObstacle}}));
    file.AddObject(kGateTransform, kTransformClass,
                   NavTransformBody(kGateObject, kNoRotation, kGateWaiting[0], kGateWaiting[1], kGateWaiting[2],
                                    kGateHalfSize[0], kGateHalfSize[1], kGateHalfSize[2]));
    file.AddObject(kGateFilter, kMeshFilterClass, samplemesh::MeshFilterBody(kGateObject, kBlockMesh));
    file.AddObject(kGateRenderer, kMeshRendererClass, samplesprites::UnlitRendererBody(kGateObject, kGateMaterial));
    file.AddObject(kGateObstacle, kNavMeshObstacleClass, NavObstacleBody(kGateObject));
    file.AddObject(kGateMaterial, kMaterialClass, samplemesh::ColorMaterialBody("Gate", kUnlitShader, kGateColor));

    file.AddObject(kLedgeObject, kGameObjectClass,
                   GameObjectBodyWith("Ledge Link", {{kTransformClass, kLedgeTransform}, {kOffMeshLinkClass, kLedgeLink}}));
    file.AddObject(kLedgeTransform, kTransformClass,
                   NavTransformBody(kLedgeObject, kNoRotation, kLedgeStart[0], kLedgeStart[1], kLedgeStart[2], 1, 1, 1));
    file.AddObject(kLedgeLink, kOffMeshLinkClass, NavLinkBody(kLedgeObject));
    file.AddObject(kLedgeStartObject, kGameObjectClass,
                   GameObjectBodyWith("Ledge Start", {{kTransformClass, kLedgeStartTransform}}));
    file.AddObject(kLedgeStartTransform, kTransformClass,
                   NavTransformBody(kLedgeStartObject, kNoRotation, kLedgeStart[0], kLedgeStart[1], kLedgeStart[2], 1, 1, 1));
    file.AddObject(kLedgeEndObject, kGameObjectClass,
                   GameObjectBodyWith("Ledge End", {{kTransformClass, kLedgeEndTransform}}));
    file.AddObject(kLedgeEndTransform, kTransformClass,
                   NavTransformBody(kLedgeEndObject, kNoRotation, kLedgeEnd[0], kLedgeEnd[1], kLedgeEnd[2], 1, 1, 1));
    addAgent("Jumper", kJumperObject, kJumperStart, kCrowdScale, kCrowdSpeed, 50, kJumperMaterial);
    file.AddObject(kJumperMaterial, kMaterialClass, samplemesh::ColorMaterialBody("Jumper", kUnlitShader, kJumperColor));

    // The ledge: a block as tall as its top, in the platform's orange.
    const float ledgeCenter[3] = {(NavSampleFloor::kLedgeMin[0] + NavSampleFloor::kLedgeMax[0]) / 2,
                                  NavSampleFloor::kLedgeHeight / 2,
                                  (NavSampleFloor::kLedgeMin[1] + NavSampleFloor::kLedgeMax[1]) / 2};
    const float ledgeHalf[3] = {(NavSampleFloor::kLedgeMax[0] - NavSampleFloor::kLedgeMin[0]) / 2,
                                NavSampleFloor::kLedgeHeight / 2,
                                (NavSampleFloor::kLedgeMax[1] - NavSampleFloor::kLedgeMin[1]) / 2};
    static_assert(kLastLedgeLocalID < kFirstLedgeBlockLocalID, "the ledge's block follows the link's objects");
    AddBlock(file, "Ledge", kFirstLedgeBlockLocalID, kPlatformMaterial, ledgeCenter, ledgeHalf);
    file.AddExternal("mainData");
    return file.WriteToFile(path);
}
} // namespace samplenavigation
