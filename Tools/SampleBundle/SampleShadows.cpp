#include "Tools/SampleBundle/SampleShadows.h"

#include <cmath>

#include "Tools/SampleBundle/SampleLights.h"
#include "Tools/SampleBundle/SampleMeshObjects.h"
#include "Tools/SampleBundle/SampleSprites.h"
#include "Tools/SerializedFileWriter/MeshFixtureSource.h"
#include "Tools/SerializedFileWriter/ObjectBodyWriter.h"
#include "Tools/SerializedFileWriter/SerializedFileWriter.h"

namespace sampleshadows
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
constexpr int32_t kRenderSettingsClass = 104;
constexpr int32_t kLightClass = 108;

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
    kCubeObject,
    kCubeTransform,
    kCubeFilter,
    kCubeRenderer,
    kSunObject,
    kSunTransform,
    kSunLight,
    kRenderSettings,
    kFloorMaterial,
    kCubeMaterial,
    kBlockMesh,
    kDiffuseShader,
    kSpotObject,
    kSpotTransform,
    kSpotLight,
};
// The lamp and the smaller cube, after the rest.
enum : int32_t
{
    kSmallCubeObject = kFirstLampLocalID,
    kSmallCubeTransform,
    kSmallCubeFilter,
    kSmallCubeRenderer,
    kSmallCubeMaterial,
    kLampObject,
    kLampTransform,
    kLampLight,
};

struct Turn
{
    float x, y, z, w;
};

// Pitch about x, then yaw about y (degrees), as one unit quaternion.
Turn PitchThenYaw(float pitchDegrees, float yawDegrees)
{
    const float p = pitchDegrees * 0.5f * 3.14159265f / 180.0f, y = yawDegrees * 0.5f * 3.14159265f / 180.0f;
    return Turn{std::cos(y) * std::sin(p), std::sin(y) * std::cos(p), -std::sin(y) * std::sin(p),
                std::cos(y) * std::cos(p)};
}

std::vector<uint8_t> TransformBody(int32_t gameObject, const Turn& turn, float x, float y, float z, float sx = 1,
                                   float sy = 1, float sz = 1)
{
    ObjectBodyWriter body;
    body.PPtr(0, gameObject);
    body.Float(turn.x).Float(turn.y).Float(turn.z).Float(turn.w);
    body.Float(x).Float(y).Float(z);
    body.Float(sx).Float(sy).Float(sz);
    body.Int32(0).PPtr(0, 0);
    return body.Bytes();
}

// A perspective camera of 60 degrees clearing to a dusky blue.
std::vector<uint8_t> CameraBody(int32_t gameObject)
{
    ObjectBodyWriter body;
    body.PPtr(0, gameObject).Bool(true).Align();
    body.UInt32Value(2).Float(0.35f).Float(0.45f).Float(0.6f).Float(1.0f); // solid colour
    body.Float(0.0f).Float(0.0f).Float(1.0f).Float(1.0f);                  // the whole screen
    body.Float(0.3f).Float(60.0f).Float(60.0f).Bool(false).Align();        // near, far, fov, perspective
    body.Float(5.0f).Float(0.0f).UInt32Value(~0u);                         // ortho size, depth, every layer
    body.Int32(-1).PPtr(0, 0).UInt32Value(0).Bool(false).Bool(false).Align().Float(10.0f).Float(0.022f);
    return body.Bytes();
}

} // namespace

