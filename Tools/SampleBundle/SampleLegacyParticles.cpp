#include "Tools/SampleBundle/SampleLegacyParticles.h"

#include <cmath>

#include "Tools/SampleBundle/SampleLights.h"
#include "Tools/SampleBundle/SampleMeshObjects.h"
#include "Tools/SampleBundle/SampleSprites.h"
#include "Tools/SampleBundle/SampleTextureBody.h"
#include "Tools/SampleBundle/SampleUIScene.h"
#include "Tools/SerializedFileWriter/MeshFixtureSource.h"
#include "Tools/SerializedFileWriter/ObjectBodyWriter.h"
#include "Tools/SerializedFileWriter/SerializedFileWriter.h"

namespace samplelegacyparticles
{
namespace
{
constexpr int32_t kGameObjectClass = 1;
constexpr int32_t kTransformClass = 4;
constexpr int32_t kParticleAnimatorClass = 12;
constexpr int32_t kEllipsoidEmitterClass = 15;
constexpr int32_t kCameraClass = 20;
constexpr int32_t kMaterialClass = 21;
constexpr int32_t kMeshRendererClass = 23;
constexpr int32_t kParticleRendererClass = 26;
constexpr int32_t kTextureClass = 28;
constexpr int32_t kMeshFilterClass = 33;
constexpr int32_t kMeshClass = 43;
constexpr int32_t kShaderClass = 48;
constexpr int32_t kBoxColliderClass = 65;
constexpr int32_t kWorldColliderClass = 76;
constexpr int32_t kMeshEmitterClass = 87;
constexpr int32_t kBehaviourClass = 114;
constexpr int32_t kScriptClass = 115;
constexpr int32_t kRenderSettingsClass = 104;
constexpr int kSheetCell = 16;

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
    kSparksObject,
    kSparksTransform,
    kSparksEmitter,
    kSparksAnimator,
    kSparksRenderer,
    kSparksCollider,
    kBurstObject,
    kBurstTransform,
    kBurstFilter,
    kBurstEmitter,
    kBurstAnimator,
    kBurstRenderer,
    kRenderSettings,
    kFloorMaterial,
    kSheetMaterial,
    kSheetTexture,
    kBlockMesh,
    kDiffuseShader,
    kBlendShader,
};
static_assert(kBlendShader < 3350, "the level keeps to its local IDs");

std::vector<uint8_t> TransformBody(int32_t gameObject, float x, float y, float z, float sx = 1, float sy = 1,
                                   float sz = 1)
{
    ObjectBodyWriter body;
    body.PPtr(0, gameObject);
    body.Float(0).Float(0).Float(0).Float(1);
    body.Float(x).Float(y).Float(z);
    body.Float(sx).Float(sy).Float(sz);
    body.Int32(0).PPtr(0, 0);
    return body.Bytes();
}

} // namespace

std::vector<uint8_t> LevelCameraBody(int32_t gameObject)
{
    ObjectBodyWriter body;
    body.PPtr(0, gameObject).Bool(true).Align();
    body.UInt32Value(2).Float(0.06f).Float(0.07f).Float(0.12f).Float(1.0f);
    body.Float(0.0f).Float(0.0f).Float(1.0f).Float(1.0f);
    body.Float(0.3f).Float(60.0f).Float(60.0f).Bool(false).Align();
    body.Float(5.0f).Float(0.0f).UInt32Value(~0u);
    body.Int32(-1).PPtr(0, 0).UInt32Value(0).Bool(false).Bool(false).Align().Float(10.0f).Float(0.022f);
    return body.Bytes();
}

