#include "Tools/SampleBundle/SampleSceneDecor.h"

#include <vector>

#include "Tools/SampleBundle/SampleSprites.h"
#include "Tools/SampleBundle/SampleUIScene.h"
#include "Tools/SerializedFileWriter/ObjectBodyWriter.h"
#include "Tools/SerializedFileWriter/SceneObjectBodies.h"
#include "Tools/SerializedFileWriter/SerializedFileWriter.h"

namespace samplescenedecor
{
namespace
{
constexpr int32_t kDecorGameObjectClass = 1;
constexpr int32_t kDecorTransformClass = 4;
constexpr int32_t kDecorMeshRendererClass = 23;
constexpr int32_t kDecorMeshFilterClass = 33;
constexpr int32_t kDecorBehaviourClass = 114;
constexpr int32_t kDecorScriptClass = 115;

// The shaker's stored fields: its own transform as target, origin, interval, jolts left, last jolt, not shaking.
std::vector<uint8_t> DecorShakerBody(int32_t gameObject)
{
    ObjectBodyWriter body;
    samplesprites::AddBehaviourHeader(body, gameObject, kShakerScriptLocalID);
    body.PPtr(0, 0).Float(0.0f).Float(0.0f).Float(0.0f);
    body.Float(0.002f).Int32(20).Float(0.0f).Bool(false).Align();
    return body.Bytes();
}

std::vector<uint8_t> DecorFieldlessBody(int32_t gameObject, int32_t script)
{
    ObjectBodyWriter body;
    samplesprites::AddBehaviourHeader(body, gameObject, script);
    return body.Bytes();
}

std::vector<uint8_t> DecorInactiveObjectBody(const char* name, int32_t transform)
{
    ObjectBodyWriter body;
    body.Int32(1).Int32(kDecorTransformClass).PPtr(0, transform);
    body.UInt32Value(0).String(name).Int16(0).Bool(false);
    return body.Bytes();
}
} // namespace

void AddSceneDecor(SerializedFileWriter& file)
{
    file.AddObject(kShakerScriptLocalID, kDecorScriptClass, sampleuiscene::UISceneScriptBody("ScreenShaker"));
    file.AddObject(kDriftScriptLocalID, kDecorScriptClass, sampleuiscene::UISceneScriptBody("DriftingDecoration"));
    file.AddObject(kDecorScriptLocalID, kDecorScriptClass, sampleuiscene::UISceneScriptBody("SampleSceneDecor"));
    int32_t id = kFirstObjectLocalID;
    // "Bubble" (953..954), inactive: the sample pool preloads its copies.
    file.AddObject(id + 0, kDecorGameObjectClass, DecorInactiveObjectBody("Bubble", id + 1));
    file.AddObject(id + 1, kDecorTransformClass, TransformBody(id + 0, {}, 0));
    // "SampleScreenShaker" (955..958), below every drawn place, with the shaker and the sample script.
    id += 2;
    file.AddObject(id + 0, kDecorGameObjectClass,
                   samplesprites::GameObjectBodyWith("SampleScreenShaker", {{kDecorTransformClass, id + 1},
                                                                            {kDecorBehaviourClass, id + 2},
                                                                            {kDecorBehaviourClass, id + 3}}));
    file.AddObject(id + 1, kDecorTransformClass, samplesprites::PlacedTransformBody(id + 0, 0.0f, -30.0f, 0.0f));
    file.AddObject(id + 2, kDecorBehaviourClass, DecorShakerBody(id + 0));
    file.AddObject(id + 3, kDecorBehaviourClass, DecorFieldlessBody(id + 0, kDecorScriptLocalID));
    // "SampleDrifter" (959..963): the sample sprite's blue square, drifting.
    id += 4;
    file.AddObject(id + 0, kDecorGameObjectClass,
                   samplesprites::GameObjectBodyWith("SampleDrifter", {{kDecorTransformClass, id + 1},
                                                                       {kDecorMeshFilterClass, id + 2},
                                                                       {kDecorMeshRendererClass, id + 3},
                                                                       {kDecorBehaviourClass, id + 4},
                                                                       {kDecorBehaviourClass, id + 5}}));
    file.AddObject(id + 1, kDecorTransformClass,
                   samplesprites::PlacedTransformBody(id + 0, kDriftStartX, kDriftStartY, kDriftStartZ));
    file.AddObject(id + 2, kDecorMeshFilterClass, samplesprites::EmptyFilterBody(id + 0));
    file.AddObject(id + 3, kDecorMeshRendererClass,
                   samplesprites::UnlitRendererBody(id + 0, samplesprites::kFirstObjectLocalID + 1));
    file.AddObject(id + 4, kDecorBehaviourClass, samplesprites::SpriteBody(id + 0, samplesprites::kCollectionLocalID, 1));
    file.AddObject(id + 5, kDecorBehaviourClass, DecorFieldlessBody(id + 0, kDriftScriptLocalID));
}
} // namespace samplescenedecor
