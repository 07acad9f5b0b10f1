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

// Not looping, playing on awake, one burst of count at time 0 from a sphere of the radius.
ParticleSystemFixture BurstSystem(uint32_t color, float radius, uint16_t count);
// Looping at 20 a second from a small cone.
ParticleSystemFixture SparksSystem();

// A burst system and its renderer on a table node.
void AddBurstParticles(sampletable::TableTree& tree, sampletable::TableNode& node, uint32_t color, float radius,
                       uint16_t count);

// "SampleSparks" (game object, transform, system, renderer) from the local ID on (4 IDs), above the board.
constexpr int32_t kSparksFirstLocalID = 990;
void AddSparksObjects(SerializedFileWriter& file, int32_t firstID = kSparksFirstLocalID);
} // namespace sampleparticles
