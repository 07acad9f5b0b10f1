#include "Tools/SampleBundle/SampleParticles.h"

#include "Tools/SampleBundle/SampleSprites.h"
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

// At (x, y, z) turned by the quaternion (x, y, z, w) from its father (0: none), with at most one child (0: none).
std::vector<uint8_t> PlacedTransform(int32_t gameObject, const float position[3], const float rotation[4], int32_t child,
                                     int32_t father)
{
    ObjectBodyWriter body;
    body.PPtr(0, gameObject);
    body.Float(rotation[0]).Float(rotation[1]).Float(rotation[2]).Float(rotation[3]);
    body.Float(position[0]).Float(position[1]).Float(position[2]).Float(1).Float(1).Float(1);
    if (child != 0)
        body.Int32(1).PPtr(0, child);
    else
        body.Int32(0);
    body.PPtr(0, father);
    return body.Bytes();
}

// Unturned at (0, y, z) from its father (0: none), with at most one child (0: none).
std::vector<uint8_t> SparksTransform(int32_t gameObject, float y, int32_t child, int32_t father, float z = 0.0f)
{
    const float position[3] = {0.0f, y, z};
    const float unturned[4] = {0.0f, 0.0f, 0.0f, 1.0f};
    return PlacedTransform(gameObject, position, unturned, child, father);
}

ParticleRendererFixture RendererWith(int32_t material, int32_t mode = 0)
{
    ParticleRendererFixture renderer;
    renderer.material = material;
    renderer.renderMode = mode;
    return renderer;
}
} // namespace