bool WriteShadowsLevel(const std::string& path, const std::vector<uint8_t>& shaderBody)
{
    const std::vector<uint8_t> blockBody = MeshFixtureBodyFromFile(ORVEL_SHADOW_BLOCK_MESH_SOURCE, -1);
    if (shaderBody.empty() || blockBody.empty())
        return false;
    SerializedFileWriter file;
    file.versionText = "1.6.0";
    const Turn none{0, 0, 0, 1};
    file.AddObject(kCameraObject, kGameObjectClass,
                   samplesprites::GameObjectBodyWith("Shadow Camera", {{kTransformClass, kCameraTransform},
                                                                       {kCameraClass, kCamera}}));
    // Above and before the cube, looking down at it.
    file.AddObject(kCameraTransform, kTransformClass,
                   TransformBody(kCameraObject, PitchThenYaw(kCameraPitchDegrees, 0.0f), 0, kCameraY, kCameraZ));
    file.AddObject(kCamera, kCameraClass, CameraBody(kCameraObject));
    file.AddObject(kFloorObject, kGameObjectClass,
                   samplesprites::GameObjectBodyWith("Floor", {{kTransformClass, kFloorTransform},
                                                               {kMeshFilterClass, kFloorFilter},
                                                               {kMeshRendererClass, kFloorRenderer}}));
    // The block flattened into a slab whose top is the cube's bottom face.
    file.AddObject(kFloorTransform, kTransformClass,
                   TransformBody(kFloorObject, none, 0, kFloorTop - 0.1f, 0, kFloorHalf, 0.1f, kFloorHalf));
    file.AddObject(kFloorFilter, kMeshFilterClass, samplemesh::MeshFilterBody(kFloorObject, kBlockMesh));
    file.AddObject(kFloorRenderer, kMeshRendererClass, samplemesh::ShadowedRendererBody(kFloorObject, kFloorMaterial));
    file.AddObject(kCubeObject, kGameObjectClass,
                   samplesprites::GameObjectBodyWith("Cube", {{kTransformClass, kCubeTransform},
                                                              {kMeshFilterClass, kCubeFilter},
                                                              {kMeshRendererClass, kCubeRenderer}}));
    file.AddObject(kCubeTransform, kTransformClass,
                   TransformBody(kCubeObject, PitchThenYaw(0.0f, kCubeYawDegrees), 0, 0, 0));
    file.AddObject(kCubeFilter, kMeshFilterClass, samplemesh::MeshFilterBody(kCubeObject, kBlockMesh));
    file.AddObject(kCubeRenderer, kMeshRendererClass, samplemesh::ShadowedRendererBody(kCubeObject, kCubeMaterial));
    file.AddObject(kSunObject, kGameObjectClass,
                   samplesprites::GameObjectBodyWith("Sun", {{kTransformClass, kSunTransform},
                                                             {kLightClass, kSunLight}}));
    file.AddObject(kSunTransform, kTransformClass,
                   TransformBody(kSunObject, PitchThenYaw(kSunPitchDegrees, kSunYawDegrees), 0, 5, 0));
    // Hard shadows at the highest resolution.
    file.AddObject(kSunLight, kLightClass,
                   samplelights::DirectionalLightBody(kSunObject, kSunColor, kSunIntensity, 1, 3));
    const float ambient[3] = {kAmbient, kAmbient, kAmbient};
    file.AddObject(kRenderSettings, kRenderSettingsClass, samplelights::RenderSettingsBody(ambient));
    file.AddObject(kFloorMaterial, kMaterialClass, samplemesh::ColorMaterialBody("Floor", kDiffuseShader, kFloorColor));
    file.AddObject(kCubeMaterial, kMaterialClass,
                   samplemesh::ColorMaterialBody("Shadow Cube", kDiffuseShader, kCubeColor));
    file.AddObject(kBlockMesh, kMeshClass, blockBody);
    file.AddObject(kDiffuseShader, kShaderClass, shaderBody);
    file.AddObject(kSpotObject, kGameObjectClass,
                   samplesprites::GameObjectBodyWith("Spot Lamp", {{kTransformClass, kSpotTransform},
                                                                   {kLightClass, kSpotLight}}));
    file.AddObject(kSpotTransform, kTransformClass,
                   TransformBody(kSpotObject, PitchThenYaw(kSpotPitchDegrees, kSpotYawDegrees), kSpotPosition[0],
                                 kSpotPosition[1], kSpotPosition[2]));
    // Soft shadows where the device has them.
    file.AddObject(kSpotLight, kLightClass,
                   samplelights::SpotLightBody(kSpotObject, kSpotColor, kSpotIntensity, kSpotRange, kSpotAngleDegrees,
                                               2, 3, kSpotBias));
    file.AddObject(kSmallCubeObject, kGameObjectClass,
                   samplesprites::GameObjectBodyWith("Small Cube", {{kTransformClass, kSmallCubeTransform},
                                                                    {kMeshFilterClass, kSmallCubeFilter},
                                                                    {kMeshRendererClass, kSmallCubeRenderer}}));
    file.AddObject(kSmallCubeTransform, kTransformClass,
                   TransformBody(kSmallCubeObject, none, kSmallCubePosition[0], kSmallCubePosition[1],
                                 kSmallCubePosition[2], kSmallCubeHalf, kSmallCubeHalf, kSmallCubeHalf));
    file.AddObject(kSmallCubeFilter, kMeshFilterClass, samplemesh::MeshFilterBody(kSmallCubeObject, kBlockMesh));
    file.AddObject(kSmallCubeRenderer, kMeshRendererClass,
                   samplemesh::ShadowedRendererBody(kSmallCubeObject, kSmallCubeMaterial));
    file.AddObject(kSmallCubeMaterial, kMaterialClass,
                   samplemesh::ColorMaterialBody("Small Shadow Cube", kDiffuseShader, kSmallCubeColor));
    file.AddObject(kLampObject, kGameObjectClass,
                   samplesprites::GameObjectBodyWith("Lamp", {{kTransformClass, kLampTransform},
                                                              {kLightClass, kLampLight}}));
    file.AddObject(kLampTransform, kTransformClass,
                   TransformBody(kLampObject, none, kLampPosition[0], kLampPosition[1], kLampPosition[2]));
    // Hard shadows into a cube map at the highest resolution.
    file.AddObject(kLampLight, kLightClass,
                   samplelights::PointLightBody(kLampObject, kLampColor, kLampIntensity, kLampRange, 1, 3, 0.05f));
    file.AddExternal("mainData");
    return file.WriteToFile(path);
}
} // namespace sampleshadows
