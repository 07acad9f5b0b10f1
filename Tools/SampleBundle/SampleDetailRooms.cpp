#include "Tools/SampleBundle/SampleDetailRooms.h"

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
    body.Bool(true).Align();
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

bool WriteDetailRoomsLevel(const std::string& path, const std::vector<uint8_t>& unlitShaderBody)
{
    const std::vector<uint8_t> blockBody = MeshFixtureBodyFromFile(ORVEL_SHADOW_BLOCK_MESH_SOURCE, -1);
    if (unlitShaderBody.empty() || blockBody.empty())
        return false;
    SerializedFileWriter file;
    file.versionText = "1.6.0";
    using samplesprites::GameObjectBodyWith;
    file.AddObject(kCameraObject, kGameObjectClass,
                   GameObjectBodyWith("Detail Camera", {{kTransformClass, kCameraTransform}, {kCameraClass, kCamera}}));
    file.AddObject(kCameraTransform, kTransformClass, samplesprites::PlacedTransformBody(kCameraObject, 0, 0, 0));
    // Perspective, clearing to the level's grey.
    file.AddObject(kCamera, kCameraClass,
                   samplesprites::LevelCameraBody(kCameraObject, kClearColor, false, 5.0f, kFieldOfView));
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
    file.AddExternal("mainData");
    return file.WriteToFile(path);
}
} // namespace sampledetailrooms
