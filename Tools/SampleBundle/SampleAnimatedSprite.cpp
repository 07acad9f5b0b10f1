#include "Tools/SampleBundle/SampleAnimatedSprite.h"

#include <vector>

#include "Tools/SampleBundle/SampleSprites.h"
#include "Tools/SerializedFileWriter/ObjectBodyWriter.h"
#include "Tools/SerializedFileWriter/SerializedFileWriter.h"

namespace sampleanimatedsprite
{
namespace
{
constexpr int32_t kAnimatedGameObjectClass = 1;
constexpr int32_t kAnimatedTransformClass = 4;
constexpr int32_t kAnimatedMeshRendererClass = 23;
constexpr int32_t kAnimatedMeshFilterClass = 33;
constexpr int32_t kAnimatedBehaviourClass = 114;
constexpr int32_t kAnimatedScriptClass = 115;
constexpr int32_t kAnimatedGreenSprite = 0;
constexpr int32_t kAnimatedBlueSprite = 1;
constexpr int32_t kAnimatedWrapOnce = 2;

// One clip, "SampleFlash": green frames, then blue last, no frame events.
std::vector<uint8_t> AnimatedLibraryBody(int32_t gameObject)
{
    ObjectBodyWriter body;
    samplesprites::AddBehaviourHeader(body, gameObject, kAnimationScriptLocalID);
    body.Int32(1).String("SampleFlash").Int32(kClipFrames);
    for (int i = 0; i < kClipFrames; ++i)
    {
        body.PPtr(0, samplesprites::kCollectionLocalID);
        body.Int32(i + 1 == kClipFrames ? kAnimatedBlueSprite : kAnimatedGreenSprite);
        body.Bool(false).Align().String("").Int32(0).Float(0);
    }
    body.Float(kClipFps).Int32(0).Int32(kAnimatedWrapOnce);
    return body.Bytes();
}

// Library on the same object, default clip 0, played at start.
std::vector<uint8_t> AnimatorBody(int32_t gameObject, int32_t library)
{
    ObjectBodyWriter body;
    samplesprites::AddBehaviourHeader(body, gameObject, kAnimatorScriptLocalID);
    body.PPtr(0, library).Int32(0).Bool(true).Align();
    return body.Bytes();
}
} // namespace

void AddAnimationScripts(SerializedFileWriter& file)
{
    file.AddObject(kAnimationScriptLocalID, kAnimatedScriptClass, samplesprites::ToolkitScriptBody("skrimSpriteAnimation"));
    file.AddObject(kAnimatorScriptLocalID, kAnimatedScriptClass, samplesprites::ToolkitScriptBody("skrimSpriteAnimator"));
}

void AddAnimatedSpriteObjects(SerializedFileWriter& file)
{
    const int32_t id = kFirstObjectLocalID;
    file.AddObject(id + 0, kAnimatedGameObjectClass,
                   samplesprites::GameObjectBodyWith("SampleAnimatedSprite", {{kAnimatedTransformClass, id + 1},
                                                                              {kAnimatedMeshFilterClass, id + 2},
                                                                              {kAnimatedMeshRendererClass, id + 3},
                                                                              {kAnimatedBehaviourClass, id + 4},
                                                                              {kAnimatedBehaviourClass, id + 5},
                                                                              {kAnimatedBehaviourClass, id + 6}}));
    file.AddObject(id + 1, kAnimatedTransformClass,
                   samplesprites::PlacedTransformBody(id + 0, kAnimatedSpriteX, kAnimatedSpriteY, kAnimatedSpriteDistance));
    file.AddObject(id + 2, kAnimatedMeshFilterClass, samplesprites::EmptyFilterBody(id + 0));
    file.AddObject(id + 3, kAnimatedMeshRendererClass,
                   samplesprites::UnlitRendererBody(id + 0, samplesprites::kFirstObjectLocalID + 1));
    file.AddObject(id + 4, kAnimatedBehaviourClass,
                   samplesprites::SpriteBody(id + 0, samplesprites::kCollectionLocalID, kAnimatedGreenSprite));
    file.AddObject(id + 5, kAnimatedBehaviourClass, AnimatedLibraryBody(id + 0));
    file.AddObject(id + 6, kAnimatedBehaviourClass, AnimatorBody(id + 0, id + 5));
}
} // namespace sampleanimatedsprite
