#pragma once
// The lit part of "Detail and Rooms": a sun shining from the side room across the hall, the hall's floor, a
// pillar in the side room whose shadow falls through the doorway onto that floor, and a lamp lighting a cube at
// the far end of the side room. Local IDs from kLitFirstLocalID, after the rooms'.
#include <cstdint>
#include <vector>

class SerializedFileWriter;

namespace sampledetailrooms
{
enum : int32_t
{
    kSunObject = 7900,
    kSunTransform,
    kSunLight,
    kFloorObject,
    kFloorTransform,
    kFloorFilter,
    kFloorRenderer,
    kPillarObject,
    kPillarTransform,
    kPillarFilter,
    kPillarRenderer,
    kLitCubeObject,
    kLitCubeTransform,
    kLitCubeFilter,
    kLitCubeRenderer,
    kLampObject,
    kLampTransform,
    kLampLight,
    kFloorMaterial,
    kPillarMaterial,
    kLitCubeMaterial,
    kDiffuseShader,
    kRenderSettings,
    kLitLastLocalID = kRenderSettings,
};
static_assert(kLitLastLocalID <= 7949, "the lit objects' local IDs stay in their range");

// Adds the lit objects; the block mesh is the level's.
void AddRoomLighting(SerializedFileWriter& file, int32_t blockMesh, const std::vector<uint8_t>& diffuseShaderBody);
} // namespace sampledetailrooms