namespace
{

struct EmitterFields
{
    float minSize, maxSize, minEnergy, maxEnergy, minEmission, maxEmission;
    float worldVelocity[3], rndVelocity[3];
    bool oneShot;
};

// The emitter block every shape starts with: enabled, emitting, in world space.
void EmitterBlock(ObjectBodyWriter& body, int32_t gameObject, const EmitterFields& e)
{
    body.PPtr(0, gameObject).Bool(true).Bool(true).Align();
    body.Float(e.minSize).Float(e.maxSize).Float(e.minEnergy).Float(e.maxEnergy);
    body.Float(e.minEmission).Float(e.maxEmission);
    body.Float(e.worldVelocity[0]).Float(e.worldVelocity[1]).Float(e.worldVelocity[2]);
    body.Float(0).Float(0).Float(0);
    body.Float(e.rndVelocity[0]).Float(e.rndVelocity[1]).Float(e.rndVelocity[2]);
    body.Float(0.05f);
    body.Float(0).Float(0).Float(0);
    body.Float(0).Float(0);
    body.Bool(false).Bool(true).Bool(e.oneShot);
}

std::vector<uint8_t> AnimatorBody(int32_t gameObject, const uint8_t alphas[5], float sizeGrow, float forceY,
                                  float damping, bool autodestruct)
{
    ObjectBodyWriter body;
    body.PPtr(0, gameObject).Bool(true).Align();
    for (int i = 0; i < 5; ++i)
        body.UInt32Value(0x00FFFFFFu | (uint32_t(alphas[i]) << 24));
    body.Float(0).Float(0).Float(0).Float(0).Float(0).Float(0);
    body.Float(sizeGrow);
    body.Float(0).Float(0).Float(0);
    body.Float(0).Float(forceY).Float(0);
    body.Float(damping).Bool(false).Bool(autodestruct);
    return body.Bytes();
}

// Billboards through the 4 x 1 sheet, no more than a quarter of the far plane's width, after the plain renderer
// block.
std::vector<uint8_t> ParticleRendererBody(int32_t gameObject, int32_t material)
{
    std::vector<uint8_t> bytes = samplesprites::UnlitRendererBody(gameObject, material);
    ObjectBodyWriter body;
    body.Float(0).Int32(0).Float(2).Float(0).Float(0.25f);
    body.Int32(4).Int32(1).Float(1);
    bytes.insert(bytes.end(), body.Bytes().begin(), body.Bytes().end());
    return bytes;
}

std::vector<uint8_t> SheetMaterialBody(int32_t shader, int32_t texture)
{
    ObjectBodyWriter body;
    body.String("LegacySparkSheet").PPtr(0, shader).Int32(0).Int32(-1);
    body.Int32(1).String("_MainTex").PPtr(0, texture).Float(1).Float(1).Float(0).Float(0);
    body.Int32(0).Int32(0);
    return body.Bytes();
}

// Four cells side by side, each a round dot of one colour (opaque inside, clear outside).
std::vector<uint8_t> SheetPixels()
{
    const int width = 4 * kSheetCell, height = kSheetCell;
    std::vector<uint8_t> pixels(size_t(width) * size_t(height) * 4, 0);
    const float radius = float(kSheetCell) / 2.0f;
    for (int y = 0; y < height; ++y)
        for (int x = 0; x < width; ++x)
        {
            const int cell = x / kSheetCell;
            const float dx = float(x % kSheetCell) + 0.5f - radius, dy = float(y) + 0.5f - radius;
            uint8_t* p = &pixels[(size_t(y) * size_t(width) + size_t(x)) * 4];
            p[0] = kSheetColors[cell][0];
            p[1] = kSheetColors[cell][1];
            p[2] = kSheetColors[cell][2];
            p[3] = std::hypot(dx, dy) <= radius * 0.9f ? 255 : 0;
        }
    return pixels;
}
} // namespace

