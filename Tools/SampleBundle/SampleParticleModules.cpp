#include "Tools/SampleBundle/SampleParticleModules.h"

#include "Tools/SampleBundle/SampleLegacyParticles.h"
#include "Tools/SampleBundle/SampleLights.h"
#include "Tools/SampleBundle/SampleMeshObjects.h"
#include "Tools/SampleBundle/SampleParticles.h"
#include "Tools/SampleBundle/SampleSprites.h"
#include "Tools/SampleBundle/SampleUIScene.h"
#include "Tools/SerializedFileWriter/MeshFixtureSource.h"
#include "Tools/SerializedFileWriter/ObjectBodyWriter.h"
#include "Tools/SerializedFileWriter/ParticleSystemBodies.h"
#include "Tools/SerializedFileWriter/SerializedFileWriter.h"

namespace sampleparticlemodules
{
namespace
{
constexpr int32_t kGameObjectClass = 1;
constexpr int32_t kTransformClass = 4;
constexpr int32_t kCameraClass = 20;
constexpr int32_t kMaterialClass = 21;
constexpr int32_t kMeshRendererClass = 23;
constexpr int32_t kMeshFilterClass = 33;
constexpr int32_t kMeshClass = 43;
constexpr int32_t kShaderClass = 48;
constexpr int32_t kBoxColliderClass = 65;
constexpr int32_t kRenderSettingsClass = 104;
constexpr int32_t kBehaviourClass = 114;
constexpr int32_t kScriptClass = 115;
constexpr int32_t kWindZoneClass = 182;
// The main data is the level's first external file.
constexpr int32_t kMainDataFile = 1;

// The level's objects, in ascending local IDs.
enum : int32_t
{
    kCameraObject = kFirstLocalID,
    kCameraTransform,
    kCamera,
    kFloorObject,
    kFloorTransform,
    kFloorFilter,
    kFloorRenderer,
    kFloorCollider,
    kFloorHits,
    kLedgeObject,
    kLedgeTransform,
    kLedgeFilter,
    kLedgeRenderer,
    kFountainObject,
    kFountainTransform,
    kFountainSystem,
    kFountainRenderer,
    kSparksObject,
    kSparksTransform,
    kSparksSystem,
    kSparksRenderer,
    kRainObject,
    kRainTransform,
    kRainSystem,
    kRainRenderer,
    kWindObject,
    kWindTransform,
    kWindZone,
    kRenderSettings,
    kFloorMaterial,
    kLedgeMaterial,
    kBlockMesh,
    kDiffuseShader,
    kHitsScript,
    kPlumeObject,
    kPlumeTransform,
    kPlumeSystem,
    kPlumeRenderer,
    kPlumeReport,
    kPlumeScript,
};
static_assert(kPlumeScript <= kLastLocalID, "the level keeps to its local IDs");

// Rotations (x, y, z, w): +z turned up, +z turned down, +z turned to +x.
constexpr float kUnturned[4] = {0.0f, 0.0f, 0.0f, 1.0f};
constexpr float kZUp[4] = {-0.70710678f, 0.0f, 0.0f, 0.70710678f};
constexpr float kZDown[4] = {0.70710678f, 0.0f, 0.0f, 0.70710678f};
constexpr float kZRight[4] = {0.0f, 0.70710678f, 0.0f, 0.70710678f};

std::vector<uint8_t> TurnedTransformBody(int32_t gameObject, const float position[3], const float rotation[4],
                                         float sx = 1, float sy = 1, float sz = 1)
{
    ObjectBodyWriter body;
    body.PPtr(0, gameObject);
    body.Float(rotation[0]).Float(rotation[1]).Float(rotation[2]).Float(rotation[3]);
    body.Float(position[0]).Float(position[1]).Float(position[2]);
    body.Float(sx).Float(sy).Float(sz);
    body.Int32(0).PPtr(0, 0);
    return body.Bytes();
}

std::vector<uint8_t> BoxColliderBody(int32_t gameObject)
{
    ObjectBodyWriter collider;
    collider.PPtr(0, gameObject).PPtr(0, 0).Bool(false).Bool(true).Align();
    collider.Float(2).Float(2).Float(2).Float(0).Float(0).Float(0);
    return collider.Bytes();
}

// A directional zone of steady wind with a slow, mild pulse.
std::vector<uint8_t> WindZoneBody(int32_t gameObject)
{
    ObjectBodyWriter body;
    body.PPtr(0, gameObject).Bool(true).Align();
    body.Int32(0).Float(1.0f).Float(kWindMain).Float(0.0f).Float(0.3f).Float(0.2f);
    return body.Bytes();
}

ParticleRendererFixture DropRenderer()
{
    ParticleRendererFixture renderer;
    renderer.material = sampleparticles::kAlphaBlendedMaterialLocalID;
    renderer.materialFile = kMainDataFile;
    return renderer;
}

// Green drops up from a narrow cone: lifted by a velocity curve early on, pulled down by gravity, pushed by the
// wind, paler and half as big by the end, spinning; they bounce off the ledge's plane and burst into sparks.
ParticleSystemFixture FountainSystem()
{
    ParticleSystemFixture f;
    f.randomSeed = 121;
    f.lengthInSec = 2.0f;
    f.moveWithTransform = false;
    f.startLifetime = FixtureParticleCurve::Constant(kFountainLifetime);
    f.startSpeed = FixtureParticleCurve::Between(0.8f * kFountainSpeed, kFountainSpeed);
    f.startSize = FixtureParticleCurve::Constant(kFountainSize);
    f.startColor.maxColor = kFountainColor;
    f.gravityModifier = 1.0f;
    f.maxNumParticles = 200;
    f.shapeType = 4;
    f.radius = 0.05f;
    f.angle = 12.0f;
    f.rate = FixtureParticleCurve::Constant(kFountainRate);
    f.velocityEnabled = true;
    f.velocityInWorldSpace = true;
    f.velocityX = FixtureParticleCurve::Constant(0.0f);
    f.velocityZ = FixtureParticleCurve::Constant(0.0f);
    f.velocityY.mode = 1;
    f.velocityY.maxKeys = {{0.0f, 1.0f, -2.0f, -2.0f}, {0.5f, 0.0f, 0.0f, 0.0f}, {1.0f, 0.0f, 0.0f, 0.0f}};
    f.colorEnabled = true;
    f.colorGradient.keys = {{0.0f, 0xFFFFFFFFu}, {1.0f, 0xC8C8FFC8u}};
    f.sizeEnabled = true;
    f.sizeCurve.mode = 1;
    f.sizeCurve.maxKeys = {{0.0f, 1.0f, -0.5f, -0.5f}, {1.0f, 0.5f, -0.5f, -0.5f}};
    f.rotationEnabled = true;
    f.rotationCurve = FixtureParticleCurve::Constant(3.0f);
    f.externalForcesEnabled = true;
    f.collisionEnabled = true;
    f.collisionPlanes[0] = kLedgeTransform;
    f.collisionBounce = 0.6f;
    f.collisionDampen = 0.1f;
    f.collisionRadius = kFountainRadius;
    f.subEnabled = true;
    f.subEmitters[4] = kSparksSystem;
    return f;
}

// A few orange sparks at once wherever it is told to emit.
ParticleSystemFixture SparksSystem()
{
    ParticleSystemFixture f;
    f.randomSeed = 122;
    f.lengthInSec = 1.0f;
    f.looping = false;
    f.playOnAwake = false;
    f.moveWithTransform = false;
    f.startLifetime = FixtureParticleCurve::Constant(0.4f);
    f.startSpeed = FixtureParticleCurve::Constant(0.6f);
    f.startSize = FixtureParticleCurve::Constant(0.1f);
    f.startColor.maxColor = kSparkColor;
    f.gravityModifier = 0.2f;
    f.maxNumParticles = 400;
    f.shapeType = 0;
    f.radius = 0.05f;
    f.rate = FixtureParticleCurve::Constant(0.0f);
    f.burstCount = 1;
    f.burstCounts[0] = kSparkBurst;
    return f;
}

// Blue drops falling from a box onto the floor: world collision at quality 1, with collision messages.
ParticleSystemFixture RainSystem()
{
    ParticleSystemFixture f;
    f.randomSeed = 123;
    f.lengthInSec = 2.0f;
    f.moveWithTransform = false;
    f.startLifetime = FixtureParticleCurve::Constant(kRainLifetime);
    f.startSpeed = FixtureParticleCurve::Constant(kRainSpeed);
    f.startSize = FixtureParticleCurve::Constant(kRainSize);
    f.startColor.maxColor = kRainColor;
    f.gravityModifier = 0.5f;
    f.maxNumParticles = 300;
    f.shapeType = 5;
    f.box = {1.6f, 1.0f, 0.1f};
    f.rate = FixtureParticleCurve::Constant(kRainRate);
    f.collisionEnabled = true;
    f.collisionType = 1;
    f.collisionQuality = 1;
    f.collisionMessages = true;
    f.collisionBounce = 0.3f;
    f.collisionDampen = 0.2f;
    f.collisionEnergyLoss = 0.4f;
    f.collisionMinKillSpeed = 0.2f;
    f.collisionRadius = 0.01f;
    return f;
}

// A column of red embers turning yellow that rise and lean to the right: they start still, so only the velocity
// curves move them (a constant across, a falling curve up), in the system's own space and without a module that
// steps particles, so the system is simulated in closed form; it is prewarmed, full from the first frame, and its
// renderer sorts the embers by distance.
ParticleSystemFixture PlumeSystem()
{
    ParticleSystemFixture f;
    f.randomSeed = 124;
    f.lengthInSec = kPlumeLifetime;
    f.prewarm = true;
    f.startLifetime = FixtureParticleCurve::Constant(kPlumeLifetime);
    f.startSpeed = FixtureParticleCurve::Constant(0.0f);
    f.startSize = FixtureParticleCurve::Constant(kPlumeSize);
    f.maxNumParticles = 200;
    f.shapeType = 0;
    f.radius = 0.05f;
    f.rate = FixtureParticleCurve::Constant(kPlumeRate);
    f.velocityEnabled = true;
    f.velocityX = FixtureParticleCurve::Constant(kPlumeDrift);
    f.velocityZ = FixtureParticleCurve::Constant(0.0f);
    f.velocityY.mode = 1;
    f.velocityY.scalar = kPlumeRise;
    f.velocityY.maxKeys = {{0.0f, 1.0f, -0.8f, -0.8f}, {1.0f, 0.2f, -0.8f, -0.8f}};
    f.colorEnabled = true;
    f.colorGradient.keys = {{0.0f, kPlumeYoungColor}, {1.0f, kPlumeOldColor}};
    return f;
}

void AddSystemObjects(SerializedFileWriter& file, int32_t first, const char* name, const float position[3],
                      const float rotation[4], const ParticleSystemFixture& system, int32_t sortMode = 0,
                      int32_t report = 0)
{
    std::vector<std::pair<int32_t, int32_t>> components = {{kTransformClass, first + 1},
                                                           {sampleparticles::kParticleSystemClass, first + 2},
                                                           {sampleparticles::kParticleRendererClass, first + 3}};
    if (report != 0)
        components.push_back({kBehaviourClass, report});
    file.AddObject(first, kGameObjectClass, samplesprites::GameObjectBodyWith(name, components));
    file.AddObject(first + 1, kTransformClass, TurnedTransformBody(first, position, rotation));
    file.AddObject(first + 2, sampleparticles::kParticleSystemClass, ParticleSystemBody(first, system));
    ParticleRendererFixture renderer = DropRenderer();
    renderer.sortMode = sortMode;
    file.AddObject(first + 3, sampleparticles::kParticleRendererClass, ParticleSystemRendererBody(first, renderer));
}

void AddSlab(SerializedFileWriter& file, int32_t first, const char* name, const float position[3], const float half[3],
             int32_t material, bool collides)
{
    std::vector<std::pair<int32_t, int32_t>> components = {
        {kTransformClass, first + 1}, {kMeshFilterClass, first + 2}, {kMeshRendererClass, first + 3}};
    if (collides)
    {
        components.push_back({kBoxColliderClass, first + 4});
        components.push_back({kBehaviourClass, first + 5});
    }
    file.AddObject(first, kGameObjectClass, samplesprites::GameObjectBodyWith(name, components));
    file.AddObject(first + 1, kTransformClass, TurnedTransformBody(first, position, kUnturned, half[0], half[1], half[2]));
    file.AddObject(first + 2, kMeshFilterClass, samplemesh::MeshFilterBody(first, kBlockMesh));
    file.AddObject(first + 3, kMeshRendererClass, samplesprites::UnlitRendererBody(first, material));
}
} // namespace

bool WriteParticleModulesLevel(const std::string& path, const std::vector<uint8_t>& diffuseShaderBody)
{
    const std::vector<uint8_t> blockBody = MeshFixtureBodyFromFile(ORVEL_SHADOW_BLOCK_MESH_SOURCE, -1);
    if (diffuseShaderBody.empty() || blockBody.empty())
        return false;
    SerializedFileWriter file;
    file.versionText = "1.6.0";
    file.AddObject(kCameraObject, kGameObjectClass,
                   samplesprites::GameObjectBodyWith("Particle Modules Camera", {{kTransformClass, kCameraTransform},
                                                                                 {kCameraClass, kCamera}}));
    file.AddObject(kCameraTransform, kTransformClass, TurnedTransformBody(kCameraObject, kCameraPosition, kUnturned));
    file.AddObject(kCamera, kCameraClass, samplelegacyparticles::LevelCameraBody(kCameraObject));

    // The physics floor: the block (half size 1) flattened into a slab whose top is y = 0.
    const float floorPosition[3] = {0.0f, -0.1f, 0.0f};
    const float floorHalf[3] = {kFloorHalfX, 0.1f, kFloorHalfZ};
    AddSlab(file, kFloorObject, "Floor", floorPosition, floorHalf, kFloorMaterial, true);
    file.AddObject(kFloorCollider, kBoxColliderClass, BoxColliderBody(kFloorObject));
    {
        ObjectBodyWriter behaviour;
        samplesprites::AddBehaviourHeader(behaviour, kFloorObject, kHitsScript);
        file.AddObject(kFloorHits, kBehaviourClass, behaviour.Bytes());
    }
    // The ledge, centred on the fountain's plane (no collider: only the fountain's plane stops its drops).
    const float ledgeHalf[3] = {kLedgeHalfX, kLedgeHalfY, kLedgeHalfZ};
    AddSlab(file, kLedgeObject, "Ledge", kPlanePosition, ledgeHalf, kLedgeMaterial, false);

    AddSystemObjects(file, kFountainObject, "Fountain", kFountainPosition, kZUp, FountainSystem());
    AddSystemObjects(file, kSparksObject, "FountainSparks", kFountainPosition, kUnturned, SparksSystem());
    AddSystemObjects(file, kRainObject, "Rain", kRainPosition, kZDown, RainSystem());

    file.AddObject(kWindObject, kGameObjectClass,
                   samplesprites::GameObjectBodyWith("Wind", {{kTransformClass, kWindTransform}, {kWindZoneClass, kWindZone}}));
    file.AddObject(kWindTransform, kTransformClass, TurnedTransformBody(kWindObject, kFountainPosition, kZRight));
    file.AddObject(kWindZone, kWindZoneClass, WindZoneBody(kWindObject));

    const float ambient[3] = {1.0f, 1.0f, 1.0f};
    file.AddObject(kRenderSettings, kRenderSettingsClass, samplelights::RenderSettingsBody(ambient));
    const float floorColor[3] = {0.45f, 0.45f, 0.5f};
    file.AddObject(kFloorMaterial, kMaterialClass, samplemesh::ColorMaterialBody("Floor", kDiffuseShader, floorColor));
    const float ledgeColor[3] = {0.3f, 0.28f, 0.26f};
    file.AddObject(kLedgeMaterial, kMaterialClass, samplemesh::ColorMaterialBody("Ledge", kDiffuseShader, ledgeColor));
    file.AddObject(kBlockMesh, kMeshClass, blockBody);
    file.AddObject(kDiffuseShader, kShaderClass, diffuseShaderBody);
    file.AddObject(kHitsScript, kScriptClass, sampleuiscene::UISceneScriptBody("SampleParticleHits"));
    constexpr int32_t kSortByDistance = 1;
    AddSystemObjects(file, kPlumeObject, "Plume", kPlumePosition, kUnturned, PlumeSystem(), kSortByDistance, kPlumeReport);
    {
        ObjectBodyWriter behaviour;
        samplesprites::AddBehaviourHeader(behaviour, kPlumeObject, kPlumeScript);
        file.AddObject(kPlumeReport, kBehaviourClass, behaviour.Bytes());
    }
    file.AddObject(kPlumeScript, kScriptClass, sampleuiscene::UISceneScriptBody("SampleParticlePlume"));
    file.AddExternal("mainData");
    return file.WriteToFile(path);
}
} // namespace sampleparticlemodules
