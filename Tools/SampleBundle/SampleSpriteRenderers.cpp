#include "Tools/SampleBundle/SampleSpriteRenderers.h"

#include <vector>

#include "Tools/SampleBundle/SampleEngineSprites.h"
#include "Tools/SampleBundle/SampleSprites.h"
#include "Tools/SampleBundle/SampleUIScene.h"
#include "Tools/SerializedFileWriter/ObjectBodyWriter.h"
#include "Tools/SerializedFileWriter/SerializedFileWriter.h"

namespace samplespriterenderers
{
namespace
{
constexpr int32_t kGameObjectClass = 1;
constexpr int32_t kTransformClass = 4;
constexpr int32_t kMaterialClass = 21;
constexpr int32_t kBehaviourClass = 114;
constexpr int32_t kScriptClass = 115;
constexpr int32_t kSpriteRendererClass = 212;

std::vector<uint8_t> DefaultMaterialBody()
{
    ObjectBodyWriter body;
    body.String("Sprites-Default").PPtr(0, kDefaultShaderLocalID).Int32(0).Int32(-1); // no keywords, its queue
    body.Int32(1).String("_MainTex").PPtr(0, 0).Float(1).Float(1).Float(0).Float(0);    // set per renderer
    body.Int32(0).Int32(0);
    return body.Bytes();
}

void AddRing(SerializedFileWriter& file, int32_t id, const char* name, const float at[3], int32_t builtinFileID,
             int16_t sortingOrder, int32_t sprite, const float tint[4])
{
    file.AddObject(id + 0, kGameObjectClass,
                   samplesprites::GameObjectBodyWith(name, {{kTransformClass, id + 1}, {kSpriteRendererClass, id + 2}}));
    file.AddObject(id + 1, kTransformClass, samplesprites::PlacedTransformBody(id + 0, at[0], at[1], at[2]));
    file.AddObject(id + 2, kSpriteRendererClass, SpriteRendererBody(id + 0, builtinFileID, sortingOrder, sprite, tint));
}
} // namespace

// Enabled, no shadows, no lightmap, the default sprite material, the sorting order given; then the sprite and tint.
std::vector<uint8_t> SpriteRendererBody(int32_t gameObject, int32_t builtinFileID, int16_t sortingOrder,
                                        int32_t sprite, const float tint[4])
{
    ObjectBodyWriter body;
    body.PPtr(0, gameObject);
    body.Bool(true).Bool(false).Bool(false).UInt8Value(255);
    body.Float(1).Float(1).Float(0).Float(0);
    body.Int32(1).PPtr(builtinFileID, kDefaultMaterialLocalID);
    body.Int32(0);
    body.PPtr(0, 0).Bool(false).Align().PPtr(0, 0).Align();
    body.UInt32Value(0).Int16(sortingOrder).Align();
    body.PPtr(0, sprite).Float(tint[0]).Float(tint[1]).Float(tint[2]).Float(tint[3]).Align();
    return body.Bytes();
}

void AddDefaultSpriteMaterial(SerializedFileWriter& file)
{
    file.AddObject(kDefaultMaterialLocalID, kMaterialClass, DefaultMaterialBody());
}

void AddRingSpriteRenderers(SerializedFileWriter& file, int32_t builtinFileID)
{
    constexpr float kWhite[4] = {1.0f, 1.0f, 1.0f, 1.0f};
    AddRing(file, kFirstObjectLocalID, "RingBack", kBackRing, builtinFileID, 0,
            sampleenginesprites::kRingQuadSpriteLocalID, kWhite);
    AddRing(file, kFirstObjectLocalID + 3, "RingFront", kFrontRing, builtinFileID, 1,
            sampleenginesprites::kRingTightSpriteLocalID, kFrontTint);
}

void AddSpriteSwap(SerializedFileWriter& file)
{
    const int32_t id = kSpriteSwapLocalID;
    file.AddObject(id + 0, kScriptClass, sampleuiscene::UISceneScriptBody("SampleSpriteSwap"));
    file.AddObject(id + 1, kGameObjectClass,
                   samplesprites::GameObjectBodyWith("SampleSpriteSwap", {{kTransformClass, id + 2}, {kBehaviourClass, id + 3}}));
    file.AddObject(id + 2, kTransformClass, samplesprites::PlacedTransformBody(id + 1, 0.0f, 0.0f, 0.0f));
    ObjectBodyWriter behaviour;
    samplesprites::AddBehaviourHeader(behaviour, id + 1, id + 0);
    file.AddObject(id + 3, kBehaviourClass, behaviour.Bytes());
}
} // namespace samplespriterenderers
