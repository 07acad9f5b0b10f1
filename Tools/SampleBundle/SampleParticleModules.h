#pragma once
// The demo level "Particle Modules" (opened with --level "Particle Modules"): a camera before a grey floor slab
// whose box collider's top is y = 0. Left, above a thin ledge whose centre is the collision plane (y = 0.8),
// "Fountain": a world-space cone shooting green drops upwards, lifted early by a velocity curve, pulled down by
// gravity, drifting right in a directional wind zone, turning paler and smaller with age and spinning; they
// bounce off the plane, and where each dies the death sub-emitter "FountainSparks" bursts into orange sparks.
// Right, "Rain": blue drops falling from a box onto the floor, colliding with the physics world at quality 1
// with collision messages on. The floor carries the script "SampleParticleHits", which logs the first
// "OnParticleCollision" it receives with the sender's name, then the messages of each second. Behind them in the
// middle, "Plume": a prewarmed column of still-started embers that its velocity curves alone lift and lean to the
// right, red turning yellow, sorted by distance; its script "SampleParticlePlume" logs the system alive at the
// first frame. Its objects use local IDs 4200..4239.
#include <cstdint>
#include <string>
#include <vector>

namespace sampleparticlemodules
{
constexpr const char* kLevelName = "Particle Modules";
constexpr int32_t kFirstLocalID = 4200;
constexpr int32_t kLastLocalID = 4239;

constexpr float kCameraPosition[3] = {0.0f, 1.5f, -5.0f};
constexpr float kFloorHalfX = 4.0f, kFloorHalfZ = 2.0f;
// The ledge's centre is the fountain's plane; the ledge is this thick and reaches this far either side.
constexpr float kPlanePosition[3] = {-1.8f, 0.8f, 0.0f};
constexpr float kLedgeHalfX = 1.6f, kLedgeHalfY = 0.05f, kLedgeHalfZ = 0.8f;
constexpr float kFountainPosition[3] = {-1.8f, 0.9f, 0.0f};
constexpr float kFountainSpeed = 4.5f, kFountainLifetime = 1.8f, kFountainSize = 0.16f, kFountainRate = 40.0f;
// Drops keep this far from the plane: half their largest size.
constexpr float kFountainRadius = 0.08f;
constexpr float kRainPosition[3] = {1.8f, 2.8f, 0.0f};
constexpr float kRainSpeed = 2.0f, kRainLifetime = 2.5f, kRainSize = 0.1f, kRainRate = 40.0f;
constexpr float kWindMain = 0.35f;
constexpr float kPlumePosition[3] = {0.0f, 0.05f, 1.5f};
// Across at the drift; up at the rise, falling to a fifth of it by the end of the embers' lives.
constexpr float kPlumeDrift = 0.35f, kPlumeRise = 1.6f, kPlumeLifetime = 2.0f, kPlumeSize = 0.14f, kPlumeRate = 30.0f;
constexpr uint32_t kPlumeYoungColor = 0xFF2828F0u; // red
constexpr uint32_t kPlumeOldColor = 0xFF3CDCFFu;   // yellow
// Start colours (RGBA bytes, red lowest).
constexpr uint32_t kFountainColor = 0xFF5AE63Cu; // green
constexpr uint32_t kSparkColor = 0xFF1E8CFFu;    // orange
constexpr uint32_t kRainColor = 0xFFFF9650u;     // blue
constexpr uint16_t kSparkBurst = 6;

// diffuseShaderBody: the stored "Diffuse" shader of the floor and the ledge. The drops use the main data's
// alpha-blended particle material.
bool WriteParticleModulesLevel(const std::string& path, const std::vector<uint8_t>& diffuseShaderBody);
} // namespace sampleparticlemodules
