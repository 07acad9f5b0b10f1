#pragma once
// The sprite toolkit's sample animation: a sprite beside the plain one whose animator plays a clip once at start,
// three frames of the atlas's green square and a last one of its blue square, so it comes to rest blue.
#include <cstdint>

class SerializedFileWriter;

namespace sampleanimatedsprite
{
// The sprite's centre in the level (a unit square facing the camera, right of the plain sprite).
constexpr float kAnimatedSpriteX = 1.6f;
constexpr float kAnimatedSpriteY = -3.0f;
constexpr float kAnimatedSpriteDistance = 8.0f;
// The clip: four frames at 20 frames a second, played once.
constexpr int kClipFrames = 4;
constexpr float kClipFps = 20.0f;

// Local IDs from 525: the script assets of the animation library and the animator (listed by the script manager),
// then the animated sprite's objects.
constexpr int32_t kAnimationScriptLocalID = 525;
constexpr int32_t kAnimatorScriptLocalID = 526;
constexpr int32_t kFirstObjectLocalID = 527; // 7 objects

// The two script assets alone (an empty level still lists them).
void AddAnimationScripts(SerializedFileWriter& file);
// "SampleAnimatedSprite": transform, mesh filter, renderer (the sprite material), sprite on the sample
// collection, its animation library and the animator playing the clip at start.
void AddAnimatedSpriteObjects(SerializedFileWriter& file);
} // namespace sampleanimatedsprite
