#pragma once
// Bodies of particle systems (class 198) and their renderers (class 199) for fixture files and sample data: a
// description with the component's defaults, of which a caller changes what it needs, written field by field in
// the stored order.
#include <array>
#include <cstdint>
#include <utility>
#include <vector>

// A curve value: a constant, a curve (keys of time, value, in slope, out slope) or a random blend.
struct FixtureParticleCurve
{
    float scalar = 1.0f;
    int16_t mode = 0;
    std::vector<std::array<float, 4>> maxKeys = {{0.0f, 1.0f, 0.0f, 0.0f}, {1.0f, 1.0f, 0.0f, 0.0f}};
    std::vector<std::array<float, 4>> minKeys = {{0.0f, 0.0f, 0.0f, 0.0f}, {1.0f, 0.0f, 0.0f, 0.0f}};

    static FixtureParticleCurve Constant(float value);
    // Random between two constants (kept as the first keys' values, the scalar 1).
    static FixtureParticleCurve Between(float low, float high);
};

// A colour value: a constant or a random blend of two colours (RGBA bytes, red lowest); gradients stay white.
struct FixtureParticleColor
{
    uint32_t minColor = 0xFFFFFFFFu;
    uint32_t maxColor = 0xFFFFFFFFu;
    int16_t mode = 0;
};

// A gradient of up to eight keys (time in [0, 1], RGBA bytes, red lowest), colour and alpha keys at the same
// times. The default is white to white.
struct FixtureParticleGradient
{
    std::vector<std::pair<float, uint32_t>> keys = {{0.0f, 0xFFFFFFFFu}, {1.0f, 0xFFFFFFFFu}};
};

struct ParticleSystemFixture
{
    float lengthInSec = 5.0f, startDelay = 0.0f, speed = 1.0f;
    uint32_t randomSeed = 0;
    bool looping = true, prewarm = false, playOnAwake = true, moveWithTransform = true;

    bool initialEnabled = true;
    FixtureParticleCurve startLifetime, startSpeed, startSize, startRotation;
    FixtureParticleColor startColor;
    float gravityModifier = 0.0f, inheritVelocity = 0.0f;
    int32_t maxNumParticles = 1000;

    bool shapeEnabled = true;
    int32_t shapeType = 4;
    float radius = 1.0f, angle = 25.0f, length = 5.0f;
    std::array<float, 3> box = {1.0f, 1.0f, 1.0f};
    int32_t placementMode = 0;
    int32_t shapeMesh = 0; // path ID in the same file
    bool randomDirection = false;

    bool emissionEnabled = true;
    int32_t emissionType = 0;
    FixtureParticleCurve rate;
    std::array<uint16_t, 4> burstCounts = {30, 30, 30, 30};
    std::array<float, 4> burstTimes = {0.0f, 0.0f, 0.0f, 0.0f};
    uint8_t burstCount = 0;

    // The modules after emission; every field not named keeps its default.
    bool sizeEnabled = false, rotationEnabled = false, colorEnabled = false;
    FixtureParticleCurve sizeCurve, rotationCurve;
    FixtureParticleGradient colorGradient;
    bool velocityEnabled = false, velocityInWorldSpace = false;
    FixtureParticleCurve velocityX, velocityY, velocityZ;
    bool forceEnabled = false, forceInWorldSpace = false;
    FixtureParticleCurve forceX, forceY, forceZ;
    bool externalForcesEnabled = false;
    float externalForcesMultiplier = 1.0f;
    float clampVelocityDampen = 1.0f;
    std::array<float, 2> colorBySpeedRange = {0.0f, 1.0f};
    std::array<float, 2> sizeBySpeedRange = {0.0f, 1.0f};
    std::array<float, 2> rotationBySpeedRange = {0.0f, 1.0f};
    int32_t uvTilesX = 1, uvTilesY = 1, uvAnimationType = 0, uvRowIndex = 0;
    float uvCycles = 1.0f, uvFrameScalar = 1.0f;
    // The texture sheet runs, its frame rising from 0 to the scalar over each particle's life.
    bool uvEnabled = false;
    bool collisionEnabled = false;
    float collisionDampen = 0.0f, collisionBounce = 1.0f, collisionRadius = 0.01f;
    int32_t collisionType = 0, collisionQuality = 0;
    std::array<int32_t, 6> collisionPlanes = {0, 0, 0, 0, 0, 0}; // path IDs of transforms in the same file
    float collisionEnergyLoss = 0.0f, collisionMinKillSpeed = 0.0f, collisionVoxelSize = 0.5f;
    uint32_t collisionLayers = 0xFFFFFFFFu;
    bool collisionMessages = false;
    bool subEnabled = false;
    std::array<int32_t, 6> subEmitters = {0, 0, 0, 0, 0, 0}; // path IDs in the same file
};

struct ParticleRendererFixture
{
    int32_t material = 0; // path ID of the one material, 0 for none
    int32_t renderMode = 0, sortMode = 0;
    float maxParticleSize = 0.5f, cameraVelocityScale = 0.0f, velocityScale = 0.0f, lengthScale = 2.0f;
    float sortingFudge = 0.0f, normalDirection = 1.0f;
    std::array<int32_t, 4> meshes = {0, 0, 0, 0};
    int32_t materialFile = 0; // the file of the material: 0 this one (or where the body's external IDs send it)
};

std::vector<uint8_t> ParticleSystemBody(int32_t gameObject, const ParticleSystemFixture& system);
std::vector<uint8_t> ParticleSystemRendererBody(int32_t gameObject, const ParticleRendererFixture& renderer);
