#include "Tools/SampleBundle/SampleDetailRoomsLighting.h"

#include <cmath>

#include "Tools/SampleBundle/SampleDetailRooms.h"
#include "Tools/SampleBundle/SampleLights.h"
#include "Tools/SampleBundle/SampleMeshObjects.h"
#include "Tools/SampleBundle/SampleSprites.h"
#include "Tools/SerializedFileWriter/ObjectBodyWriter.h"
#include "Tools/SerializedFileWriter/SerializedFileWriter.h"

namespace sampledetailrooms
{
namespace
{
constexpr int32_t kGameObjectClass = 1;
constexpr int32_t kTransformClass = 4;
constexpr int32_t kMaterialClass = 21;
constexpr int32_t kMeshRendererClass = 23;
constexpr int32_t kMeshFilterClass = 33;
constexpr int32_t kShaderClass = 48;
constexpr int32_t kRenderSettingsClass = 104;
constexpr int32_t kLightClass = 108;

// A root transform turned by the unit quaternion, at the position, scaled.
std::vector<uint8_t> TurnedTransformBody(int32_t gameObject, const float turn[4], const float position[3],
                                         const float scale[3])
{
    ObjectBodyWriter body;
    body.PPtr(0, gameObject);
    body.Float(turn[0]).Float(turn[1]).Float(turn[2]).Float(turn[3]);
    body.Float(position[0]).Float(position[1]).Float(position[2]);
    body.Float(scale[0]).Float(scale[1]).Float(scale[2]);
    body.Int32(0).PPtr(0, 0);
    return body.Bytes();
}

// The shortest turn taking +z (a light's forward) onto the sun's direction of travel.
void SunTurn(float turn[4])
{
    const float* d = kSunDirection;
    const float cross[3] = {-d[1], d[0], 0.0f};
    const float w = 1.0f + d[2];
    const float length = std::sqrt(cross[0] * cross[0] + cross[1] * cross[1] + w * w);
    turn[0] = cross[0] / length;
    turn[1] = cross[1] / length;
    turn[2] = 0.0f;
    turn[3] = w / length;
}

// The level's 2-unit block, placed and scaled, lit and shadowed, with its material.
void AddLitBlock(SerializedFileWriter& file, const char* name, int32_t object, int32_t blockMesh, int32_t material,
                 const float center[3], const float half[3])
{
    const float none[4] = {0, 0, 0, 1};
    file.AddObject(object, kGameObjectClass,
                   samplesprites::GameObjectBodyWith(name, {{kTransformClass, object + 1},
                                                            {kMeshFilterClass, object + 2},
                                                            {kMeshRendererClass, object + 3}}));
    file.AddObject(object + 1, kTransformClass, TurnedTransformBody(object, none, center, half));
    file.AddObject(object + 2, kMeshFilterClass, samplemesh::MeshFilterBody(object, blockMesh));
    file.AddObject(object + 3, kMeshRendererClass, samplemesh::ShadowedRendererBody(object, material));
}
} // namespace

void AddRoomLighting(SerializedFileWriter& file, int32_t blockMesh, const std::vector<uint8_t>& diffuseShaderBody)
{
    const float unit[3] = {1, 1, 1};
    float turn[4];
    SunTurn(turn);
    const float sunPosition[3] = {-12.0f, 8.0f, 10.0f};
    file.AddObject(kSunObject, kGameObjectClass,
                   samplesprites::GameObjectBodyWith("Sun", {{kTransformClass, kSunTransform},
                                                             {kLightClass, kSunLight}}));
    file.AddObject(kSunTransform, kTransformClass, TurnedTransformBody(kSunObject, turn, sunPosition, unit));
    // Hard shadows at the highest resolution.
    const float white[3] = {1.0f, 1.0f, 1.0f};
    file.AddObject(kSunLight, kLightClass, samplelights::DirectionalLightBody(kSunObject, white, 0.5f, 1, 3));
    // The hall's floor from the wall's side of the hall to its right, from the camera into the distance.
    const float floorCenter[3] = {2.0f, kFloorTop - 0.1f, 20.0f}, floorHalf[3] = {6.0f, 0.1f, 20.0f};
    AddLitBlock(file, "Hall Floor", kFloorObject, blockMesh, kFloorMaterial, floorCenter, floorHalf);
    AddLitBlock(file, "Side Room Pillar", kPillarObject, blockMesh, kPillarMaterial, kPillarCenter, kPillarHalf);
    AddLitBlock(file, "Lamp-lit Cube", kLitCubeObject, blockMesh, kLitCubeMaterial, kLitCubeCenter, unit);
    const float none[4] = {0, 0, 0, 1};
    file.AddObject(kLampObject, kGameObjectClass,
                   samplesprites::GameObjectBodyWith("Side Room Lamp", {{kTransformClass, kLampTransform},
                                                                        {kLightClass, kLampLight}}));
    file.AddObject(kLampTransform, kTransformClass, TurnedTransformBody(kLampObject, none, kLampPosition, unit));
    // Its sphere stays inside the side room, so the hall never reaches it through the wall.
    file.AddObject(kLampLight, kLightClass,
                   samplelights::PointLightBody(kLampObject, kLampColor, kLampIntensity, kLampRange, 0, -1, 0.05f));
    file.AddObject(kFloorMaterial, kMaterialClass, samplemesh::ColorMaterialBody("Hall Floor", kDiffuseShader, kFloorColor));
    const float pillarColor[3] = {0.6f, 0.5f, 0.4f};
    file.AddObject(kPillarMaterial, kMaterialClass,
                   samplemesh::ColorMaterialBody("Side Room Pillar", kDiffuseShader, pillarColor));
    file.AddObject(kLitCubeMaterial, kMaterialClass,
                   samplemesh::ColorMaterialBody("Lamp-lit Cube", kDiffuseShader, kLitCubeColor));
    file.AddObject(kDiffuseShader, kShaderClass, diffuseShaderBody);
    file.AddObject(kRenderSettings, kRenderSettingsClass, samplelights::RenderSettingsBody(kAmbientColor));
}
} // namespace sampledetailrooms
