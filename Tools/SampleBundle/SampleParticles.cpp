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

std::vector<uint8_t> SparksObject(int32_t transform, int32_t system, int32_t renderer)
{
    ObjectBodyWriter body;
    body.Int32(3).Int32(kSampleParticlesTransformClass).PPtr(0, transform);
    body.Int32(kParticleSystemClass).PPtr(0, system).Int32(kParticleRendererClass).PPtr(0, renderer);
    body.UInt32Value(0).String("SampleSparks").Int16(0).Bool(true);
    return body.Bytes();
}

// Above the board, unturned.
std::vector<uint8_t> SparksTransform(int32_t gameObject)
{
    ObjectBodyWriter body;
    body.PPtr(0, gameObject);
    body.Float(0).Float(0).Float(0).Float(1);
    body.Float(0).Float(2).Float(0).Float(1).Float(1).Float(1);
    body.Int32(0).PPtr(0, 0);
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
    file.AddObject(firstID + 0, kSampleParticlesGameObjectClass, SparksObject(firstID + 1, firstID + 2, firstID + 3));
    file.AddObject(firstID + 1, kSampleParticlesTransformClass, SparksTransform(firstID + 0));
    file.AddObject(firstID + 2, kParticleSystemClass, ParticleSystemBody(firstID + 0, SparksSystem()));
    file.AddObject(firstID + 3, kParticleRendererClass, ParticleSystemRendererBody(firstID + 0, ParticleRendererFixture()));
}
} // namespace sampleparticles
