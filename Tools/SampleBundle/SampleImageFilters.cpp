#include "Tools/SampleBundle/SampleImageFilters.h"

#include "Tools/SampleBundle/SampleMeshObjects.h"
#include "Tools/SampleBundle/SampleSprites.h"
#include "Tools/SampleBundle/SampleUIScene.h"
#include "Tools/SerializedFileWriter/MeshFixtureSource.h"
#include "Tools/SerializedFileWriter/ObjectBodyWriter.h"
#include "Tools/SerializedFileWriter/SerializedFileWriter.h"

namespace sampleimagefilters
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

// The level's objects, in ascending local IDs; each block takes four (object, transform, filter, renderer) and a
// material.
enum : int32_t
{
    kCameraObject = kFirstLocalID,
    kCameraTransform,
    kCamera,
    kGreyFilter,
    kTintFilter,
    kFirstBlock,
    kBlockMesh = kFirstBlock + 15,
    kUnlitShader,
    kFilterShader,
    kGreyMaterial,
    kTintMaterial,
    kFilterScript,
    kLastLocalID = kFilterScript,
};
static_assert(kLastLocalID <= 17199, "the level's local IDs stay in their range");

// A filter's material: how grey it makes the picture and the tint it multiplies it by.
std::vector<uint8_t> FilterMaterialBody(const char* name, float greyness, const float tint[3])
{
    ObjectBodyWriter body;
    body.String(name).PPtr(0, kFilterShader).Int32(0).Int32(-1); // no keywords, the shader's queue
    body.Int32(0);                                                // no textures
    body.Int32(1).String("_Greyness").Float(greyness);
    body.Int32(1).String("_Tint").Float(tint[0]).Float(tint[1]).Float(tint[2]).Float(1.0f);
    return body.Bytes();
}

// A filter component on the camera: its name in the log and its material.
std::vector<uint8_t> FilterBody(const char* name, int32_t material)
{
    ObjectBodyWriter body;
    samplesprites::AddBehaviourHeader(body, kCameraObject, kFilterScript);
    body.String(name).PPtr(0, material);
    return body.Bytes();
}
} // namespace

bool WriteImageFiltersLevel(const std::string& path, const std::vector<uint8_t>& unlitShaderBody,
                            const std::vector<uint8_t>& filterShaderBody)
{
    const std::vector<uint8_t> blockBody = MeshFixtureBodyFromFile(ORVEL_SHADOW_BLOCK_MESH_SOURCE, -1);
    if (unlitShaderBody.empty() || filterShaderBody.empty() || blockBody.empty())
        return false;
    SerializedFileWriter file;
    file.versionText = "1.6.0";
    using samplesprites::GameObjectBodyWith;
    // The filters run in the order of their components on the camera's game object.
    file.AddObject(kCameraObject, kGameObjectClass,
                   GameObjectBodyWith("Filtered Camera", {{kTransformClass, kCameraTransform},
                                                          {kCameraClass, kCamera},
                                                          {kBehaviourClass, kGreyFilter},
                                                          {kBehaviourClass, kTintFilter}}));
    file.AddObject(kCameraTransform, kTransformClass, samplemesh::ScaledTransformBody(kCameraObject, 0, 0, -10, 1));
    file.AddObject(kCamera, kCameraClass, samplesprites::LevelCameraBody(kCameraObject, kClearColor, true, kViewHalfHeight));
    file.AddObject(kGreyFilter, kBehaviourClass, FilterBody("Grey", kGreyMaterial));
    file.AddObject(kTintFilter, kBehaviourClass, FilterBody("Sepia", kTintMaterial));
    static const char* const kNames[3] = {"Red Block", "Green Block", "Blue Block"};
    for (int i = 0; i < 3; ++i)
    {
        const int32_t object = kFirstBlock + 5 * i;
        file.AddObject(object, kGameObjectClass,
                       GameObjectBodyWith(kNames[i], {{kTransformClass, object + 1},
                                                      {kMeshFilterClass, object + 2},
                                                      {kMeshRendererClass, object + 3}}));
        file.AddObject(object + 1, kTransformClass, samplemesh::ScaledTransformBody(object, kBlockSpacing * float(i - 1), 0, 0, kBlockHalf));
        file.AddObject(object + 2, kMeshFilterClass, samplemesh::MeshFilterBody(object, kBlockMesh));
        file.AddObject(object + 3, kMeshRendererClass, samplesprites::UnlitRendererBody(object, object + 4));
        file.AddObject(object + 4, kMaterialClass, samplemesh::ColorMaterialBody(kNames[i], kUnlitShader, kBlockColors[i]));
    }
    file.AddObject(kBlockMesh, kMeshClass, blockBody);
    file.AddObject(kUnlitShader, kShaderClass, unlitShaderBody);
    file.AddObject(kFilterShader, kShaderClass, filterShaderBody);
    const float white[3] = {1.0f, 1.0f, 1.0f};
    file.AddObject(kGreyMaterial, kMaterialClass, FilterMaterialBody("Grey Filter", 1.0f, white));
    file.AddObject(kTintMaterial, kMaterialClass, FilterMaterialBody("Sepia Filter", 0.0f, kSepiaTint));
    file.AddObject(kFilterScript, kScriptClass, sampleuiscene::UISceneScriptBody("SampleImageFilter"));
    file.AddExternal("mainData");
    return file.WriteToFile(path);
}
} // namespace sampleimagefilters
