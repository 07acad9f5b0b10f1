#pragma once
// The sample particle systems: the table's one-shot bursts (the fish death effects and the nets), and the demo
// level's looping systems: "SampleSparks" with its child, the cube's sparkles, a texture sheet, a fountain of
// streaks and a stream of cubes. Each is a particle system with its renderer and a particle material.
#include <cstdint>
#include <vector>

#include "Tools/SerializedFileWriter/ParticleSystemBodies.h"

class SerializedFileWriter;
namespace sampletable
{
struct TableNode;
class TableTree;
} // namespace sampletable

namespace sampleparticles
{
constexpr int32_t kParticleSystemClass = 198;
constexpr int32_t kParticleRendererClass = 199;

// Start colours used nowhere else on the table (RGBA bytes, red lowest).
constexpr uint32_t kSmallDeathColor = 0xFFBE28FAu; // pink
constexpr uint32_t kBigDeathColor = 0xFFD2FA28u;   // mint
constexpr uint32_t kNetColor = 0xFF14AAFAu;        // amber
constexpr uint32_t kBeamColor = 0xFFFFE650u;       // cyan
constexpr uint32_t kBlastColor = 0xFF1E78FFu;      // orange
constexpr uint32_t kSparksColor = 0xFF40C8FFu;     // gold
constexpr float kSparksRate = 20.0f;
constexpr uint32_t kSparksChildColor = 0xFF80E0FFu; // pale gold
constexpr uint16_t kSparksChildBurst = 3;
constexpr uint32_t kCubeSparkleColor = 0xFFFFFFFFu; // white
constexpr float kCubeSparkleRate = 15.0f;

// The particle shaders (written with the bundle's shaders), then their textures and materials (local IDs
// 2102..2108), in the boot and the sample main data.
constexpr int32_t kAdditiveShaderLocalID = 2100;
constexpr int32_t kAlphaBlendedShaderLocalID = 2101;
constexpr int32_t kSoftTextureLocalID = 2102;
constexpr int32_t kAdditiveMaterialLocalID = 2103;
constexpr int32_t kAlphaBlendedMaterialLocalID = 2104;
constexpr int32_t kSheetTextureLocalID = 2105;
constexpr int32_t kSheetMaterialLocalID = 2106;
constexpr int32_t kWhiteTextureLocalID = 2107;
constexpr int32_t kMeshMaterialLocalID = 2108;
bool AddParticleAssets(SerializedFileWriter& file);
// The sheet's eight frames' colours, frame 0 at the top left, row after row.
constexpr uint8_t kSheetFrameColors[8][3] = {{255, 80, 80},  {255, 170, 60}, {250, 240, 80},  {120, 240, 90},
                                             {80, 220, 230}, {90, 130, 255}, {190, 100, 255}, {255, 110, 200}};
// RGBA rows, bottom first: a white dot whose alpha falls off to its rim; eight coloured dots, four by two.
std::vector<uint8_t> SoftDotPixels();
std::vector<uint8_t> SheetPixels();

// The demo level's sheet, fountain and cube systems (game object, transform, system, renderer each) from local
// ID 2110, and the cube sparkles' renderer at 2122.
constexpr int32_t kDemoSystemsFirstLocalID = 2110;
constexpr int32_t kCubeSparkleRendererLocalID = 2122;
constexpr uint32_t kFountainColor = 0xFFFFD060u;     // pale blue
constexpr uint32_t kCubeParticleColor = 0xFFAAC81Eu; // teal
constexpr float kSheetPosition[3] = {0.17f, 3.65f, 8.0f};
constexpr float kSheetLifetime = 2.4f, kSheetSpeed = 0.1f, kSheetSize = 0.45f, kSheetRadius = 0.2f;
constexpr float kFountainPosition[3] = {1.84f, -4.62f, 8.0f};
constexpr float kCubeStreamPosition[3] = {2.08f, -0.75f, 8.0f};
constexpr float kCubeStreamLifetime = 3.0f, kCubeStreamSpeed = 0.05f, kCubeStreamSize = 0.08f, kCubeStreamRadius = 0.25f;
ParticleSystemFixture SheetSystem();
ParticleSystemFixture FountainSystem();
ParticleSystemFixture CubeStreamSystem();
void AddDemoParticleSystems(SerializedFileWriter& file, int32_t cubeMeshID);

// Not looping, playing on awake, one burst of count at time 0 from a sphere of the radius; its particles live
// lifetime seconds.
constexpr float kBurstLifetime = 0.6f;
ParticleSystemFixture BurstSystem(uint32_t color, float radius, uint16_t count, float lifetime = kBurstLifetime);
// Looping at 20 a second from a small cone.
ParticleSystemFixture SparksSystem();
ParticleSystemFixture SparksChildSystem();
ParticleSystemFixture CubeSparkleSystem(int32_t meshID);

// A streak of particles shot fast along the node's forward axis for a moment, and its renderer, on a table node.
void AddStreakParticles(sampletable::TableTree& tree, sampletable::TableNode& node, uint32_t color);
// A burst system and its renderer on a table node.
void AddBurstParticles(sampletable::TableTree& tree, sampletable::TableNode& node, uint32_t color, float radius,
                       uint16_t count, float lifetime = kBurstLifetime);

// "SampleSparks" (game object, transform, system, renderer) from the local ID on, left of the cube's top in front
// of it, and its child "SampleSparksChild" (game object, transform, system; no renderer) that bursts where a spark
// dies (7 IDs). The sparks rise at kSparksSpeed within a cone of 20 degrees and fall back under a third of gravity:
// with the child's bursts they stay within 0.8 of the emitter sideways, 0.5 above it and 1.6 below.
constexpr int32_t kSparksFirstLocalID = 990;
constexpr float kSparksPosition[3] = {-1.0f, 1.1f, 6.0f};
constexpr float kSparksSpeed = 0.8f, kSparksSize = 0.08f;
void AddSparksObjects(SerializedFileWriter& file, int32_t firstID = kSparksFirstLocalID);
// "SampleCubeSparkle" (game object, transform, system) from the local ID on (3 IDs), its renderer at 2122:
// white sparkles leaving the faces of the mesh at meshID, placed at (0, 0, z) where the cube is.
constexpr int32_t kCubeSparkleFirstLocalID = 997;
void AddCubeSparkleObjects(SerializedFileWriter& file, int32_t meshID, float z, int32_t firstID = kCubeSparkleFirstLocalID);
} // namespace sampleparticles
