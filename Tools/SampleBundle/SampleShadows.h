#pragma once
// The demo level "Shadows" (Data/level1 of the sample bundle, opened with --level Shadows): a camera looking down
// at a cube standing on a floor slab, both made of the level's own block mesh (Tools/SampleBundle/ShadowBlock.mesh)
// in "Diffuse", lit by a directional "Sun" with hard shadows from behind the cube, so that its shadow falls on the
// floor towards the camera and to the right, and by a "Spot Lamp" with soft shadows from the right, whose shadow
// falls on the floor to the left; and a "Lamp", a point light with hard shadows, low beside a second, smaller
// cube to the front left, whose shadow it throws across the floor to the right and away from the camera. Its
// objects use local IDs from 2600, the lamp and the smaller cube from 3350.
#include <cstdint>
#include <string>
#include <vector>

namespace sampleshadows
{
constexpr const char* kLevelName = "Shadows";
constexpr int32_t kFirstLocalID = 2600;
// The sun's turn: pitched down, then turned about y so that it shines towards the camera and to the right.
constexpr float kSunPitchDegrees = 45.0f;
constexpr float kSunYawDegrees = 140.0f;
constexpr float kSunIntensity = 0.5f;
constexpr float kSunColor[3] = {1.0f, 0.97f, 0.9f};
constexpr float kAmbient = 0.25f;
// The camera (60 degrees) stands above and before the cube, pitched down towards it.
constexpr float kCameraY = 3.5f, kCameraZ = -7.0f, kCameraPitchDegrees = 25.0f;
// The cube (half size 1) at the origin, turned about y; the floor slab's top is the cube's bottom face.
constexpr float kCubeYawDegrees = 20.0f;
constexpr float kFloorTop = -1.0f, kFloorHalf = 6.0f;
constexpr float kFloorColor[3] = {0.85f, 0.8f, 0.7f};
constexpr float kCubeColor[3] = {0.2f, 0.5f, 0.9f};
// The spot lamp: to the right of the cube and above it, pitched down and turned towards the left of the floor.
constexpr float kSpotPosition[3] = {4.5f, 3.0f, -0.5f};
constexpr float kSpotPitchDegrees = 35.0f, kSpotYawDegrees = -85.0f;
constexpr float kSpotRange = 16.0f, kSpotAngleDegrees = 60.0f, kSpotIntensity = 1.2f, kSpotBias = 0.001f;
constexpr float kSpotColor[3] = {1.0f, 0.75f, 0.5f};

// The smaller cube (half size kSmallCubeHalf, standing on the floor) and the point lamp beside it.
constexpr int32_t kFirstLampLocalID = 3350;
constexpr float kSmallCubeHalf = 0.4f;
constexpr float kSmallCubePosition[3] = {-2.6f, -1.0f + 0.4f, -3.0f};
constexpr float kSmallCubeColor[3] = {0.85f, 0.3f, 0.25f};
constexpr float kLampPosition[3] = {-1.5f, 0.5f, -3.7f};
constexpr float kLampRange = 6.0f, kLampIntensity = 1.0f;
constexpr float kLampColor[3] = {0.6f, 0.9f, 0.6f};

// shaderBody: the stored "Diffuse" shader the level keeps a copy of.
bool WriteShadowsLevel(const std::string& path, const std::vector<uint8_t>& shaderBody);
} // namespace sampleshadows
