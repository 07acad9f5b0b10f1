#pragma once
// The demo level "Legacy Particles" (opened with --level "Legacy Particles"): a camera looking at a grey floor
// slab with a box collider whose top is y = 0. Left, "SampleSparks": a world-space ellipsoid emitter 1.2 above the
// floor shooting 40 sparks a second upwards with some spread; its animator pulls them down, damps and grows
// them, its world collider bounces them off the floor at half speed, and its billboard renderer shows each
// spark through a 4 x 1 sheet of four colours (red, yellow, green, blue), red when born and blue near its
// end. Right, "SampleBurst": a one-shot mesh emitter on the corners of a cube, whose animator destroys its game
// object once the burst has died out (within its first second). Its objects use local IDs from 3300; its script
// "SampleSparksFade" (3640..3643) turns the sparks' emission off at a fixed frame and logs their count to none.
#include <cstdint>
#include <string>
#include <vector>

namespace samplelegacyparticles
{
constexpr const char* kLevelName = "Legacy Particles";
constexpr int32_t kFirstLocalID = 3300;
constexpr int32_t kSparksFadeLocalID = 3640;

// The camera stands before the floor, 1 above it, looking along +z at the origin 7 units ahead: both effects fit
// a portrait screen as well as a landscape one.
constexpr float kCameraY = 1.0f, kCameraZ = -7.0f;
constexpr float kFloorHalfX = 4.0f, kFloorHalfZ = 2.0f;
constexpr float kSparksPosition[3] = {-1.2f, 1.2f, 0.0f};
constexpr float kSparksRate = 40.0f;
constexpr float kSparksUpSpeed = 2.5f, kSparksSpread = 0.5f, kSparksForce = -4.0f;
constexpr float kSparksMinLife = 1.2f, kSparksMaxLife = 1.6f, kSparksSize = 0.22f;
constexpr float kSparksBounce = 0.5f;
// Within this distance of the emitter sideways, whatever the bounce.
constexpr float kSparksReach = 1.6f;
constexpr float kBurstPosition[3] = {1.2f, 1.2f, 0.0f};
constexpr float kBurstCubeHalf = 0.5f;
constexpr float kBurstLife = 1.0f, kBurstSize = 0.3f;
constexpr int kBurstCount = 24;
// The sheet's frames, left to right: red, yellow, green, blue.
constexpr uint8_t kSheetColors[4][3] = {{240, 50, 50}, {250, 220, 40}, {60, 210, 80}, {60, 110, 250}};

// A perspective camera of 60 degrees clearing to a night blue (also the other particle level's).
std::vector<uint8_t> LevelCameraBody(int32_t gameObject);

// diffuseShaderBody: the stored "Diffuse" shader of the floor; blendShaderBody: the sprite toolkit's
// vertex-colour blend shader of the particles.
bool WriteLegacyParticlesLevel(const std::string& path, const std::vector<uint8_t>& diffuseShaderBody,
                               const std::vector<uint8_t>& blendShaderBody);
} // namespace samplelegacyparticles
