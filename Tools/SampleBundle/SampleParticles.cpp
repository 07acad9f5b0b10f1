#include "Tools/SampleBundle/SampleParticles.h"

#include "Tools/SampleBundle/SampleTableTree.h"
#include "Tools/SerializedFileWriter/ObjectBodyWriter.h"
#include "Tools/SerializedFileWriter/SerializedFileWriter.h"

namespace sampleparticles
{
namespace
{
constexpr int32_t kSampleParticlesGameObjectClass = 1;
constexpr int32_t kSampleParticlesTransformClass = 4;

// A game object with a transform, a particle system and, unless renderer is 0, a particle renderer.
std::vector<uint8_t> SparksObject(const char* name, int32_t transform, int32_t system, int32_t renderer)
{
    ObjectBodyWriter body;
    body.Int32(renderer != 0 ? 3 : 2).Int32(kSampleParticlesTransformClass).PPtr(0, transform);
    body.Int32(kParticleSystemClass).PPtr(0, system);
    if (renderer != 0)
        body.Int32(kParticleRendererClass).PPtr(0, renderer);
    body.UInt32Value(0).String(name).Int16(0).Bool(true);
    return body.Bytes();
}

// Unturned at (0, y, z) from its father (0: none), with at most one child (0: none).
std::vector<uint8_t> SparksTransform(int32_t gameObject, float y, int32_t child, int32_t father, float z = 0.0f)
{
    ObjectBodyWriter body;
    body.PPtr(0, gameObject);
    body.Float(0).Float(0).Float(0).Float(1);
    body.Float(0).Float(y).Float(z).Float(1).Float(1).Float(1);
    if (child != 0)
        body.Int32(1).PPtr(0, child);
    else
        body.Int32(0);
    body.PPtr(0, father);
    return body.Bytes();
}
} // namespace

ParticleSystemFixture BurstSystem(uint32_t color, float radius, uint16_t count)
{
    ParticleSystemFixture system;
    system.lengthInSec = 1.0f;
    system.looping = false;
    system.playOnAwake = true;
    system.startLifetime = FixtureParticleCurve::Constant(0.6f);
    system.startSpeed = FixtureParticleCurve::Constant(6.0f);
    system.startSize = FixtureParticleCurve::Constant(0.8f);
    system.startColor.maxColor = color;
    system.maxNumParticles = 64;
    system.shapeType = 0;
    system.radius = radius;
    system.rate = FixtureParticleCurve::Constant(0.0f);
    system.burstCount = 1;
    system.burstCounts[0] = count;
    system.burstTimes[0] = 0.0f;
    return system;
}

ParticleSystemFixture SparksSystem()
{
    ParticleSystemFixture system;
    system.lengthInSec = 2.0f;
    system.looping = true;
    system.startLifetime = FixtureParticleCurve::Between(0.8f, 1.2f);
    system.startSpeed = FixtureParticleCurve::Constant(2.0f);
    system.startSize = FixtureParticleCurve::Constant(0.15f);
    system.startColor.maxColor = kSparksColor;
    system.gravityModifier = 0.3f;
    system.maxNumParticles = 100;
    system.shapeType = 4;
    system.radius = 0.2f;
    system.angle = 20.0f;
    system.rate = FixtureParticleCurve::Constant(kSparksRate);
    return system;
}

ParticleSystemFixture CubeSparkleSystem(int32_t meshID)
{
    ParticleSystemFixture system;
    system.lengthInSec = 2.0f;
    system.looping = true;
    system.startLifetime = FixtureParticleCurve::Constant(0.6f);
    system.startSpeed = FixtureParticleCurve::Constant(0.4f);
    system.startSize = FixtureParticleCurve::Constant(0.06f);
    system.startColor.maxColor = kCubeSparkleColor;
    system.maxNumParticles = 50;
    system.shapeType = 6;
    system.placementMode = 2; // on the faces, heading out along their normals
    system.shapeMesh = meshID;
    system.rate = FixtureParticleCurve::Constant(kCubeSparkleRate);
    return system;
}

ParticleSystemFixture SparksChildSystem()
{
    ParticleSystemFixture system;
    system.lengthInSec = 1.0f;
    system.looping = false;
    system.playOnAwake = false;
    system.startLifetime = FixtureParticleCurve::Constant(0.5f);
    system.startSpeed = FixtureParticleCurve::Constant(0.8f);
    system.startSize = FixtureParticleCurve::Constant(0.08f);
    system.startColor.maxColor = kSparksChildColor;
    system.maxNumParticles = 200;
    system.shapeType = 0;
    system.radius = 0.05f;
    system.rate = FixtureParticleCurve::Constant(0.0f);
    system.burstCount = 1;
    system.burstCounts[0] = kSparksChildBurst;
    return system;
}

void AddBurstParticles(sampletable::TableTree& tree, sampletable::TableNode& node, uint32_t color, float radius,
                       uint16_t count)
{
    const ParticleSystemFixture system = BurstSystem(color, radius, count);
    tree.With(node, kParticleSystemClass,
              [system](const sampletable::TableNode& owner) { return ParticleSystemBody(owner.gameObject, system); });
    tree.With(node, kParticleRendererClass, [](const sampletable::TableNode& owner) {
        return ParticleSystemRendererBody(owner.gameObject, ParticleRendererFixture());
    });
}

void AddSparksObjects(SerializedFileWriter& file, int32_t firstID)
{
    const int32_t child = firstID + 4;
    file.AddObject(firstID + 0, kSampleParticlesGameObjectClass,
                   SparksObject("SampleSparks", firstID + 1, firstID + 2, firstID + 3));
    file.AddObject(firstID + 1, kSampleParticlesTransformClass, SparksTransform(firstID + 0, 2.0f, child + 1, 0));
    ParticleSystemFixture sparks = SparksSystem();
    sparks.subEnabled = true;
    sparks.subEmitters[4] = child + 2; // every dying spark bursts into the child's particles
    file.AddObject(firstID + 2, kParticleSystemClass, ParticleSystemBody(firstID + 0, sparks));
    file.AddObject(firstID + 3, kParticleRendererClass, ParticleSystemRendererBody(firstID + 0, ParticleRendererFixture()));
    // The child has no renderer of its own: the sparks' renderer draws it.
    file.AddObject(child + 0, kSampleParticlesGameObjectClass, SparksObject("SampleSparksChild", child + 1, child + 2, 0));
    file.AddObject(child + 1, kSampleParticlesTransformClass, SparksTransform(child + 0, 0.0f, 0, firstID + 1));
    file.AddObject(child + 2, kParticleSystemClass, ParticleSystemBody(child + 0, SparksChildSystem()));
}
void AddCubeSparkleObjects(SerializedFileWriter& file, int32_t meshID, float z, int32_t firstID)
{
    file.AddObject(firstID + 0, kSampleParticlesGameObjectClass,
                   SparksObject("SampleCubeSparkle", firstID + 1, firstID + 2, 0));
    file.AddObject(firstID + 1, kSampleParticlesTransformClass, SparksTransform(firstID + 0, 0.0f, 0, 0, z));
    file.AddObject(firstID + 2, kParticleSystemClass, ParticleSystemBody(firstID + 0, CubeSparkleSystem(meshID)));
}
} // namespace sampleparticles
