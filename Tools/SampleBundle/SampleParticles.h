#pragma once
// The sample particle systems: the table's one-shot bursts (the fish death effects and the nets), and the demo
// level's looping "SampleSparks". Each is a particle system with its renderer; their materials come with the
// particle drawing.
#include <cstdint>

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
constexpr uint32_t kSparksColor = 0xFF40C8FFu;     // gold
constexpr float kSparksRate = 20.0f;
constexpr uint32_t kSparksChildColor = 0xFF80E0FFu; // pale gold
constexpr uint16_t kSparksChildBurst = 3;
constexpr uint32_t kCubeSparkleColor = 0xFFFFFFFFu; // white
constexpr float kCubeSparkleRate = 15.0f;

// Not looping, playing on awake, one burst of count at time 0 from a sphere of the radius.
ParticleSystemFixture BurstSystem(uint32_t color, float radius, uint16_t count);
// Looping at 20 a second from a small cone.
ParticleSystemFixture SparksSystem();
ParticleSystemFixture SparksChildSystem();
ParticleSystemFixture CubeSparkleSystem(int32_t meshID);

// A burst system and its renderer on a table node.
void AddBurstParticles(sampletable::TableTree& tree, sampletable::TableNode& node, uint32_t color, float radius,
                       uint16_t count);

// "SampleSparks" (game object, transform, system, renderer) from the local ID on, above the board, and its child
// "SampleSparksChild" (game object, transform, system; no renderer) that bursts where a spark dies (7 IDs).
constexpr int32_t kSparksFirstLocalID = 990;
void AddSparksObjects(SerializedFileWriter& file, int32_t firstID = kSparksFirstLocalID);
// "SampleCubeSparkle" (game object, transform, system; no renderer yet) from the local ID on (3 IDs): white
// sparkles leaving the faces of the mesh at meshID, placed at (0, 0, z) where the cube is.
constexpr int32_t kCubeSparkleFirstLocalID = 997;
void AddCubeSparkleObjects(SerializedFileWriter& file, int32_t meshID, float z, int32_t firstID = kCubeSparkleFirstLocalID);
} // namespace sampleparticles