bool WriteLegacyParticlesLevel(const std::string& path, const std::vector<uint8_t>& diffuseShaderBody,
                               const std::vector<uint8_t>& blendShaderBody)
{
    const std::vector<uint8_t> blockBody = MeshFixtureBodyFromFile(ORVEL_SHADOW_BLOCK_MESH_SOURCE, -1);
    if (diffuseShaderBody.empty() || blendShaderBody.empty() || blockBody.empty())
        return false;
    SerializedFileWriter file;
    file.versionText = "1.6.0";
    file.AddObject(kCameraObject, kGameObjectClass,
                   samplesprites::GameObjectBodyWith("Legacy Particles Camera", {{kTransformClass, kCameraTransform},
                                                                                 {kCameraClass, kCamera}}));
    file.AddObject(kCameraTransform, kTransformClass, TransformBody(kCameraObject, 0, kCameraY, kCameraZ));
    file.AddObject(kCamera, kCameraClass, LevelCameraBody(kCameraObject));

    // The block (half size 1) flattened into a slab whose top is y = 0; its collider is the block's box.
    file.AddObject(kFloorObject, kGameObjectClass,
                   samplesprites::GameObjectBodyWith("Floor", {{kTransformClass, kFloorTransform},
                                                               {kMeshFilterClass, kFloorFilter},
                                                               {kMeshRendererClass, kFloorRenderer},
                                                               {kBoxColliderClass, kFloorCollider}}));
    file.AddObject(kFloorTransform, kTransformClass,
                   TransformBody(kFloorObject, 0, -0.1f, 0, kFloorHalfX, 0.1f, kFloorHalfZ));
    file.AddObject(kFloorFilter, kMeshFilterClass, samplemesh::MeshFilterBody(kFloorObject, kBlockMesh));
    file.AddObject(kFloorRenderer, kMeshRendererClass, samplesprites::UnlitRendererBody(kFloorObject, kFloorMaterial));
    {
        ObjectBodyWriter collider;
        collider.PPtr(0, kFloorObject).PPtr(0, 0).Bool(false).Bool(true).Align();
        collider.Float(2).Float(2).Float(2).Float(0).Float(0).Float(0);
        file.AddObject(kFloorCollider, kBoxColliderClass, collider.Bytes());
    }

    file.AddObject(kSparksObject, kGameObjectClass,
                   samplesprites::GameObjectBodyWith("SampleSparks", {{kTransformClass, kSparksTransform},
                                                                      {kEllipsoidEmitterClass, kSparksEmitter},
                                                                      {kParticleAnimatorClass, kSparksAnimator},
                                                                      {kParticleRendererClass, kSparksRenderer},
                                                                      {kWorldColliderClass, kSparksCollider}}));
    file.AddObject(kSparksTransform, kTransformClass,
                   TransformBody(kSparksObject, kSparksPosition[0], kSparksPosition[1], kSparksPosition[2]));
    {
        ObjectBodyWriter emitter;
        const EmitterFields fields{kSparksSize,     kSparksSize, kSparksMinLife, kSparksMaxLife, kSparksRate,
                                   kSparksRate,     {0, kSparksUpSpeed, 0},      {kSparksSpread, 0.3f, kSparksSpread},
                                   false};
        EmitterBlock(emitter, kSparksObject, fields);
        emitter.Align().Float(0.1f).Float(0.1f).Float(0.1f).Float(0.0f);
        file.AddObject(kSparksEmitter, kEllipsoidEmitterClass, emitter.Bytes());
    }
    const uint8_t sparkAlphas[5] = {255, 255, 255, 255, 220};
    file.AddObject(kSparksAnimator, kParticleAnimatorClass,
                   AnimatorBody(kSparksObject, sparkAlphas, 0.3f, kSparksForce, 0.8f, false));
    file.AddObject(kSparksRenderer, kParticleRendererClass, ParticleRendererBody(kSparksObject, kSheetMaterial));
    {
        ObjectBodyWriter collider;
        collider.PPtr(0, kSparksObject).Float(kSparksBounce).Float(0.0f).UInt32Value(~0u).Bool(false).Align();
        collider.Float(0.0f);
        file.AddObject(kSparksCollider, kWorldColliderClass, collider.Bytes());
    }

    file.AddObject(kBurstObject, kGameObjectClass,
                   samplesprites::GameObjectBodyWith("SampleBurst", {{kTransformClass, kBurstTransform},
                                                                     {kMeshFilterClass, kBurstFilter},
                                                                     {kMeshEmitterClass, kBurstEmitter},
                                                                     {kParticleAnimatorClass, kBurstAnimator},
                                                                     {kParticleRendererClass, kBurstRenderer}}));
    file.AddObject(kBurstTransform, kTransformClass,
                   TransformBody(kBurstObject, kBurstPosition[0], kBurstPosition[1], kBurstPosition[2], kBurstCubeHalf,
                                 kBurstCubeHalf, kBurstCubeHalf));
    file.AddObject(kBurstFilter, kMeshFilterClass, samplemesh::MeshFilterBody(kBurstObject, kBlockMesh));
    {
        ObjectBodyWriter emitter;
        const EmitterFields fields{kBurstSize, kBurstSize, kBurstLife, kBurstLife, float(kBurstCount), float(kBurstCount),
                                   {0, 0, 0},  {0.2f, 0.2f, 0.2f},     true};
        EmitterBlock(emitter, kBurstObject, fields);
        emitter.Bool(false).Bool(false).Align().Float(0.0f).Float(0.0f).PPtr(0, kBlockMesh);
        file.AddObject(kBurstEmitter, kMeshEmitterClass, emitter.Bytes());
    }
    const uint8_t burstAlphas[5] = {255, 255, 255, 255, 255};
    file.AddObject(kBurstAnimator, kParticleAnimatorClass,
                   AnimatorBody(kBurstObject, burstAlphas, 0.0f, 0.0f, 1.0f, true));
    file.AddObject(kBurstRenderer, kParticleRendererClass, ParticleRendererBody(kBurstObject, kSheetMaterial));

    const float ambient[3] = {1.0f, 1.0f, 1.0f};
    file.AddObject(kRenderSettings, kRenderSettingsClass, samplelights::RenderSettingsBody(ambient));
    const float floorColor[3] = {0.45f, 0.45f, 0.5f};
    file.AddObject(kFloorMaterial, kMaterialClass, samplemesh::ColorMaterialBody("Floor", kDiffuseShader, floorColor));
    file.AddObject(kSheetMaterial, kMaterialClass, SheetMaterialBody(kBlendShader, kSheetTexture));
    file.AddObject(kSheetTexture, kTextureClass,
                   RgbaTextureBody("LegacySparkSheet", 4 * kSheetCell, kSheetCell, SheetPixels(), true));
    file.AddObject(kBlockMesh, kMeshClass, blockBody);
    file.AddObject(kDiffuseShader, kShaderClass, diffuseShaderBody);
    file.AddObject(kBlendShader, kShaderClass, blendShaderBody);

    // The script that turns the sparks' emission off after a while and logs their count down to none.
    const int32_t fade = kSparksFadeLocalID;
    file.AddObject(fade + 0, kScriptClass, sampleuiscene::UISceneScriptBody("SampleSparksFade"));
    file.AddObject(fade + 1, kGameObjectClass,
                   samplesprites::GameObjectBodyWith("SampleSparksFade", {{kTransformClass, fade + 2},
                                                                          {kBehaviourClass, fade + 3}}));
    file.AddObject(fade + 2, kTransformClass, TransformBody(fade + 1, 0, 0, 0));
    {
        ObjectBodyWriter behaviour;
        samplesprites::AddBehaviourHeader(behaviour, fade + 1, fade + 0);
        file.AddObject(fade + 3, kBehaviourClass, behaviour.Bytes());
    }
    file.AddExternal("mainData");
    return file.WriteToFile(path);
}
} // namespace samplelegacyparticles
