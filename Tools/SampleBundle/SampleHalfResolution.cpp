#include "Tools/SampleBundle/SampleHalfResolution.h"

#include "Tools/SampleBundle/SampleMeshObjects.h"
#include "Tools/SampleBundle/SampleSprites.h"
#include "Tools/SampleBundle/SampleUIScene.h"
#include "Tools/SerializedFileWriter/MeshFixtureSource.h"
#include "Tools/SerializedFileWriter/ObjectBodyWriter.h"
#include "Tools/SerializedFileWriter/SerializedFileWriter.h"

namespace samplehalfresolution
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

// The level's objects, in ascending local IDs.
enum : int32_t
{
    kCameraObject = kFirstLocalID,
    kCameraTransform,
    kCamera,
    kBlockObject,
    kBlockTransform,
    kBlockFilter,
    kBlockRenderer,
    kBlockScript,
    kBlockMaterial,
    kBlockMesh,
    kUnlitShader,
    kHalfResolutionScript,
    kLastLocalID = kHalfResolutionScript,
};
static_assert(kLastLocalID <= 3819, "the level's local IDs stay in their range");

std::vector<uint8_t> ScriptBehaviourBody(int32_t gameObject, int32_t script)
{
    ObjectBodyWriter body;
    samplesprites::AddBehaviourHeader(body, gameObject, script);
    return body.Bytes();
}
} // namespace

bool WriteHalfResolutionLevel(const std::string& path, const std::vector<uint8_t>& unlitShaderBody)
{
    const std::vector<uint8_t> blockBody = MeshFixtureBodyFromFile(ORVEL_SHADOW_BLOCK_MESH_SOURCE, -1);
    if (unlitShaderBody.empty() || blockBody.empty())
        return false;
    SerializedFileWriter file;
    file.versionText = "1.6.0";
    using samplesprites::GameObjectBodyWith;
    file.AddObject(kCameraObject, kGameObjectClass,
                   GameObjectBodyWith("Half Camera", {{kTransformClass, kCameraTransform}, {kCameraClass, kCamera}}));
    file.AddObject(kCameraTransform, kTransformClass, samplemesh::ScaledTransformBody(kCameraObject, 0, 0, -10, 1));
    // Orthographic, clearing to the level's blue.
    file.AddObject(kCamera, kCameraClass,
                   samplesprites::LevelCameraBody(kCameraObject, kClearColor, true, kViewHalfHeight));
    // The block mesh has half size 1: scaled to the view's half height, centred that far left of the centre.
    file.AddObject(kBlockObject, kGameObjectClass,
                   GameObjectBodyWith("Green Block", {{kTransformClass, kBlockTransform}, {kMeshFilterClass, kBlockFilter},
                                                      {kMeshRendererClass, kBlockRenderer}, {kBehaviourClass, kBlockScript}}));
    file.AddObject(kBlockTransform, kTransformClass, samplemesh::ScaledTransformBody(kBlockObject, -kViewHalfHeight, 0, 0, kViewHalfHeight));
    file.AddObject(kBlockFilter, kMeshFilterClass, samplemesh::MeshFilterBody(kBlockObject, kBlockMesh));
    file.AddObject(kBlockRenderer, kMeshRendererClass, samplesprites::UnlitRendererBody(kBlockObject, kBlockMaterial));
    file.AddObject(kBlockScript, kBehaviourClass, ScriptBehaviourBody(kBlockObject, kHalfResolutionScript));
    file.AddObject(kBlockMaterial, kMaterialClass, samplemesh::ColorMaterialBody("Green Block", kUnlitShader, kBlockColor));
    file.AddObject(kBlockMesh, kMeshClass, blockBody);
    file.AddObject(kUnlitShader, kShaderClass, unlitShaderBody);
    file.AddObject(kHalfResolutionScript, kScriptClass, sampleuiscene::UISceneScriptBody("SampleHalfResolution"));
    file.AddExternal("mainData");
    return file.WriteToFile(path);
}
} // namespace samplehalfresolution