ParticleSystemFixture BurstSystem(uint32_t color, float radius, uint16_t count, float lifetime)
{
    ParticleSystemFixture system;
    system.lengthInSec = 1.0f;
    system.looping = false;
    system.playOnAwake = true;
    system.startLifetime = FixtureParticleCurve::Constant(lifetime);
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
    system.startSpeed = FixtureParticleCurve::Constant(kSparksSpeed);
    system.startSize = FixtureParticleCurve::Constant(kSparksSize);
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

namespace
{
// A table node's particle system and its renderer. Additive: the bursts brighten the sea like flashes. The
// material is the main data's, named by its file: the level's own objects take local IDs in the same range.
void AddTableParticleSystem(sampletable::TableTree& tree, sampletable::TableNode& node, const ParticleSystemFixture& system)
{
    tree.With(node, kParticleSystemClass,
              [system](const sampletable::TableNode& owner) { return ParticleSystemBody(owner.gameObject, system); });
    tree.With(node, kParticleRendererClass, [](const sampletable::TableNode& owner) {
        ParticleRendererFixture renderer = RendererWith(kAdditiveMaterialLocalID);
        renderer.materialFile = ObjectBodyExternalIDs::FileOf(samplesprites::kShaderLocalID);
        return ParticleSystemRendererBody(owner.gameObject, renderer);
    });
}
} // namespace

void AddBurstParticles(sampletable::TableTree& tree, sampletable::TableNode& node, uint32_t color, float radius,
                       uint16_t count, float lifetime)
{
    AddTableParticleSystem(tree, node, BurstSystem(color, radius, count, lifetime));
}

// The streak: a narrow cone along +z, 120 particles a second for half a second at 40 to 120 units a second, so
// it reaches across the play area.
void AddStreakParticles(sampletable::TableTree& tree, sampletable::TableNode& node, uint32_t color)
{
    ParticleSystemFixture system;
    system.lengthInSec = 0.5f;
    system.looping = false;
    system.playOnAwake = true;
    system.startLifetime = FixtureParticleCurve::Constant(0.6f);
    system.startSpeed = FixtureParticleCurve::Between(40.0f, 120.0f);
    system.startSize = FixtureParticleCurve::Constant(1.5f);
    system.startColor.maxColor = color;
    system.maxNumParticles = 80;
    system.shapeType = 4;
    system.angle = 2.0f;
    system.radius = 0.3f;
    system.rate = FixtureParticleCurve::Constant(120.0f);
    AddTableParticleSystem(tree, node, system);
}

void AddSparksObjects(SerializedFileWriter& file, int32_t firstID)
{
    const int32_t child = firstID + 4;
    file.AddObject(firstID + 0, kSampleParticlesGameObjectClass,
                   SparksObject("SampleSparks", firstID + 1, firstID + 2, firstID + 3));
    // Turned so that the cone opens upward: the sparks rise a little and fall back beside the cube.
    const float upward[4] = {-0.70710678f, 0.0f, 0.0f, 0.70710678f};
    file.AddObject(firstID + 1, kSampleParticlesTransformClass, PlacedTransform(firstID + 0, kSparksPosition, upward, child + 1, 0));
    ParticleSystemFixture sparks = SparksSystem();
    sparks.subEnabled = true;
    sparks.subEmitters[4] = child + 2; // every dying spark bursts into the child's particles
    file.AddObject(firstID + 2, kParticleSystemClass, ParticleSystemBody(firstID + 0, sparks));
    file.AddObject(firstID + 3, kParticleRendererClass,
                   ParticleSystemRendererBody(firstID + 0, RendererWith(kAdditiveMaterialLocalID)));
    // The child has no renderer of its own: the sparks' renderer draws it.
    file.AddObject(child + 0, kSampleParticlesGameObjectClass, SparksObject("SampleSparksChild", child + 1, child + 2, 0));
    file.AddObject(child + 1, kSampleParticlesTransformClass, SparksTransform(child + 0, 0.0f, 0, firstID + 1));
    file.AddObject(child + 2, kParticleSystemClass, ParticleSystemBody(child + 0, SparksChildSystem()));
}
void AddCubeSparkleObjects(SerializedFileWriter& file, int32_t meshID, float z, int32_t firstID)
{
    file.AddObject(firstID + 0, kSampleParticlesGameObjectClass,
                   SparksObject("SampleCubeSparkle", firstID + 1, firstID + 2, kCubeSparkleRendererLocalID));
    file.AddObject(firstID + 1, kSampleParticlesTransformClass, SparksTransform(firstID + 0, 0.0f, 0, 0, z));
    file.AddObject(firstID + 2, kParticleSystemClass, ParticleSystemBody(firstID + 0, CubeSparkleSystem(meshID)));
}

ParticleSystemFixture SheetSystem()
{
    ParticleSystemFixture system;
    system.lengthInSec = 2.0f;
    system.startLifetime = FixtureParticleCurve::Constant(kSheetLifetime);
    system.startSpeed = FixtureParticleCurve::Constant(kSheetSpeed);
    system.startSize = FixtureParticleCurve::Constant(kSheetSize);
    system.maxNumParticles = 20;
    system.shapeType = 0;
    system.radius = kSheetRadius;
    system.rate = FixtureParticleCurve::Constant(3.0f);
    system.prewarm = true;
    system.uvEnabled = true;
    system.uvTilesX = 4;
    system.uvTilesY = 2;
    return system;
}

ParticleSystemFixture FountainSystem()
{
    ParticleSystemFixture system;
    system.lengthInSec = 2.0f;
    system.startLifetime = FixtureParticleCurve::Constant(0.9f);
    system.startSpeed = FixtureParticleCurve::Between(3.0f, 3.5f);
    system.startSize = FixtureParticleCurve::Constant(0.12f);
    system.startColor.maxColor = kFountainColor;
    system.gravityModifier = 0.8f;
    system.maxNumParticles = 80;
    system.shapeType = 4;
    system.radius = 0.1f;
    system.angle = 12.0f;
    system.rate = FixtureParticleCurve::Constant(40.0f);
    system.prewarm = true;
    return system;
}

ParticleSystemFixture CubeStreamSystem()
{
    ParticleSystemFixture system;
    system.lengthInSec = 3.0f;
    system.startLifetime = FixtureParticleCurve::Constant(kCubeStreamLifetime);
    system.startSpeed = FixtureParticleCurve::Constant(kCubeStreamSpeed);
    system.startSize = FixtureParticleCurve::Constant(kCubeStreamSize);
    system.startRotation = FixtureParticleCurve::Between(0.0f, 6.2831855f);
    system.startColor.maxColor = kCubeParticleColor;
    system.maxNumParticles = 12;
    system.shapeType = 0;
    system.radius = kCubeStreamRadius;
    system.rate = FixtureParticleCurve::Constant(2.0f);
    system.prewarm = true;
    return system;
}

void AddDemoParticleSystems(SerializedFileWriter& file, int32_t cubeMeshID)
{
    struct DemoSystem
    {
        const char* name;
        float position[3];
        float rotation[4];
        ParticleSystemFixture system;
        ParticleRendererFixture renderer;
    };
    ParticleRendererFixture fountain = RendererWith(kAdditiveMaterialLocalID, 1);
    fountain.velocityScale = 0.12f;
    fountain.lengthScale = 1.5f;
    ParticleRendererFixture cubes = RendererWith(kMeshMaterialLocalID, 4);
    cubes.meshes[0] = cubeMeshID;
    // At the cube's distance in the level's free corners: the sheet top middle, the cubes right of the cube, the
    // fountain rising from the bottom edge at the right.
    const DemoSystem systems[] = {
        {"SampleSheetParticles", {kSheetPosition[0], kSheetPosition[1], kSheetPosition[2]}, {0, 0, 0, 1}, SheetSystem(),
         RendererWith(kSheetMaterialLocalID)},
        {"SampleFountain", {kFountainPosition[0], kFountainPosition[1], kFountainPosition[2]},
         {-0.70710677f, 0, 0, 0.70710677f}, FountainSystem(), fountain},
        {"SampleCubeParticles", {kCubeStreamPosition[0], kCubeStreamPosition[1], kCubeStreamPosition[2]}, {0, 0, 0, 1},
         CubeStreamSystem(), cubes},
    };
    int32_t id = kDemoSystemsFirstLocalID;
    for (const DemoSystem& demo : systems)
    {
        file.AddObject(id + 0, kSampleParticlesGameObjectClass, SparksObject(demo.name, id + 1, id + 2, id + 3));
        file.AddObject(id + 1, kSampleParticlesTransformClass, PlacedTransform(id + 0, demo.position, demo.rotation, 0, 0));
        file.AddObject(id + 2, kParticleSystemClass, ParticleSystemBody(id + 0, demo.system));
        file.AddObject(id + 3, kParticleRendererClass, ParticleSystemRendererBody(id + 0, demo.renderer));
        id += 4;
    }
    file.AddObject(kCubeSparkleRendererLocalID, kParticleRendererClass,
                   ParticleSystemRendererBody(kCubeSparkleFirstLocalID, RendererWith(kAdditiveMaterialLocalID)));
}
} // namespace sampleparticles
