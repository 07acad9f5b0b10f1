#pragma once
// Two rooms joined by one doorway, baked for the kit's tests: the eye at the origin looks along +z through a
// 60-degree view; the side room lies left of the hall behind a wall from z 12 on.
#include <cmath>
#include <cstring>
#include <string>
#include <vector>

#include "Platform/Occlusion/OcclusionKit.h"
#include "Tools/OcclusionBaker/OcclusionBaker.h"

namespace occlusiontest
{
constexpr const char* kRooms = R"(cell hall   -4.0 -10 -5    25.0 10 50
cell side  -25.0 -10 -5    -4.5 10 50
portal doorway hall side   -4.5 -10 -5    -4.0 10 12
occluder                   -4.5  -6 12    -4.0  6 45
)";

inline occlusion::Box Cube(float x, float y, float z, float half = 1.0f)
{
    return occlusion::Box{{x - half, y - half, z - half}, {x + half, y + half, z + half}};
}

// Objects: 0 in the hall, 1 in the side room seen through the doorway, 2 in the side room behind the wall.
inline std::vector<occlusion::Box> RoomObjects() { return {Cube(0, 0, 10), Cube(-9, 0, 22), Cube(-6, 0, 34)}; }

inline std::vector<uint8_t> BakeRooms(const std::vector<occlusion::Box>& objects = RoomObjects())
{
    std::vector<uint8_t> data;
    std::string error;
    occlusionbaker::BakeText(kRooms, objects, data, error);
    return data;
}

// Column-major world-to-clip of an eye looking along +z (the view's depth is -z, as the engine's cameras).
inline void LookAlongZ(const float eye[3], float out[16], float fieldOfView = 60.0f, float aspect = 4.0f / 3.0f)
{
    const float f = 1.0f / std::tan(fieldOfView * 3.14159265f / 360.0f), nearClip = 0.3f, farClip = 100.0f;
    std::memset(out, 0, sizeof(float) * 16);
    out[0] = f / aspect;
    out[5] = f;
    out[10] = -(farClip + nearClip) / (nearClip - farClip);
    out[11] = 1.0f;
    out[12] = -out[0] * eye[0];
    out[13] = -f * eye[1];
    out[14] = 2.0f * farClip * nearClip / (nearClip - farClip) - out[10] * eye[2];
    out[15] = -eye[2];
}
} // namespace occlusiontest
