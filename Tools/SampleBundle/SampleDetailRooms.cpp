#include "Tools/SampleBundle/SampleDetailRooms.h"

#include <cstdio>
#include <fstream>
#include <sstream>

#include "Tools/OcclusionBaker/OcclusionBaker.h"

#include "Tools/SampleBundle/SampleDetailRoomsLighting.h"
#include "Tools/SampleBundle/SampleMeshObjects.h"
#include "Tools/SampleBundle/SampleSprites.h"
#include "Tools/SampleBundle/SampleUIScene.h"
#include "Tools/SerializedFileWriter/MeshFixtureSource.h"
#include "Tools/SerializedFileWriter/ObjectBodyWriter.h"
#include "Tools/SerializedFileWriter/SerializedFileWriter.h"

namespace sampledetailrooms
{
namespace
{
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
constexpr int32_t kLODGroupClass = 205;

// The level's objects, in ascending local IDs.
enum : int32_t
{
    kCameraObject = kFirstLocalID,
    kCameraTransform,
    kCamera,
    kTowerObject,
    kTowerTransform,
    kTowerLODGroup,
    kTowerScript,
    kNearObject,
    kNearTransform,
    kNearFilter,
    kNearRenderer,
    kFarObject,
    kFarTransform,
    kFarFilter,
    kFarRenderer,
    kNearMaterial,
    kFarMaterial,
    kBlockMesh,
    kUnlitShader,
    kDetailRoomsScript,
    kLastLocalID = kDetailRoomsScript,
};
static_assert(kLastLocalID <= 4879, "the level's local IDs stay in their range");

// The rooms' objects, after the tower's.
enum : int32_t
{
    kWallObject = kRoomsFirstLocalID,
    kWallTransform,
    kWallFilter,
    kWallRenderer,
    kSideCubeObject,
    kSideCubeTransform,
    kSideCubeFilter,
    kSideCubeRenderer,
    kSideCubeWatcher,
    kHiddenCubeObject,
    kHiddenCubeTransform,
    kHiddenCubeFilter,
    kHiddenCubeRenderer,
    kDoorwayObject,
    kDoorwayTransform,
    kDoorwayPortal,
    kWallMaterial,
    kSideRoomMaterial,
    kRoomWatcherScript,
    kSceneSettingsObject,
    kRoomsLastLocalID = kSceneSettingsObject,
};
static_assert(kRoomsLastLocalID <= 4899, "the rooms' local IDs stay in their range");

constexpr int32_t kOcclusionPortalClass = 41;
constexpr int32_t kSceneSettingsClass = 29;
// The wall: x -4.5 to -4, y -6 to 6, z 12 to 45 (the 2-unit block scaled).
constexpr float kWallCenter[3] = {-4.25f, 0.0f, 28.5f};
constexpr float kWallScale[3] = {0.25f, 6.0f, 16.5f};

std::vector<uint8_t> ScaledTransformBody(int32_t gameObject, const float position[3], const float scale[3])
{
    ObjectBodyWriter body;
    body.PPtr(0, gameObject);
    body.Float(0).Float(0).Float(0).Float(1);
    body.Float(position[0]).Float(position[1]).Float(position[2]);
    body.Float(scale[0]).Float(scale[1]).Float(scale[2]);
    body.Int32(0).PPtr(0, 0);
    return body.Bytes();
}

occlusion::Box BoxAround(const float center[3], const float half[3])
{
    return occlusion::Box{{center[0] - half[0], center[1] - half[1], center[2] - half[2]},
                          {center[0] + half[0], center[1] + half[1], center[2] + half[2]}};
}

// Closed (it opens once its object is deactivated), filling the opening before the wall.
std::vector<uint8_t> PortalBody(int32_t gameObject)
{
    ObjectBodyWriter body;
    body.PPtr(0, gameObject);
    body.Bool(false).Align();
    body.Float(-4.25f).Float(0).Float(3.5f);
    body.Float(0.5f).Float(20).Float(17);
    return body.Bytes();
}

// The baked rooms over the level's static renderers: the wall, the side room's cube, pillar and lamp-lit cube.
bool SceneSettingsBody(std::vector<uint8_t>& out)
{
    std::ifstream input(ORVEL_DETAIL_ROOMS_DESCRIPTION);
    std::stringstream text;
    text << input.rdbuf();
    const float unit[3] = {1, 1, 1};
    const std::vector<occlusion::Box> statics = {BoxAround(kWallCenter, kWallScale), BoxAround(kSideCubeCenter, unit),
                                                 BoxAround(kPillarCenter, kPillarHalf), BoxAround(kLitCubeCenter, unit)};
    std::vector<uint8_t> data;
    std::string error;
    if (!input || !occlusionbaker::BakeText(text.str(), statics, data, error))
    {
        std::fprintf(stderr, "%s: %s\n", ORVEL_DETAIL_ROOMS_DESCRIPTION, input ? error.c_str() : "cannot be read");
        return false;
    }
    ObjectBodyWriter body;
    body.Int32(int32_t(data.size())).Raw(data.data(), data.size()).Align();
    body.Int32(4).PPtr(0, kWallRenderer).PPtr(0, kSideCubeRenderer).PPtr(0, kPillarRenderer).PPtr(0, kLitCubeRenderer);
    body.Int32(1).PPtr(0, kDoorwayPortal);
    out = body.Bytes();
    return true;
}

void AddRoomBlock(SerializedFileWriter& file, const char* name, int32_t object, const std::vector<uint8_t>& transform,
                  int32_t material, int32_t watcher)
{
    std::vector<std::pair<int32_t, int32_t>> components = {
        {kTransformClass, object + 1}, {kMeshFilterClass, object + 2}, {kMeshRendererClass, object + 3}};
    if (watcher != 0)
        components.push_back({kBehaviourClass, watcher});
    file.AddObject(object, kGameObjectClass, samplesprites::GameObjectBodyWith(name, components));
    file.AddObject(object + 1, kTransformClass, transform);
    file.AddObject(object + 2, kMeshFilterClass, samplemesh::MeshFilterBody(object, kBlockMesh));
    file.AddObject(object + 3, kMeshRendererClass, samplesprites::UnlitRendererBody(object, material));
    if (watcher != 0)
    {
        ObjectBodyWriter script;
        samplesprites::AddBehaviourHeader(script, object, kRoomWatcherScript);
        file.AddObject(watcher, kBehaviourClass, script.Bytes());
    }
}

// The hall's wall, the side room's cubes, the doorway and the baked rooms.
bool AddRooms(SerializedFileWriter& file)
{
    std::vector<uint8_t> settings;
    if (!SceneSettingsBody(settings))
        return false;
    const float unit[3] = {1, 1, 1};
    AddRoomBlock(file, "Hall Wall", kWallObject, ScaledTransformBody(kWallObject, kWallCenter, kWallScale),
                 kWallMaterial, 0);
    AddRoomBlock(file, "Side Room Cube", kSideCubeObject, ScaledTransformBody(kSideCubeObject, kSideCubeCenter, unit),
                 kSideRoomMaterial, kSideCubeWatcher);
    AddRoomBlock(file, "Hidden Cube", kHiddenCubeObject,
                 ScaledTransformBody(kHiddenCubeObject, kHiddenCubeCenter, unit), kSideRoomMaterial, 0);
    file.AddObject(kDoorwayObject, kGameObjectClass,
                   samplesprites::GameObjectBodyWith("Doorway", {{kTransformClass, kDoorwayTransform},
                                                                 {kOcclusionPortalClass, kDoorwayPortal}}));
    file.AddObject(kDoorwayTransform, kTransformClass, samplesprites::PlacedTransformBody(kDoorwayObject, 0, 0, 0));
    file.AddObject(kDoorwayPortal, kOcclusionPortalClass, PortalBody(kDoorwayObject));
    file.AddObject(kWallMaterial, kMaterialClass, samplemesh::ColorMaterialBody("Hall Wall", kUnlitShader, kWallColor));
    file.AddObject(kSideRoomMaterial, kMaterialClass,
                   samplemesh::ColorMaterialBody("Side Room", kUnlitShader, kSideRoomColor));
    file.AddObject(kRoomWatcherScript, kScriptClass, sampleuiscene::UISceneScriptBody("SampleRoomWatcher"));
    file.AddObject(kSceneSettingsObject, kSceneSettingsClass, settings);
    return true;
}

// Two levels, each drawn by one renderer; no cross-fade.
std::vector<uint8_t> LODGroupBody(int32_t gameObject)
{
    ObjectBodyWriter body;
    body.PPtr(0, gameObject);
    body.Float(0).Float(0).Float(0).Float(kTowerSize);
    body.Float(0);
    body.Int32(2);
    body.Float(kNearHeight).Int32(1).PPtr(0, kNearRenderer);
    body.Float(kFarHeight).Int32(1).PPtr(0, kFarRenderer);
    body.Bool(true); // m_Enabled ends the object unaligned
    return body.Bytes();
}

void AddLevelBlock(SerializedFileWriter& file, const char* name, int32_t object, int32_t material, float x)
{
    using samplesprites::GameObjectBodyWith;
    file.AddObject(object, kGameObjectClass,
                   GameObjectBodyWith(name, {{kTransformClass, object + 1}, {kMeshFilterClass, object + 2},
                                             {kMeshRendererClass, object + 3}}));
    file.AddObject(object + 1, kTransformClass,
                   samplesprites::PlacedTransformBody(object, x, 0, 0, {}, kTowerTransform));
    file.AddObject(object + 2, kMeshFilterClass, samplemesh::MeshFilterBody(object, kBlockMesh));
    file.AddObject(object + 3, kMeshRendererClass, samplesprites::UnlitRendererBody(object, material));
}
} // namespace

bool WriteDetailRoomsLevel(const std::string& path, const std::vector<uint8_t>& unlitShaderBody,
                           const std::vector<uint8_t>& diffuseShaderBody)
{
    const std::vector<uint8_t> blockBody = MeshFixtureBodyFromFile(ORVEL_SHADOW_BLOCK_MESH_SOURCE, -1);
    if (unlitShaderBody.empty() || diffuseShaderBody.empty() || blockBody.empty())
        return false;
    SerializedFileWriter file;
    file.versionText = "1.6.0";
    using samplesprites::GameObjectBodyWith;
    file.AddObject(kCameraObject, kGameObjectClass,
                   GameObjectBodyWith("Detail Camera", {{kTransformClass, kCameraTransform}, {kCameraClass, kCamera}}));
    file.AddObject(kCameraTransform, kTransformClass, samplesprites::PlacedTransformBody(kCameraObject, 0, 0, 0));
    // Perspective, clearing to the level's grey, culling with the baked rooms.
    file.AddObject(kCamera, kCameraClass,
                   samplesprites::LevelCameraBody(kCameraObject, kClearColor, false, 5.0f, kFieldOfView, true));
    file.AddObject(kTowerObject, kGameObjectClass,
                   GameObjectBodyWith("Tower", {{kTransformClass, kTowerTransform}, {kLODGroupClass, kTowerLODGroup},
                                                {kBehaviourClass, kTowerScript}}));
    file.AddObject(kTowerTransform, kTransformClass,
                   samplesprites::PlacedTransformBody(kTowerObject, 0, 0, kNearDistance, {kNearTransform, kFarTransform}));
    file.AddObject(kTowerLODGroup, kLODGroupClass, LODGroupBody(kTowerObject));
    ObjectBodyWriter script;
    samplesprites::AddBehaviourHeader(script, kTowerObject, kDetailRoomsScript);
    file.AddObject(kTowerScript, kBehaviourClass, script.Bytes());
    // The stand-in sits kFarOffset to the right: were both drawn, each would show beside the other.
    AddLevelBlock(file, "Tower LOD 0", kNearObject, kNearMaterial, 0.0f);
    AddLevelBlock(file, "Tower LOD 1", kFarObject, kFarMaterial, kFarOffset);
    file.AddObject(kNearMaterial, kMaterialClass, samplemesh::ColorMaterialBody("Tower Near", kUnlitShader, kNearColor));
    file.AddObject(kFarMaterial, kMaterialClass, samplemesh::ColorMaterialBody("Tower Far", kUnlitShader, kFarColor));
    file.AddObject(kBlockMesh, kMeshClass, blockBody);
    file.AddObject(kUnlitShader, kShaderClass, unlitShaderBody);
    file.AddObject(kDetailRoomsScript, kScriptClass, sampleuiscene::UISceneScriptBody("SampleDetailRooms"));
    if (!AddRooms(file))
        return false;
    AddRoomLighting(file, kBlockMesh, diffuseShaderBody);
    file.AddExternal("mainData");
    return file.WriteToFile(path);
}
} // namespace sampledetailrooms
